#include "platform/memory/MemoryPlatform.h"

MemoryPlatform::MemoryPlatform(StoreBackend& backend, Log::Sink logSink, std::uint32_t seed)
    : random(seed), backend_(backend), log_(std::move(logSink)),
      store_(std::make_unique<KeyValueStore>(backend_, log_)),
      services_{*store_, clock, random, log_, http, config, notifications, links, audio} {}

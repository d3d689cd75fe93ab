/*
 * Builds the in-memory services and bundles them into one Services value.
 */
#include "platform/memory/MemoryPlatform.h"

MemoryPlatform::MemoryPlatform(StoreBackend& backend, Log::Sink logSink, std::uint32_t seed)
    : MemoryPlatform(backend, std::move(logSink), seed, http) {}

// Members initialize in declaration order, so the log exists before the store, and the store
// before services_ refers to it.
MemoryPlatform::MemoryPlatform(StoreBackend& backend, Log::Sink logSink, std::uint32_t seed, HttpClient& httpClient)
    : random(seed), backend_(backend), log_(std::move(logSink)),
      store_(std::make_unique<KeyValueStore>(backend_, log_)),
      services_{*store_, clock, random, log_, httpClient, config, notifications, links, audio, carrier} {}

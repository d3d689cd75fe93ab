#pragma once
// Every platform service in memory: what the headless game runs on in tests, the simulator and
// the benchmarks.

#include "frame/store/KeyValueStore.h"
#include "frame/core/Log.h"
#include "frame/core/RandomSource.h"
#include "frame/services/Services.h"
#include "platform/memory/FixedRemoteConfig.h"
#include "platform/memory/ManualClock.h"
#include "platform/memory/MemoryStoreBackend.h"
#include "platform/memory/RecordingAudio.h"
#include "platform/memory/RecordingLinks.h"
#include "platform/memory/RecordingNotifications.h"
#include "platform/memory/RecordingSaveCarrier.h"
#include "platform/memory/ScriptedHttpClient.h"

#include <memory>

class MemoryPlatform {
public:
    // The backend may be shared between platforms to play several launches on one save.
    MemoryPlatform(StoreBackend& backend, Log::Sink logSink, std::uint32_t seed = 1);
    // The same with the game's HTTP requests going to `http` instead of the scripted client.
    MemoryPlatform(StoreBackend& backend, Log::Sink logSink, std::uint32_t seed, HttpClient& httpClient);

    const Services& services() const { return services_; }
    KeyValueStore& store() { return *store_; }
    // As a device whose player asked for less motion; set before the game launches.
    void SetReducedMotion(bool reduced) { services_.reducedMotion = reduced; }
    ManualClock clock;
    RandomSource random;
    ScriptedHttpClient http;
    FixedRemoteConfig config;
    RecordingNotifications notifications;
    RecordingLinks links;
    RecordingAudio audio;
    RecordingSaveCarrier carrier;

private:
    StoreBackend& backend_;
    Log log_;
    std::unique_ptr<KeyValueStore> store_;
    Services services_;
};

#pragma once
// The platform's services as one game sees them. The game reaches the platform only through these.

class KeyValueStore;
class LocalClock;
class RandomSource;
class Log;
class HttpClient;
class RemoteConfig;
class Notifications;
class LinkOpener;
class AudioOut;
class SaveCarrier;

struct Services {
    KeyValueStore& store;
    LocalClock& clock;
    RandomSource& random;
    const Log& log;
    HttpClient& http;
    RemoteConfig& config;
    Notifications& notifications;
    LinkOpener& links;
    AudioOut& audio;
    SaveCarrier& carrier;
    // The player asked the device for less motion: the game's animation switches start off until
    // the player sets them.
    bool reducedMotion = false;
};

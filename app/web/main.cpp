// The browser entry point. The page's script calls crumb_start once, then crumb_frame from each
// animation frame; a hidden page gets no animation frames, so a hidden game does no work.

#include "app/Game.h"
#include "frame/KeyValueStore.h"
#include "frame/Log.h"
#include "frame/RandomSource.h"
#include "platform/memory/FixedRemoteConfig.h"
#include "platform/memory/MemoryStoreBackend.h"
#include "platform/memory/RecordingAudio.h"
#include "platform/memory/RecordingLinks.h"
#include "platform/memory/RecordingNotifications.h"
#include "platform/memory/ScriptedHttpClient.h"
#include "platform/web/BrowserClock.h"
#include "platform/web/BrowserLog.h"
#include "recipebook/AuthoredContent.h"

#include <emscripten.h>

#include <memory>

namespace {

// Everything one page runs on; lives as long as the page.
struct BrowserGame {
    Log log{BrowserLogSink()};
    MemoryStoreBackend backend;
    KeyValueStore store{backend, log};
    BrowserClock clock;
    RandomSource random;
    ScriptedHttpClient http;
    FixedRemoteConfig config;
    RecordingNotifications notifications;
    RecordingLinks links;
    RecordingAudio audio;
    Services services{store, clock, random, log, http, config, notifications, links, audio};
    ContentLibrary content = AuthoredLibrary();
    Game game{services, content};

    static ContentLibrary AuthoredLibrary() {
        ContentLibrary library;
        AddAuthoredContent(library);
        return library;
    }
};

std::unique_ptr<BrowserGame> page;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void crumb_start() {
    page = std::make_unique<BrowserGame>();
    page->log.Info("Crumb Clock came up");
}

EMSCRIPTEN_KEEPALIVE void crumb_frame(double seconds) {
    if (page) {
        page->game.Frame(seconds);
    }
}

}

int main() { return 0; }

// The browser entry point: the game on the browser's services, driven by the page (web/main.js).
//
// The page calls, in this order:
//   crumb_start(seed, reducedMotion)   once, after web/store.js has loaded the whole save;
//   crumb_frame(seconds)   from each animation frame; a hidden page gets none, so it does no work;
//   crumb_animating()      after a frame: 1 while an animation runs, so the next frame comes at once;
//   crumb_sleep(limit)     after a calm frame: the seconds the page may wait for its next frame;
//   crumb_press(id), crumb_slide(id, value)   when the player taps a button or drags a slider;
//   crumb_escape()         when the player presses Escape;
//   crumb_focus(0 or 1)    when the page is hidden or shown;
//   crumb_notification_arrived(id)   when web/notifications.js has shown a notification;
//   crumb_carrier_answered(id)       when web/carrier.js has the answer to a question of the game;
//   crumb_flush()          when the page is hidden or left, to commit what is still pending.
// Every call before crumb_start is ignored. Nothing here throws: the build has no exceptions.

#include "app/Game.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/Log.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "platform/web/BrowserClock.h"
#include "platform/web/BrowserHttpClient.h"
#include "platform/web/BrowserLinks.h"
#include "platform/web/BrowserLog.h"
#include "platform/web/BrowserRemoteConfig.h"
#include "platform/web/BrowserSaveCarrier.h"
#include "platform/web/DomViewSink.h"
#include "platform/web/IndexedDbStoreBackend.h"
#include "platform/web/WebAudioOut.h"
#include "platform/web/WebNotifications.h"
#include "recipebook/AuthoredContent.h"
#include "shell/GameSettings.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>

namespace {

// Everything one page runs on; lives as long as the page.
struct BrowserGame {
    BrowserGame(std::uint32_t seed, bool reducedMotion)
        : random(seed), services{store, clock, random, log, http, config, notifications, links, audio, carrier, reducedMotion} {
        game.SetViewSink(&view);
    }

    Log log{BrowserLogSink()};
    IndexedDbStoreBackend backend{log};
    KeyValueStore store{backend, log};
    BrowserClock clock;
    RandomSource random;
    BrowserHttpClient http;
    BrowserRemoteConfig config{http, log, GameSettings::Authored().remoteConfigUrl};
    WebNotifications notifications{clock};
    BrowserLinks links{log};
    WebAudioOut audio;
    BrowserSaveCarrier carrier;
    Services services;
    ContentLibrary content = AuthoredLibrary();
    Game game{services, content};
    DomViewSink view;

    static ContentLibrary AuthoredLibrary() {
        ContentLibrary library;
        AddAuthoredContent(library);
        return library;
    }
};

std::unique_ptr<BrowserGame> page;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void crumb_start(std::uint32_t seed, int reducedMotion) {
    if (page) {
        return;
    }
    page = std::make_unique<BrowserGame>(seed, reducedMotion != 0);
    page->log.Info("Crumb Clock came up");
}

EMSCRIPTEN_KEEPALIVE void crumb_frame(double seconds) {
    if (page) {
        page->game.Frame(seconds);
    }
}

EMSCRIPTEN_KEEPALIVE int crumb_animating() { return page && page->game.scene().scheduler().animating() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE double crumb_sleep(double limitSeconds) {
    return page ? page->game.SleepSeconds(limitSeconds) : 0;
}

// Each is 1 when the input was taken (frame/view/PopupLayer.h says when it is not).
EMSCRIPTEN_KEEPALIVE int crumb_press(std::uint32_t id) { return page && page->game.Press(id) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int crumb_slide(std::uint32_t id, float value) {
    return page && page->game.Slide(id, value) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int crumb_escape() { return page && page->game.Escape() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void crumb_focus(int focused) {
    if (page) {
        page->game.SetFocus(focused != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void crumb_notification_arrived(int id) {
    if (page) {
        SceneScope scope(page->game.scene());
        page->notifications.Arrived(id);
    }
}

EMSCRIPTEN_KEEPALIVE void crumb_carrier_answered(int id) {
    if (page) {
        SceneScope scope(page->game.scene());
        page->carrier.Answered(id);
    }
}

EMSCRIPTEN_KEEPALIVE void crumb_flush() {
    if (page) {
        page->store.Commit();
    }
}

}

int main() { return 0; }

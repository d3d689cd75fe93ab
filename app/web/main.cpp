// The browser entry point: the game on the browser's services, driven by the page (web/main.js).
//
// The page calls, in this order:
//   crumb_start(seed)      once, after web/store.js has loaded the whole save;
//   crumb_frame(seconds)   from each animation frame; a hidden page gets none, so it does no work;
//   crumb_animating()      after a frame: 1 while an animation runs, so the next frame comes at once;
//   crumb_press(id), crumb_slide(id, value)   when the player taps a button or drags a slider;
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

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Everything one page runs on; lives as long as the page.
struct BrowserGame {
    explicit BrowserGame(std::uint32_t seed) : random(seed) { game.SetViewSink(&view); }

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
    Services services{store, clock, random, log, http, config, notifications, links, audio, carrier};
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

// The live object of that id, for the player's input; presses on vanished objects are dropped.
GameObject* Target(std::uint32_t id) { return page ? page->game.scene().ObjectById(id) : nullptr; }

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void crumb_start(std::uint32_t seed) {
    if (page) {
        return;
    }
    page = std::make_unique<BrowserGame>(seed);
    page->log.Info("Crumb Clock came up");
}

EMSCRIPTEN_KEEPALIVE void crumb_frame(double seconds) {
    if (page) {
        page->game.Frame(seconds);
    }
}

EMSCRIPTEN_KEEPALIVE int crumb_animating() { return page && page->game.scene().scheduler().animating() ? 1 : 0; }

// 1 when the button's action ran; the button itself refuses while not interactable or hidden.
EMSCRIPTEN_KEEPALIVE int crumb_press(std::uint32_t id) {
    GameObject* object = Target(id);
    if (!object || !object->button()) {
        return 0;
    }
    SceneScope scope(page->game.scene());
    return object->button()->Press() ? 1 : 0;
}

// 1 when the object has a slider that took the value (clamped to 0..1).
EMSCRIPTEN_KEEPALIVE int crumb_slide(std::uint32_t id, float value) {
    GameObject* object = Target(id);
    if (!object || !object->slider() || !object->AcceptsInput() || !std::isfinite(value)) {
        return 0;
    }
    SceneScope scope(page->game.scene());
    object->slider()->Drag(value);
    return 1;
}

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

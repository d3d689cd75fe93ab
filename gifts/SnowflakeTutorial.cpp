/*
 * Ends the snowflake tutorial; the saved flag serves later scenes, since the snow routine
 * restarted here skips that check.
 */
#include "gifts/SnowflakeTutorial.h"

#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "gifts/EventMgr.h"

void SnowflakeTutorial::Close() {
    services().store.SetInt(EventMgr::SEEN_KEY, 1);
    EventMgr::Instance().SnowTutorialClosed();
    scene().Destroy(gameObject());
}

/*
 * Stops the pending time stamps and notifications first, then leaves the erasing to the scene
 * reload.
 */
#include "shell/DeleteAllDataConfirm.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "shell/GameMgr.h"
#include "shell/NotificationManager.h"
#include "shell/SaveMgr.h"

void DeleteAllDataConfirm::Confirm() {
    if (confirmed_) {
        return;
    }
    confirmed_ = true;
    SaveMgr::Instance().CancelTimeStamps();
    NotificationManager::Instance().CancelAll();
    KeyValueStore& store = services().store;
    // The action captures the store and not this popup, because it runs between the scenes, when
    // the popup's scene is already gone.
    GameMgr::Instance().LoadYourAsyncScene([&store] { store.DeleteAll(); });
}

void DeleteAllDataConfirm::Close() { scene().Destroy(gameObject()); }

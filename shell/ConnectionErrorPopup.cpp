/*
 * Both answers call SaveMgr first and destroy the popup's object last, because this behaviour
 * belongs to that object.
 */
#include "shell/ConnectionErrorPopup.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "shell/SaveMgr.h"

void ConnectionErrorPopup::Retry() {
    SaveMgr::Instance().RetryConnection();
    scene().Destroy(gameObject());
}

void ConnectionErrorPopup::Continue() {
    SaveMgr& keeper = SaveMgr::Instance();
    keeper.CloseLoadingScreen();
    keeper.EndProcessTime();
    scene().Destroy(gameObject());
}

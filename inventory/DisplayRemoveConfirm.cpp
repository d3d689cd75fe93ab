#include "inventory/DisplayRemoveConfirm.h"

#include "frame/GameObject.h"
#include "frame/Scene.h"
#include "inventory/InventoryMgr.h"

void DisplayRemoveConfirm::Confirm() {
    InventoryMgr::Instance().ConfirmRemoveItem();
    scene().Destroy(gameObject());
}

void DisplayRemoveConfirm::Close() {
    InventoryMgr::Instance().CancelRemoveItem();
    scene().Destroy(gameObject());
}

/*
 * Both answers settle the pending request with the inventory first and then destroy the popup's
 * object, this component with it.
 */
#include "inventory/DisplayRemoveConfirm.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "inventory/InventoryMgr.h"

void DisplayRemoveConfirm::Confirm() {
    InventoryMgr::Instance().ConfirmRemoveItem();
    scene().Destroy(gameObject());
}

void DisplayRemoveConfirm::Close() {
    InventoryMgr::Instance().CancelRemoveItem();
    scene().Destroy(gameObject());
}

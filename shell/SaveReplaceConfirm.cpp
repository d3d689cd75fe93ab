/*
 * Holds a checked save while the player compares it with the running one; Show supplies the values
 * and Confirm hands them on.
 */
#include "shell/SaveReplaceConfirm.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/Text.h"
#include "shell/SaveTransfer.h"

void SaveReplaceConfirm::Show(SaveText::Values values, const std::string& what) {
    values_ = std::move(values);
    Body->SetText("Your bakery now: " + SaveTransfer::Summary(services().store.values()) + ".\n" + what + ": " +
                  SaveTransfer::Summary(values_) + ".\nYour bakery of now is kept among the backups.");
}

void SaveReplaceConfirm::Confirm() {
    // Before Show there are no values and nothing happens; after the first press they are moved
    // away and confirmed_ stays set.
    if (confirmed_ || values_.empty()) {
        return;
    }
    confirmed_ = true;
    SaveTransfer::Replace(services(), std::move(values_));
}

void SaveReplaceConfirm::Close() { scene().Destroy(gameObject()); }

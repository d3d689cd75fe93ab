/*
 * Start looks upward from its own object for the nearest display layer and the nearest input
 * group; each fixed step then copies the layer's enabled flag into both group flags.
 */
#include "frame/view/GroupUpdater.h"

#include "frame/core/GameObject.h"

void GroupUpdater::Start() {
    for (GameObject* object = &gameObject(); object && !(layer_ && group_); object = object->parent()) {
        if (!layer_) {
            layer_ = object->displayLayer();
        }
        if (!group_) {
            group_ = object->inputGroup();
        }
    }
}

void GroupUpdater::FixedUpdate() {
    if (!layer_ || !group_) {
        return;
    }
    group_->SetInteractable(layer_->enabled());
    group_->SetBlocksRaycasts(layer_->enabled());
}

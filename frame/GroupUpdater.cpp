/*
 * Copies a display layer's enabled flag to an input group at every fixed step; Start finds each
 * separately, on the object itself or its nearest ancestor.
 */
#include "frame/GroupUpdater.h"

#include "frame/GameObject.h"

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

/*
 * A new label is reported to the renderer through Assign, while the close button is stored
 * silently, since the popup operation carries only the label.
 */
#include "frame/view/Popup.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"

#include <cassert>

Popup& Popup::Declare(std::string label, GameObject* closeButton) {
    Assign(label_, label, VIEW_POPUP);
    return SetCloseButton(closeButton);
}

Popup& Popup::SetCloseButton(GameObject* closeButton) {
    assert((!closeButton || closeButton->button()) && "Popup: give the close button its Button before naming it");
    closeButton_ = closeButton;
    return *this;
}

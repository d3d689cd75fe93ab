#pragma once

#include "frame/view/ViewComponent.h"

#include <string>

class GameObject;

// Declares its object a popup: while it is shown and drawn above every other shown popup, input
// reaches only its own subtree (PopupLayer), the page presents it as a modal dialog named by its
// label, and Escape presses its close button, where it has one. Only one popup of a kind (its
// object's name) is shown at a time: a second one declared while the first is shown is
// destroyed at once.
//
// One line in a popup's template: `root.AddPopup().Declare("Spend gems?", &cancelButton);`
class Popup : public ViewComponent {
public:
    using ViewComponent::ViewComponent;

    // `closeButton` is the button that closes or cancels the popup, or none for a popup that
    // must be answered.
    // An empty label names the popup by the text of its child "Title" (a title the logic sets).
    Popup& Declare(std::string label, GameObject* closeButton = nullptr);
    Popup& SetCloseButton(GameObject* closeButton);

    const std::string& label() const { return label_; }
    GameObject* closeButton() const { return closeButton_; }

private:
    std::string label_;
    GameObject* closeButton_ = nullptr;
};

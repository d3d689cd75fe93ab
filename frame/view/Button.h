#pragma once

#include "frame/view/ViewComponent.h"

#include <functional>
#include <string>

// A pressable control. A press reaches the action only while the button is interactable and its
// object is active.
class Button : public ViewComponent {
public:
    using Action = std::function<void()>;
    using ViewComponent::ViewComponent;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { Assign(interactable_, interactable, VIEW_BUTTON); }
    void SetAction(Action action) { action_ = std::move(action); }
    // What the button is called where it shows no words of its own (an icon): read out by screen
    // readers. Empty for a button whose text says it.
    const std::string& label() const { return label_; }
    void SetLabel(const std::string& label) { Assign(label_, label, VIEW_BUTTON); }
    bool hasAction() const { return static_cast<bool>(action_); }
    // Empty while the wallet can pay the price the button shows (wallet/PriceTag.h); otherwise
    // what is lacking, in words ("not enough coins"): the page draws the price short and tells
    // screen readers why. A press still reaches the action, which refuses or says why.
    bool affordable() const { return shortfall_.empty(); }
    const std::string& shortfall() const { return shortfall_; }
    void SetShortfall(const std::string& words) { Assign(shortfall_, words, VIEW_BUTTON); }
    // A press that cannot be taken back (wiping the bakery). Players are asked first; automatic
    // players (the simulator's monkey) never press it.
    bool irreversible() const { return irreversible_; }
    void MarkIrreversible() { irreversible_ = true; }

    // Called by the platform's input; returns whether the action ran.
    bool Press();

private:
    bool interactable_ = true;
    bool irreversible_ = false;
    std::string label_;
    std::string shortfall_;
    Action action_;
};

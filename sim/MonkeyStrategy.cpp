#include "sim/MonkeyStrategy.h"

#include "app/Game.h"
#include "frame/core/GameObject.h"
#include "frame/view/Button.h"
#include "frame/view/PopupLayer.h"
#include "sim/SimBakery.h"

#include <vector>

// The monkey taps as a player does, through the popup layer: what an open popup covers is out of
// reach. It never makes a press that cannot be taken back (wiping the bakery, or putting another save
// in its place): the soak is about a bakery that lives for days. It may still open such a
// confirmation and cancel it.
void MonkeyStrategy::Act(SimBakery& bakery) {
    const PopupLayer layer(bakery.scene());
    std::vector<std::uint32_t> pressable;
    for (GameObject* object : bakery.scene().objects()) {
        Button* button = object->button();
        if (button && button->interactable() && button->hasAction() && object->AcceptsInput() &&
            layer.Reaches(*object) && !button->irreversible()) {
            pressable.push_back(object->id());
        }
    }
    if (!pressable.empty()) {
        bakery.game().Press(pressable[static_cast<std::size_t>(random_.Range(0, static_cast<int>(pressable.size())))]);
    }
}

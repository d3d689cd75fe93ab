#include "sim/MonkeyStrategy.h"

#include "app/Game.h"
#include "frame/core/GameObject.h"
#include "frame/view/Button.h"
#include "frame/view/PopupLayer.h"
#include "sim/SimBakery.h"

#include <vector>

// The monkey taps as a player does, through the popup layer: what an open popup covers is out of
// reach. It leaves the bakery's deletion alone: shut in the settings popup it would otherwise wipe
// the bakery many times a day, and the soak is about a bakery that lives for days.
void MonkeyStrategy::Act(SimBakery& bakery) {
    const PopupLayer layer(bakery.scene());
    std::vector<std::uint32_t> pressable;
    for (GameObject* object : bakery.scene().objects()) {
        Button* button = object->button();
        if (button && button->interactable() && button->hasAction() && object->AcceptsInput() &&
            layer.Reaches(*object) && object->name() != "DeleteAllDataButton") {
            pressable.push_back(object->id());
        }
    }
    if (!pressable.empty()) {
        bakery.game().Press(pressable[static_cast<std::size_t>(random_.Range(0, static_cast<int>(pressable.size())))]);
    }
}

#include "sim/MonkeyStrategy.h"

#include "frame/core/GameObject.h"
#include "frame/view/Button.h"
#include "sim/SimBakery.h"

#include <vector>

namespace {

// The monkey plays one bakery for the whole run: wiping the save, or putting another one in its
// place (the save's popup restores backups and imports), would end the run the soak checks, so
// neither is ever pressed.
bool EndsTheRun(const GameObject& object) {
    return object.name() == "DeleteAllDataButton" || object.name() == "SavesButton";
}

} // namespace

void MonkeyStrategy::Act(SimBakery& bakery) {
    std::vector<Button*> pressable;
    for (GameObject* object : bakery.scene().objects()) {
        Button* button = object->button();
        if (button && button->interactable() && button->hasAction() && object->AcceptsInput() && !EndsTheRun(*object)) {
            pressable.push_back(button);
        }
    }
    if (!pressable.empty()) {
        pressable[static_cast<std::size_t>(random_.Range(0, static_cast<int>(pressable.size())))]->Press();
    }
}

#include "sim/MonkeyStrategy.h"

#include "frame/core/GameObject.h"
#include "frame/view/Button.h"
#include "sim/SimBakery.h"

#include <vector>

namespace {

// The monkey plays one bakery for the whole run: wiping the save is the one press that would end
// the run the soak checks, so it is never made.
bool EndsTheRun(const GameObject& object) { return object.name() == "DeleteAllDataButton"; }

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

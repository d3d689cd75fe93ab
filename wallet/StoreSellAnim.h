#pragma once
// The gem shower that greets the player after selling the store: up to 150 gems fall from above
// the stage over at most about three seconds, each with the gem-gain sound. It is a display only;
// the gems themselves are credited by the sale.
//
// Each gem removes itself 5 seconds after it appears; until then it falls 10 units every fixed step.

#include "frame/core/Behaviour.h"
#include "frame/core/Scheduler.h"
#include "frame/core/Template.h"
#include "frame/core/Vec3.h"

#include <cstdint>
#include <vector>

class GameObject;

class StoreSellAnim : public Behaviour {
public:
    Template GemGO;
    int amountOfGems = 0;
    // Where the gems are placed; on the stage when unwired.
    GameObject* ParentGO = nullptr;
    // Object ids of every gem dropped so far, removed ones included: the scene frees a removed
    // gem, and its id then finds nothing.
    std::vector<std::uint32_t> DropGems;
    Vec3 GemRotVec{0, 0, 1};
    Vec3 newPos;

    // Starts a shower of the smaller of `amount` and 150 gems; nothing falls for 0 or below.
    void DropGemsNow(int amount);

    void FixedUpdate() override;
    // Quiet once every gem of the shower is gone.
    int QuietSteps(int limit) const override;

private:
    Routine DropRoutine(int count);
    void DropGem();
};

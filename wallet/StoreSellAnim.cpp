#include "wallet/StoreSellAnim.h"

#include "frame/core/GameObject.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>

namespace {

constexpr int MaxGems = 150;
constexpr float ShowerSeconds = 3;
constexpr float DropHeight = 500;
constexpr float FallPerStep = 10;
constexpr float GemSeconds = 5;

} // namespace

void StoreSellAnim::DropGemsNow(int amount) {
    amountOfGems = std::min(amount, MaxGems);
    StartAnimation(DropRoutine(amountOfGems));
}

Routine StoreSellAnim::DropRoutine(int count) {
    // Each gem waits its own share of the shower, a fifth of it at least, so the shower lasts
    // between a fifth of ShowerSeconds and all of it.
    return [this, count, waited = 0]() mutable {
        if (waited > 0) {
            DropGem();
        }
        if (waited >= count) {
            return Wait::Finished();
        }
        ++waited;
        const float share = ShowerSeconds / static_cast<float>(count);
        return Wait::For(services().random.Range(share / 5, share));
    };
}

void StoreSellAnim::DropGem() {
    RandomSource& random = services().random;
    GameObject& gem = scene().Instantiate(GemGO, ParentGO);
    newPos = {random.Range(-200.0f, 150.0f), DropHeight, 1};
    gem.SetLocalPosition(newPos);
    const float size = random.Range(0.2f, 1.0f);
    gem.SetLocalScale({size, size, 1});
    gem.Rotate(GemRotVec, random.Range(-45.0f, 45.0f));
    scene().Destroy(gem, GemSeconds);
    DropGems.push_back(gem.id());
    FinanceMgr::Instance().PlayGemSounds();
}

int StoreSellAnim::QuietSteps(int limit) const {
    // Every gem goes the same time after it appears, so the last one dropped is the last to go.
    const bool falling = !DropGems.empty() && scene().ObjectById(DropGems.back());
    return falling ? 0 : limit;
}

void StoreSellAnim::FixedUpdate() {
    for (std::uint32_t id : DropGems) {
        if (GameObject* gem = scene().ObjectById(id)) {
            newPos = gem->localPosition();
            newPos.y -= FallPerStep;
            gem->SetLocalPosition(newPos);
        }
    }
}

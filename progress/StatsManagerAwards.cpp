#include "progress/StatsManager.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/StoreKey.h"
#include "progress/Award.h"
#include "progress/AwardSO.h"

#include <cassert>
#include <vector>

namespace {

constexpr float ROW_HEIGHT = 150;

Vec3 Slot(int k) { return {130, -ROW_HEIGHT * static_cast<float>(k) - 100, 0}; }

// Highest progress first, equal percentages in the order given: a stable insertion sort, which is
// what the library's stable sort does for a list this short, without the merge sort that the
// browser's build would carry for longer ones.
void SortByProgress(std::vector<Award*>& rows) {
    for (size_t i = 1; i < rows.size(); ++i) {
        Award* const row = rows[i];
        size_t slot = i;
        for (; slot > 0 && row->ProgressPercent > rows[slot - 1]->ProgressPercent; --slot) {
            rows[slot] = rows[slot - 1];
        }
        rows[slot] = row;
    }
}

} // namespace

void StatsManager::BuildAwardRows() {
    GameObject* container = scene().Find("AwardsContent");
    HideAwardNotif();
    const auto& definitions = scene().LoadAll<AwardSO>("Awards");
    assert((definitions.empty() || AwardGO) && "StatsManager: the award row template AwardGO was never wired");
    for (const AwardSO& definition : definitions) {
        ++TotalAwards;
        GameObject& object = scene().Instantiate(AwardGO, container);
        object.SetName("Award " + definition.Name);
        Award* row = object.GetBehaviour<Award>();
        assert(row && "StatsManager: the award row template must carry an Award");
        row->Setup(definition);
        object.SetLocalPosition(Slot(definition.id));
        Awards[definition.id] = row;
    }
    if (container) {
        container->SetSize({337.2f, ROW_HEIGHT * static_cast<float>(definitions.size())});
    }
}

void StatsManager::LoadAllAwards() {
    for (int id = 0; id < TotalAwards; ++id) {
        if (auto row = Awards.find(id); row != Awards.end()) {
            row->second->Init();
        }
    }
}

void StatsManager::UpdateAwardsProgress() {
    for (int id = 0; id < TotalAwards; ++id) {
        if (auto row = Awards.find(id); row != Awards.end()) {
            row->second->CheckProgress();
        }
    }
}

void StatsManager::DistributeAwards() {
    std::vector<Award*> shown;
    for (int id = 0; id < TotalAwards; ++id) {
        auto row = Awards.find(id);
        if (row == Awards.end()) {
            continue;
        }
        const int item = row->second->awardData->ItemId;
        const bool drawn = item == -1 || GetItemsBaked(item) > 0;
        row->second->SetShown(drawn);
        if (drawn) {
            shown.push_back(row->second);
        }
    }
    // Collected in id order, so equal percentages stay in id order.
    SortByProgress(shown);
    int slot = 0;
    for (Award* row : shown) {
        if (!IsClaimed(row->awardData->id)) {
            row->gameObject().SetLocalPosition(Slot(slot++));
        }
    }
    for (Award* row : shown) {
        if (IsClaimed(row->awardData->id)) {
            row->gameObject().SetLocalPosition(Slot(slot++));
            row->ShowClaimed();
        }
    }
}

// Any value but 0 counts as claimed: a damaged key must never let a reward pay twice.
bool StatsManager::IsClaimed(int awardID) const { return services().store.GetInt(StoreKey("Award", awardID)) != 0; }

void StatsManager::ClaimedAward(int awardID) {
    services().store.SetInt(StoreKey("Award", awardID), 1);
    // Nothing else counts claimed awards, so the awards that measure them are counted here.
    IncreaseAwardsClaimed();
    DistributeAwards();
}

void StatsManager::ShowAwardNotif() {
    if (AwardNotifRedDot) {
        AwardNotifRedDot->SetActive(true);
    }
}

void StatsManager::HideAwardNotif() {
    if (AwardNotifRedDot) {
        AwardNotifRedDot->SetActive(false);
    }
}

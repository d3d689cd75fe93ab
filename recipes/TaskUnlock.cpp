/*
 * Decides whether a recipe may be unlocked, sells it, and manages how its station is shown:
 * minimized or full, with which background, and with which panels open. Panels go through
 * OpenPanel, which keeps at most one instance per reference, and onCloseClicked takes them down
 * again. Closing also saves, so actions that end in it, such as Minimize, need no Save of their
 * own.
 */
#include "recipes/Task.h"

#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/core/Log.h"
#include "frame/core/Scene.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "recipes/TaskSettingsOverlay.h"
#include "wallet/FinanceMgr.h"

#include <string>

namespace {
constexpr Color WinterHeader{0.2f, 0.75f, 0.25f, 1};
constexpr Color HalloweenHeader{0.05f, 0.05f, 0.05f, 1};
constexpr Color GiftHeader{0.6f, 0.6f, 1, 1};
} // namespace

bool Task::DependencyPassed() const {
    const Task* parent = book->Regular(taskData->DependencyTaskID);
    // All three conditions must hold, and a missing parent recipe fails the check. A
    // DependencyPrestige of -1 asks for nothing, as a count of 0 already meets it.
    return parent && parent->currentLevel >= taskData->DependencyLvl &&
           book->TimesPrestiged() >= taskData->DependencyPrestige;
}

bool Task::DependencyCheck() {
    // Gift and event recipes skip the dependency rules altogether.
    if (taskData->isGiftOrEvent()) {
        return true;
    }
    if (taskData->DependencyTaskID != -1) {
        const bool passed = DependencyPassed();
        // The error below is logged only when the check fails while UnlockShown is set; otherwise
        // the result goes back quietly.
        if (passed || !UnlockShown) {
            return passed;
        }
        // A dependency on a recipe that does not exist names none instead of failing.
        const Task* parent = book->Regular(taskData->DependencyTaskID);
        services().log.Error((parent ? parent->gameObject().name() : std::string("(no recipe)")) +
                             " TaskMgr.Instance.GetDependencyTaskById(taskData.DependencyTaskID).currentLevel : " +
                             (parent ? std::to_string(parent->currentLevel) : std::string("none")));
        return false;
    }
    // With neither a parent recipe nor a prestige to wait for, the station is open from the start,
    // so its canvas is switched on here.
    if (taskData->DependencyPrestige == -1) {
        TaskCanvas->SetEnabled(true);
        return true;
    }
    return false;
}

void Task::PurchaseUnlock() {
    FinanceMgr& wallet = FinanceMgr::Instance();
    // An owned recipe is never sold twice, however often its buy button is reached.
    if (Purchased || wallet.GetCoins() < taskData->UnlockCost) {
        return;
    }
    // Must be set before Save, which writes just two fields for a station that is not purchased.
    Purchased = true;
    wallet.SubtractCoins(taskData->UnlockCost, false);
    SetShown(Frame, true);
    ShowPlayArea();
    Save();
    book->CountsChanged();
}

// Works as a toggle unless forceMin is set; Restore passes true so that a station saved as
// minimized ends up that way whatever its current state.
void Task::Minimize(bool forceMin) {
    if (forceMin || !minimized) {
        Frame->SetLocalScale(MinimizedScale);
        minimized = true;
        Color arrow = WhiteColor;
        // The arrow has one colour for several possible states, so the order ranks them: a sale
        // that can be made hides unspent upgrade points, and those hide a running bake.
        if (SellButton->button()->interactable()) {
            arrow = SellColor;
        } else if (upgradePoints > 0) {
            arrow = UpgradeColor;
        } else if (TimerFilling) {
            arrow = BakingColor;
        }
        MinimizeArrow->SetColor(arrow);
    } else {
        Maximize();
    }
    onCloseClicked();
    book->ListChanged();
}

// Does not tell the book about the new size; both callers follow it with ListChanged.
void Task::Maximize() {
    Frame->SetLocalScale(MaximizedScale);
    minimized = false;
    MinimizeArrow->SetColor(WhiteColor);
}

void Task::onSettingsClicked() {
    OpenPanel(SettingsPanelGO, SettingsPanelInst).GetBehaviour<TaskSettingsOverlay>()->Init(*this);
    if (minimized) {
        Maximize();
        book->ListChanged();
    }
}

void Task::SetBackgroundImage() {
    // The highest entry used below is 6, so a shorter list is refused as a whole.
    if (BGs.size() < 7 || !MainBG) {
        return;
    }
    if (IsRegular()) {
        // Both sides are cast because integer division would give 0 for every level below the cap.
        // Level 30 of a cap of 100 gives 0.3 and the second picture.
        const float r = static_cast<float>(currentLevel) / static_cast<float>(book->LevelCap());
        if (r < 0.25f) {
            MainBG->SetPicture(BGs[0]);
        } else if (r < 0.5f) {
            MainBG->SetPicture(BGs[1]);
        } else if (r < 0.75f) {
            MainBG->SetPicture(BGs[2]);
        } else if (r >= 1.0f) {
            MainBG->SetPicture(BGs[3]);
        }
        return;
    }
    auto paint = [this](std::size_t entry, const Color& header) {
        MainBG->SetPicture(BGs[entry]);
        if (HeaderBG) {
            HeaderBG->SetColor(header);
        }
    };
    switch (taskData->group) {
    case TaskGroup::WINTER:
        paint(6, WinterHeader);
        break;
    case TaskGroup::HALLOWEEN:
        paint(5, HalloweenHeader);
        break;
    case TaskGroup::GIFT:
        paint(4, GiftHeader);
        break;
    default:
        break;
    }
}

void Task::DestroyPanel(ObjectRef& instance) {
    if (GameObject* panel = instance.get()) {
        scene().Destroy(*panel);
    }
    // Clearing the reference lets the next OpenPanel build a fresh panel.
    instance.reset();
}

GameObject& Task::OpenPanel(const Template& from, ObjectRef& instance) {
    // One panel of a kind at a time: a second one would hide the first, which no close reaches.
    GameObject* panel = instance.get();
    if (!panel) {
        panel = &scene().Instantiate(from, Frame);
        instance = panel;
    }
    // Shown for a reused panel as well, since the close button is the way back from either.
    SetShown(CloseBtn, true);
    return *panel;
}

void Task::onCloseClicked() {
    SetShown(CloseBtn, false);
    DestroyPanel(UpgradePanelInst);
    DestroyPanel(RespecPanelInst);
    DestroyPanel(DistributorInst);
    DestroyPanel(SettingsPanelInst);
    // The worker panel belongs to the station and is only hidden, unlike the instantiated panels
    // above, which are destroyed.
    SetShown(WorkerPurchase, false);
    Save();
}

#include "recipes/Task.h"

#include "frame/view/Autorotator.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/RandomSource.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipes/TaskRules.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <string>

namespace {

// Above this effective speed the time bar is drawn full and completion comes once per frame.
constexpr float SUPER_CHARGE_SPEED = 800;
// Below this effective speed the station is saved after every finished item.
constexpr float PER_ITEM_SAVE_SPEED = 400;

void SetColor(Image* image, const Color& color) {
    if (image) {
        image->SetColor(color);
    }
}

} // namespace

Color Task::QualityColor(int quality) {
    switch (quality) {
    case UNCOMMON:
        return UncommonColor;
    case RARE:
        return RareColor;
    case EPIC:
        return EpicColor;
    default:
        return LegendaryColor;
    }
}

int Task::LevelCap() const { return taskData->isGiftOrEvent() ? maxGiftLevel : book->LevelCap(); }

float Task::EffectiveSpeed() const { return hasBoost ? Speed * book->BoostMultiplier() : Speed; }

void Task::SetShown(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// ---- start-up and refresh ----

void Task::InitFromDefinition() {
    Cost = taskData->Cost;
    Speed = taskData->Speed;
    QualityValue = taskData->QualityValue;
    MaxValues = taskData->MaxValues;
    BatchBar->IncrementFillPercentage = 1.0f / static_cast<float>(MaxValues);
    if (taskData->DependencyTaskID < 0) {
        UnlockShown = true;
    }
    MainPic->AddImage().SetPicture(taskData->MainPic);
}

void Task::ApplyChargeByThreshold() {
    if (EffectiveSpeed() > SUPER_CHARGE_SPEED) {
        TimeBar->SuperCharge();
    } else {
        TimeBar->DeCharge();
    }
}

void Task::ForceStart(bool restoring) {
    InitFromDefinition();
    TimeBar->slowFill = false;
    BatchBar->slowFill = false;
    ApplyChargeByThreshold();
    if (!InitFromSave) {
        LVLBar->Clear();
    }
    SetShown(SpecialBG, false);
    SetShown(WorkerPurchase, false);
    SetShown(CloseBtn, false);
    SetShown(RespecPanelBtn, false);
    SetShown(DistributorBtn, false);
    SellButton->button()->SetInteractable(false);
    SetColor(MainPicBG, MainBGColor);
    GemRotator->enabled = false;
    if (taskData->DependencyTaskID < 0) {
        if (IsRegular()) {
            // A recipe without a dependency is owned from the start.
            Purchased = true;
            Save();
        }
        SetShown(Unlock, false);
    } else {
        HideLockedView();
        const bool shown = !Purchased && UnlockShown && DependencyCheck();
        SetShown(Unlock, shown);
        SetShown(Header, shown);
        SetShown(Picture, shown);
        SetShown(&NameTxt->gameObject(), shown);
        if (!restoring) {
            UpgradeButtonTxt->SetText(std::to_string(upgradePoints));
            SetLevelText(true);
        }
        GemRotator->enabled = upgradePoints > 0;
        SetCoffeeState();
    }
    Init(!restoring);
}

void Task::HideLockedView() {
    BatchBar->Hide();
    TimeBar->Hide();
    LVLBar->Hide();
    for (Text* text : {Value, NameTxt, LVLText, TimeTxt}) {
        SetShown(&text->gameObject(), false);
    }
    for (GameObject* object : {GoButton, UpgradeButton, SellButton, Frame, Header, Picture, Workers}) {
        SetShown(object, false);
    }
}

void Task::BindCallbacks() {
    BatchBar->FinishedCallBack = [this] { FinishedBatch(); };
    TimeBar->FinishedCallBack = [this] { TimerFinished(); };
    LVLBar->FinishedCallBack = [this] { LevelUp(); };
}

void Task::Init(bool paintTexts) {
    BindCallbacks();
    if (!InitFromSave) {
        currProgress = 0;
        BatchBar->IncrementFillPercentage = 1.0f / static_cast<float>(MaxValues);
        BatchBar->Clear();
        TimeBar->Clear();
        TimeBar->IncrementFillPercentage = task_rules::TimeBarRate(Speed);
    }
    LVLBar->IncrementFillPercentage = task_rules::LevelBarRate(currentLevel, MaxValues);
    NameTxt->SetText(taskData->Name);
    if (paintTexts) {
        SetBatchText();
        SetTimeText();
        SetLevelText(true);
        SetPriceText();
    }
    SetBakeAndSellButtons();
}

void Task::SetBakeAndSellButtons() {
    GoButton->button()->SetInteractable(currProgress != MaxValues);
    SellButton->button()->SetInteractable(currProgress == MaxValues);
}

void Task::UpdateFromSave() {
    UpdateWorkersFromChanges();
    if (distributorHired) {
        ShowDistributorHired();
    }
    SetPriceText();
    UpgradeButtonTxt->SetText(std::to_string(upgradePoints));
    SetBatchText();
    // A saved full batch is announced again here, and a hired cashier sells it.
    BatchBar->SetPercentage(static_cast<float>(currProgress) / static_cast<float>(MaxValues) * 100.0f);
    SetTimeText();
    UpdateUpgradeTexts();
    SetBackgroundImage();
    SetBakeAndSellButtons();
    SetShown(CloseBtn, false);
    SetLevelText(false);
}

void Task::ShowPlayArea() {
    BatchBar->Show();
    TimeBar->Show();
    LVLBar->Show();
    for (Text* text : {Value, NameTxt, LVLText, TimeTxt}) {
        SetShown(&text->gameObject(), true);
    }
    for (GameObject* object : {SellButton, GoButton, UpgradeButton, Workers}) {
        SetShown(object, true);
    }
    SetShown(Unlock, false);
    const int timesPrestiged = book->TimesPrestiged();
    SetShown(RespecPanelBtn, timesPrestiged > 2);
    SetShown(DistributorBtn, timesPrestiged > 1 || distributorHired);
}

void Task::ForceUpdate() {
    firstpass = false;
    if (DependencyCheck()) {
        for (GameObject* object : {Frame, Header, Picture}) {
            SetShown(object, true);
        }
        SetShown(&NameTxt->gameObject(), true);
        if (Purchased) {
            ShowPlayArea();
        } else if (!UnlockShown) {
            UnlockCostText->SetText(FinanceMgr::Instance().GetCurrencyString(taskData->UnlockCost));
            SetShown(Unlock, true);
            UnlockShown = true;
            book->ListChanged();
        }
    } else {
        for (GameObject* object : {Unlock, Header, Picture}) {
            SetShown(object, false);
        }
        SetShown(&NameTxt->gameObject(), false);
    }
    UpgradeButtonTxt->SetText(std::to_string(upgradePoints));
    SetLevelText(true);
    ApplyChargeByThreshold();
    RefreshUpgradeDisplay();
    SetCoffeeState();
}

void Task::RefreshUpgradeDisplay() {
    if (upgradePoints <= 0) {
        GemRotator->enabled = false;
        SetColor(UpgradeButton->image(), UpgradeDarkColor);
    } else if (!GemRotator->enabled) {
        GemRotator->enabled = true;
        SetColor(UpgradeButton->image(), UpgradeColor);
        if (minimized && !SellButton->button()->interactable()) {
            SetColor(MinimizeArrow, UpgradeColor);
        }
    }
}

void Task::SetCoffeeState() {
    if (!Coffee) {
        return;
    }
    if (book->TimesPrestiged() <= 0) {
        Coffee->SetActive(false);
        return;
    }
    Coffee->SetActive(true);
    const Tick now = book->Now();
    if (hasBoost && now < BoostEndTime) {
        Coffee->button()->SetInteractable(false);
        const auto minutesLeft = static_cast<float>(WholeMinutes(BoostEndTime - now));
        BoostFiller->SetPercentage(minutesLeft / book->BoostLength() * 100.0f);
    } else {
        Coffee->button()->SetInteractable(true);
        hasBoost = false;
        BoostFiller->Clear();
    }
}

// ---- texts ----

void Task::SetBatchText() { Value->SetText(std::to_string(currProgress) + "/" + std::to_string(MaxValues)); }

void Task::SetTimeText() {
    // Runs every step; the text changes only when its whole percent does.
    int shown = 0;
    if (TimeBar->SuperFilled) {
        shown = NO_TIME_TEXT;
    } else if (TimerFilling) {
        shown = static_cast<int>(TimeBar->GetPercentage());
    }
    if (shown == shownTime_) {
        return;
    }
    shownTime_ = shown;
    TimeTxt->SetText(shown == NO_TIME_TEXT ? std::string() : std::to_string(shown) + "%");
}

void Task::SetLevelText(bool withCapMark) {
    std::string text = "LVL " + std::to_string(currentLevel);
    if (withCapMark && currentLevel >= LevelCap()) {
        text += " (MAX)";
    }
    LVLText->SetText(text);
}

void Task::SetPriceText() { CostText->SetText(FinanceMgr::Instance().GetCurrencyString(Cost)); }

// ---- the bake cycle ----

void Task::FixedUpdate() {
    // The first step runs both slots; ForceUpdate clears the flag, so remember it first.
    const bool first = firstpass;
    if (taskData->SortID * 15 == book->RefreshCounter() || first) {
        ForceUpdate();
    }
    if (TimerFilling) {
        TimeBar->Increment(BarAmount());
        SetTimeText();
    } else {
        if (minimized && currProgress != MaxValues && upgradePoints == 0) {
            SetColor(MinimizeArrow, WhiteColor);
        }
        SetTimeText();
    }
    if (WorkerHired[0]) {
        DoTask();
    }
    if (currProgress >= MaxValues && BatchBar->GetPercentage() < 100.0f) {
        BatchBar->Increment(1);
    }
    if (taskData->SortID == book->RefreshCounter() % book->SlowCycle() || first) {
        SlowSlot();
    }
    firstpass = false;
}

void Task::SlowSlot() {
    services().store.SetFloat(KeyOf("timebar"), TimeBar->GetPercentage());
    SetCoffeeState();
    ShowWorkerMarkers();
}

void Task::ShowWorkerMarkers() {
    const float coins = FinanceMgr::Instance().GetCoins();
    for (std::size_t slot = 0; slot < WorkerHired.size() && slot < WorkerPlus.size(); ++slot) {
        if (!WorkerHired[slot] && WorkerPlus[slot]) {
            WorkerPlus[slot]->SetActive(coins >= taskData->workerCosts[slot]);
        }
    }
}

void Task::ColorArrowWhenMinimized(const Color& color) {
    if (minimized) {
        SetColor(MinimizeArrow, color);
    }
}

void Task::DoTask() {
    if (TimerFilling || currProgress >= MaxValues) {
        return;
    }
    TimerFilling = true;
    if (upgradePoints == 0) {
        ColorArrowWhenMinimized(BakingColor);
    }
}

int Task::CalculateQuality() { return QualityFor(services().random.Range(0.0f, 1000.0f), QualityValue); }

int Task::QualityFor(float r, float q) {
    if (r < 105.0f - 1000.0f * q) {
        return BAD;
    }
    if (r > 1000.0f - 1000.0f * q / 60.0f) {
        return LEGENDARY;
    }
    if (r > 1000.0f - 1000.0f * q / 20.0f) {
        return EPIC;
    }
    if (r > 1000.0f - 1000.0f * q * 0.125f) {
        return RARE;
    }
    if (r > 1000.0f - 1000.0f * q / 2.5f) {
        return UNCOMMON;
    }
    return COMMON;
}

void Task::TimerFinished() {
    SetColor(MainPicBG, MainBGColor);
    TimerFilling = false;
    const int quality = CalculateQuality();
    Image& picture = MainPic->AddImage();
    picture.SetColor(WhiteColor);
    picture.SetOutline(BurnColor3);
    SetShown(SpecialBG, false);
    if (IsRegular()) {
        StatsManager::Instance().IncreaseItemsBaked(taskData->id);
    }
    if (quality == BAD) {
        if (IsRegular()) {
            StatsManager::Instance().IncreaseItemsBurned(taskData->id);
        }
        picture.SetColor(BurnColor2);
        picture.SetOutline(BurnColor3);
        SetColor(MainPicBG, BurnColor1);
    } else if (quality == COMMON) {
        currProgress += 1;
        BatchBar->Increment(1);
    } else {
        FileSpecial(quality);
    }
    SetBatchText();
    TimeBar->Clear();
    if (EffectiveSpeed() < PER_ITEM_SAVE_SPEED && currProgress != MaxValues) {
        Save();
    }
}

void Task::FileSpecial(int quality) {
    SetShown(SpecialBG, true);
    book->FileSpecial(*taskData, quality);
    if (IsRegular()) {
        task_rules::CountSpecial(taskData->id, quality);
    }
    const Color color = QualityColor(quality);
    if (SpecialBG) {
        SetColor(SpecialBG->image(), color);
    }
    MainPic->AddImage().SetOutline(color);
}

void Task::IncreaseProgress() {
    if (currProgress < MaxValues) {
        currProgress += 1;
        SetBatchText();
        BatchBar->Increment(1);
    }
}

void Task::FinishedBatch() {
    GoButton->button()->SetInteractable(false);
    if (WorkerHired[1]) {
        SellProduct(false);
    } else {
        ColorArrowWhenMinimized(SellColor);
        SellButton->button()->SetInteractable(true);
    }
    Save();
}

void Task::SellProduct(bool fromUIClick) {
    GoButton->button()->SetInteractable(true);
    SellButton->button()->SetInteractable(false);
    FinanceMgr::Instance().AddCoins(Cost * static_cast<float>(MaxValues), !fromUIClick);
    InitFromSave = false;
    Init();
    if (currentLevel < LevelCap()) {
        LVLBar->Increment(static_cast<float>(MaxValues));
    }
}

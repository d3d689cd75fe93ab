/*
 * Runs one recipe's station: its start-up, its unlocking, its texts and its bake cycle. FullStep
 * advances TimeBar, whose callback TimerFinished grades the item and either counts it into the
 * batch or hands it to the book as a special. A full BatchBar leads to FinishedBatch, which sells
 * at once or opens the sell button, and SellProduct empties the bars and feeds LVLBar. These
 * callbacks can run inside a bar's Increment, so progress may already be reset when that call
 * returns. Init binds them, so it has to run before the bars move.
 */
#include "recipes/Task.h"

#include "frame/view/Autorotator.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/core/FloatBits.h"
#include "frame/view/Image.h"
#include "frame/store/KeyValueStore.h"
#include "frame/core/RandomSource.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "progress/StatsManager.h"
#include "recipes/TaskRules.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

namespace {

// Above this effective speed the time bar is drawn full and completion comes once per frame.
constexpr float SUPER_CHARGE_SPEED = 800;
// Below this effective speed the station is saved after every finished item.
constexpr float PER_ITEM_SAVE_SPEED = 400;

// A short text of whole numbers and marks, written in place: the texts of every step are built so.
class NumberText {
public:
    NumberText& Add(int number) {
        end_ = std::to_chars(end_, std::end(chars_), number).ptr;
        return *this;
    }
    NumberText& Add(char mark) {
        *end_++ = mark;
        return *this;
    }
    // The view points into this object, so it must be used before the NumberText goes away.
    std::string_view view() const { return {chars_, static_cast<std::size_t>(end_ - chars_)}; }

private:
    // Two numbers and two marks at most.
    char chars_[2 * 11 + 2];
    // An int takes up to 11 characters, as -2147483648 does, so the array holds 24. Add does not
    // check for room; a longer chain needs a larger array.
    char* end_ = chars_;
};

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

// The limit itself is not charged: a speed of exactly 800 still fills the bar normally.
bool Task::ChargedBySpeed() const { return EffectiveSpeed() > SUPER_CHARGE_SPEED; }

void Task::ApplyChargeByThreshold() {
    if (ChargedBySpeed()) {
        TimeBar->SuperCharge();
    } else {
        TimeBar->DeCharge();
    }
}

// Brings the station to its starting look and the recipe's values. With restoring set, the texts
// are left unpainted, because the restore that follows changes the values they show.
void Task::ForceStart(bool restoring) {
    InitFromDefinition();
    TimeBar->slowFill = false;
    BatchBar->slowFill = false;
    BatchBar->fillsByItems = true;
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
    GemRotator->SetEnabled(false);
    if (taskData->DependencyTaskID < 0) {
        if (IsRegular()) {
            // A recipe without a dependency is owned from the start.
            Purchased = true;
            Save();
        }
        SetShown(Unlock, false);
    } else {
        // Everything is hidden first, then only the unlock offer is shown again, and only for an
        // unowned recipe that was offered before and still passes its dependency.
        HideLockedView();
        const bool shown = !Purchased && UnlockShown && DependencyCheck();
        SetShown(Unlock, shown);
        SetShown(Header, shown);
        SetShown(Picture, shown);
        SetShown(&NameTxt->gameObject(), shown);
        if (!restoring) {
            SetPointsText();
            SetLevelText(true);
        }
        GemRotator->SetEnabled(upgradePoints > 0);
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
    // The callbacks hold a bare this, so the station must stay at its address for as long as the
    // bars can call them.
    BatchBar->FinishedCallBack = [this] { FinishedBatch(); };
    TimeBar->FinishedCallBack = [this] { TimerFinished(); };
    LVLBar->FinishedCallBack = [this] { LevelUp(); };
}

void Task::Init(bool paintTexts) {
    BindCallbacks();
    // A restored station keeps its progress and bars. SellProduct clears InitFromSave before
    // calling Init, which is how a sold batch gets emptied.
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
    // The two buttons exclude each other: baking is open until the batch is full, selling only
    // once it is.
    GoButton->button()->SetInteractable(currProgress != MaxValues);
    SellButton->button()->SetInteractable(currProgress == MaxValues);
}

void Task::UpdateFromSave() {
    UpdateWorkersFromChanges();
    if (distributorHired) {
        ShowDistributorHired();
    }
    SetPriceText();
    SetPointsText();
    SetBatchText();
    // A saved full batch is announced again here, and a hired cashier sells it.
    BatchBar->SetPercentage(static_cast<float>(currProgress) / static_cast<float>(MaxValues) * 100.0f);
    SetTimeText();
    UpdateUpgradeTexts();
    SetBackgroundImage();
    // Set after the batch bar, because announcing a full batch can sell it and bring currProgress
    // back to 0; the buttons must follow the final count.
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
    // A distributor already hired keeps its button even when the prestige count alone would not
    // show it.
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
            // Remembers that the offer was made, so later refreshes do not format the price or
            // have the list laid out again.
            UnlockShown = true;
            book->ListChanged();
        }
    } else {
        for (GameObject* object : {Unlock, Header, Picture}) {
            SetShown(object, false);
        }
        SetShown(&NameTxt->gameObject(), false);
    }
    SetPointsText();
    SetLevelText(true);
    ApplyChargeByThreshold();
    RefreshUpgradeDisplay();
    SetCoffeeState();
}

void Task::RefreshUpgradeDisplay() {
    if (upgradePoints <= 0) {
        GemRotator->SetEnabled(false);
        SetColor(UpgradeButton->image(), UpgradeDarkColor);
    } else if (!GemRotator->enabled()) {
        // The rotator's enabled state serves as the memory of the last refresh, so the colours are
        // set only when points first appear, not at each refresh.
        GemRotator->SetEnabled(true);
        SetColor(UpgradeButton->image(), UpgradeColor);
        // An open sell button means a full batch is waiting; the arrow then keeps the sell colour
        // instead of taking the upgrade colour.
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
        // Both values are in minutes: 3 whole minutes left of a boost of 10 fill the bar to 30
        // percent.
        BoostFiller->SetPercentage(minutesLeft / book->BoostLength() * 100.0f);
    } else {
        Coffee->button()->SetInteractable(true);
        // The end of a boost is noticed here, not at the exact tick. Until this runs,
        // EffectiveSpeed still applies the multiplier.
        hasBoost = false;
        BoostFiller->Clear();
    }
}

// ---- texts ----

void Task::SetBatchText() {
    // Every finished item asks; the text is built only when it changes.
    const std::pair shown{currProgress, MaxValues};
    if (shown == shownBatch_) {
        return;
    }
    shownBatch_ = shown;
    NumberText text;
    text.Add(currProgress).Add('/').Add(MaxValues);
    Value->SetText(text.view());
}

void Task::SetPointsText() {
    shownPoints_ = upgradePoints;
    UpgradeButtonTxt->SetText(std::to_string(upgradePoints));
}

void Task::Present() {
    NumberText text;
    // Without a time to show, the text stays empty and TimeTxt is cleared.
    if (shownTime_ != NO_TIME_TEXT) {
        text.Add(shownTime_).Add('%');
    }
    TimeTxt->SetText(text.view());
    if (batchTextDue_) {
        batchTextDue_ = false;
        SetBatchText();
    }
}

void Task::SetLevelText(bool withCapMark) {
    // Every sale asks; the text is built only when it changes.
    const std::pair shown{currentLevel, withCapMark && currentLevel >= LevelCap()};
    if (shown == shownLevel_) {
        return;
    }
    shownLevel_ = shown;
    std::string text = "LVL " + std::to_string(currentLevel);
    if (shown.second) {
        text += " (MAX)";
    }
    LVLText->SetText(text);
}

void Task::SetPriceText() {
    // Every sale asks; the amount is formatted only when the price changed.
    const std::uint32_t shown = FloatBits(Cost);
    if (shown == shownCost_) {
        return;
    }
    shownCost_ = shown;
    CostText->SetText(FinanceMgr::GetCurrencyString(Cost));
}

// ---- the bake cycle ----

void Task::FullStep(const StationBook::StepSlots& slots) {
    // The first step runs both slots; ForceUpdate clears the flag, so remember it first.
    const bool first = firstpass;
    if (first || RefreshSlotNow(slots)) {
        ForceUpdate();
    }
    if (TimerFilling) {
        TimeBar->Increment(BarAmount());
    } else if (minimized && currProgress != MaxValues && upgradePoints == 0) {
        SetColor(MinimizeArrow, WhiteColor);
    }
    SetTimeText();
    // Comes after the time bar has moved, so a baker can start the next item in the same step in
    // which the last one finished.
    if (BakerStarts()) {
        DoTask();
    }
    if (BatchToAnnounce()) {
        BatchBar->Increment(1);
    }
    if (first || SlowSlotNow(slots)) {
        SlowSlot();
    }
    firstpass = false;
}

void Task::SlowSlot() {
    SaveTimeBar();
    SetCoffeeState();
    ShowWorkerMarkers();
}

float Task::Coins() { return FinanceMgr::Instance().GetCoins(); }

void Task::ShowWorkerMarkers() {
    EveryWorkerMarker([](GameObject& marker, bool shows) {
        marker.SetActive(shows);
        return true;
    });
}

void Task::ColorArrowWhenMinimized(const Color& color) {
    if (minimized) {
        SetColor(MinimizeArrow, color);
    }
}

void Task::DoTask() {
    // A second start during a bake is ignored, and a full batch blocks baking until it is sold.
    if (TimerFilling || currProgress >= MaxValues) {
        return;
    }
    TimerFilling = true;
    TimeBar->GoesOn();
    // With upgrade points to spend, the arrow keeps the colour that announces them.
    if (upgradePoints == 0) {
        ColorArrowWhenMinimized(BakingColor);
    }
}

int Task::CalculateQuality() { return QualityFor(services().random.Range(0.0f, 1000.0f), QualityValue); }

// Grades a roll r from 0 to 1000 at quality fraction q. With q = 0.03, r below 75 is BAD, above
// 999.5 LEGENDARY, above 998.5 EPIC, above 996.25 RARE, above 988 UNCOMMON, and the rest COMMON.
// The upper limits nest, so the rarest must be tested first. The grade must never fall as r rises,
// since QualityRolls finds its boundaries by bisection on this function.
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
    // Cleared before the item is counted, because counting it can fill and sell the batch, and
    // that sale sets the flag for the check at the end.
    saleSaved_ = false;
    SetColor(MainPicBG, MainBGColor);
    // Has to be cleared here, or DoTask would refuse to start the next item.
    TimerFilling = false;
    const int quality = CalculateQuality();
    Image& picture = MainPic->AddImage();
    picture.SetColor(WhiteColor);
    picture.SetOutline(BurnColor3);
    SetShown(SpecialBG, false);
    if (IsRegular()) {
        StatsManager::Instance().IncreaseItemsBaked(taskData->id);
    }
    // A burned item adds nothing to the batch, and for a regular recipe it counts both as baked
    // and as burned.
    if (quality == BAD) {
        if (IsRegular()) {
            StatsManager::Instance().IncreaseItemsBurned(taskData->id);
        }
        picture.SetColor(BurnColor2);
        picture.SetOutline(BurnColor3);
        SetColor(MainPicBG, BurnColor1);
    } else if (quality == COMMON) {
        // The special-bake popup may have filled the batch while this item baked: then it is lost,
        // as a special counted into a full batch is.
        CountIntoBatch();
    } else {
        FileSpecial(quality);
    }
    // Items may finish at every step: the batch text is built once, for the frame.
    batchTextDue_ = true;
    RequestPresent();
    TimeBar->Clear();
    // A sale of the batch this item filled saved the station already, its bars emptied.
    if (!saleSaved_ && EffectiveSpeed() < PER_ITEM_SAVE_SPEED && currProgress != MaxValues) {
        // Skipped for a full batch, which FinishedBatch saves itself when it waits for a sale, and
        // for fast stations, where a save per item would come too often.
        Save();
    }
}

void Task::FileSpecial(int quality) {
    SetShown(SpecialBG, true);
    // The book may send the special back through IncreaseProgress, for instance when the recipe is
    // set to BATCH, so the batch can fill and be sold within this call.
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
    if (CountIntoBatch()) {
        // Unlike TimerFinished, this writes the text at once. After a sale inside the count it
        // shows the emptied batch, as currProgress is read again.
        SetBatchText();
    }
}

bool Task::CountIntoBatch() {
    if (currProgress >= MaxValues) {
        return false;
    }
    // Raised before the bar moves: the last item can trigger a sale that resets currProgress to 0,
    // and adding afterwards would leave 1 in the emptied batch.
    currProgress += 1;
    BatchBar->Increment(1);
    return true;
}

void Task::FinishedBatch() {
    GoButton->button()->SetInteractable(false);
    // With a cashier hired the batch is sold straight away. Otherwise it waits, full, until the
    // sell button is used.
    if (WorkerHired[1]) {
        // The sale saves the station.
        SellProduct(false);
        return;
    }
    ColorArrowWhenMinimized(SellColor);
    SellButton->button()->SetInteractable(true);
    Save();
}

void Task::SellProduct(bool fromUIClick) {
    GoButton->button()->SetInteractable(true);
    SellButton->button()->SetInteractable(false);
    // The whole batch is paid in one sum: 20 items at a Cost of 2.5 bring 50 coins.
    FinanceMgr::Instance().AddCoins(Cost * static_cast<float>(MaxValues), !fromUIClick);
    InitFromSave = false;
    Init();
    if (currentLevel < LevelCap()) {
        // Each item sold adds one unit to the level bar, so a batch of 20 adds 20. At the level
        // cap nothing is added. A level-up set off here happens before the save below and is
        // covered by it.
        LVLBar->Increment(static_cast<float>(MaxValues));
    }
    // The coins of the sale are saved at once; the emptied batch must be too, or a reload would
    // bring the sold batch back to be sold again.
    Save();
    // Tells TimerFinished, which may be the caller further up, that this item needs no second
    // save.
    saleSaved_ = true;
}

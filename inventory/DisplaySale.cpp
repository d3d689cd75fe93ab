/*
 * Runs a display case's sale from the placing of a dessert to its claim. Assign draws the reward
 * and the selling time once and stores two moments, StartTimeAsTicks and sellTimeAsTicks;
 * FixedUpdate then compares the local clock with them at each step, so no running timer is kept.
 * Until the sale moment PrintTime refreshes the countdown and the bars, and after it
 * PopulateClaimArea swaps the selling view for the claim view. GemRewards above zero marks a gem
 * reward, anything else a coin reward, and the colours and both reward texts go by that.
 */
#include "inventory/Display.h"

#include "frame/core/FixedStepClock.h"
#include "frame/view/Filler.h"
#include "frame/core/GameObject.h"
#include "frame/view/Image.h"
#include "frame/services/LocalClock.h"
#include "frame/core/Log.h"
#include "frame/core/RandomSource.h"
#include "frame/services/Services.h"
#include "frame/view/Text.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryMgr.h"
#include "inventory/Shown.h"
#include "recipebook/TaskMgr.h"
#include "recipes/Quality.h"
#include "recipes/Task.h"
#include "recipes/TaskSO.h"
#include "shell/GameMgr.h"
#include "shell/NotificationManager.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// One row of the draw rules for a special quality. GemsFor reads the first two fields and
// SellingTicks the last.
struct SaleTerms {
    // A roll r of 0 to 99 at or below this may turn the coins into gems...
    int rLimit;
    // ...when the coins are above this.
    int threshold;
    // Ticks, held in single precision: 30 minutes is 17999998976.
    float baseTicks;
};

// By quality, from UNCOMMON: the better the dessert, the likelier gems and the longer the sale.
constexpr SaleTerms SALE_TERMS[NUM_SPECIAL_QUALITIES] = {
    {9, 2500, 3000000000.0f},
    {24, 2000, 6000000000.0f},
    {49, 1750, 12000000000.0f},
    {74, 1050, 18000000000.0f},
};

// Gives null for a quality outside UNCOMMON to LEGENDARY, so both callers must test the result.
// The row is found by distance from UNCOMMON, so the table has to stay in quality order without
// gaps.
const SaleTerms* TermsOf(int quality) {
    if (quality < UNCOMMON || quality > LEGENDARY) {
        return nullptr;
    }
    return &SALE_TERMS[quality - UNCOMMON];
}

// trunc(coins) div threshold. Held below a billion, which keeps the draw in range; the gems are
// capped far lower anyway.
int WholeThresholds(float coins, int threshold) {
    // The limit is applied while the value is still a double, because converting a double too
    // large for int is undefined in C++.
    const double units = std::floor(std::trunc(static_cast<double>(coins)) / threshold);
    return static_cast<int>(std::min(units, 1e9));
}

} // namespace

// ---- the draws ----

Tick Display::SellingTicks(const TaskSO& recipe, int quality, float speedMultiplier) {
    // Without terms the base time is zero, which leaves only the small DisplayMultiplier part.
    const SaleTerms* terms = TermsOf(quality);
    const float base = terms ? terms->baseTicks : 0.0f;
    // Recipes with a higher SortID sell more slowly. For SortID 0 the factor is 1.175, so an
    // uncommon dessert at speed 1 takes about 3,525,000,000 ticks, a little under six minutes.
    const float sortFactor = static_cast<float>(recipe.SortID + 1) * 0.175f + 1.0f;
    const float ticks = (recipe.DisplayMultiplier * 0.25f + base * sortFactor) / speedMultiplier;
    const auto t = static_cast<Tick>(ticks);
    if (recipe.group == TaskGroup::GIFT) {
        return static_cast<Tick>(static_cast<double>(t) * 0.75);
    }
    // Compares the enum's numeric order: groups declared after GIFT take half the time, GIFT
    // itself three quarters and the earlier ones all of it. Reordering TaskGroup would change
    // selling times.
    if (static_cast<int>(recipe.group) > static_cast<int>(TaskGroup::GIFT)) {
        return static_cast<Tick>(static_cast<double>(t) * 0.5);
    }
    return t;
}

int Display::GemsFor(float coinRewards, int quality, int r, RandomSource& random) {
    const SaleTerms* terms = TermsOf(quality);
    // The roll and the coins must both qualify. With a limit of 9, the rolls 0 to 9 pass, which is
    // 10 out of 100.
    if (!terms || r > terms->rLimit || coinRewards <= static_cast<float>(terms->threshold)) {
        return 0;
    }
    const int n = WholeThresholds(coinRewards, terms->threshold);
    // The lower bound is two thirds of the whole thresholds, cut to an integer. A legendary reward
    // of 10500 coins gives n = 10 and low = 6, so the call is Range(6, 11). With n = 1 low would
    // be 0, and the max below lifts it to 1, so a roll that qualified does not ask for zero gems.
    const int low = quality == LEGENDARY ? static_cast<int>(static_cast<float>(n) / 1.5f)
                                         : static_cast<int>(static_cast<double>(n) / 1.5);
    return random.Range(std::max(1, low), std::max(1, n + 1));
}

// Fills the case in a fixed order: the entry is copied first because the price comes from its
// Cost, the coins are drawn next because the gem draw depends on them, and the moments are set
// before the notification, the time text and the save that use them.
bool Display::Assign(const InventoryItem& newItem) {
    GemRewards = 0;
    CoinRewards = 0;
    InventoryItem* entry = Entry();
    if (!entry) {
        services().log.Warning("didn't find an item in the displayitem...");
        Save();
        return false;
    }
    // Looked up before anything is shown: without its recipe the dessert has no price or time.
    // The recipe book has logged the missing name.
    const Task* station = TaskMgr::Instance().GetTaskByName(newItem.Name);
    if (!station) {
        Save();
        return false;
    }
    ShowHolding();
    entry->Copy(newItem);
    // Copy carries the price text over only when both entries have one, so the text is written
    // again from the copied Cost.
    if (entry->CostTxt) {
        entry->CostTxt->SetText(FinanceMgr::GetCurrencyString(entry->Cost));
    }
    const TaskSO& recipe = *station->taskData;
    const float base = rewardMultiplier * (entry->Cost * (recipe.DisplayMultiplier + 1));
    RandomSource& random = services().random;
    // The draw runs from 2.5 to 3.5 times the base. With Cost 10, DisplayMultiplier 1 and
    // rewardMultiplier 7.5 the base is 150 and the coins lie between 375 and 525.
    CoinRewards = random.Range(2 * (base * 1.25f), 2 * (base * 1.75f));
    hasItem = true;
    // The remainder keeps the roll within 0 to 99 even if value() gives exactly 1, which would
    // otherwise make 100.
    const int r = static_cast<int>(random.value() * 100) % 100;
    GemRewards = GemsFor(CoinRewards, entry->quality, r, random);
    // A case pays gems or coins, not both, so the coins are dropped once gems are drawn. The cap
    // grows with the player's level: at MaxLevel 4 it is 100 gems.
    if (GemRewards >= 1) {
        CoinRewards = 0;
        GemRewards = std::min(GemRewards, GameMgr::Instance().MaxLevel * 25);
    }
    const auto t = static_cast<float>(SellingTicks(recipe, entry->quality, speedMultiplier));
    const Tick now = services().clock.LocalNow();
    StartTimeAsTicks = now;
    sellTimeAsTicks = now + static_cast<Tick>(random.Range(t * 0.8f, t * 1.2f));
    ScheduleSaleNotification();
    AnnounceReward();
    PrintTime();
    Save();
    return true;
}

void Display::ScheduleSaleNotification() {
    const Tick now = services().clock.LocalNow();
    // Counts from the stored start rather than from now alone, so it also works for a sale already
    // under way. A sale of 5 and a half minutes gives 5 - 0 + 1 = 6 when placed, and 5 - 2 + 1 = 4
    // after 2 minutes and 10 seconds; the added minute keeps the notice from coming before the
    // sale ends.
    const auto minutes = WholeMinutes(sellTimeAsTicks - StartTimeAsTicks) - WholeMinutes(now - StartTimeAsTicks) + 1;
    NotificationManager::Instance().SetTimedDisplayNotification(static_cast<int>(minutes));
}

// ---- the sale ----

void Display::FixedUpdate() {
    if (!hasItem) {
        SetShown(ProgressHeaderObject, false);
        return;
    }
    // A sale moment of zero means none was set, and must not count as long past. The branch is
    // entered at each step until the case is emptied, and it returns before PrintTime, which would
    // print a negative time.
    if (sellTimeAsTicks > 0 && services().clock.LocalNow() >= sellTimeAsTicks) {
        PopulateClaimArea();
        InventoryMgr::Instance().FlagDisplayNotif();
        SetArrow(YellowColor);
        if (ProgressFiller) {
            ProgressFiller->SetPercentage(100);
        }
        return;
    }
    PrintTime();
    SetArrow(GreenColor);
    if (ProgressColor) {
        ProgressColor->SetColor(GemRewards > 0 ? gemColor : coinColor);
    }
}

int Display::StepsBeforeShown(int limit) const {
    // Nothing counts down in an empty case or one without a sale moment, so the full limit is
    // returned.
    if (!hasItem || sellTimeAsTicks <= 0) {
        return limit;
    }
    // A sold case shows its claim until it is collected. Away from the cases only the sale's
    // badge shows; the step that sells comes just after the last whole second.
    const Tick left = sellTimeAsTicks - services().clock.LocalNow();
    const bool onView = GameMgr::Instance().InView(GameMgr::DISPLAY_POS);
    return left <= 0 ? limit : FixedStepClock::StepsBeforeCountdownShown(left, onView, limit);
}

float Display::Progress(Tick now) const {
    // Keeps the division below from meeting a zero or negative span.
    if (sellTimeAsTicks <= StartTimeAsTicks) {
        return 100;
    }
    const float share =
        static_cast<float>(now - StartTimeAsTicks) / static_cast<float>(sellTimeAsTicks - StartTimeAsTicks);
    // The clamp holds the bar within its range when the local clock stands before the start or
    // past the sale. A quarter of the way through, the share 0.25 becomes 25.
    return std::clamp(share * 100, 0.0f, 100.0f);
}

void Display::PrintTime() {
    const Tick now = services().clock.LocalNow();
    const Tick left = sellTimeAsTicks - now;
    const Tick minutes = left / MINUTE_TICKS;
    // Seconds within the current minute: with 125 seconds left the text is "2m 5s". From an hour
    // up they are dropped, so 3725 seconds left read "1Hrs 2m".
    const Tick seconds = (left / SECOND_TICKS) % 60;
    std::string text;
    if (left < MINUTE_TICKS) {
        text = std::to_string(seconds) + "s";
    } else if (left < 60 * MINUTE_TICKS) {
        text = std::to_string(minutes) + "m " + std::to_string(seconds) + "s";
    } else {
        text = std::to_string(minutes / 60) + "Hrs " + std::to_string(minutes % 60) + "m";
    }
    if (currText) {
        currText->SetText(text);
    }
    const float progress = Progress(now);
    if (minimized && ProgressFiller) {
        // A folded case whose claim is showing keeps a full bar, whatever the clock says.
        ProgressFiller->SetPercentage(ClaimGO && ClaimGO->activeSelf() ? 100 : progress);
    }
    if (timeBar) {
        timeBar->SetPercentage(progress);
    }
}

void Display::ShowReward(GameObject* coinIcon, GameObject* gemIcon, Text* amountText) const {
    const bool gems = GemRewards > 0;
    SetShown(gemIcon, gems);
    SetShown(coinIcon, !gems);
    if (amountText) {
        amountText->SetText(gems ? std::to_string(GemRewards) : FinanceMgr::GetCurrencyString(CoinRewards));
    }
}

void Display::PopulateClaimArea() {
    // The claim view being active is the sign that the switch was already made, so the repeated
    // calls from FixedUpdate do no more work.
    if (!ClaimGO || ClaimGO->activeSelf()) {
        return;
    }
    ShowReward(ClaimGOCoins, ClaimGOGems, ClaimAmountText);
    if (minimized) {
        SetArrow(YellowColor);
    }
    SetShown(ClaimGO, true);
    SetShown(MainGO, false);
}

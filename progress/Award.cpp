/*
 * Measures an award, draws its row and pays its reward. CheckProgress stores the capped measure in
 * progress, and Refresh turns that and the claimed flag into the text, percentage and button
 * state; Claim pays through the wallet and ends in the same redraw. Setup has to come first,
 * because the definition pointer it stores is used without a check.
 */
#include "progress/Award.h"

#include "frame/core/GameObject.h"
#include "frame/view/Filler.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "progress/AwardSO.h"
#include "progress/StatsManager.h"
#include "wallet/FinanceMgr.h"

#include <algorithm>
#include <cassert>

namespace {

std::string Amount(std::int32_t amount) { return FinanceMgr::GetCurrencyString(static_cast<float>(amount)); }

} // namespace

void Award::Setup(const AwardSO& definition) {
    awardData = &definition;
    // These two are used unchecked throughout; the row's other widgets are tested for null and may
    // be absent.
    assert(claimBtn && meter && "the award row template must wire claimBtn and meter");
    claimBtn->SetActive(false);
    meter->SetPercentage(0);
}

// Both percentage calculations divide by this, so a maximum of 0 becomes 1 instead of a division
// by zero.
std::int32_t Award::Target() const { return std::max(1, awardData->MaxValues); }

void Award::Init() {
    claimed_ = StatsManager::Instance().IsClaimed(awardData->id);
    ShowProgressText();
    // Uses progress as last measured, without measuring again: 30 of 120 gives 25.
    ProgressPercent = static_cast<float>(static_cast<double>(progress) / Target() * 100.0);
    if (nameText) {
        nameText->SetText(awardData->Name);
    }
    if (rewardText) {
        rewardText->SetText(Amount(awardData->RewardAmount));
    }
    if (descriptionText) {
        descriptionText->SetText(awardData->Description);
    }
    if (MainPic) {
        MainPic->SetPicture(awardData->MainPic);
    }
    if (gemsIcon) {
        gemsIcon->SetActive(awardData->isGems);
    }
    if (coinsIcon) {
        coinsIcon->SetActive(!awardData->isGems);
    }
}

void Award::CheckProgress() {
    StatsManager& stats = StatsManager::Instance();
    claimed_ = stats.IsClaimed(awardData->id);
    progress = Measure();
    if (progress >= Target()) {
        // Capped so that a measure of 130 against 100 reads as 100 of 100 and the meter stops at
        // full.
        progress = Target();
        // Shown for claimed awards too; Refresh then makes their button not interactable.
        claimBtn->SetActive(true);
        if (!claimed_) {
            claimBtn->button()->SetInteractable(true);
            stats.ShowAwardNotif();
        }
    }
    Refresh();
}

void Award::Claim() {
    StatsManager& stats = StatsManager::Instance();
    // The saved key is the truth: a button left interactable by mistake still pays only once.
    if (progress < Target() || stats.IsClaimed(awardData->id)) {
        return;
    }
    FinanceMgr& wallet = FinanceMgr::Instance();
    if (awardData->isGems) {
        wallet.AddGems(awardData->RewardAmount, false);
    } else {
        wallet.AddCoins(static_cast<float>(awardData->RewardAmount), false);
    }
    stats.ClaimedAward(awardData->id);
    ShowClaimed();
}

void Award::ShowClaimed() {
    claimed_ = true;
    claimBtn->SetActive(true);
    Refresh();
}

void Award::SetShown(bool shown) { gameObject().AddDisplayLayer().SetEnabled(shown); }

void Award::ShowProgressText() {
    // Every row is measured each game minute; the amounts are formatted only when they changed.
    const std::pair shown{progress, Target()};
    if (!progressText || shown == shownProgress_) {
        return;
    }
    shownProgress_ = shown;
    progressText->SetText(Amount(progress) + " / " + Amount(Target()));
}

void Award::Refresh() {
    float percent = 0;
    if (claimed_) {
        // A claimed row stays full even if the measure has since dropped below the target.
        progress = Target();
        claimBtn->button()->SetInteractable(false);
        if (Text* label = claimBtn->text()) {
            label->SetText("CLAIMED");
        }
        if (progressText) {
            progressText->SetText("COMPLETED");
        }
        // The text no longer shows the remembered pair. Without the reset, a row that stopped
        // being claimed at the same numbers would keep reading COMPLETED.
        shownProgress_.reset();
        percent = 100;
    } else {
        ShowProgressText();
        percent = static_cast<float>(static_cast<double>(progress) / Target() * 100.0);
    }
    ProgressPercent = percent;
    meter->SetPercentage(percent);
}

#pragma once
// One row of the awards screen: the definition's name, icon, description and reward, a meter of
// the progress towards its target and the claim button.
//
// CheckProgress() measures (the stats manager calls it once a minute and when the screen opens)
// and redraws the row; a claim redraws it too. Nothing else changes what a row shows, so rows
// take no part in the fixed step. A reached award's claim pays its reward once: a claim is
// refused while the measure is below the target and whenever the award's saved key says it was
// claimed, whatever the button shows.

#include "frame/core/Behaviour.h"

#include <cstdint>
#include <optional>
#include <utility>

struct AwardSO;
class Filler;
class GameObject;
class Image;
class Text;

class Award : public Behaviour {
public:
    const AwardSO* awardData = nullptr;
    Text* progressText = nullptr;
    Text* descriptionText = nullptr;
    Text* rewardText = nullptr;
    Text* nameText = nullptr;
    GameObject* gemsIcon = nullptr;
    GameObject* coinsIcon = nullptr;
    GameObject* claimBtn = nullptr;
    Filler* meter = nullptr;
    Image* MainPic = nullptr;
    std::int32_t progress = 0;
    float ProgressPercent = 0;

    // Gives the row its definition; the claim button starts hidden and the meter empty.
    void Setup(const AwardSO& definition);
    // Writes the definition's texts, icon and reward kind, and the progress as it stands.
    void Init();
    // Measures, caps at the target, and lights the claim button and the badge when reached.
    void CheckProgress();
    // The claim button.
    void Claim();
    // Draws the row as claimed, its button shown but not interactable.
    void ShowClaimed();
    // Whether the row is drawn (its layer is enabled).
    void SetShown(bool shown);

private:
    // The measure of the definition's kind, uncapped (AwardMeasure.cpp).
    std::int32_t Measure() const;
    // MaxValues, never below 1.
    std::int32_t Target() const;
    void Refresh();
    void ShowProgressText();

    // The award's saved key as last read; the claim itself always reads the key again.
    bool claimed_ = false;
    // The progress and target that the progress text shows, if it shows them.
    std::optional<std::pair<std::int32_t, std::int32_t>> shownProgress_;
};

#pragma once
// The upgrade panel of a station: spends upgrade points on speed, price or quality, 1, 5, 10 or
// all at a press.

#include "frame/core/Behaviour.h"
#include "frame/view/Color.h"

#include <array>

class Filler;
class GameObject;
class Task;
class Text;

class TaskUpgradePurchaseOverlay : public Behaviour {
public:
    // The amount buttons' colours; the panel is authored with the first (x1, the default amount)
    // selected, so that it shows the amount from the moment it opens.
    static constexpr Color IDLE_AMOUNT_COLOR{0.1f, 0, 0.1f, 1};
    static constexpr Color SELECTED_AMOUNT_COLOR{0.4f, 0, 0.5f, 1};

    Task* parentTask = nullptr;
    std::array<GameObject*, 4> LVLUpMultiplier{};
    std::array<Text*, 3> UpgradeBtnText{};
    Filler* SpeedFiller = nullptr;
    Filler* PriceFiller = nullptr;
    Filler* QualityFiller = nullptr;
    GameObject* SpeedUpgradeBTn = nullptr;
    GameObject* PriceUpgradeBTn = nullptr;
    GameObject* QualityUpgradeBTn = nullptr;
    Text* UpgradeSpeedTxt = nullptr;
    Text* UpgradePriceTxt = nullptr;
    Text* UpgradeQualityTxt = nullptr;
    GameObject* TutorialXP = nullptr;
    int LVLUpMultiplierValue = 1;

    void Init(Task& task);
    void UpdateUpgradeTexts();
    void SetLVLUpMultipler(int amount);
    void UpdateButtonAmounts(int amount);
    void UpgradeSpeed();
    void UpgradePrice();
    void UpgradeQuality();

    void FixedUpdate() override;

    // The bake-time text of a speed: "2.056s" at speed 100.
    static std::string BakeTimeText(float speed);
    // The quality text of a quality fraction: "5.0000%" at 0.05.
    static std::string QualityText(float quality);

private:
    // Spends up to LVLUpMultiplierValue points on one track.
    template <class Apply> void Spend(Filler* track, float& trackPercentage, Apply apply);
};

#pragma once
// One display case above the trays. It is locked until bought; an empty unlocked case takes one
// unit of a special dessert, sells it over real time (local now) and then waits for the player to
// collect a reward of coins or, by chance, gems. Reward and selling time are drawn when the
// dessert is placed. A case can be folded to a thin bar at any time.
//
// States, by what is shown:   locked  LockedGO        empty  EmptyGO
//                             selling MainGO, itemGO  sold   ClaimGO, itemGO
//
// Saved under the prefix "Display_" + Name + "_" + index + "_", and the fold under
// "Display+ " + index + "Minimized". Only the start and sale moments are stored, so a sale goes on
// while the game is closed.
//
// Index of the implementation files:
//   Display.cpp      the states: Init, Load, Save, Unlock, Remove, CollectReward, Minimize
//   DisplaySale.cpp  Assign with its reward and time draws, the fixed-step sale, the time text

#include "frame/core/Behaviour.h"
#include "content/Palette.h"
#include "frame/view/Color.h"
#include "frame/core/Tick.h"
#include "frame/core/Vec3.h"

#include <string>
#include <string_view>

struct SavedRange;

class Filler;
class GameObject;
class Image;
class InventoryItem;
class RandomSource;
class Text;
struct TaskSO;

class Display : public Behaviour {
public:
    // The range a key of its own is read in, or null: how a save from outside is checked.
    static const SavedRange* SavedRangeOf(std::string_view key);
    int index = 0;
    std::string Name;
    bool unlocked = false;
    bool hasItem = false;
    int gemCost = 0;
    float coinCost = 0;
    Text* GemCostText = nullptr;
    Text* CoinCostText = nullptr;
    Text* currText = nullptr;
    GameObject* LockedGO = nullptr;
    GameObject* MainGO = nullptr;
    GameObject* itemGO = nullptr;
    GameObject* EmptyGO = nullptr;
    GameObject* ClaimGOCoins = nullptr;
    GameObject* ClaimGOGems = nullptr;
    GameObject* ClaimGO = nullptr;
    GameObject* CloseBtnGO = nullptr;
    Text* SpeedText = nullptr;
    Text* RewardText = nullptr;
    Text* ClaimAmountText = nullptr;
    Text* preRewardText = nullptr;
    GameObject* prerewardCoin = nullptr;
    GameObject* prerewardGem = nullptr;
    float rewardMultiplier = 7.5f;
    float speedMultiplier = 1;
    Tick StartTimeAsTicks = 0;
    Tick sellTimeAsTicks = 0;
    int GemRewards = 0;
    float CoinRewards = 0;
    Filler* timeBar = nullptr;
    GameObject* Body = nullptr;
    bool minimized = false;
    Image* MinimizeArrow = nullptr;
    GameObject* ProgressHeaderObject = nullptr;
    Filler* ProgressFiller = nullptr;
    Image* ProgressColor = nullptr;

    static constexpr Color WhiteColor = palette::White;
    static constexpr Color GreenColor = palette::Green;
    static constexpr Color YellowColor = palette::Yellow;
    static constexpr Color gemColor = palette::GemFill;
    static constexpr Color coinColor = palette::CoinFill;
    static constexpr Vec3 MinimizedScale{1, 0, 1};
    static constexpr Vec3 MaximizedScale{1, 1, 1};

    // At load, before Load: the locked look and both prices.
    void Init();
    // Restores the case from the store. A stored dessert whose recipe no longer exists is logged
    // and leaves the case selling with an unfilled entry.
    void Load();
    void Save();
    // Bought: empty and unlocked, saved.
    void Unlock();
    // Places one unit of the entry and draws the reward and the selling time. False, with the
    // case left as it was, when the case has no entry of its own or no recipe shows the entry's
    // name; the caller then keeps its unit.
    bool Assign(const InventoryItem& newItem);
    // Empties the case; with BackOut the dessert goes back to the trays (where a tray takes it).
    void Remove(bool BackOut);
    // Pays a sold case and empties it (its claim button).
    void CollectReward();
    // Folds or unfolds (its fold button) and lays the screen out again.
    void Minimize();
    // The shortcut to the inventory screen.
    void GoToInventory();
    void PrintTime();
    void PopulateClaimArea();
    // The display-sold notification for this case's sale, as when its dessert was placed.
    void ScheduleSaleNotification();
    // Selling the store: the dessert is discarded, the case stays bought.
    void Prestige() { Remove(false); }

    // Selling progress, each fixed step.
    void FixedUpdate() override;
    // Every step sets the same views from state that only frames and real work change: within a
    // frame one call stands for any stretch of steps.
    int QuietSteps(int limit) const override { return limit; }
    void SkipSteps(int) override { FixedUpdate(); }
    // For the page: the time left shows whole seconds on the cases' screen.
    int StepsBeforeShown(int limit) const override;

    // The selling time of a recipe's dessert at a quality in a case of this speed, before the
    // draw of 80 % to 120 % of it.
    static Tick SellingTicks(const TaskSO& recipe, int quality, float speedMultiplier);
    // The gems that a coin reward turns into for the roll r (0 to 99), before the cap; 0 when the
    // reward stays coins.
    static int GemsFor(float coinRewards, int quality, int r, RandomSource& random);

    // The store key of one field: the case's prefix and the field name.
    std::string KeyOf(const std::string& field) const;
    std::string MinimizedKey() const;
    InventoryItem* Entry() const;

private:
    // A stored multiplier, or the authored one when the stored value is unusable (logged).
    float ReadMultiplier(const std::string& field, float authored) const;
    // Shows the reward, gems or coins, with one of two icons and an amount text.
    void ShowReward(GameObject* coinIcon, GameObject* gemIcon, Text* amountText) const;
    void AnnounceReward() { ShowReward(prerewardCoin, prerewardGem, preRewardText); }
    void ShowHolding();
    float Progress(Tick now) const;
    void SetArrow(const Color& color);
};

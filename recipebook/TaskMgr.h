#pragma once
// The recipe book: builds one station per authored recipe, keeps them in three maps by kind,
// restores and saves their state under the per-recipe keys, lays out the recipe list with its
// filters, and answers look-ups by name and id.
//
// Index of the implementation files:
//   TaskMgr.cpp        start-up, the refresh counter, look-ups, texts
//   TaskMgrSave.cpp    restoring every station in order; the stations' saves under the book's names
//   TaskMgrList.cpp    list order, layout and filters
//   TaskMgrSpecials.cpp  special bakes: tray, batch or the special-bake popup
//   TaskMgrOffline.cpp   production while the game was closed
//   TaskMgrBoosts.cpp    coffee boosts on the stations
//   TaskMgrPrestige.cpp  the reset when the store is sold
//   TaskMgrGifts.cpp     gift and event boxes, the weighted draw, owned gift and event recipes

#include "frame/view/Color.h"
#include "frame/core/SingleInstance.h"
#include "frame/audio/SoundClip.h"
#include "frame/store/StoreValue.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"
#include "frame/core/Vec3.h"
#include "recipes/StationBook.h"
#include "recipes/TaskSO.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class DisplayLayer;
class GameObject;
class Image;
class StationStepper;
class Task;
class Text;

class TaskMgr : public SingleInstance<TaskMgr, "TaskMgr">, public StationBook {
  public:
    struct RareData {
        const TaskSO* task;
        int rarity;
    };
    enum SORTING_STATES : int { ALL = 0, REGULAR = 1, GIFTS = 2, EVENTS = 3, NUM_SORTING_STATES = 4 };
    // How a reset routine reports its end.
    using FinishedPrestige = std::function<void()>;

    std::map<int, Task*> Tasks;
    std::map<int, Task*> GiftTasks;
    std::map<int, Task*> EventTasks;
    std::map<int, Task*> SortedTasks;
    SORTING_STATES SortState = ALL;
    Template TaskGO;
    DisplayLayer* SpecialGO = nullptr;
    DisplayLayer* TaskCanvas = nullptr;
    std::vector<RareData> SpecialsLimbod;
    Text* SpecialPopupTitle = nullptr;
    GameObject* SpecialItem = nullptr;
    Template GiftOpenShowcase;
    GameObject* GiftCanvas = nullptr;
    SoundClip Rare;
    Text* DessertsText = nullptr;
    Text* GiftsText = nullptr;
    Text* EventText = nullptr;
    int lastActiveTasks = 0;
    int lastActiveGifts = 0;
    int lastActiveEvents = 0;
    int VisualCheckUpdater = 0;
    bool InitialLoadDone = false;
    Color FilterActiveColor{0, 0.4f, 1, 1};
    Color FilterInactiveColor{1, 0.72f, 0, 0.66f};
    std::array<Image*, 4> FilterButtons{};
    Vec3 TaskTopPos;

    // The list content object the stations are placed in.
    GameObject* TasksContent = nullptr;

    // What the stations ask of their book (see StationBook).
    int SlowCycle() const { return RegularCount() + GiftCount() + 2; }
    int RefreshPeriod() const { return RefreshTop() + 1; }
    RefreshClock Clock() const override { return {VisualCheckUpdater, RefreshPeriod(), SlowCycle()}; }
    bool Loaded() const override { return InitialLoadDone; }
    const Task* Regular(int id) const override { return GetDependencyTaskById(id); }
    void FileSpecial(const TaskSO& recipe, int quality) override { AddRare(recipe, quality); }
    void ListChanged() override { SortByOrderId(true); }
    void CountsChanged() override { UpdateTexts(); }
    void DependencyMayUnlock(int id) override { CheckDependencyUnlocksforID(id); }
    int LevelCap() const override;
    int TimesPrestiged() const override;
    Tick Now() const override;
    void RegularLevelUp() override;
    float BoostMultiplier() const override;
    float BoostLength() const override;
    void ShowBoostPopup(int sortID, int coincost, const std::string& name) override;

    void Start() override;
    void FixedUpdate() override;
    // The counter's steps are known ahead: every stretch is quiet for the book.
    int QuietSteps(int limit) const override { return limit; }
    void SkipSteps(int steps) override;

    // Saved state. Every station owns its keys (Task::KeyOf) and fields; the book restores them
    // in order, and its other names here are the stations' own calls under the book's name.
    void LoadAllTasks();
    void SaveTask(int id);
    void SaveAllTasks();
    std::vector<std::pair<std::string, StoreValue>> SavedFields(int id, const Task& task,
                                                                const std::string& taskName) const;
    std::string KeyOf(const Task& task, const std::string& field) const;

    // Texts, refresh and look-ups.
    void UpdateTexts();
    void ForceUpdateTasks();
    Task* GetTaskByName(const std::string& name);
    Task* GetDependencyTaskById(int id) const;
    void CheckDependencyUnlocksforID(int tskid);
    int GetActiveTasks() const { return lastActiveTasks; }
    int GetActiveGifts() const { return lastActiveGifts; }
    int GetActiveEvents() const { return lastActiveEvents; }
    int RegularCount() const { return static_cast<int>(Tasks.size()); }
    int GiftCount() const { return static_cast<int>(GiftTasks.size()); }
    int EventCount() const { return static_cast<int>(EventTasks.size()); }

    // The recipe list.
    void SortByOrderId(bool unlockCheck);
    void DisplaySortedTasks(bool NewPage);
    void SortByAll();
    void SortByRegular();
    void SortByGifts();
    void SortByEvent();
    // How many stations the list shows under the current filter.
    int shownRows() const { return shownRows_; }
    void SetFilterButtonColours();
    // The event filter is offered only while an event runs; hiding it while it is the filter in
    // use goes back to all recipes.
    void ShowEventFilter(bool shown);
    int GetNumberUnlockables(int level) const;
    int GetTotalLevels() const;
    std::vector<Task*> GetListOfTasksUnlocked() const;

    // Special bakes (UNCOMMON to LEGENDARY). By the recipe's option for the quality and the trays'
    // state a special joins its tray stack, takes a free tray, opens the special-bake popup (ASK,
    // while it is closed) or counts into the batch.
    void AddRare(const TaskSO& taskData, int rarity);
    // `count` specials of one quality one after another, as many AddRare calls would file them,
    // for a caller that files nothing else meanwhile (time away).
    void AddRares(const TaskSO& taskData, int rarity, std::int64_t count);
    // Fills and opens the popup for a pending special of that station and quality.
    void ShowSpecialPopup(Task& currTask, int qual);
    // The popup's buttons; each acts on the first pending special, and the popup closes once none
    // is pending. A special that no tray can take any more, or that meets a full batch, is lost.
    void SendToTray();
    void AddToBatch();
    bool SpecialPopupOpen() const;

    // The station of a definition, found through its kind's map and group index.
    Task* StationOf(const TaskSO& taskData) const;

    // Coffee boosts. "Owned" is the station's Purchased flag; a station with hasBoost set counts as
    // boosted until its next coffee-state update ends the boost.
    // The price of a coffee for every owned station not boosted now: SortID x 10 + 10 each.
    int GetAllCoffeeCosts() const;
    // Boosts every owned station not boosted now; boosted ones keep their boost as it is.
    void ApplyBoostToAll();
    // Boosts every station of that SortID, owned or not, a running boost restarting at full length.
    void ApplyBoostBySortID(int BoosterID);
    // Gift and event boxes, paid with gems through the confirmation. A box is refused before any
    // gem is asked for when it could draw nothing: the event box while no event runs, and either
    // box when its recipes' weights add up to less than 2.
    static constexpr int GIFT_PRICE = 25;
    static constexpr int EVENT_GIFT_PRICE = 100;
    void BuyGift();
    void BuyGiftConfirmed();
    void BuyEventGift();
    void BuyEventGiftConfirmed();
    // Draws one recipe of FullTasks (for an event box, of the running event's group): x is a
    // whole number from 1 up to the whole part of the total weight, excluded, and the first
    // station in group-index order whose running sum of weights exceeds x is drawn. A new
    // recipe is owned and the book reloads; one owned already gains a level cap. Either way the
    // gift box shows it on the gift layer.
    void CommonGiftPurchase(bool isEvent, std::map<int, Task*>& FullTasks);
    // The station drawn by x from these eligible stations, or none when x reaches past them all.
    static Task* DrawFor(const std::vector<Task*>& eligible, int x);
    int GetGiftTasksUnlocked() const;
    // Event recipes of that group whose stored "purchased" is 1.
    int GetEventTasksUnlocked(int Group) const;
    // The shown gift, respectively event, stations in group-index order (past events' too).
    std::vector<Task*> GetListOfGiftTasksUnlocked() const;
    std::vector<Task*> GetListOfEventTasksUnlocked() const;

    // Production while the game was closed, after every station is loaded. `minutes` away (at
    // least 1, already capped by the punch clock) from the game-clock moment `lastTime` advance
    // every station of the three maps, owned or not, and the coins their staff earned are returned
    // (to be offered, not credited). Stations save, and count their statistics, as they change.
    float ProcessTimeAway(std::int64_t minutes, Tick lastTime);
    float CalculateOfflineCommon(Task& task, std::int64_t minutes, Tick lastTime);
    // The items a station would have made over the absence, halved: the estimate both use.
    static float OfflineProduction(const Task& task, std::int64_t minutes, Tick lastTime);

    // Selling the store, as a routine that does all its work in its first step, before this call
    // returns: the special-bake popup closes, every regular station on the list is reset to its
    // unowned self and every shown station saved (gift and event recipes keep everything), then
    // FinishedCallBack runs.
    void Prestige(FinishedPrestige FinishedCallBack);

  private:
    int shownRows_ = 0;
    // The refresh counter runs 0 to this, then starts again.
    int RefreshTop() const { return (RegularCount() + GiftCount() + EventCount()) * 15 + 15; }
    // Builds the stations of a kind; the stepper steps them in the order they are built.
    void BuildStations(const std::string& folder, std::map<int, Task*>& map, int firstRow, StationStepper& stepper);
    int CountPurchased(const std::map<int, Task*>& map) const;
    // The owned-over-available texts of regular and gift recipes.
    void WriteCountTexts(int ownedRegular);
    void WriteGiftsText();
    void LoadRegularStations();
    void LoadOwnedStations(std::map<int, Task*>& map);
    void SetListHeight(int activeRegular, int ownedGifts, int ownedEvents);
    bool Parked(const Task& task) const;
    // A recipe's index within its kind: ids run regular, then gift, then event recipes.
    int GroupIndexOf(const TaskSO& taskData) const;
    // Every station of the three maps that is owned and not boosted now, in map order.
    std::vector<Task*> OwnedUnboosted() const;
    std::vector<Task*> Eligible(bool isEvent, const std::map<int, Task*>& FullTasks) const;
    static float TotalWeight(const std::vector<Task*>& eligible);
    bool CanDraw(bool isEvent, const std::map<int, Task*>& FullTasks) const;
    static std::vector<Task*> ShownOf(const std::map<int, Task*>& map);
    // The counter moved: the stations' slots follow it.
    void SetRefreshCounter(int counter);
};

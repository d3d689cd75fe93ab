#pragma once
// What a station asks of the recipe book that holds it, and through the book of the game around
// it. The book (recipebook/TaskMgr) implements it and hands itself to every station it builds, so
// a station never reaches up into the book or the shell.

#include "frame/core/Tick.h"

#include <cstdint>
#include <string>

class Task;
struct TaskSO;

class StationBook {
public:
    // The book's refresh counter, which gives every station its refresh and slow slots.
    virtual int RefreshCounter() const = 0;
    // The length of the slow slots' cycle.
    virtual int SlowCycle() const = 0;
    // For time jumps: the refresh counter `ahead` steps from now (a negative `ahead` looks back),
    // and the number of values it runs through. The book counts each step before its stations
    // run it.
    virtual int RefreshCounterIn(std::int64_t ahead) const = 0;
    virtual int RefreshPeriod() const = 0;
    // False while the book restores the stations: their saves are ignored until then.
    virtual bool Loaded() const = 0;
    // The regular station of that id, or none.
    virtual const Task* Regular(int id) const = 0;

    // A special bake for the book to file: a tray, the batch or the special-bake popup.
    virtual void FileSpecial(const TaskSO& recipe, int quality) = 0;
    // A station became listable or was bought: the list is laid out again.
    virtual void ListChanged() = 0;
    // A station was bought: the owned-recipe counts are written again.
    virtual void CountsChanged() = 0;
    // A regular station spent an upgrade point: the recipes depending on it look again.
    virtual void DependencyMayUnlock(int id) = 0;

    // From the shell: the level cap of regular recipes, the times prestiged, the game clock, and
    // the note of a regular level-up.
    virtual int LevelCap() const = 0;
    virtual int TimesPrestiged() const = 0;
    virtual Tick Now() const = 0;
    virtual void RegularLevelUp() = 0;

    // From the coffee machine: the speed factor while boosted, the length of a boost in minutes,
    // and its purchase popup for a recipe's SortID at a coin price, titled name.
    virtual float BoostMultiplier() const = 0;
    virtual float BoostLength() const = 0;
    virtual void ShowBoostPopup(int sortID, int coincost, const std::string& name) = 0;

protected:
    ~StationBook() = default;
};

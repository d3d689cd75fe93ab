#pragma once
// The options panel of a station: one row per special quality (UNCOMMON, RARE, EPIC, LEGENDARY)
// choosing what the recipe book does with such a bake. A choice takes effect at once and is
// saved with the station's next save (closing the panel saves).

#include "frame/core/Behaviour.h"
#include "recipes/Quality.h"

#include <array>

class Task;
class specialSettings;

class TaskSettingsOverlay : public Behaviour {
public:
    Task* parentTask = nullptr;
    std::array<specialSettings*, NUM_SPECIAL_QUALITIES> specialsSettings{};

    // Remembers the station and shows each row's current choice.
    void Init(Task& task);
    // Store ASK, BATCH or TRAY for the quality at index (quality - 2).
    void SetAsk(int index);
    void SetBatch(int index);
    void SetTray(int index);

private:
    void Store(int index, TASK_SETTINGS setting);
};

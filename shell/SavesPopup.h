#pragma once
// The popup of the save itself, opened from the settings: whether the device keeps the save for
// good (and asking it to), the save copied or saved as a file, a save pasted or opened from a file,
// and the automatic backups with their age and coins, each restorable. Whatever comes in is
// checked whole first (SaveTransfer::Check); a refusal is shown here and changes nothing.

#include "frame/core/Behaviour.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"
#include "frame/services/SaveCarrier.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Text;

class SavesPopup : public Behaviour {
public:
    static constexpr int NUM_BACKUP_ROWS = 6;

    Text* KeepingText = nullptr;
    GameObject* KeepButton = nullptr;
    // What became of the last copy, file or import.
    Text* MessageText = nullptr;
    std::array<Text*, NUM_BACKUP_ROWS> BackupTexts{};
    std::array<GameObject*, NUM_BACKUP_ROWS> RestoreButtons{};
    Template ReplaceConfirmGO;

    // Lists the backups, newest first.
    void Start() override;
    // Takes up the platform's answers, and keeps the keeping note in step.
    void Update() override;
    // Open, it polls for the carrier's answer and its keeping.
    bool NeedsFrames() const override { return true; }

    void CopySave();
    void SaveFile();
    void PasteSave();
    void OpenFile();
    void KeepSave();
    void RestoreBackup(int row);
    void Close();

    static std::string KeepingNote(SaveKeeping keeping);
    // "just now", "7 min ago", "3 h ago", "2 days ago".
    static std::string AgeText(Tick age);

private:
    // An answer of the platform, filled in whenever it arrives.
    struct Answer {
        bool arrived = false;
        bool offer = false;
        bool asFile = false;
        bool done = false;
        std::optional<std::string> text;
    };

    void Offer(bool asFile);
    void Ask(bool fromFile);
    void TakeUp(const Answer& answer);
    // Checks a save from outside and asks before it replaces the running one.
    void Consider(std::string_view text, const std::string& what, const std::string& refusedLead);
    void ShowKeeping();

    std::shared_ptr<Answer> answer_;
    std::vector<std::string> rowSlots_;
    std::optional<SaveKeeping> shownKeeping_;
};

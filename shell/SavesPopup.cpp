/*
 * Lists the backups with their restore buttons, shows how well the device keeps the save, and
 * carries the save out and in as copied text or a file. Offer and Ask only start a request; its
 * callback fills a shared Answer, which Update notices and passes to TakeUp. Incoming texts and
 * backups both go through Consider, which checks them and opens the confirmation. The save itself
 * is not replaced here.
 */
#include "shell/SavesPopup.h"

#include "frame/core/GameObject.h"
#include "frame/core/Log.h"
#include "frame/core/Scene.h"
#include "frame/services/LocalClock.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/store/SaveBackups.h"
#include "frame/view/Text.h"
#include "shell/GameMgr.h"
#include "shell/SaveReplaceConfirm.h"
#include "shell/SaveTransfer.h"

namespace {

// The backups in the order they are listed: the ring, youngest first, then the two taken before
// an event.
std::vector<std::string> ListedSlots() {
    std::vector<std::string> slots;
    for (const int minutes : SaveBackups::RING_MINUTES) {
        slots.push_back(SaveBackups::RingSlot(minutes));
    }
    slots.push_back(SaveBackups::BEFORE_RETURN);
    slots.push_back(SaveBackups::BEFORE_IMPORT);
    return slots;
}

std::string SlotName(const std::string& slot) {
    if (slot == SaveBackups::BEFORE_RETURN) {
        return "Before the last return";
    }
    if (slot == SaveBackups::BEFORE_IMPORT) {
        return "Before the last import";
    }
    // Ring slots share one name; the age beside it tells them apart.
    return "Backup";
}

} // namespace

std::string SavesPopup::KeepingNote(SaveKeeping keeping) {
    switch (keeping) {
    case SaveKeeping::Kept:
        return "This device keeps your save for good.";
    case SaveKeeping::MayBeCleared:
        return "The browser may clear your save when space runs short: copy it now and then.";
    case SaveKeeping::Unknown:
        return "";
    }
    return "";
}

std::string SavesPopup::AgeText(Tick age) {
    // A count below one, negative included, reads "just now". Hours run up to 47: 2879 minutes
    // give "47 h ago", 2880 give "2 days ago".
    const std::int64_t minutes = WholeMinutes(age);
    if (minutes < 1) {
        return "just now";
    }
    if (minutes < 60) {
        return std::to_string(minutes) + " min ago";
    }
    if (minutes < 48 * 60) {
        return std::to_string(minutes / 60) + " h ago";
    }
    return std::to_string(minutes / (24 * 60)) + " days ago";
}

void SavesPopup::Start() {
    const KeyValueStore& store = services().store;
    const Tick now = services().clock.LocalNow();
    rowSlots_.clear();
    for (const std::string& slot : ListedSlots()) {
        const auto held = store.backups().find(slot);
        // Rows close up over empty slots, so rowSlots_ records which slot each row shows;
        // RestoreBackup relies on that.
        if (held == store.backups().end() || rowSlots_.size() == NUM_BACKUP_ROWS) {
            continue;
        }
        const SaveTransfer::Offered backup = SaveTransfer::Check(held->second.text);
        const std::size_t row = rowSlots_.size();
        BackupTexts[row]->SetText(SlotName(slot) + ", " + AgeText(now - held->second.takenAt) + "\n" +
                                  (backup.refusal.empty() ? SaveTransfer::Summary(backup.values) : "damaged"));
        BackupTexts[row]->gameObject().SetActive(true);
        // A backup that fails the check keeps its row, marked damaged, but gets no restore button.
        RestoreButtons[row]->SetActive(backup.refusal.empty());
        rowSlots_.push_back(slot);
    }
    for (std::size_t row = rowSlots_.size(); row < NUM_BACKUP_ROWS; ++row) {
        // Row 0 is still free here only when no backup was listed, so it carries the hint.
        BackupTexts[row]->SetText(row == 0 ? "No backups yet: the first is taken after a minute of play." : "");
        BackupTexts[row]->gameObject().SetActive(row == 0);
        RestoreButtons[row]->SetActive(false);
    }
    ShowKeeping();
}

void SavesPopup::Update() {
    ShowKeeping();
    if (answer_ && answer_->arrived) {
        // Moved out first, so that answer_ is empty and the same answer is not taken up again on
        // the next frame.
        const std::shared_ptr<Answer> answer = std::move(answer_);
        TakeUp(*answer);
    }
}

void SavesPopup::ShowKeeping() {
    const SaveKeeping keeping = services().carrier.Keeping();
    // Update calls this every frame; the texts and the button are touched only when the state has
    // changed.
    if (shownKeeping_ == keeping) {
        return;
    }
    shownKeeping_ = keeping;
    KeepingText->SetText(KeepingNote(keeping));
    KeepButton->SetActive(keeping == SaveKeeping::MayBeCleared);
}

void SavesPopup::Offer(bool asFile) {
    answer_ = std::make_shared<Answer>();
    answer_->offer = true;
    answer_->asFile = asFile;
    // The callback holds the Answer, not the popup, so it may still run after the popup was
    // closed. A new request replaces answer_, and a late reply to the older one then goes unseen.
    services().carrier.Offer(SaveText::Write(services().store.values()), asFile,
                             [answer = answer_](bool done) {
                                 answer->done = done;
                                 answer->arrived = true;
                             });
}

void SavesPopup::Ask(bool fromFile) {
    answer_ = std::make_shared<Answer>();
    answer_->asFile = fromFile;
    services().carrier.Ask(fromFile, [answer = answer_](std::optional<std::string> text) {
        answer->text = std::move(text);
        answer->arrived = true;
    });
}

void SavesPopup::TakeUp(const Answer& answer) {
    if (answer.offer) {
        MessageText->SetText(!answer.done    ? "Your save could not be handed over here. Try the other way."
                             : answer.asFile ? "Your save went out as a file."
                                             : "Your save was copied. Paste it into the game on the other device.");
        return;
    }
    if (!answer.text) {
        MessageText->SetText(answer.asFile ? "No file was opened." : "Nothing copied could be read.");
        return;
    }
    Consider(*answer.text, "The imported save", "This save was not imported. ");
}

void SavesPopup::Consider(std::string_view text, const std::string& what, const std::string& refusedLead) {
    SaveTransfer::Offered offered = SaveTransfer::Check(text);
    if (!offered.refusal.empty()) {
        services().log.Warning("A save from outside was refused: " + offered.refusal);
        MessageText->SetText(refusedLead + offered.refusal);
        return;
    }
    MessageText->SetText("");
    GameObject& popup = scene().Instantiate(ReplaceConfirmGO, GameMgr::Instance().PopupLayer);
    // The values move into the confirmation, which starts the replacement if the player agrees;
    // until then the running save is untouched.
    popup.GetBehaviour<SaveReplaceConfirm>()->Show(std::move(offered.values), what);
}

void SavesPopup::CopySave() { Offer(false); }

void SavesPopup::SaveFile() { Offer(true); }

void SavesPopup::PasteSave() { Ask(false); }

void SavesPopup::OpenFile() { Ask(true); }

void SavesPopup::KeepSave() { services().carrier.AskToKeep(); }

void SavesPopup::RestoreBackup(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rowSlots_.size()) {
        return;
    }
    // The slot is looked up by name at the press, as the store may have changed since Start filled
    // the list; a slot that is gone does nothing. Consider then checks the text afresh.
    const auto held = services().store.backups().find(rowSlots_[static_cast<std::size_t>(row)]);
    if (held != services().store.backups().end()) {
        Consider(held->second.text, "The backup", "This backup cannot be restored. ");
    }
}

void SavesPopup::Close() { scene().Destroy(gameObject()); }

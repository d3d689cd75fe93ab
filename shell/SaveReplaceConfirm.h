#pragma once
// The question before a save from outside (an import, a backup) replaces the running one: it
// shows both bakeries side by side. Confirming replaces the save (SaveTransfer::Replace); the
// bakery of now stays among the backups.

#include "frame/core/Behaviour.h"
#include "frame/store/SaveText.h"

#include <string>

class Text;

class SaveReplaceConfirm : public Behaviour {
public:
    Text* Body = nullptr;

    // `values` passed every check; `what` names them for the player ("The imported save").
    void Show(SaveText::Values values, const std::string& what);
    // Acts once, however often it is pressed before the reload.
    void Confirm();
    void Close();

private:
    SaveText::Values values_;
    bool confirmed_ = false;
};

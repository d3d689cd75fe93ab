#pragma once
// The second question before all saved data is erased: nothing brings the bakery back. Confirming
// stops the minute stamp, withdraws both notifications and reloads the game on an empty store; the
// store is erased between the old scene and the new one, so no write of the old bakery survives.

#include "frame/core/Behaviour.h"

class DeleteAllDataConfirm : public Behaviour {
public:
    // Acts once, however often it is pressed before the reload.
    void Confirm();
    void Close();

private:
    bool confirmed_ = false;
};

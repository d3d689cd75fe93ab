#pragma once
// The popup that asks before a dessert on display goes back to the trays, on the top object of
// its template. The inventory remembers which case asked (removeDisplayID).

#include "frame/core/Behaviour.h"

class DisplayRemoveConfirm : public Behaviour {
public:
    // Takes the dessert back, then closes.
    void Confirm();
    // Forgets the case, then closes.
    void Close();
};

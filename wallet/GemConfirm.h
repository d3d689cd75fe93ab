#pragma once
// The gem confirmation popup, on the top object of its template. The wallet opens it for a gem
// payment and gives it the amount; its buttons confirm or drop that payment, and either closes it.

#include "frame/core/Behaviour.h"

class Text;

class GemConfirm : public Behaviour {
public:
    Text* ConfirmAmountText = nullptr;

    // Shows the gems asked for, as amount text.
    void Init(int amount);
    // The player pays: the wallet takes the gems and runs what they pay for.
    void Confirm();
    // The player declines: the payment is dropped and nothing is taken.
    void Cancel();

private:
    void Close();
};

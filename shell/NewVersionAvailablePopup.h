#pragma once
// Shown over the loading overlay when a newer version is published; the gate stays closed for the
// run, so the only way on is the store page. The popup never closes.

#include "frame/core/Behaviour.h"

#include <string>

class NewVersionAvailablePopup : public Behaviour {
public:
    // The game's store page (an authored setting).
    std::string StorePageLink;

    // Opens the store page in the browser, each time it is pressed.
    void OpenStore();
};

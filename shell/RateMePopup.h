#pragma once
// The request for a rating, offered once per saved game (the shell records that it was shown
// when it opens it). Rating opens the store page; either button closes the popup for good.

#include "frame/core/Behaviour.h"

#include <string>

class RateMePopup : public Behaviour {
public:
    // The game's store page (an authored setting).
    std::string StorePageLink;

    void RateMe();
    void Close();
};

#pragma once
// What changed in this version, shown once per newer version on a device with saved progress.

#include "frame/core/Behaviour.h"

class WhatsNewPopup : public Behaviour {
public:
    void Close();
};

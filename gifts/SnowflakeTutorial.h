#pragma once
// The one-time popup that explains the snowflakes; closing it lets them fall from then on.

#include "frame/core/Behaviour.h"

class SnowflakeTutorial : public Behaviour {
public:
    // The close button: remembers the tutorial as seen ("SnowflakeSeen" = 1), starts the
    // snowflakes and closes.
    void Close();
};

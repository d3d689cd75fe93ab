#pragma once

#include "frame/core/Behaviour.h"

#include <array>

class GameMgr;
class GameObject;

// Marks the button of the screen the strip shows or is sliding to with the style `nav-current`,
// so the player can tell where they are; the others keep their plain look.
class ScreenButtonMarker : public Behaviour {
public:
    static constexpr const char* CURRENT = "nav-current";

    GameMgr* shell = nullptr;
    std::array<GameObject*, 5> buttons{};

    void Update() override;

private:
    int marked_ = -1;
};

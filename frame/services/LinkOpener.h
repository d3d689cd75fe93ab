#pragma once

#include <string>

// Opens an address in the system browser, outside the game.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

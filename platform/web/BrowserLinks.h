#pragma once

#include "frame/services/LinkOpener.h"

class Log;

// Opens http and https addresses in a new browsing context that can reach neither the game's page
// (noopener) nor learn where it came from (noreferrer). Any other address is refused and logged.
class BrowserLinks : public LinkOpener {
public:
    explicit BrowserLinks(const Log& log) : log_(log) {}
    void Open(const std::string& url) override;

private:
    const Log& log_;
};

#pragma once
// What the gift box asks of the seasonal events.
//
// Not built yet:
// - EventMgr: the seasonal events, their start and end, and the running event's recipes;
// - the event gift-box pictures (none while no event runs).
// Until then no event is running, and this is the one place to replace.

#include <optional>
#include <string>

// The running event's gift-box pictures: front half, back half and the closed box.
struct EventGiftPictures {
    std::string GiftFrontImage;
    std::string GiftBackImage;
    std::string GiftImage;
};

class EventSeam {
public:
    // The pictures of EventMgr.currEvent, or none while no event runs.
    static std::optional<EventGiftPictures> CurrentEventPictures() { return std::nullopt; }
};

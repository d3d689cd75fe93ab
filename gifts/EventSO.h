#pragma once
// The authored definition of one seasonal event; read-only while the game runs.

#include "frame/view/Color.h"

#include <string>
#include <vector>

struct EventSO {
    int id = 0;
    std::string Name;
    // The recipe group of the event, a TaskGroup value (HALLOWEEN 2, WINTER 3).
    int GroupType = 0;
    // The first day of the event, and the day it ends: it runs until the start of EndDay.
    int StartDay = 1;
    int StartMonth = 1;
    int EndDay = 1;
    int EndMonth = 1;
    std::string Description;
    // Paths of pictures under content/; the banners may be empty (absent).
    std::string MainIcon;
    std::string GiftImage;
    Color MainColor;
    Color SecondaryColor;
    std::string GiftFrontImage;
    std::string GiftBackImage;
    std::string TopBannerImg;
    std::string BottomBannerImg;
    // The event's recipes, by the Name of their definitions in EventTasks.
    std::vector<std::string> Tasks;
};

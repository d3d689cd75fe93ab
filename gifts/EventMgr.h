#pragma once
// The seasonal events: picks the running event once per scene from the "Events" definitions by
// local now, shows its panel (texts, colours, banners, time left, the event gift), moves the
// static panels down to make room for it, and during a winter event lets snowflakes fall after
// a one-time tutorial. The event stays chosen for the life of the scene, even past its end.

#include "frame/core/SingleInstance.h"
#include "frame/core/Template.h"
#include "frame/core/Tick.h"
#include "gifts/EventSO.h"

#include <optional>
#include <string>

class DisplayLayer;
class Filler;
class GameObject;
class Image;
class Text;

class EventMgr : public SingleInstance<EventMgr, "EventMgr"> {
public:
    // One year's run of an event: from start (included) to end (excluded), both at 00:00.
    struct Occurrence {
        Tick start;
        Tick end;
    };

    GameObject* eventHUDButton = nullptr;
    Text* eventHUDValue = nullptr;
    Text* eventDescription = nullptr;
    Image* EventImage = nullptr;
    Image* BannerTop = nullptr;
    Image* BannerBottom = nullptr;
    Text* eventTimeRemaining = nullptr;
    Filler* eventTimeFiller = nullptr;
    Image* FillImg = nullptr;
    Text* eventGiftTitle = nullptr;
    DisplayLayer* EventGiftBox = nullptr;
    GameObject* DropCanvas = nullptr;
    Image* EventGiftBoxBG1 = nullptr;
    Image* EventGiftBoxBG2 = nullptr;
    Image* GiftImage = nullptr;
    GameObject* StaticPanels = nullptr;
    Template SnowFlakeTutorial;
    Template Snowflake;
    const EventSO* currEvent = nullptr;
    bool isEventActive = false;
    static constexpr float EVENT_GIFT_HEIGHT = 245;

    // Picks the event, makes room for its panel, starts the snowflakes of a winter event and
    // writes the panel.
    void Start() override;
    // Rewrites the panel from the running event and local now, or hides it when none runs.
    void UpdateTexts();
    // The snowflake routine: the tutorial after 30 s unless it was closed on an earlier visit, and
    // a snowflake every 5 to 15 s from then on, or, with `tutorialClosed`, from its close on.
    Routine DropSnow(bool tutorialClosed = false);
    // The tutorial has just been closed: the snowflakes begin, 5 to 15 s from now.
    void SnowTutorialClosed();

    // The event's run around now (local ticks); an event whose end month comes before its start
    // month runs over the new year.
    static Occurrence OccurrenceAround(const EventSO& event, Tick now);
    // The first event, in load order, running at now; none when no event runs.
    static const EventSO* RunningAt(const std::vector<EventSO>& events, Tick now);
    // The time-left text of m whole minutes: "3 Days left" above a day, "5Hrs 20m" otherwise.
    static std::string TimeLeftText(std::int64_t minutes);

    // Where the tutorial's closing is remembered; while missing no snowflake falls.
    static constexpr const char* SEEN_KEY = "SnowflakeSeen";

private:
    void ShowEvent(const EventSO& event);
    void HideEvent();
};

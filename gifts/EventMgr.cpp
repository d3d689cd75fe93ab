/*
 * Runs the seasonal event of a scene. Start picks the event with RunningAt and keeps it in
 * currEvent, and the panel is then written from that pointer, so the pick has to come before
 * UpdateTexts. OccurrenceAround turns an event's yearly dates into one concrete run, from which
 * both the pick and the time left are worked out. The snowfall is a routine beside the panel: it
 * ends itself when the tutorial has to be shown, and SnowTutorialClosed starts it again.
 */
#include "gifts/EventMgr.h"

#include "frame/core/CivilDate.h"
#include "frame/core/GameObject.h"
#include "frame/core/RandomSource.h"
#include "frame/core/Scene.h"
#include "frame/services/LocalClock.h"
#include "frame/services/Services.h"
#include "frame/store/KeyValueStore.h"
#include "frame/view/DisplayLayer.h"
#include "frame/view/Filler.h"
#include "frame/view/Image.h"
#include "frame/view/Text.h"
#include "inventory/Shown.h"
#include "recipebook/TaskMgr.h"
#include "recipes/TaskSO.h"
#include "shell/GameMgr.h"

#include <algorithm>

namespace {

constexpr float FIRST_SNOW_DELAY = 30;

void SetPictureIfAny(Image* image, const std::string& picture) {
    if (image && !picture.empty()) {
        image->SetPicture(picture);
    }
}

void SetColorIfAny(Image* image, const Color& color) {
    if (image) {
        image->SetColor(color);
    }
}

void SetTextIfAny(Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

} // namespace

// With a start of 1 December and an end of 10 January, 5 January 2024 lies before 1 December 2024,
// so the run is 1 December 2023 to 10 January 2024; on 20 December 2024 it ends on 10 January
// 2025. The run returned need not contain now: in June 2024 the first of these comes back, already
// over.
EventMgr::Occurrence EventMgr::OccurrenceAround(const EventSO& event, Tick now) {
    const int year = CivilDate::Of(now).year;
    const Tick startThisYear = CivilDate::MidnightTicks(year, event.StartMonth, event.StartDay);
    if (event.EndMonth >= event.StartMonth) {
        return {startThisYear, CivilDate::MidnightTicks(year, event.EndMonth, event.EndDay)};
    }
    if (now < startThisYear) {
        return {CivilDate::MidnightTicks(year - 1, event.StartMonth, event.StartDay),
                CivilDate::MidnightTicks(year, event.EndMonth, event.EndDay)};
    }
    return {startThisYear, CivilDate::MidnightTicks(year + 1, event.EndMonth, event.EndDay)};
}

// The result points into the given vector, which has to outlive it.
const EventSO* EventMgr::RunningAt(const std::vector<EventSO>& events, Tick now) {
    for (const EventSO& event : events) {
        const Occurrence occurrence = OccurrenceAround(event, now);
        if (occurrence.start <= now && now < occurrence.end) {
            return &event;
        }
    }
    return nullptr;
}

std::string EventMgr::TimeLeftText(std::int64_t minutes) {
    constexpr std::int64_t DAY_MINUTES = 1440;
    // Exactly 1440 minutes still reads "24Hrs 0m", while 1441 reads "1 Days left". Days are
    // rounded down, so 4500 minutes give "3 Days left".
    if (minutes > DAY_MINUTES) {
        return std::to_string(minutes / DAY_MINUTES) + " Days left";
    }
    return std::to_string(minutes / 60) + "Hrs " + std::to_string(minutes % 60) + "m";
}

void EventMgr::Start() {
    currEvent = RunningAt(scene().LoadAll<EventSO>("Events"), services().clock.LocalNow());
    isEventActive = currEvent != nullptr;
    if (isEventActive) {
        if (StaticPanels) {
            Vec3 position = StaticPanels->localPosition();
            // Done here and not in UpdateTexts, where each further call would push the panels down
            // by another 245.
            position.y -= EVENT_GIFT_HEIGHT;
            StaticPanels->SetLocalPosition(position);
        }
        if (currEvent->GroupType == static_cast<int>(TaskGroup::WINTER)) {
            StartRoutine(DropSnow());
        }
    }
    UpdateTexts();
}

void EventMgr::UpdateTexts() {
    if (currEvent) {
        ShowEvent(*currEvent);
    } else {
        HideEvent();
    }
    TaskMgr::Instance().ShowEventFilter(isEventActive);
}

void EventMgr::ShowEvent(const EventSO& event) {
    const Tick now = services().clock.LocalNow();
    const Occurrence occurrence = OccurrenceAround(event, now);
    // The event is kept for the scene's life; once its end has passed it has no time left,
    // rather than a negative one.
    const std::int64_t minutes = std::max<std::int64_t>(0, WholeMinutes(occurrence.end - now));
    const std::int64_t length = WholeMinutes(occurrence.end - occurrence.start);
    SetTextIfAny(eventTimeRemaining, TimeLeftText(minutes));
    if (eventTimeFiller) {
        // The share of the run still left: 3600 minutes of a 10-day run (14400) give 25. A run
        // picked by RunningAt starts before it ends, so the length is not 0.
        eventTimeFiller->SetPercentage(static_cast<float>(minutes) / static_cast<float>(length) * 100.0f);
    }
    if (EventGiftBox) {
        EventGiftBox->SetEnabled(true);
    }
    SetColorIfAny(EventGiftBoxBG1, event.MainColor);
    SetColorIfAny(EventGiftBoxBG2, event.SecondaryColor);
    SetColorIfAny(FillImg, event.SecondaryColor);
    SetTextIfAny(eventDescription, event.Description);
    SetShown(eventHUDButton, true);
    SetPictureIfAny(EventImage, event.MainIcon);
    // An event without banners leaves the pictures that were there before.
    SetPictureIfAny(BannerTop, event.TopBannerImg);
    SetPictureIfAny(BannerBottom, event.BottomBannerImg);
    SetTextIfAny(eventGiftTitle, event.Name + " Gift");
    SetPictureIfAny(GiftImage, event.GiftImage);
    SetTextIfAny(eventHUDValue, std::to_string(TaskMgr::Instance().GetEventTasksUnlocked(event.GroupType)) + "/" +
                                    std::to_string(event.Tasks.size()));
}

void EventMgr::HideEvent() {
    if (EventGiftBox) {
        EventGiftBox->SetEnabled(false);
    }
    SetShown(eventHUDButton, false);
    SetTextIfAny(eventHUDValue, "");
}

Routine EventMgr::DropSnow(bool tutorialClosed) {
    enum class Stage { FirstWait, Tutorial, Closed, Dropping };
    // Each call does one stage and returns the wait before the next; the lambda has to be mutable
    // to carry the stage between calls.
    return [this, stage = tutorialClosed ? Stage::Closed : Stage::FirstWait]() mutable -> Wait {
        switch (stage) {
        case Stage::FirstWait:
            stage = Stage::Tutorial;
            return Wait::For(FIRST_SNOW_DELAY);
        case Stage::Tutorial:
            // Closing the tutorial starts the snowflakes afresh (SnowTutorialClosed): no routine
            // wakes the bakery while it waits to be read.
            if (!services().store.HasKey(SEEN_KEY)) {
                scene().Instantiate(SnowFlakeTutorial, GameMgr::Instance().PopupLayer);
                return Wait::Finished();
            }
            break;
        case Stage::Dropping:
            scene().Instantiate(Snowflake, DropCanvas);
            break;
        case Stage::Closed:
            break;
        }
        // The tutorial check and a close come here without dropping a flake, so the first one
        // falls 5 to 15 s later: 35 to 45 s after Start when the tutorial was already seen.
        stage = Stage::Dropping;
        return Wait::For(services().random.Range(5.0f, 15.0f));
    };
}

void EventMgr::SnowTutorialClosed() {
    // The snowflakes are this manager's only routine; a second close starts no second fall.
    StopAllRoutines();
    StartRoutine(DropSnow(true));
}

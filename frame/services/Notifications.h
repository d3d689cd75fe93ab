#pragma once
// Local notifications, as a phone's notification service offers them: channels that the player
// can silence, notifications scheduled by id for a local date-time, updated or cancelled by id,
// and a listener told when one arrives while the game runs.
//
// Every operation on an id with nothing pending does nothing. Ids are the game's own constants.

#include "frame/core/Tick.h"

#include <functional>
#include <string>

// How insistently a channel's notifications present themselves; the numbers are the ones phones
// use, and a channel of importance None shows nothing.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    // Named icon resources of the app.
    std::string smallIcon;
    std::string largeIcon;
    // Local date-time at which it arrives.
    Tick fireTime = 0;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

// Whether the player lets the game show notifications at all.
enum class NotificationPermission { Granted, NotAsked, Denied, Unsupported };

class Notifications {
public:
    using Arrival = std::function<void(int id)>;

    virtual ~Notifications() = default;

    // Registering a channel again replaces what was registered under its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` under `id` on `channel`, replacing any pending one with that id.
    virtual void Send(const LocalNotification& notification, int id, const std::string& channel) = 0;
    // Changes the pending notification with that id in place.
    virtual void Update(const LocalNotification& notification, int id, const std::string& channel) = 0;
    virtual void Cancel(int id) = 0;
    virtual NotificationStatus Status(int id) const = 0;
    // One listener, told the id of each notification that arrives while the game runs; a new one
    // replaces it, an empty one stops it.
    virtual void OnArrival(Arrival listener) = 0;

    virtual NotificationPermission Permission() const = 0;
    // Asks the player for leave to show notifications, when that was never asked. Call it only
    // from the player's tap: a browser refuses to ask at any other moment.
    virtual void RequestPermission() = 0;
    // True where notifications arrive while the game is closed (a phone); false where they arrive
    // only while it runs (a browser page, shown or hidden).
    virtual bool ArriveWhileClosed() const = 0;
};

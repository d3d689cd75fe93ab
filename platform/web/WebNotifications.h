#pragma once

#include "frame/services/Notifications.h"

class LocalClock;

// Local notifications in a browser, through the page's notifier (web/notifications.js): the
// Notification API, shown by the service worker where there is one. The page keeps each pending
// notification on a timer, so it arrives while the page lives, shown or hidden (a hidden page's
// timers still run about once a minute); a closed page shows nothing, and a reopened one arms again
// those still ahead. Leave to notify is asked for only from the player's tap.
class WebNotifications : public Notifications {
public:
    explicit WebNotifications(const LocalClock& clock) : clock_(clock) {}

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification, int id, const std::string& channel) override;
    void Update(const LocalNotification& notification, int id, const std::string& channel) override;
    void Cancel(int id) override;
    NotificationStatus Status(int id) const override;
    void OnArrival(Arrival listener) override { listener_ = std::move(listener); }
    NotificationPermission Permission() const override;
    void RequestPermission() override;
    bool ArriveWhileClosed() const override { return false; }

    // The page showed the notification of that id while the game runs.
    void Arrived(int id);

private:
    void Schedule(const LocalNotification& notification, int id, const std::string& channel, bool onlyPending);

    const LocalClock& clock_;
    Arrival listener_;
};

#pragma once
// Local notifications kept in memory, so that tests can look at what the game scheduled and make
// one arrive as the device would.

#include "frame/services/Notifications.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class RecordingNotifications : public Notifications {
public:
    struct Entry {
        LocalNotification notification;
        std::string channel;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification, int id, const std::string& channel) override;
    void Update(const LocalNotification& notification, int id, const std::string& channel) override;
    void Cancel(int id) override;
    NotificationStatus Status(int id) const override;
    void OnArrival(Arrival listener) override { listener_ = std::move(listener); }
    NotificationPermission Permission() const override { return permission; }
    void RequestPermission() override;
    bool ArriveWhileClosed() const override { return whileClosed; }

    // The pending notification of that id arrives: it is delivered and the listener is told.
    void Arrive(int id);
    bool listening() const { return static_cast<bool>(listener_); }

    std::map<std::string, NotificationChannel> channels;
    std::map<int, Entry> scheduled;
    // Every change in order: "send 100788", "update 100777", "cancel 100788".
    std::vector<std::string> calls;
    // What the player has allowed, and what they answer when asked.
    NotificationPermission permission = NotificationPermission::Granted;
    NotificationPermission answer = NotificationPermission::Granted;
    int permissionRequests = 0;
    bool whileClosed = true;

private:
    Arrival listener_;
    std::set<int> delivered_;
};

/*
 * Models a device's notifications: an id is scheduled by Send, and leaves by Cancel or by Arrive,
 * which marks it delivered.
 */
#include "platform/memory/RecordingNotifications.h"

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) { channels[channel.id] = channel; }

void RecordingNotifications::Send(const LocalNotification& notification, int id, const std::string& channel) {
    scheduled[id] = {notification, channel};
    // Sending an id again makes it pending, so its earlier delivery is forgotten.
    delivered_.erase(id);
    calls.push_back("send " + std::to_string(id));
}

void RecordingNotifications::Update(const LocalNotification& notification, int id, const std::string& channel) {
    auto pending = scheduled.find(id);
    // Only a pending id can be updated; otherwise not even the call is recorded.
    if (pending == scheduled.end()) {
        return;
    }
    pending->second = {notification, channel};
    calls.push_back("update " + std::to_string(id));
}

void RecordingNotifications::Cancel(int id) {
    // The call is recorded even if nothing was pending, and an earlier delivery still shows in
    // Status.
    scheduled.erase(id);
    calls.push_back("cancel " + std::to_string(id));
}

NotificationStatus RecordingNotifications::Status(int id) const {
    if (scheduled.contains(id)) {
        return NotificationStatus::Scheduled;
    }
    return delivered_.contains(id) ? NotificationStatus::Delivered : NotificationStatus::Unknown;
}

void RecordingNotifications::RequestPermission() {
    ++permissionRequests;
    // Each request is counted, but a permission already decided is not changed.
    if (permission == NotificationPermission::NotAsked) {
        permission = answer;
    }
}

void RecordingNotifications::Arrive(int id) {
    // The entry is removed and marked delivered before the listener runs, so a listener that sends
    // the same id again keeps its new entry.
    if (scheduled.erase(id) == 0) {
        return;
    }
    delivered_.insert(id);
    if (listener_) {
        listener_(id);
    }
}

#pragma once

#include "frame/services/Notifications.h"

#include <map>
#include <string>

// Keeps scheduled notifications in memory so that tests can look at them.
class RecordingNotifications : public Notifications {
public:
    struct Entry {
        std::string channel;
        std::string title;
        std::string text;
        Tick fireTime = 0;
    };

    void RegisterChannel(const std::string& id, const std::string& name) override { channels[id] = name; }
    void Schedule(int id, const std::string& channel, const std::string& title, const std::string& text,
                  Tick localFireTime) override {
        scheduled[id] = {channel, title, text, localFireTime};
    }
    void Cancel(int id) override { scheduled.erase(id); }
    NotificationStatus Status(int id) const override {
        return scheduled.contains(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
    }

    std::map<std::string, std::string> channels;
    std::map<int, Entry> scheduled;
};

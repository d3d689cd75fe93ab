#pragma once
// Local notifications in the browser. Not built yet:
// - showing a notification at its time (the page asks for permission first);
// - delivery while the page is closed.
// Until then a scheduled notification is remembered, so that its status is right, and never shown.

#include "frame/services/Notifications.h"

#include <set>

class BrowserNotifications : public Notifications {
public:
    void RegisterChannel(const std::string&, const std::string&) override {}
    void Schedule(int id, const std::string&, const std::string&, const std::string&, Tick) override {
        scheduled_.insert(id);
    }
    void Cancel(int id) override { scheduled_.erase(id); }
    NotificationStatus Status(int id) const override {
        return scheduled_.contains(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
    }

private:
    std::set<int> scheduled_;
};

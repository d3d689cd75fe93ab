#pragma once
// Local notifications scheduled by id.

#include "frame/core/Tick.h"

#include <string>

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class Notifications {
public:
    virtual ~Notifications() = default;

    virtual void RegisterChannel(const std::string& id, const std::string& name) = 0;
    virtual void Schedule(int id, const std::string& channel, const std::string& title, const std::string& text,
                          Tick localFireTime) = 0;
    virtual void Cancel(int id) = 0;
    virtual NotificationStatus Status(int id) const = 0;
};

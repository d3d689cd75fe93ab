/*
 * Passes notification requests to the page's notifier and translates its numeric answers back into
 * enumerations. Send and Update share Schedule, which turns a fire time on the local clock into a
 * delay from now. Status and permission are asked of the page on each call rather than stored
 * here. In the other direction, Arrived passes an id from the page to the registered listener.
 */
#include "platform/web/WebNotifications.h"

#include "frame/services/LocalClock.h"

#include <emscripten.h>

#include <algorithm>

// The page's notifier is Module.crumb.notifications (web/notifications.js); a page without one
// (an older main.js) notifies nothing.
EM_JS(void, crumb_notify_channel, (const char* id, const char* name, int importance, const char* description), {
    const notifier = Module["crumb"]["notifications"];
    if (notifier) notifier.channel(UTF8ToString(id), UTF8ToString(name), importance, UTF8ToString(description));
});
EM_JS(void, crumb_notify_schedule,
      (int id, const char* channel, const char* title, const char* text, const char* smallIcon, const char* largeIcon,
       double delayMs, int onlyPending),
      {
          const notifier = Module["crumb"]["notifications"];
          if (notifier) {
              notifier.schedule(id, UTF8ToString(channel), UTF8ToString(title), UTF8ToString(text),
                                UTF8ToString(smallIcon), UTF8ToString(largeIcon), delayMs, onlyPending !== 0);
          }
      });
EM_JS(void, crumb_notify_cancel, (int id), {
    const notifier = Module["crumb"]["notifications"];
    if (notifier) notifier.cancel(id);
});
// The position in NotificationStatus: 0 unknown, 1 scheduled, 2 delivered.
EM_JS(int, crumb_notify_status, (int id), {
    const notifier = Module["crumb"]["notifications"];
    return notifier ? notifier.status(id) : 0;
});
// The position in NotificationPermission: 0 granted, 1 not asked, 2 denied, 3 unsupported.
EM_JS(int, crumb_notify_permission, (), {
    const notifier = Module["crumb"]["notifications"];
    return notifier ? notifier.permission() : 3;
});
EM_JS(void, crumb_notify_request, (), {
    const notifier = Module["crumb"]["notifications"];
    if (notifier) notifier.request();
});

namespace {

// The page answers with an enumeration's position; anything out of its range is `otherwise`.
template <class Enum> Enum FromPage(int position, Enum last, Enum otherwise) {
    // The last position is included: with Delivered at 2, a 2 is cast, while 3 or -1 gives the
    // fallback. The cast goes by position alone, so reordering an enumeration changes what the
    // page's numbers mean.
    return position >= 0 && position <= static_cast<int>(last) ? static_cast<Enum>(position) : otherwise;
}

} // namespace

void WebNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Importance crosses as the enumerator's number, so its values are part of the agreement with
    // the page.
    crumb_notify_channel(channel.id.c_str(), channel.name.c_str(), static_cast<int>(channel.importance),
                         channel.description.c_str());
}

// The fire time must be in the same local ticks as LocalNow, because only their difference reaches
// the page.
void WebNotifications::Schedule(const LocalNotification& notification, int id, const std::string& channel,
                                bool onlyPending) {
    // The page times it in its own milliseconds; a fire time already past arrives at once.
    const Tick ahead = std::max<Tick>(notification.fireTime - clock_.LocalNow(), 0);
    // There are 10000 ticks in a millisecond, so 50,000,000 ticks ahead become a delay of 5000.
    // Dividing as double keeps fractions of a millisecond.
    crumb_notify_schedule(id, channel.c_str(), notification.title.c_str(), notification.text.c_str(),
                          notification.smallIcon.c_str(), notification.largeIcon.c_str(),
                          static_cast<double>(ahead) / 10000.0, onlyPending ? 1 : 0);
}

void WebNotifications::Send(const LocalNotification& notification, int id, const std::string& channel) {
    Schedule(notification, id, channel, false);
}

void WebNotifications::Update(const LocalNotification& notification, int id, const std::string& channel) {
    // Differs from Send only in the last flag, which tells the notifier to act on a pending
    // notification only.
    Schedule(notification, id, channel, true);
}

void WebNotifications::Cancel(int id) { crumb_notify_cancel(id); }

NotificationStatus WebNotifications::Status(int id) const {
    return FromPage(crumb_notify_status(id), NotificationStatus::Delivered, NotificationStatus::Unknown);
}

NotificationPermission WebNotifications::Permission() const {
    // An unexpected number is read as Unsupported, the same answer a page without a notifier
    // gives, and so never as leave to notify.
    return FromPage(crumb_notify_permission(), NotificationPermission::Unsupported,
                    NotificationPermission::Unsupported);
}

void WebNotifications::RequestPermission() { crumb_notify_request(); }

void WebNotifications::Arrived(int id) {
    // An arrival before a listener is set is dropped, not queued.
    if (listener_) {
        listener_(id);
    }
}

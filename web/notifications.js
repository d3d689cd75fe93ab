// The page's half of platform/web/WebNotifications: the game's local notifications. Each waits on
// a timer for its moment and is then shown through the service worker (sw.js), or by
// the page where there is none. A hidden page's timers still run, at least once a minute, which is
// enough here; a closed page shows nothing. The pending ones are kept in localStorage, so that a
// reloaded page arms again those still ahead and the game finds them pending, as on a phone.

const STORAGE_KEY = "crumbclock-notifications";
// A timer waits at most this long; a longer wait is taken in steps.
const LONGEST_TIMER_MS = 2 ** 31 - 1;
// What status() answers: the order of NotificationStatus.
const STATUS = { unknown: 0, scheduled: 1, delivered: 2 };
// What permission() answers: the order of NotificationPermission.
const PERMISSION = { granted: 0, default: 1, denied: 2, unsupported: 3 };
// Channel importances as phones number them: none shows nothing, low and min show silently.
const IMPORTANCE_NONE = 0;
const IMPORTANCE_LOW = 2;
const IMPORTANCE_DEFAULT = 3;
// Icon names are the game's own resource names, drawn from art/ui/.
const ICON_NAME = /^[a-z0-9_]{1,40}$/;

const isText = (value) => typeof value === "string" && value.length <= 500;

// A pending notification as kept in localStorage; anything else found there is dropped.
function validEntry(entry) {
  return entry !== null && typeof entry === "object" && Number.isInteger(entry.id) && Number.isFinite(entry.at) &&
    ["channel", "title", "text", "smallIcon", "largeIcon"].every((field) => isText(entry[field]));
}

export class Notifier {
  constructor(storage = window.localStorage) {
    this.storage = storage;
    this.channels = new Map();
    this.pending = new Map();
    this.delivered = new Set();
    this.timers = new Map();
    this.worker = null;
    this.asking = false;
    // Told the id of each notification shown while the game runs.
    this.onArrival = null;
    this.restore();
  }

  // Takes the registration of the site's service worker, which shows notifications and brings the
  // page forward when one is tapped. Until it is there, or without one, the page shows them itself.
  useWorker(registering) {
    registering.then((registration) => { this.worker = registration ?? null; });
  }

  permission() {
    if (typeof Notification === "undefined") return PERMISSION.unsupported;
    return PERMISSION[Notification.permission] ?? PERMISSION.unsupported;
  }

  // Asks once, and only inside the player's tap: a prompt out of nowhere is refused by browsers
  // and counted against the page.
  request() {
    if (this.permission() !== PERMISSION.default || this.asking) return;
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    this.asking = true;
    Notification.requestPermission()
      .catch((error) => console.warn(`The notification prompt failed: ${error}`))
      .finally(() => { this.asking = false; });
  }

  channel(id, name, importance, description) {
    this.channels.set(id, { name, importance, description });
  }

  // Schedules notification `id` `delayMs` from now, replacing a pending one of that id; with
  // onlyPending, only a pending one is changed.
  schedule(id, channel, title, text, smallIcon, largeIcon, delayMs, onlyPending) {
    if (onlyPending && !this.pending.has(id)) return;
    this.disarm(id);
    this.delivered.delete(id);
    this.pending.set(id, { id, channel, title, text, smallIcon, largeIcon, at: Date.now() + Math.max(delayMs, 0) });
    this.arm(id);
    this.save();
  }

  // Withdraws a pending notification and closes it if it is on show.
  cancel(id) {
    this.disarm(id);
    this.delivered.delete(id);
    if (this.pending.delete(id)) this.save();
    this.worker?.getNotifications({ tag: tagOf(id) })
      .then((shown) => shown.forEach((notification) => notification.close()))
      .catch(() => {});
  }

  status(id) {
    if (this.pending.has(id)) return STATUS.scheduled;
    return this.delivered.has(id) ? STATUS.delivered : STATUS.unknown;
  }

  arm(id) {
    const wait = this.pending.get(id).at - Date.now();
    const step = Math.min(Math.max(wait, 0), LONGEST_TIMER_MS);
    this.timers.set(id, setTimeout(() => (wait > LONGEST_TIMER_MS ? this.arm(id) : this.arrive(id)), step));
  }

  disarm(id) {
    clearTimeout(this.timers.get(id));
    this.timers.delete(id);
  }

  arrive(id) {
    const entry = this.pending.get(id);
    this.timers.delete(id);
    this.pending.delete(id);
    this.delivered.add(id);
    this.save();
    if (this.show(entry)) this.onArrival?.(id);
  }

  // True when the notification went to the browser to be shown.
  show(entry) {
    const importance = this.channels.get(entry.channel)?.importance ?? IMPORTANCE_DEFAULT;
    if (this.permission() !== PERMISSION.granted || importance === IMPORTANCE_NONE) return false;
    const options = {
      body: entry.text,
      icon: iconUrl(entry.largeIcon),
      badge: iconUrl(entry.smallIcon),
      tag: tagOf(entry.id),
      silent: importance <= IMPORTANCE_LOW,
      data: { id: entry.id },
    };
    if (this.worker) {
      this.worker.showNotification(entry.title, options)
        .catch((error) => console.warn(`A notification could not be shown: ${error}`));
      return true;
    }
    try {
      const notification = new Notification(entry.title, options);
      notification.onclick = () => {
        window.focus();
        notification.close();
      };
      return true;
    } catch (error) {
      // Some browsers show notifications only through a service worker.
      console.warn(`A notification could not be shown: ${error}`);
      return false;
    }
  }

  // Arms again what a previous page left pending. One whose moment passed while no page was open
  // never arrived; the game's offline return and the case badge tell of it instead.
  restore() {
    let kept = [];
    try {
      kept = JSON.parse(this.storage?.getItem(STORAGE_KEY) ?? "[]");
    } catch {
      console.warn("Pending notifications kept by an earlier page could not be read; they are dropped");
    }
    if (!Array.isArray(kept)) return;
    const now = Date.now();
    for (const entry of kept.filter(validEntry)) {
      if (entry.at <= now) continue;
      this.pending.set(entry.id, entry);
      this.arm(entry.id);
    }
    this.save();
  }

  save() {
    try {
      this.storage?.setItem(STORAGE_KEY, JSON.stringify([...this.pending.values()]));
    } catch (error) {
      console.warn(`Pending notifications could not be kept for the next page: ${error}`);
    }
  }
}

function tagOf(id) {
  return `crumbclock-${id}`;
}

function iconUrl(name) {
  return ICON_NAME.test(name) ? new URL(`art/ui/${name}.svg`, document.baseURI).href : undefined;
}

// Crumb Clock's service worker. It exists to show the game's notifications (phones show them only
// through one) and to bring the game forward when the player taps one. It caches nothing and
// answers no requests: the site's pages and files always come from the host.

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
    const game = pages.find((page) => "focus" in page);
    if (game) return game.focus();
    return self.clients.openWindow(self.registration.scope);
  })());
});

// The service worker: keeps every file of the site in the Cache Storage, so the game starts with
// no network at all once it has been visited, and shows the game's notifications (phones show them
// only through one).
//
// PRECACHE is filled by tools/precache.mjs at build time: [url, revision] for each file, the
// revision being the hash of its content. A copy is cached under "<url>?rev=<revision>", so a new
// release downloads only the files whose content changed and the old copies go once it is active.
// Anything not listed (the time answer, the configuration) goes to the network untouched.
const PRECACHE = [];
const CACHE = "crumbclock-precache";

const scope = new URL(self.registration.scope);
const revisions = new Map(PRECACHE.map(([url, revision]) => [new URL(url, scope).href, revision]));
const page = new URL("index.html", scope).href;

function cacheKey(href, revision) {
  return `${href}?rev=${revision}`;
}

async function sha256Hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Fetches one file past the HTTP cache and checks it is the content the list names: a server
// caught halfway through a deploy must not leave a mix of two releases in the cache.
async function download(cache, href, revision) {
  const response = await fetch(href, { cache: "no-cache" });
  if (!response.ok) throw new Error(`${href} answered ${response.status}`);
  const body = await response.clone().arrayBuffer();
  if (!(await sha256Hex(body)).startsWith(revision)) throw new Error(`${href} is not the listed revision ${revision}`);
  await cache.put(cacheKey(href, revision), response);
}

// A failed download fails the install: the release before keeps serving until the next try.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const missing = [];
    for (const [href, revision] of revisions) {
      if (!(await cache.match(cacheKey(href, revision)))) missing.push([href, revision]);
    }
    await Promise.all(missing.map(([href, revision]) => download(cache, href, revision)));
    // The page loads all its code at start, so a running page of the old release keeps working.
    await self.skipWaiting();
  })());
});

// Once this release is in charge, the copies of earlier ones go.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const kept = new Set(Array.from(revisions, ([href, revision]) => cacheKey(href, revision)));
    const stale = (await cache.keys()).filter((request) => !kept.has(request.url));
    await Promise.all(stale.map((request) => cache.delete(request)));
    await self.clients.claim();
  })());
});

// The listed file a request asks for, or null: a page load of the scope's root is index.html.
function listedHref(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  if (request.mode === "navigate" && url.href === scope.href) return page;
  return revisions.has(url.href) ? url.href : null;
}

self.addEventListener("fetch", (event) => {
  const href = listedHref(event.request);
  if (href === null) return;
  event.respondWith((async () => {
    const cached = await caches.match(cacheKey(href, revisions.get(href)), { cacheName: CACHE });
    return cached ?? fetch(event.request);
  })());
});

// A tapped notification brings the game forward, or opens it when no page of it is open.
self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
    const game = pages.find((page) => "focus" in page);
    if (game) return game.focus();
    return self.clients.openWindow(self.registration.scope);
  })());
});

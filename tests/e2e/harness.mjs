// Starts `crumbclock serve` on the web build and a headless Debian Chromium for the browser tests.
import { after, before } from "node:test";
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { connect, createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";
import { chromium } from "playwright-core";

// The standard build folders; CRUMB_SITE and CRUMB_HOST point elsewhere (a helper's own build).
const repo = resolve(import.meta.dirname, "../..");
export const siteRoot = resolve(process.env.CRUMB_SITE ?? join(repo, "build/web/site"));
const host = resolve(process.env.CRUMB_HOST ?? join(repo, "build/native/crumbclock"));

function findChromium() {
  const candidates = [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"];
  const found = candidates.find((path) => path && existsSync(path));
  if (!found) throw new Error("no Chromium found: install Debian's chromium or set CHROMIUM");
  return found;
}

async function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once("error", fail);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// The value of `--name` in serve's arguments, or `fallback`.
function argument(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
}

// Resolves once something listens on the port.
async function listening(port, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const up = await new Promise((done) => {
      const socket = connect(port, "127.0.0.1", () => {
        socket.destroy();
        done(true);
      });
      socket.once("error", () => done(false));
    });
    if (up) return;
    if (Date.now() > deadline) throw new Error(`${what} did not come up`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// The shipped nginx configuration, with the test's port, root and configuration put in place of
// the deployed paths, run by an nginx of our own in a scratch folder.
async function startNginx(port, args) {
  const root = resolve(argument(args, "--root", siteRoot));
  const config = resolve(argument(args, "--config", join(root, "config.json")));
  const dir = mkdtempSync(join(tmpdir(), "crumb-nginx-"));
  const published = JSON.parse(readFileSync(config, "utf8")).AndroidVersion;
  writeFileSync(join(dir, "qvsversions.json"), JSON.stringify({ versions: typeof published === "number" ? [published] : [] }));
  // The page's policy written by the same command as the build's csp.conf, made from the page served.
  writeFileSync(join(dir, "csp.conf"), execFileSync(host, ["policy", "--nginx", join(root, "index.html")]));
  const site = readFileSync(join(repo, "deploy/nginx/crumbclock.conf"), "utf8")
    .replace("listen 127.0.0.1:8080;", `listen 127.0.0.1:${port};`)
    .replace("root /srv/crumbclock/site;", `root ${root};`)
    .replaceAll("/srv/crumbclock/config.json", config)
    .replaceAll("/srv/crumbclock/qvsversions.json", join(dir, "qvsversions.json"))
    .replaceAll("/srv/crumbclock/csp.conf", join(dir, "csp.conf"));
  writeFileSync(join(dir, "site.conf"), site);
  const temps = ["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((name) => `${name}_temp_path ${dir}/${name};`);
  writeFileSync(join(dir, "nginx.conf"), [
    "load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;",
    // One process as the test's own user: a root master would hand requests to workers of another.
    `daemon off; master_process off; pid ${dir}/nginx.pid; error_log ${dir}/error.log;`,
    "events {}",
    `http { access_log off; ${temps.join(" ")} include ${dir}/site.conf; }`,
  ].join("\n"));
  const child = spawn(process.env.NGINX ?? "/usr/sbin/nginx", ["-p", dir, "-c", join(dir, "nginx.conf"), "-e", join(dir, "error.log")], {
    stdio: ["ignore", "inherit", "inherit"],
  });
  child.once("exit", () => rmSync(dir, { recursive: true, force: true }));
  await listening(port, "nginx");
  return child;
}

// Serves the site on a free loopback port until stop() is called: `crumbclock serve`, or with
// CRUMB_SERVER=nginx the shipped nginx configuration given the same arguments.
export async function startServer(extraArgs = []) {
  const port = await freePort();
  const child = process.env.CRUMB_SERVER === "nginx" ? await startNginx(port, extraArgs) : await startServe(port, extraArgs);
  // A script that ends without stop() (a thrown error) takes its server with it.
  const stopOnExit = () => child.kill("SIGTERM");
  process.once("exit", stopOnExit);
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => {
      process.off("exit", stopOnExit);
      child.kill("SIGTERM");
    },
  };
}

async function startServe(port, extraArgs) {
  const child = spawn(host, ["serve", "--host", "127.0.0.1", "--port", String(port), "--root", siteRoot, ...extraArgs], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  await new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error("crumbclock serve did not come up")), 10000);
    const onData = (data) => {
      if (String(data).includes("serving")) {
        clearTimeout(timer);
        done();
      }
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", onData);
    child.once("exit", (code) => fail(new Error(`crumbclock serve exited with ${code}`)));
  });
  return child;
}

// The Chromium this test process started on that profile: its main process, not the helpers.
function browserPid(profile) {
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      const args = readFileSync(`/proc/${entry}/cmdline`, "utf8").split("\0");
      if (parent === process.pid && args.includes(`--user-data-dir=${profile}`)) return Number(entry);
    } catch {
      // The process ended while being looked at.
    }
  }
  throw new Error(`no browser process of this test runs on ${profile}`);
}

// A Chromium on a fresh profile, or on `profile` to reopen one a killed browser left behind.
// close() ends the browser and removes the profile; kill() ends it with SIGKILL, as a crash
// would, and keeps the profile for the next launch.
export async function launchBrowser({ profile = mkdtempSync(join(tmpdir(), "crumb-profile-")) } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
    viewport: { width: 375, height: 667 },
  });
  return {
    context,
    profile,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
    kill: async () => {
      const closed = new Promise((done) => context.once("close", done));
      process.kill(browserPid(profile), "SIGKILL");
      await closed;
    },
  };
}

// What a first visit to `url` downloads apart from art (pictures, media, fonts, art/), once the page
// has come to rest after `ready(page)`: one { path, bytes } per response, bytes its body
// brotli-compressed at quality 11 as the site ships it. The service worker registers after the
// load, and its own downloads are not the page's.
export async function firstLoad(url, ready) {
  const browser = await launchBrowser();
  const page = await browser.context.newPage();
  const loads = [];
  page.on("response", (response) => {
    const path = new URL(response.url()).pathname;
    if (["image", "media", "font"].includes(response.request().resourceType()) || path.startsWith("/art/")) return;
    loads.push(response.body().then(
      (body) => ({ path, bytes: brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length }),
      () => null));
  });
  await page.goto(url);
  await ready(page);
  await page.waitForLoadState("networkidle");
  const files = (await Promise.all(loads)).filter((file) => file !== null);
  await browser.close();
  return files;
}

// The path of a recipe station's element: `Item` and the recipe's name, in the recipe list.
export const stationPath = (name) => `Canvas/Panels/RecipesScreen/TaskList/TasksContent/Item${name}`;

// The element of the object at that path (names from the root joined by "/").
export const byPath = (page, path) => page.locator(`[data-path="${path}"]`);

// Opens the game in a new page and waits until it is playable (gameUp); `prepare(page)` runs
// before the page loads.
export async function openGame(context, url, prepare = async () => {}) {
  const page = await context.newPage();
  await prepare(page);
  await page.goto(url);
  await gameUp(page);
  return page;
}

// Waits, after the page has (re)loaded, until the first recipe's station is drawn and the loading
// overlay, which holds input until trusted time has been checked, has gone. The page itself holds
// a drawing of the first screen under that overlay until the game draws its own.
export async function gameUp(page) {
  await byPath(page, stationPath("Butter Biscuit")).waitFor({ state: "visible", timeout: 15000 });
  await page.locator('[data-name="LoadingScreen"]').waitFor({ state: "hidden", timeout: 20000 });
}

// An init script (context.addInitScript(watchFrames)) for tests of the frame loop. It counts
// animation-frame callbacks in window.crumbFrames, and window.crumbSetHidden(true or false) hides
// or shows the page as the game sees it (document.hidden, visibilitychange): a headless Chromium
// never hides a page itself.
export function watchFrames() {
  window.crumbFrames = 0;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    window.crumbFrames += 1;
    callback(now);
  });
  let hidden = false;
  Object.defineProperty(document, "hidden", { get: () => hidden });
  Object.defineProperty(document, "visibilityState", { get: () => (hidden ? "hidden" : "visible") });
  window.crumbSetHidden = (value) => {
    hidden = value;
    document.dispatchEvent(new Event("visibilitychange"));
  };
}

// An init script (context.addInitScript(clockFrom, localIso)): the page's Date reads local time
// from `localIso` on (a local date and time), and keeps running from there.
export function clockFrom(localIso) {
  const shift = new Date(localIso).getTime() - Date.now();
  const RealDate = Date;
  class ShiftedDate extends RealDate {
    constructor(...args) {
      super(...(args.length ? args : [RealDate.now() + shift]));
    }
    static now() {
      return RealDate.now() + shift;
    }
  }
  globalThis.Date = ShiftedDate;
}

// A local moment outside every seasonal event, for a test that no event's panel or popup may meet.
export const OUTSIDE_EVENTS = "2026-06-15T12:00:00";

const TUTORIAL = "Canvas/PopupLayer/SnowflakeTutorial";

// Taps a control where it is drawn, as a finger would: a tap on a disabled one does nothing.
export async function tap(page, path) {
  // In winter a new bakery's snowflake tutorial opens half a minute in, over whatever comes next:
  // a player closes it before tapping anything behind it.
  if (!path.startsWith(TUTORIAL) && (await byPath(page, TUTORIAL).isVisible())) {
    await tap(page, `${TUTORIAL}/Box/CloseButton`);
  }
  // A player scrolls a list or the pantry's column to a control below its edge before tapping it.
  await byPath(page, path).scrollIntoViewIfNeeded();
  const box = await byPath(page, path).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// Taps the station's bake button whenever nothing bakes there until its batch shows `batchText`
// (a burnt item does not count), so that no bake is left running when it does. A special's popup
// that covers the station goes as a player would send it: the item into the batch, as for a player
// who wants it sold; a tutorial over it is closed by the tap itself.
export async function bakeUntil(page, station, batchText) {
  const batch = byPath(page, `${station}/Frame/BatchBar/Value`);
  const timer = byPath(page, `${station}/Frame/TimeBar/TimeTxt`);
  const special = byPath(page, "Canvas/PopupLayer/SpecialPopup");
  const deadline = Date.now() + 60000;
  while ((await batch.textContent()) !== batchText) {
    if (Date.now() > deadline) {
      const shown = `the batch shows "${await batch.textContent()}", the timer "${await timer.textContent()}"`;
      throw new Error(`the batch of ${station} never reached ${batchText}: ${shown}`);
    }
    if (await special.isVisible()) await tap(page, "Canvas/PopupLayer/SpecialPopup/Box/BatchButton");
    else if ((await timer.textContent()) === "0%") await tap(page, `${station}/Frame/GoButton`);
    await page.waitForTimeout(150);
  }
}

// Saved records as web/store.js keeps them: { k: kind, v: value }.
export const int = (v) => ({ k: 0, v });
export const float = (v) => ({ k: 1, v });
export const text = (v) => ({ k: 2, v });

// The saved records of recipe n, owned and staffed with a baker and a cashier, so that it bakes
// and sells on its own.
export function staffedStation(n, { speed = 100, level = 1, batch = 4, cost = 1, quality = 0.05 } = {}) {
  const key = (field) => `task${n}${field}`;
  return {
    [key("active")]: int(1),
    [key("purchased")]: int(1),
    [key("cost")]: float(cost),
    [key("speed")]: float(speed),
    [key("quality")]: float(quality),
    [key("currentLevel")]: int(level),
    [key("MaxValues")]: int(batch),
    [key("worker0Unlocked")]: int(1),
    [key("worker1Unlocked")]: int(1),
  };
}

// A "timeTick" record of this moment (local-time ticks of 100 ns since 0001-01-01): a bakery
// seeded with it was just left, so it comes up without a time-away offer.
export function stampedNow() {
  const unixEpochTicks = 621355968000000000n;
  const offsetMinutes = BigInt(-new Date().getTimezoneOffset());
  return text(String(unixEpochTicks + BigInt(Date.now()) * 10000n + offsetMinutes * 600000000n));
}

// The save of the site's origin, read straight from IndexedDB: { key: { k, v } }. Any page of the
// origin will do; on a page that is not the game, nothing else touches the save meanwhile.
export async function readSave(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const open = indexedDB.open("crumbclock");
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const save = {};
      if (!db.objectStoreNames.contains("save")) {
        db.close();
        return done(save);
      }
      const cursor = db.transaction("save").objectStore("save").openCursor();
      cursor.onerror = () => fail(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          return done(save);
        }
        save[at.key] = at.value;
        at.continue();
      };
    };
  }));
}

// The value of one saved key once the save holds `expected`, or what it holds after `timeout` ms:
// the page commits a frame's writes a moment after it shows them, so a test reads the save again
// until that commit has landed.
export async function savedValueSoon(page, key, expected, timeout = 5000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = (await readSave(page))[key]?.v;
    if (value === expected || Date.now() > until) return value;
    await page.waitForTimeout(50);
  }
}

// Writes records ({ key: int(1), ... }) into the save before the game is first loaded, from a page
// of the same origin that is not the game (the served /config.json), so no test hook ships.
export async function seedSave(context, url, records) {
  const page = await context.newPage();
  await page.goto(new URL("config.json", url).href);
  await page.evaluate((entries) => new Promise((done, fail) => {
    // As index.html opens it: version 2, the save and its backups.
    const open = indexedDB.open("crumbclock", 2);
    open.onupgradeneeded = () => {
      for (const name of ["save", "backups"]) {
        if (!open.result.objectStoreNames.contains(name)) open.result.createObjectStore(name);
      }
    };
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction("save", "readwrite", { durability: "strict" });
      for (const [key, record] of Object.entries(entries)) tx.objectStore("save").put(record, key);
      tx.oncomplete = () => {
        db.close();
        done();
      };
      tx.onabort = () => fail(tx.error);
    };
  }), records);
  await page.close();
}

// Registers the before/after hooks of a test file that needs one server and one browser for all
// its tests; the returned object holds both once the hooks have run.
export function withServerAndBrowser() {
  const env = {};
  before(async () => {
    env.server = await startServer();
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    env.server?.stop();
  });
  return env;
}

// For a test file whose tests each play one game: serves the site for the whole file, and
// `open({ width, height, save, prepare })` brings up a game on a fresh browser (on the seeded save,
// at that viewport, prepared as openGame does), which `close()` ends.
export function gameSessions() {
  let server = null;
  let browser = null;
  before(async () => {
    server = await startServer();
  });
  after(() => server?.stop());
  return {
    async open({ width = 375, height = 667, save = null, prepare } = {}) {
      browser = await launchBrowser();
      if (save) await seedSave(browser.context, server.url, save);
      const page = await openGame(browser.context, server.url, prepare);
      if (width !== 375 || height !== 667) await page.setViewportSize({ width, height });
      return page;
    },
    async close() {
      await browser?.close();
      browser = null;
    },
  };
}

// Measures the web build against its budgets: `node tests/e2e/measure.mjs` after `make web`.
// Not part of `make test` (it runs for most of a minute); it prints each figure and its goal.
//
//   first load     bytes the first load transfers without art, each file brotli-compressed
//   first draw     navigation to the first paint of the recipes screen (first contentful paint:
//                  the page paints nothing contentful before the game's first frame)
//   busy share     main-thread task time per wall second while ten recipes bake on screen
//   hidden         animation frames and task time while the page is hidden
//
// The frame counter and the hidden page are the harness's watchFrames: a headless Chromium never
// hides a page, so hiding is simulated by making document.hidden true and sending
// visibilitychange, which is what the game's loop listens to.
// The busy share is taken once the player has left the game alone (frames at the calm rate).

import { brotliCompressSync, constants } from "node:zlib";
import { byPath, launchBrowser, openGame, seedSave, stampedNow, staffedStation, startServer, stationPath, watchFrames } from "./harness.mjs";

const BAKE_SECONDS = 20;
const HIDDEN_SECONDS = 5;
// Longer than the full-rate spell after start and after any input.
const SETTLE_MS = 4000;

// Ten owned recipes at the level cap, each with a baker and a cashier so that they never stop.
function tenBakingRecipes() {
  const records = { timeTick: stampedNow() };
  for (let n = 0; n < 10; ++n) Object.assign(records, staffedStation(n, { level: 5, batch: 5 }));
  return records;
}

async function firstLoad(server) {
  const browser = await launchBrowser();
  const page = await browser.context.newPage();
  const bodies = [];
  page.on("response", (response) => bodies.push(response.body().then((body) => [response.url(), body], () => null)));
  await page.goto(server.url);
  await byPath(page, stationPath("Butter Biscuit")).waitFor({ state: "visible" });
  await page.waitForLoadState("networkidle");
  const files = (await Promise.all(bodies)).filter((entry) => entry && !new URL(entry[0]).pathname.startsWith("/art/"));
  let raw = 0;
  let packed = 0;
  for (const [url, body] of files) {
    const size = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += body.length;
    packed += size;
    console.log(`  ${new URL(url).pathname.padEnd(24)} ${String(body.length).padStart(8)} B  ${String(size).padStart(7)} B br`);
  }
  console.log(`first load without art: ${(packed / 1024).toFixed(1)} KB brotli (${(raw / 1024).toFixed(1)} KB raw); goal <= 150 KB`);
  await browser.close();
}

async function firstDraw(server) {
  const times = [];
  for (let run = 0; run < 5; ++run) {
    const browser = await launchBrowser();
    const page = await openGame(browser.context, server.url);
    const paint = await page.evaluate(() => new Promise((done) => {
      new PerformanceObserver((list) => {
        const entry = list.getEntriesByName("first-contentful-paint")[0];
        if (entry) done(entry.startTime);
      }).observe({ type: "paint", buffered: true });
    }));
    times.push(paint);
    await browser.close();
  }
  times.sort((a, b) => a - b);
  console.log(`first draw of the recipes screen: median ${times[2].toFixed(0)} ms (runs ${times.map((t) => t.toFixed(0)).join(", ")}); goal < 300 ms`);
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// Task time per wall second and animation frames over `seconds`.
async function busy(page, cdp, seconds) {
  const frames = await page.evaluate(() => window.crumbFrames);
  const tasks = await taskSeconds(cdp);
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const wall = (Date.now() - start) / 1000;
  return {
    share: ((await taskSeconds(cdp)) - tasks) / wall,
    frames: (await page.evaluate(() => window.crumbFrames)) - frames,
    wall,
  };
}

async function baking(server) {
  const browser = await launchBrowser();
  await seedSave(browser.context, server.url, tenBakingRecipes());
  await browser.context.addInitScript(watchFrames);
  const page = await openGame(browser.context, server.url);
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.waitForTimeout(SETTLE_MS);
  const shown = await page.evaluate(() => {
    const list = document.querySelector('[data-name="TaskList"]').getBoundingClientRect();
    return [...document.querySelectorAll('[data-name^="Item"]')].filter((el) => {
      const box = el.getBoundingClientRect();
      return el.checkVisibility() && box.bottom > list.top && box.top < list.bottom;
    }).length;
  });
  const baked = await busy(page, cdp, BAKE_SECONDS);
  console.log(`busy share, 10 recipes baking (${shown} in view), ${baked.wall.toFixed(1)} s: `
    + `${(baked.share * 100).toFixed(2)} % (${baked.frames} frames); goal < 3 %`);
  await page.evaluate(() => window.crumbSetHidden(true));
  // The animation frame asked for before the page was hidden still arrives, and ends the loop.
  await page.waitForTimeout(100);
  const hidden = await busy(page, cdp, HIDDEN_SECONDS);
  console.log(`hidden for ${hidden.wall.toFixed(1)} s: ${hidden.frames} frames, busy share ${(hidden.share * 100).toFixed(2)} %; goal 0 frames`);
  await page.evaluate(() => window.crumbSetHidden(false));
  const shownAgain = await busy(page, cdp, 1);
  console.log(`shown again for ${shownAgain.wall.toFixed(1)} s: ${shownAgain.frames} frames`);
  await browser.close();
}

const server = await startServer();
try {
  await firstLoad(server);
  await firstDraw(server);
  await baking(server);
} finally {
  server.stop();
}

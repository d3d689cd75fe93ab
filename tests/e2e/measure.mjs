// Measures the web build beside floor pages it builds itself, and beside any second page:
//
//   make measure [SECOND=http://host/page/ or SECOND=path/to/folder]
//   node tests/e2e/measure.mjs [second page]            (after make web)
//
// Figures, each a median of ROUNDS loads that alternate between the pages, with the spread:
//
//   first load     bytes the first load transfers without art (pictures, media and fonts),
//                  each body brotli-compressed at quality 11; floor: a hello-world wasm page
//   first paint    navigation to first contentful paint, each load in a fresh browser; floor: the
//                  game's first screen frozen into a page without script
//   busy share     main-thread task time per wall second (Chromium's TaskDuration) over BUSY_SECONDS
//                  with ten recipes baking on screen, no trace recording; floor: an empty
//                  animation-frame loop at the rate the game's page produced frames in the same
//                  round (Chromium's frame trace, over as long again after the busy window)
//
// The second page is measured as it loads (a peer game left to run on its own). It is not part of
// `make test`: it runs for minutes and its figures move with the machine's load. MEASURE_ROUNDS and
// MEASURE_SECONDS shorten a run while working on it.

import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, resolve } from "node:path";
import { byPath, firstLoad, float, int, launchBrowser, openGame, seedSave, siteRoot, stampedNow, staffedStation, startServer, stationPath } from "./harness.mjs";

const ROUNDS = Number(process.env.MEASURE_ROUNDS ?? 7);
const BUSY_SECONDS = Number(process.env.MEASURE_SECONDS ?? 20);
// Longer than the full-rate spell after start and after any input.
const SETTLE_MS = 4000;
const floorRoot = resolve(import.meta.dirname, "../../build/measure");

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css",
  ".json": "application/json", ".wasm": "application/wasm", ".svg": "image/svg+xml", ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves files from the first of `roots` that holds them (a folder's index.html for a folder).
async function serveFolders(roots) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://local").pathname);
    for (const root of roots) {
      let file = join(root, path);
      if (!file.startsWith(root)) break;
      if (existsSync(file) && statSync(file).isDirectory()) file = join(file, "index.html");
      if (existsSync(file)) {
        response.writeHead(200, { "content-type": TYPES[extname(file)] ?? "application/octet-stream", "cache-control": "no-store" });
        response.end(readFileSync(file));
        return;
      }
    }
    response.writeHead(404);
    response.end();
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { url: `http://127.0.0.1:${server.address().port}/`, stop: () => server.close() };
}

// ---- the floor pages ----

const HELLO_C = `#include <stdio.h>
int main(void) { printf("Hello, world\\n"); return 0; }
`;
const HELLO_HTML = `<!doctype html><meta charset="utf-8"><title>hello</title>
<script>var Module = { print: (line) => document.body.append(line) };</script>
<script src="hello.js" async></script><body></body>`;

function buildHello() {
  const dir = join(floorRoot, "hello");
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, "hello.c"), HELLO_C);
  writeFileSync(join(dir, "index.html"), HELLO_HTML);
  const built = spawnSync("emcc", ["-O2", "hello.c", "-o", "hello.js"], {
    cwd: dir, stdio: "inherit", env: { ...process.env, NODE_PATH: process.env.NODE_PATH ?? "/usr/share/nodejs" },
  });
  if (built.status !== 0) throw new Error("emcc could not build the hello-world floor");
}

// An empty animation-frame loop at `hz` frames a second, paced as a calm game loop would be.
const LOOP_HTML = `<!doctype html><meta charset="utf-8"><title>loop</title><body>
<script>
const hz = Number(new URLSearchParams(location.search).get("hz")) || 4;
const frame = () => setTimeout(() => requestAnimationFrame(frame), 1000 / hz);
requestAnimationFrame(frame);
</script></body>`;

function buildLoop() {
  mkdirSync(join(floorRoot, "loop"), { recursive: true });
  writeFileSync(join(floorRoot, "loop/index.html"), LOOP_HTML);
}

// The game's first screen as it is first drawn, with every script and preload taken out.
async function buildFrozen(gameUrl) {
  const browser = await launchBrowser();
  const page = await browser.context.newPage();
  await page.goto(gameUrl);
  await byPath(page, stationPath("Butter Biscuit")).waitFor({ state: "visible", timeout: 15000 });
  const html = await page.evaluate(() => {
    const root = document.documentElement.cloneNode(true);
    for (const el of root.querySelectorAll('script, link[rel="modulepreload"], link[rel="preload"], link[rel="manifest"]')) el.remove();
    return `<!doctype html>\n${root.outerHTML}`;
  });
  await browser.close();
  mkdirSync(join(floorRoot, "frozen"), { recursive: true });
  writeFileSync(join(floorRoot, "frozen/index.html"), html);
}

// ---- one load of a page ----

// Bytes of the first load without art, brotli-compressed, once the page has come to rest.
async function firstLoadBytes(url, ready) {
  return (await firstLoad(url, ready)).reduce((sum, file) => sum + file.bytes, 0);
}

async function firstPaintMs(url) {
  const browser = await launchBrowser();
  const page = await browser.context.newPage();
  await page.goto(url);
  const paint = await page.evaluate(() => new Promise((done) => {
    new PerformanceObserver((list) => {
      const entry = list.getEntriesByName("first-contentful-paint")[0];
      if (entry) done(entry.startTime);
    }).observe({ type: "paint", buffered: true });
  }));
  await browser.close();
  return paint;
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// Main-thread task time per wall second over BUSY_SECONDS, then the frames the page's main thread
// produces over as long again (BeginMainThreadFrame in the frame trace). The trace has a window of
// its own: recording one adds about a third to the main thread's task time.
async function busyShare(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.waitForTimeout(SETTLE_MS);
  const tasks = await taskSeconds(cdp);
  const start = Date.now();
  await page.waitForTimeout(BUSY_SECONDS * 1000);
  const busy = (await taskSeconds(cdp)) - tasks;
  const wall = (Date.now() - start) / 1000;
  return { share: busy / wall, hz: await frameRate(page, cdp) };
}

async function frameRate(page, cdp) {
  let frames = 0;
  cdp.on("Tracing.dataCollected", ({ value }) => {
    for (const event of value) if (event.name === "BeginMainThreadFrame") frames += 1;
  });
  const traced = new Promise((done) => cdp.once("Tracing.tracingComplete", done));
  await cdp.send("Tracing.start", { categories: "disabled-by-default-devtools.timeline.frame", transferMode: "ReportEvents" });
  const start = Date.now();
  await page.waitForTimeout(BUSY_SECONDS * 1000);
  const wall = (Date.now() - start) / 1000;
  await cdp.send("Tracing.end");
  await traced;
  return frames / wall;
}

// Ten owned recipes at the level cap, each with a baker and a cashier so that they never stop, and
// special items going into the batch: no popup ever covers them. The bakery has seen this version,
// so nothing new is shown either.
function tenBakingRecipes() {
  const records = { timeTick: stampedNow(), LastVersionSaved: float(1e9) };
  for (let n = 0; n < 10; ++n) {
    Object.assign(records, staffedStation(n, { level: 5, batch: 5 }));
    for (let quality = 0; quality < 4; ++quality) records[`task${n}specialsetting${quality}Batch`] = int(1);
  }
  return records;
}

async function gameBusy(gameUrl) {
  const browser = await launchBrowser();
  await seedSave(browser.context, gameUrl, tenBakingRecipes());
  const page = await openGame(browser.context, gameUrl);
  const result = await busyShare(page);
  await browser.close();
  return result;
}

async function pageBusy(url) {
  const browser = await launchBrowser();
  const page = await browser.context.newPage();
  await page.goto(url);
  const result = await busyShare(page);
  await browser.close();
  return result;
}

// ---- figures ----

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// "median [lowest–highest]" in the figure's unit.
function spread(values, format) {
  if (values.length === 1) return format(values[0]);
  return `${format(median(values))} [${format(Math.min(...values))}–${format(Math.max(...values))}]`;
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value) => `${value.toFixed(0)} ms`;
const percent = (share) => `${(share * 100).toFixed(3)} %`;
const ratio = (a, b) => `${(a / b).toFixed(2)} x`;

function printRow(name, figures) {
  console.log(`${name.padEnd(36)} ${figures.map((f) => f.padEnd(30)).join(" ")}`);
}

async function secondPage(argument) {
  if (!argument) return null;
  if (/^https?:\/\//.test(argument)) return { url: argument, stop: () => {} };
  return serveFolders([resolve(process.env.MEASURE_FROM ?? process.cwd(), argument)]);
}

const game = await startServer();
const floors = await serveFolders([floorRoot, siteRoot]);
const second = await secondPage(process.argv[2]);
try {
  buildHello();
  buildLoop();
  await buildFrozen(game.url);
  const hello = `${floors.url}hello/`;
  const frozen = `${floors.url}frozen/`;

  const gameBytes = await firstLoadBytes(game.url, (page) => byPath(page, stationPath("Butter Biscuit")).waitFor({ state: "visible" }));
  const helloBytes = await firstLoadBytes(hello, (page) => page.waitForFunction(() => document.body.textContent.includes("Hello")));
  const secondBytes = second ? await firstLoadBytes(second.url, (page) => page.waitForLoadState("load")) : 0;

  const paints = { game: [], frozen: [], second: [] };
  const busy = { game: [], loop: [], second: [], hz: [] };
  for (let round = 0; round < ROUNDS; ++round) {
    paints.game.push(await firstPaintMs(game.url));
    paints.frozen.push(await firstPaintMs(frozen));
    if (second) paints.second.push(await firstPaintMs(second.url));
  }
  for (let round = 0; round < ROUNDS; ++round) {
    const played = await gameBusy(game.url);
    busy.game.push(played.share);
    busy.hz.push(played.hz);
    busy.loop.push((await pageBusy(`${floors.url}loop/?hz=${Math.max(played.hz, 0.05)}`)).share);
    if (second) busy.second.push((await pageBusy(second.url)).share);
    console.log(`  round ${round + 1}/${ROUNDS}: game ${percent(played.share)} at ${played.hz.toFixed(2)} frames/s, `
      + `loop ${percent(busy.loop.at(-1))}${second ? `, second ${percent(busy.second.at(-1))}` : ""}`);
  }

  console.log(`\nN = ${ROUNDS} alternating loads per page; median [lowest–highest]; busy over ${BUSY_SECONDS} s`);
  printRow("figure", ["game", "floor", "game / floor", ...(second ? ["second page", "second / floor", "game / second"] : [])]);
  printRow("first load without art, brotli", [kb(gameBytes), `${kb(helloBytes)} hello-world wasm`, ratio(gameBytes, helloBytes),
    ...(second ? [kb(secondBytes), ratio(secondBytes, helloBytes), ratio(gameBytes, secondBytes)] : [])]);
  printRow("navigation -> first contentful paint", [spread(paints.game, ms), `${spread(paints.frozen, ms)} frozen DOM`,
    ratio(median(paints.game), median(paints.frozen)),
    ...(second ? [spread(paints.second, ms), ratio(median(paints.second), median(paints.frozen)),
      ratio(median(paints.game), median(paints.second))] : [])]);
  printRow("main-thread busy, 10 recipes baking", [spread(busy.game, percent),
    `${spread(busy.loop, percent)} loop at ${median(busy.hz).toFixed(2)} Hz`, ratio(median(busy.game), median(busy.loop)),
    ...(second ? [spread(busy.second, percent), ratio(median(busy.second), median(busy.loop)),
      ratio(median(busy.game), median(busy.second))] : [])]);
  console.log(`game frames per second while baking: ${spread(busy.hz, (hz) => hz.toFixed(2))}`);
} finally {
  game.stop();
  floors.stop();
  second?.stop();
}

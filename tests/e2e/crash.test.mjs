// The save holds through what can go wrong: a browser killed outright while the bakery saves many
// times a second leaves whole frames only (every group of keys one save writes together agrees),
// and a save transaction that the browser loses is made good by the next one.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  bakeUntil, byPath, float, launchBrowser, openGame, readSave, seedSave, stampedNow, staffedStation, startServer, stationPath,
} from "./harness.mjs";

// Six owned recipes with a baker and a cashier, baking fast enough that each one saves after every
// item and every batch (slower than the speed at which saving waits for the batch).
const STATIONS = 6;
function fastBakery() {
  const records = { coins: float(0), timeTick: stampedNow() };
  for (let n = 0; n < STATIONS; ++n) Object.assign(records, staffedStation(n, { speed: 399, level: 3, batch: 5 }));
  return records;
}

let server;

before(async () => {
  server = await startServer();
});

after(() => server?.stop());

test("a browser killed during fast baking reopens on a save whose frames are whole", async () => {
  const first = await launchBrowser();
  await seedSave(first.context, server.url, fastBakery());
  const page = await openGame(first.context, server.url);
  // Bake until coins come in, then a little longer, so the kill lands mid-stream.
  const shownCoins = async (on) => Number.parseFloat(await byPath(on, "Canvas/TopBar/HUDMoneyTxt").textContent());
  await page.waitForFunction(() => Number.parseFloat(
    document.querySelector('[data-path="Canvas/TopBar/HUDMoneyTxt"]').textContent) > 0, null, { timeout: 20000 });
  const earned = await shownCoins(page);
  await page.waitForTimeout(700 + Math.random() * 1000);
  await first.kill();

  const second = await launchBrowser({ profile: first.profile });
  try {
    const reader = await second.context.newPage();
    await reader.goto(new URL("config.json", server.url).href);
    const save = await readSave(reader);
    // Each frame is committed, so coins shown well before the kill are on disk.
    assert.ok(save.coins?.v >= earned, `the ${earned} coins shown before the kill were kept`);
    for (let n = 0; n < STATIONS; ++n) {
      const progress = save[`task${n}currProgress`];
      if (!progress) continue;
      const max = save[`task${n}MaxValues`];
      const filler = save[`task${n}filler`];
      assert.ok(max && filler, `task${n}: the batch size and fill were saved with the progress`);
      assert.ok(Math.abs(filler.v - (progress.v / max.v) * 100) < 0.01,
        `task${n}: fill ${filler.v} agrees with ${progress.v}/${max.v}`);
    }
    // The game comes up on that save.
    const game = await openGame(second.context, server.url);
    assert.ok((await shownCoins(game)) >= earned);
  } finally {
    await second.close();
  }
});

// Makes the browser lose the transaction that writes `value` under `key`, as a full disk would:
// it is aborted after its writes were issued. window.crumbLost tells when that has happened.
function loseTheWrite([key, value]) {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (record, name) {
    const request = put.call(this, record, name);
    if (name === key && record?.v === value && !window.crumbLost) {
      window.crumbLost = true;
      queueMicrotask(() => this.transaction.abort());
    }
    return request;
  };
}

test("a save transaction the browser loses is written again by the next commit", async () => {
  const browser = await launchBrowser();
  try {
    await browser.context.addInitScript(loseTheWrite, ["task0currProgress", 2]);
    const page = await openGame(browser.context, server.url);
    const lostWarning = page.waitForEvent("console", {
      predicate: (message) => message.text().includes("writing the whole save again"),
      // The rewrite comes in the next frame; in the full suite it has been seen to wait up to the
      // next minute stamp, which this still catches (the save must then hold the second item).
      timeout: 65000,
    });
    const biscuit = stationPath("Butter Biscuit");
    await bakeUntil(page, biscuit, "1/4");
    await bakeUntil(page, biscuit, "2/4");
    await page.waitForFunction(() => window.crumbLost === true);
    // Nothing bakes any more: only the rewrite can bring the second item into the save.
    await lostWarning;
    const save = await readSave(page);
    assert.equal(save.task0currProgress?.v, 2);
    assert.equal(save.task0filler?.v, 50);
  } finally {
    await browser.close();
  }
});

// A browser killed outright while the bakery saves many times a second leaves a save whose
// frames are whole: every group of keys that one save writes together still agrees.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byPath, float, int, launchBrowser, openGame, readSave, seedSave, stampedNow, startServer } from "./harness.mjs";

// Six owned recipes with a baker and a cashier, baking fast enough that each one saves after every
// item and every batch (slower than the speed at which saving waits for the batch).
const STATIONS = 6;
function fastBakery() {
  const records = { coins: float(0), timeTick: stampedNow() };
  for (let n = 0; n < STATIONS; ++n) {
    Object.assign(records, {
      [`task${n}active`]: int(1),
      [`task${n}purchased`]: int(1),
      [`task${n}cost`]: float(1),
      [`task${n}speed`]: float(399),
      [`task${n}quality`]: float(0.05),
      [`task${n}currentLevel`]: int(3),
      [`task${n}MaxValues`]: int(5),
      [`task${n}worker0Unlocked`]: int(1),
      [`task${n}worker1Unlocked`]: int(1),
    });
  }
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

// The trays on the display-case screen: a new bakery has one empty tray and, after it, the tile
// that buys the next one for 25 coins. A special dessert asks whether it goes to a tray or into the
// batch, and once answered the bakery takes taps again.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, clockFrom, float, launchBrowser, openGame, OUTSIDE_EVENTS, seedSave, staffedStation, stampedNow, stationPath, tap,
  withServerAndBrowser } from "./harness.mjs";

const CONTENT = "Canvas/Panels/DisplayScreen/Inventory/Viewport/Content";

const env = withServerAndBrowser();

test("a new bakery shows one empty tray and the buy tile beside it", async () => {
  const page = await openGame(env.browser.context, env.server.url);
  await page.locator('[data-name="DisplayButton"]').click();

  const trays = byPath(page, `${CONTENT}/EmptyTray`);
  const tile = byPath(page, `${CONTENT}/LockedTray`);
  await trays.first().waitFor({ state: "visible", timeout: 5000 });
  await tile.waitFor({ state: "visible", timeout: 5000 });
  assert.equal(await trays.count(), 1);
  assert.equal(await byPath(page, `${CONTENT}/InventoryItem`).count(), 0, "no dessert on a tray yet");

  // The slide may still be running: measure once it has settled.
  await page.waitForTimeout(500);
  const tray = await trays.first().boundingBox();
  const buy = await tile.boundingBox();
  assert.ok(Math.abs(buy.y - tray.y) < 1, "the tile sits in the tray's row");
  assert.ok(buy.x > tray.x + tray.width / 2, "the tile follows the tray");

  await tile.click();
  const price = byPath(page, "Canvas/PopupLayer/BakingSheetPopup/Box/BuyCoinsButton");
  await price.waitFor({ state: "visible", timeout: 5000 });
  assert.match(await price.textContent(), /25/);
  await page.close();
});

test("a special dessert sent into the batch closes its question and the bakery takes taps again", async () => {
  const browser = await launchBrowser();
  try {
    // Outside the seasons, so no event's tutorial opens over the station; a quality this high makes
    // every dessert special, and without staff only the player bakes.
    await browser.context.addInitScript(clockFrom, OUTSIDE_EVENTS);
    const { task0worker0Unlocked, task0worker1Unlocked, ...owned } = staffedStation(0, { quality: 2.5 });
    // Seen this version already, so no word of what is new opens over the station.
    await seedSave(browser.context, env.server.url, { timeTick: stampedNow(), LastVersionSaved: float(1e9), ...owned });
    const page = await openGame(browser.context, env.server.url);
    const biscuit = stationPath("Butter Biscuit");
    const special = "Canvas/PopupLayer/SpecialPopup";
    await tap(page, `${biscuit}/Frame/GoButton`);
    await byPath(page, `${special}/Box`).waitFor({ state: "visible", timeout: 15000 });
    await tap(page, `${special}/Box/BatchButton`);
    await byPath(page, `${special}/Box`).waitFor({ state: "hidden", timeout: 5000 });
    assert.equal((await byPath(page, `${biscuit}/Frame/BatchBar/Value`).textContent()).trim(), "1/4");
    // The question's popup is hidden, not gone: nothing behind it may stay out of reach.
    await tap(page, "Canvas/TopBar/SettingsButton");
    await byPath(page, "Canvas/PopupLayer/SettingsPopup/Box").waitFor({ state: "visible", timeout: 5000 });
  } finally {
    await browser.close();
  }
});

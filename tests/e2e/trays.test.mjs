// The trays on the display-case screen: a new bakery has one empty tray and, after it, the tile
// that buys the next one for 25 coins.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, openGame, withServerAndBrowser } from "./harness.mjs";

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

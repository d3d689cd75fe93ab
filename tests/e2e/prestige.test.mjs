// Selling the store, end to end: a bakery whose first ten recipes are at the level cap sells its
// store from the sell screen, is rebuilt with the gems credited as a shower of gems falls, finds
// the level cap raised, and reloads to the same bakery without a second shower.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, float, int, openGame, savedValueSoon, seedSave, stampedNow, withServerAndBrowser } from "./harness.mjs";

const SELL_SCREEN = "Canvas/Panels/PrestigeScreen/SellStorePanel";
const CONFIRM = "Canvas/PopupLayer/SellStoreConfirm";
const SHOWER_GEM = "Canvas/StoreSellAnim/Gem";
const OWNED = 10;

const env = withServerAndBrowser();

// Recipes 0 to 9 owned at level 5: 50 of the 80 levels of the sixteen recipes at cap 5 (48 needed),
// so the sale pays 2 gems; a full bar would pay 32. The bakery was last played on this version, so
// nothing new is announced.
function grownBakery() {
  const records = { coins: float(500), gems: int(3), timeTick: stampedNow(), LastVersionSaved: float(0.1) };
  for (let n = 0; n < OWNED; ++n) {
    Object.assign(records, {
      [`task${n}active`]: int(1),
      [`task${n}purchased`]: int(1),
      [`task${n}cost`]: float(1),
      [`task${n}speed`]: float(100),
      [`task${n}quality`]: float(0.05),
      [`task${n}currentLevel`]: int(5),
      [`task${n}MaxValues`]: int(4),
    });
  }
  return records;
}

const shown = async (page, path) => (await byPath(page, path).textContent()).trim();
const overlayGone = (page) => page.locator('[data-name="LoadingScreen"]').waitFor({ state: "detached", timeout: 20000 });

async function openSellScreen(page) {
  await byPath(page, "Canvas/ScreenButtons/PrestigeButton").click();
  await byPath(page, `${SELL_SCREEN}/PrestigeBtn`).waitFor({ state: "visible", timeout: 5000 });
}

test("a grown bakery sells its store for gems, restarts at the higher cap and reloads the same", async () => {
  const { context } = env.browser;
  await seedSave(context, env.server.url, grownBakery());
  const page = await openGame(context, env.server.url);

  await openSellScreen(page);
  await page.waitForFunction(
    (path) => document.querySelector(`[data-path="${path}"]`)?.textContent.trim() === "50/80 LVLs",
    `${SELL_SCREEN}/PrestigeProgress/PrestigeProgressText`, { timeout: 5000 });
  assert.equal(await shown(page, `${SELL_SCREEN}/PrestigeRequiredText`), "48");
  assert.equal(await shown(page, `${SELL_SCREEN}/PrestigeRewardText`), "2");

  await byPath(page, `${SELL_SCREEN}/PrestigeBtn`).click();
  const wait = byPath(page, `${CONFIRM}/Box/PrestigePopupWaitText`);
  await wait.waitFor({ state: "visible", timeout: 5000 });
  assert.equal(await shown(page, `${CONFIRM}/Box/PrestigePopupRewardText`), "2");
  // The quoted colour name is a span of that colour, never markup left in the text.
  const blue = wait.locator(`span[data-tag="color"]`);
  assert.equal(await blue.textContent(), "32 gems ");
  assert.equal(await blue.evaluate((span) => getComputedStyle(span).color), "rgb(0, 0, 255)");
  assert.ok(!(await wait.textContent()).includes("<"), "no tag is shown as text");
  assert.ok(await byPath(page, `${CONFIRM}/Box/PrestigePopupGem`).isVisible(), "a small reward shows the gem");

  await byPath(page, `${CONFIRM}/Box/ConfirmButton`).click();
  // The rebuilt bakery: the gems are credited and the shower falls over the clock check.
  await byPath(page, SHOWER_GEM).first().waitFor({ state: "visible", timeout: 10000 });
  await page.waitForFunction(
    () => document.querySelector('[data-path="Canvas/TopBar/HUDGemTxt"]')?.textContent.trim() === "5",
    null, { timeout: 5000 });
  assert.equal(await shown(page, "Canvas/TopBar/HUDMoneyTxt"), "0");
  await overlayGone(page);

  // Cap 10 after one sale: 21 recipes are available, 210 levels; only the first recipe is owned.
  await openSellScreen(page);
  await page.waitForFunction(
    (path) => document.querySelector(`[data-path="${path}"]`)?.textContent.trim() === "1/210 LVLs",
    `${SELL_SCREEN}/PrestigeProgress/PrestigeProgressText`, { timeout: 5000 });
  assert.equal(await shown(page, `${SELL_SCREEN}/PrestigeRewardText`), "--");
  assert.equal(await savedValueSoon(page, "TimesPrestiged", 1), 1);
  assert.equal(await savedValueSoon(page, "fromPrestige", 0), 0, "the shower plays once");
  assert.equal(await savedValueSoon(page, "task5purchased", 0), 0, "regular recipes are unowned again");

  await page.reload();
  await byPath(page, "Canvas/ScreenButtons/PrestigeButton").waitFor({ state: "visible", timeout: 15000 });
  // A shower of 2 gems would drop its first within 1.5 s, and each gem stays 5 s.
  await page.waitForTimeout(2000);
  assert.equal(await byPath(page, SHOWER_GEM).count(), 0, "no second shower");
  await overlayGone(page);
  assert.equal(await shown(page, "Canvas/TopBar/HUDGemTxt"), "5");
  await openSellScreen(page);
  await page.waitForFunction(
    (path) => document.querySelector(`[data-path="${path}"]`)?.textContent.trim() === "1/210 LVLs",
    `${SELL_SCREEN}/PrestigeProgress/PrestigeProgressText`, { timeout: 5000 });
  await page.close();
});

// The hourly gift, end to end: a bakery whose gift is ready shows the red dot on the pantry
// button; claiming it there opens the gift box, which plays at the full frame rate while it
// opens, and the prize its banner names has been added to the balance.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, int, openGame, seedSave, stampedNow, tap, watchFrames, withServerAndBrowser } from "./harness.mjs";

const env = withServerAndBrowser();

const PANTRY = "Canvas/Panels/InventoryScreen/PantryScroll/PantryColumn/StaticPanels/HourlyGift";
const BOX = "Canvas/GiftCanvas/GiftUnboxing";
const textOf = async (page, path) => (await byPath(page, path).textContent()).trim();
const framesIn = async (page, ms) => {
  const before = await page.evaluate(() => window.crumbFrames);
  await page.waitForTimeout(ms);
  return (await page.evaluate(() => window.crumbFrames)) - before;
};

// What the banner promises: "3 Gems", "1 Gem", "12 Coins".
function prize(title) {
  const match = /^(\d+) (Gems?|Coins)$/.exec(title);
  assert.ok(match, `"${title}" names an amount of gems or coins`);
  return { amount: Number(match[1]), balance: match[2] === "Coins" ? "HUDMoneyTxt" : "HUDGemTxt" };
}

test("a ready hourly gift is claimed, its box opens at full frame rate and pays what it shows", async () => {
  // A bakery that was just left and has claimed a gift before, so coins can come as well as gems;
  // it has never stored a claim moment, so its gift is ready.
  const { context } = env.browser;
  await context.addInitScript(watchFrames);
  await seedSave(context, env.server.url, { timeTick: stampedNow(), StatsMan_hourlyVideosWatched: int(1) });
  const page = await openGame(context, env.server.url);
  try {
    // A stamped bakery that has not seen this version yet greets the player with what is new.
    const whatsNew = page.locator('[data-name="WhatsNewPopup"]');
    await whatsNew.locator('[data-name="CloseButton"]').click({ timeout: 10000 });
    await whatsNew.waitFor({ state: "detached" });
    await byPath(page, "Canvas/ScreenButtons/InventoryButton/GiftNotifRedDot").waitFor({ state: "visible" });
    await tap(page, "Canvas/ScreenButtons/InventoryButton");
    const claim = byPath(page, `${PANTRY}/HourlyAvailable/ClaimButton`);
    await claim.waitFor({ state: "visible" });
    await page.waitForTimeout(600);
    const balances = {
      HUDMoneyTxt: Number(await textOf(page, "Canvas/TopBar/HUDMoneyTxt")),
      HUDGemTxt: Number(await textOf(page, "Canvas/TopBar/HUDGemTxt")),
    };
    await tap(page, `${PANTRY}/HourlyAvailable/ClaimButton`);

    await byPath(page, `${BOX}/OpenBtn`).waitFor({ state: "visible" });
    assert.equal(await byPath(page, "Canvas/ScreenButtons/InventoryButton/GiftNotifRedDot").isVisible(), false,
      "the claim took the red dot away");
    assert.match(await textOf(page, `${PANTRY}/HourlyWaiting/HourlyTimeText`), /^9m \d+s$/);
    // The box falls for a quarter of a second; then it is opened.
    await page.waitForTimeout(500);
    await tap(page, `${BOX}/OpenBtn`);

    // Well after the tap's own lively spell (3 s), the flash and the banner still move at full rate.
    await page.waitForTimeout(3300);
    const opening = await framesIn(page, 1500);
    assert.ok(opening >= 30, `the opening box drew ${opening} frames in 1.5 s, not the calm page's few`);

    await byPath(page, `${BOX}/ContinueBtn`).waitFor({ state: "visible", timeout: 15000 });
    const calm = await framesIn(page, 1000);
    assert.ok(calm <= 12, `once the box stands open the page is calm again (${calm} frames in 1 s)`);

    const { amount, balance } = prize(await textOf(page, `${BOX}/TitleBox/Title`));
    assert.equal(Number(await textOf(page, `Canvas/TopBar/${balance}`)), balances[balance] + amount);
    await tap(page, `${BOX}/ContinueBtn`);
    await byPath(page, BOX).waitFor({ state: "detached" });
    assert.equal(Number(await textOf(page, `Canvas/TopBar/${balance}`)), balances[balance] + amount,
      "closing the box changes nothing");
  } finally {
    await page.close();
  }
});

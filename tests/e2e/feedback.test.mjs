// What a tap tells the player: a price the balance cannot pay looks it and shakes when tapped,
// buying nothing, while one it can pay reads as a price; a device that asks for less motion gets
// still shakes and the game's own animations off until the player turns them on.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, float, gameUp, launchBrowser, openGame, seedSave, stationPath, tap, withServerAndBrowser } from "./harness.mjs";

const biscuit = stationPath("Butter Biscuit");
const HIRE = `${biscuit}/Frame/WorkerPurchase/HireButton`;
const COINS = "Canvas/TopBar/HUDMoneyTxt";
const COFFEE_UPGRADE = "Canvas/Panels/InventoryScreen/PantryScroll/PantryColumn/StaticPanels/CoffeeMachine/UpgradeBoost";
// The first recipe's baker costs 3 coins and its cashier 8: 5 coins pay the one and not the other.
const STARTING_COINS = 5;

const env = withServerAndBrowser();

const isShort = (page, path) => byPath(page, path).evaluate((el) => el.hasAttribute("data-short"));

// Watches the control from before a tap for its shake, which is over sooner than a slow machine
// answers a look; window.crumbShook tells whether it came.
const watchShake = (page, path) => byPath(page, path).evaluate((el) => {
  window.crumbShook = false;
  new MutationObserver(() => {
    if (el.classList.contains("refused")) window.crumbShook = true;
  }).observe(el, { attributes: true, attributeFilter: ["class"] });
});

async function showWorker(page, slot) {
  await tap(page, `${biscuit}/Frame/Workers/WorkerIcon${slot}`);
  await byPath(page, HIRE).waitFor({ state: "visible" });
  // The panel's price is marked at the next frame.
  await page.waitForTimeout(200);
}

test("a price the wallet cannot pay looks short and shakes when tapped, one it can pay does not", async () => {
  await seedSave(env.browser.context, env.server.url, { coins: float(STARTING_COINS) });
  const page = await openGame(env.browser.context, env.server.url);
  try {
    await showWorker(page, 1);
    assert.ok(await isShort(page, HIRE), "the cashier's 8 coins are more than 5");
    await watchShake(page, HIRE);
    await tap(page, HIRE);
    await page.waitForFunction(() => window.crumbShook, null, { timeout: 5000 });
    await page.waitForTimeout(300);
    assert.equal((await byPath(page, COINS).textContent()).trim(), String(STARTING_COINS), "nothing was bought");

    await tap(page, `${biscuit}/CloseBtn`);
    await showWorker(page, 0);
    assert.ok(!(await isShort(page, HIRE)), "the baker's 3 coins are paid");
    await watchShake(page, HIRE);
    await tap(page, HIRE);
    await page.waitForTimeout(300);
    assert.ok(!(await page.evaluate(() => window.crumbShook)), "a price that is paid does not shake");

    // A gem price as well: the coffee machine's upgrade asks 50 of a new bakery's none.
    await tap(page, "Canvas/ScreenButtons/InventoryButton");
    await page.waitForTimeout(300);
    assert.ok(await isShort(page, COFFEE_UPGRADE), "50 gems are more than none");
    await watchShake(page, COFFEE_UPGRADE);
    await tap(page, COFFEE_UPGRADE);
    await page.waitForFunction(() => window.crumbShook, null, { timeout: 5000 });
    await byPath(page, "OutOfGemsPopup").waitFor({ state: "visible" });
  } finally {
    await page.close();
  }
});

test("asking the device for less motion stills the shake and turns the game's animations off", async () => {
  // A new bakery of its own: the bakery above has a baker, whose special items open their popup
  // over whatever the player taps next.
  const browser = await launchBrowser();
  const page = await browser.context.newPage();
  try {
    await page.emulateMedia({ reducedMotion: "reduce" });
    await page.goto(env.server.url);
    await gameUp(page);
    await tap(page, "Canvas/TopBar/SettingsButton");
    const popup = "Canvas/PopupLayer/SettingsPopup/Box";
    await byPath(page, popup).waitFor({ state: "visible" });
    for (const marker of ["AnimateToggle", "GiftAnimateToggle", "SpinAnimateToggle"]) {
      assert.ok(await byPath(page, `${popup}/${marker}Row/${marker}`).isVisible(), `${marker} starts off`);
    }
    await page.keyboard.press("Escape");
    // The gift box's 25 gems are more than a new bakery has.
    const gift = "Canvas/Panels/InventoryScreen/PantryScroll/PantryColumn/StaticPanels/GiftShop/GiftBoxButton";
    await tap(page, "Canvas/ScreenButtons/InventoryButton");
    await page.waitForTimeout(300);
    await tap(page, gift);
    const motion = await byPath(page, gift).evaluate((el) => getComputedStyle(el).animationName);
    assert.equal(motion, "none", "a refused tap does not shake");
    await byPath(page, "OutOfGemsPopup").waitFor({ state: "visible" });
  } finally {
    await browser.close();
  }
});

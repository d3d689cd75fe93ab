// The coffee machine and the boost wheel, after the store has been sold once ("TimesPrestiged"):
// a coffee bought for a recipe fills its boost bar; the wheel spins at full frame rate and its
// winner is boosted.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  byPath, float, int, launchBrowser, openGame, readSave, savedValueSoon, seedSave, stampedNow, stationPath,
  watchFrames, withServerAndBrowser,
} from "./harness.mjs";

const RECIPES = ["Butter Biscuit", "Sugar Ring"];
const POPUPS = "Canvas/PopupLayer";
const WHEEL = `${POPUPS}/BoostSpinWheel/Box`;
const WHEEL_PANEL = "Canvas/Panels/InventoryScreen/PantryScroll/PantryColumn/StaticPanels/BoostWheelPanel";

const env = withServerAndBrowser();

// Recipe n owned and listed, at a level.
const ownedStation = (n, level) => {
  const key = (field) => `task${n}${field}`;
  return {
    [key("active")]: int(1),
    [key("purchased")]: int(1),
    [key("cost")]: float(1),
    [key("speed")]: float(100),
    [key("quality")]: float(0.05),
    [key("currentLevel")]: int(level),
    [key("MaxValues")]: int(4),
  };
};

// A bakery sold once, just left on this version (no what's-new popup), with the first two
// recipes owned and listed (the second is listed from the first's level 2 on).
const soldBakery = (extra = {}) => ({
  TimesPrestiged: int(1),
  timeTick: stampedNow(),
  // The hourly gift was just claimed: the pantry's red dot is the wheel's alone.
  TimeOfLastHourlyTicks: stampedNow(),
  LastVersionSaved: float(0.1),
  ...ownedStation(0, 2),
  ...ownedStation(1, 1),
  ...extra,
});

// The share of a bar that its fill covers, as drawn: the fill slides in from the bar's left edge
// and the bar clips what lies outside it.
async function barShare(page, bar) {
  const whole = await byPath(page, bar).boundingBox();
  const fill = await byPath(page, `${bar}/Fill`).boundingBox();
  return fill ? Math.min(Math.max((fill.x + fill.width - whole.x) / whole.width, 0), 1) : 0;
}

const boostBar = (name) => `${stationPath(name)}/Frame/Coffee/BoostFiller`;

async function waitForFullBar(page, bar) {
  const until = Date.now() + 5000;
  while ((await barShare(page, bar)) < 0.95) {
    if (Date.now() > until) throw new Error(`${bar} never filled`);
    await page.waitForTimeout(50);
  }
}

// The save once it holds `key`: a frame's writes are committed a moment after they are shown.
async function saveHolding(page, key) {
  const until = Date.now() + 5000;
  for (;;) {
    const save = await readSave(page);
    if (save[key] || Date.now() > until) return save;
    await page.waitForTimeout(50);
  }
}

test("a coffee bought for a recipe fills its boost bar", async () => {
  await seedSave(env.browser.context, env.server.url, soldBakery({ coins: float(100) }));
  const page = await openGame(env.browser.context, env.server.url);
  const biscuit = stationPath("Butter Biscuit");
  assert.equal(await barShare(page, boostBar("Butter Biscuit")), 0);

  await byPath(page, `${biscuit}/Frame/Coffee`).click();
  const buy = byPath(page, `${POPUPS}/buyBoostPopup/Box/BuyButton`);
  await buy.waitFor({ state: "visible" });
  assert.equal((await buy.textContent()).trim(), "10");
  assert.equal((await byPath(page, `${POPUPS}/buyBoostPopup/Box/Title`).textContent()).trim(), "Butter Biscuit");
  await buy.click();

  await byPath(page, `${POPUPS}/buyBoostPopup`).waitFor({ state: "detached" });
  await waitForFullBar(page, boostBar("Butter Biscuit"));
  await byPath(page, "Canvas/TopBar/HUDMoneyTxt").filter({ hasText: /^\s*90\s*$/ }).waitFor({ timeout: 5000 });
  assert.equal(await savedValueSoon(page, "task0hasBoost", 1), 1);
  assert.equal(await barShare(page, boostBar("Sugar Ring")), 0, "only the recipe bought for is boosted");
  await page.close();
});

test("a recipe not bought yet takes no coffee: its unlock offer lies over the coffee button", async () => {
  await seedSave(env.browser.context, env.server.url, soldBakery({ coins: float(100), task1purchased: int(0) }));
  const page = await openGame(env.browser.context, env.server.url);
  const ring = stationPath("Sugar Ring");
  await byPath(page, `${ring}/Unlock`).waitFor({ state: "visible" });
  const coffee = await byPath(page, `${ring}/Frame/Coffee`).boundingBox();
  assert.ok(coffee, "the coffee button is laid out under the offer");
  await page.mouse.click(coffee.x + coffee.width / 2, coffee.y + coffee.height / 2);
  await page.waitForTimeout(500);
  assert.equal(await byPath(page, `${POPUPS}/buyBoostPopup`).count(), 0, "no coffee is offered");
  await page.close();
});

test("the wheel spins at full frame rate and boosts the recipe in the winning slot", async () => {
  // A fresh profile: nothing of the first test's coffee is in this save.
  const browser = await launchBrowser();
  try {
    await browser.context.addInitScript(watchFrames);
    await seedSave(browser.context, env.server.url, soldBakery());
    const page = await openGame(browser.context, env.server.url);
    await byPath(page, "Canvas/ScreenButtons/InventoryButton").click();
    await byPath(page, "Canvas/ScreenButtons/InventoryButton/GiftNotifRedDot").waitFor({ state: "visible" });
    await byPath(page, `${WHEEL_PANEL}/SpinReadyScreen/SpinReadyButton`).click();

    const spin = byPath(page, `${WHEEL}/SpinButton`);
    await spin.waitFor({ state: "visible" });
    await spin.click();
    const tapped = Date.now();
    // Past the lively time a tap gives, the spin alone keeps every animation frame a game frame.
    await page.waitForTimeout(3300 - (Date.now() - tapped));
    const before = await page.evaluate(() => window.crumbFrames);
    await page.waitForTimeout(700);
    const frames = (await page.evaluate(() => window.crumbFrames)) - before;
    assert.ok(frames >= 10, `only ${frames} frames in 0.7 s while the wheel turned`);

    const claim = byPath(page, `${WHEEL}/BottomButtons/ApplyButton`);
    await claim.waitFor({ state: "visible", timeout: 15000 });
    // The winning slot's picture is drawn larger: it shows the winner's dessert.
    const winnerPicture = await page.evaluate((wheel) => {
      for (let i = 0; i < 8; ++i) {
        const slot = document.querySelector(`[data-path="${wheel}/spinwheel/Slot${i}"]`);
        if (slot.style.transform.includes("scale(1.5")) return getComputedStyle(slot.querySelector(".pic")).backgroundImage;
      }
      return null;
    }, WHEEL);
    assert.ok(winnerPicture, "one slot is drawn larger");
    await claim.click();
    await byPath(page, `${POPUPS}/BoostSpinWheel`).waitFor({ state: "detached" });
    await byPath(page, "Canvas/ScreenButtons/InventoryButton/GiftNotifRedDot").waitFor({ state: "hidden" });

    const save = await saveHolding(page, "NextCoffeeTime");
    const winners = RECIPES.filter((_, n) => save[`task${n}hasBoost`]?.v === 1);
    assert.equal(winners.length, 1, "one recipe won the boost");
    const [winner] = winners;
    const dessert = winner.toLowerCase().replace(" ", "_");
    assert.ok(winnerPicture.includes(dessert), `${winnerPicture} shows ${winner}`);
    await byPath(page, "Canvas/ScreenButtons/RecipesButton").click();
    await waitForFullBar(page, boostBar(winner));

    await byPath(page, "Canvas/ScreenButtons/InventoryButton").click();
    const wait = byPath(page, `${WHEEL_PANEL}/SpinWaitingScreen/spinTime`);
    await wait.filter({ hasText: /^\s*(30|29)m\s*$/ }).waitFor({ timeout: 5000 });
    await page.close();
  } finally {
    await browser.close();
  }
});

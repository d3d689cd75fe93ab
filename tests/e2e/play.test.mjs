// Playing the game by tapping, as a player does: the first load, a batch baked and sold, the
// slide between screens, and a reload that keeps the bakery as it was.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { bakeUntil, byPath, gameUp, launchBrowser, openGame, savedValueSoon, startServer, stationPath, tap, watchFrames } from "./harness.mjs";

const biscuit = stationPath("Butter Biscuit");
const STRIP = "Canvas/Panels";
const SCREENS = [
  ["RecipesButton", "RecipesScreen"],
  ["InventoryButton", "InventoryScreen"],
  ["DisplayButton", "DisplayScreen"],
  ["AwardsButton", "AwardsScreen"],
  ["PrestigeButton", "PrestigeScreen"],
];

let server;
let browser;

before(async () => {
  server = await startServer();
});

after(() => server?.stop());

async function freshGame() {
  browser = await launchBrowser();
  await browser.context.addInitScript(watchFrames);
  return openGame(browser.context, server.url);
}

async function closeGame() {
  await browser?.close();
  browser = null;
}

const textOf = async (page, path) => (await byPath(page, path).textContent()).trim();
const coins = async (page) => Number.parseFloat(await textOf(page, "Canvas/TopBar/HUDMoneyTxt"));

// The stage's left edge and the screen's, once the slide has settled there.
async function slideSettlesOn(page, screen) {
  const target = byPath(page, `${STRIP}/${screen}`);
  await page.waitForFunction((el) => Math.abs(el.getBoundingClientRect().left) < 0.5, await target.elementHandle(),
    { timeout: 5000 });
}

test("the first load shows the recipes screen with the first recipe owned", async () => {
  const page = await freshGame();
  try {
    await slideSettlesOn(page, "RecipesScreen");
    assert.equal(await textOf(page, `${biscuit}/Header/NameTxt`), "Butter Biscuit");
    assert.ok(await byPath(page, `${biscuit}/Frame/GoButton`).isEnabled(), "an owned recipe can bake");
    assert.ok(!(await byPath(page, `${biscuit}/Unlock`).isVisible()), "an owned recipe shows no unlock offer");
    assert.ok(!(await byPath(page, `${biscuit}/Frame/SellButton`).isEnabled()), "nothing to sell yet");
    assert.equal(await coins(page), 0);
  } finally {
    await closeGame();
  }
});

test("baking, filling and selling by tapping earns coins, and a reload keeps coins, batch and level", async () => {
  const page = await freshGame();
  try {
    // The first bake by keyboard: the bake button is a real button.
    await byPath(page, `${biscuit}/Frame/GoButton`).focus();
    await page.keyboard.press("Enter");
    await bakeUntil(page, biscuit, "4/4");
    const sell = byPath(page, `${biscuit}/Frame/SellButton`);
    await tap(page, `${biscuit}/Frame/SellButton`);
    await page.waitForFunction(() => Number.parseFloat(
      document.querySelector('[data-path="Canvas/TopBar/HUDMoneyTxt"]').textContent) > 0);
    assert.ok(!(await sell.isEnabled()), "a sold batch cannot be sold again");
    await bakeUntil(page, biscuit, "1/4");

    const shown = async () => ({
      coins: await textOf(page, "Canvas/TopBar/HUDMoneyTxt"),
      batch: await textOf(page, `${biscuit}/Frame/BatchBar/Value`),
      level: await textOf(page, `${biscuit}/Header/LVLText`),
      levelFill: await byPath(page, `${biscuit}/Frame/LVLBar/Fill`).evaluate((el) => el.style.transform),
    });
    const before = await shown();
    assert.equal(await savedValueSoon(page, "task0currProgress", 1), 1, "the baked item is saved");
    await page.reload();
    await gameUp(page);
    assert.deepEqual(await shown(), before);
  } finally {
    await closeGame();
  }
});

test("the screen buttons slide the strip to every screen and back, marking the current one", async () => {
  const page = await freshGame();
  try {
    for (const [button, screen] of [...SCREENS.slice(1), SCREENS[0]]) {
      await byPath(page, `Canvas/ScreenButtons/${button}`).click();
      await slideSettlesOn(page, screen);
      const marked = await page.locator("#stage .nav-current").evaluateAll((els) => els.map((el) => el.dataset.name));
      assert.deepEqual(marked, [button], "the pressed button alone is marked as the current screen");
      // No other screen lies over the middle of the stage (the strip's spacing lets a neighbour's
      // edge show at the border).
      for (const [, other] of SCREENS.filter(([, name]) => name !== screen)) {
        const box = await byPath(page, `${STRIP}/${other}`).boundingBox();
        assert.ok(box.x >= 300 || box.x + box.width <= 75, `${other} lies over ${screen}`);
      }
    }
  } finally {
    await closeGame();
  }
});

test("a hidden page runs no frames, and a shown one runs again and the bake goes on", async () => {
  const page = await freshGame();
  try {
    const frames = () => page.evaluate(() => window.crumbFrames);
    await tap(page, `${biscuit}/Frame/GoButton`);
    await page.evaluate(() => window.crumbSetHidden(true));
    // The animation frame asked for before hiding still comes, and ends the loop.
    await page.waitForTimeout(100);
    const hiddenAt = await frames();
    const timer = await textOf(page, `${biscuit}/Frame/TimeBar/TimeTxt`);
    await page.waitForTimeout(1000);
    assert.equal(await frames(), hiddenAt, "no frame ran while hidden");
    assert.equal(await textOf(page, `${biscuit}/Frame/TimeBar/TimeTxt`), timer, "nothing baked while hidden");

    await page.evaluate(() => window.crumbSetHidden(false));
    await page.waitForFunction((before) => window.crumbFrames > before + 30, hiddenAt, { timeout: 3000 });
    await page.waitForFunction(([path, before]) => document.querySelector(`[data-path="${path}"]`).textContent !== before,
      [`${biscuit}/Frame/TimeBar/TimeTxt`, timer], { timeout: 3000 });
  } finally {
    await closeGame();
  }
});

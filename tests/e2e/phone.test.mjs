// The game on a phone: the stage fills a tall portrait screen and stays readable on its side, and
// a swipe across the screens moves between them as the screen buttons do.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, gameSessions, launchBrowser } from "./harness.mjs";

const SCREENS = ["RecipesScreen", "InventoryScreen", "DisplayScreen", "AwardsScreen", "PrestigeScreen"];

const games = gameSessions();
const gameAt = (width, height) => games.open({ width, height });
const closeGame = () => games.close();

const box = (page, path) => byPath(page, path).boundingBox();

test("a tall phone's screen is filled: bars at its edges, the recipe list grown between them", async () => {
  const page = await gameAt(390, 844);
  try {
    const stage = await page.locator("#stage").boundingBox();
    assert.ok(Math.abs(stage.y) < 1 && Math.abs(stage.height - 844) < 1.5, `stage ${JSON.stringify(stage)}`);
    assert.ok(Math.abs(stage.width - 390) < 1.5, "the stage is as wide as the screen");
    const top = await box(page, "Canvas/TopBar");
    const nav = await box(page, "Canvas/ScreenButtons");
    assert.ok(Math.abs(top.y) < 1, "the top bar at the top edge");
    assert.ok(Math.abs(nav.y + nav.height - 844) < 1.5, "the screen buttons at the bottom edge");
    const list = await box(page, "Canvas/Panels/RecipesScreen/TaskList");
    assert.ok(list.height > 517 * (390 / 375) + 100, `the list grew: ${list.height}`);
    assert.ok(list.y + list.height <= nav.y + 1, "the list ends above the screen buttons");
    const counts = await box(page, "Canvas/Panels/RecipesScreen/Counts");
    assert.ok(counts.y >= top.y + top.height - 1 && counts.y < top.y + top.height + 10, "the counts stay under the top bar");
  } finally {
    await closeGame();
  }
});

test("a phone on its side shows a centred column at a readable size", async () => {
  const page = await gameAt(844, 390);
  try {
    const stage = await page.locator("#stage").boundingBox();
    assert.ok(stage.width / 375 >= 0.89, `scale ${stage.width / 375}`);
    assert.ok(Math.abs(stage.height - 390) < 1.5 && Math.abs(stage.y) < 1, "the column fills the height");
    assert.ok(Math.abs(stage.x + stage.width / 2 - 422) < 1.5, "centred");
    const nav = await box(page, "Canvas/ScreenButtons");
    assert.ok(nav.y + nav.height <= 391, "the screen buttons are in view");
    const name = byPath(page, "Canvas/Panels/RecipesScreen/TaskList/TasksContent/ItemButter Biscuit/Header/NameTxt");
    const shown = await name.evaluate((el) => Number.parseFloat(getComputedStyle(el).fontSize) * el.getBoundingClientRect().width / el.offsetWidth);
    assert.ok(shown >= 13, `the recipe's name is drawn at ${shown}px`);
  } finally {
    await closeGame();
  }
});

test("the first screen drawn into the page is fitted as the game fits the stage, before its code runs", async () => {
  // The page without the game's code, on a browser of its own (no service worker that would serve
  // the code past the route): only the drawing and the page's styles paint.
  const bare = await launchBrowser();
  const drawing = await bare.context.newPage();
  await drawing.route("**/crumbclock.js", (route) => route.abort());
  for (const [width, height] of [[390, 844], [844, 390], [768, 1024]]) {
    const page = await gameAt(width, height);
    try {
      const fitted = await page.locator("#stage").boundingBox();
      await drawing.setViewportSize({ width, height });
      await drawing.goto(page.url());
      const stage = await drawing.locator("#stage").boundingBox();
      const canvas = await drawing.locator("#stage > .stage").boundingBox();
      const at = `at ${width} x ${height}: drawn ${JSON.stringify(stage)}, the game's ${JSON.stringify(fitted)}`;
      for (const side of ["x", "y", "width", "height"]) assert.ok(Math.abs(stage[side] - fitted[side]) < 1.5, at);
      assert.ok(Math.abs(canvas.y + canvas.height - (stage.y + stage.height)) < 1.5, `the drawing fills the stage ${at}`);
    } finally {
      await closeGame();
    }
  }
  await bare.close();
});

// The strip's left edge has settled on that screen.
async function settlesOn(page, screen) {
  await page.waitForFunction((el) => Math.abs(el.getBoundingClientRect().left) < 0.5,
    await byPath(page, `Canvas/Panels/${screen}`).elementHandle(), { timeout: 5000 });
}

async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let step = 1; step <= 6; ++step) {
    await page.mouse.move(from.x + (to.x - from.x) * step / 6, from.y + (to.y - from.y) * step / 6);
  }
  await page.mouse.up();
}

test("swipes move to every screen and back, and an up-or-down move is never a swipe", async () => {
  const page = await gameAt(390, 844);
  try {
    const y = 420;
    for (const screen of SCREENS.slice(1)) {
      await drag(page, { x: 320, y }, { x: 80, y: y + 20 });
      await settlesOn(page, screen);
    }
    // Past the last screen there is nothing to swipe to.
    await drag(page, { x: 320, y }, { x: 80, y });
    await page.waitForTimeout(300);
    await settlesOn(page, "PrestigeScreen");
    for (const screen of SCREENS.slice(0, -1).reverse()) {
      await drag(page, { x: 80, y }, { x: 320, y: y - 20 });
      await settlesOn(page, screen);
    }
    const marked = await page.locator("#stage .nav-current").evaluateAll((els) => els.map((el) => el.dataset.name));
    assert.deepEqual(marked, ["RecipesButton"]);

    await drag(page, { x: 200, y: 600 }, { x: 140, y: 300 });
    await page.waitForTimeout(300);
    await settlesOn(page, "RecipesScreen");
  } finally {
    await closeGame();
  }
});

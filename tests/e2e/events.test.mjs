// Seasonal events and gift boxes in the browser. The page's local clock is moved to a chosen
// moment (Date keeps running from there): inside the winter event its panel shows on the pantry
// screen, an event box bought with gems opens and its recipe is listed under the Events filter;
// outside every event that filter and the panel are not offered, and a gift box still is.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byPath, clockFrom, int, launchBrowser, openGame, OUTSIDE_EVENTS, seedSave, startServer, stationPath, tap, text } from "./harness.mjs";

const PANTRY = "Canvas/Panels/InventoryScreen/PantryScroll/PantryColumn";
const EVENT = `${PANTRY}/EventGiftBox`;
const BOX = "Canvas/GiftCanvas/GiftUnboxing";
const EVENTS_FILTER = "Canvas/Panels/RecipesScreen/Counts/FilterEvents";

let server;
before(async () => {
  server = await startServer();
});
after(() => server?.stop());

async function bakeryAt(localIso, gems, records = { SnowflakeSeen: int(1) }) {
  const browser = await launchBrowser();
  await browser.context.addInitScript(clockFrom, localIso);
  // Unless a test says otherwise the snowflake tutorial has been seen, so that no popup comes up
  // in the middle of it.
  await seedSave(browser.context, server.url, { gems: int(gems), ...records });
  const page = await openGame(browser.context, server.url);
  return { browser, page };
}

const textOf = async (page, path) => (await byPath(page, path).textContent()).trim();

// Confirms the gems, opens the gift box that comes and closes it; returns the recipe it names.
async function confirmAndOpen(page) {
  await page.locator('[data-name="GemConfirm"] [data-name="ConfirmButton"]').click({ timeout: 10000 });
  await byPath(page, `${BOX}/OpenBtn`).waitFor({ state: "visible", timeout: 10000 });
  await page.waitForTimeout(500);
  await tap(page, `${BOX}/OpenBtn`);
  await byPath(page, `${BOX}/ContinueBtn`).waitFor({ state: "visible", timeout: 20000 });
  const recipe = await textOf(page, `${BOX}/TitleBox/Title`);
  await tap(page, `${BOX}/ContinueBtn`);
  await byPath(page, BOX).waitFor({ state: "detached" });
  return recipe;
}

// The top of a station's element relative to the recipe list's top, in stage pixels.
async function rowTop(page, name) {
  const list = await byPath(page, "Canvas/Panels/RecipesScreen/TaskList").boundingBox();
  const row = await byPath(page, stationPath(name)).boundingBox();
  return row.y - list.y;
}

test("inside the winter event an event box bought with gems adds a recipe listed under Events", async () => {
  const { browser, page } = await bakeryAt("2026-12-20T12:00:00", 150);
  try {
    await tap(page, "Canvas/ScreenButtons/InventoryButton");
    await byPath(page, EVENT).waitFor({ state: "visible" });
    assert.equal(await textOf(page, `${EVENT}/eventGiftTitle`), "Frost Fair Gift");
    assert.match(await textOf(page, `${EVENT}/EventGiftBoxBG2/eventTimeRemaining`), /^2\d Days left$/);
    assert.equal(await textOf(page, `${EVENT}/EventGiftBoxBG2/eventHUDValue`), "0/4");
    assert.ok(await byPath(page, "Canvas/TopBar/eventHUDButton").isVisible(), "the event button shows");

    await tap(page, `${EVENT}/EventGiftBoxBG2/EventGiftButton`);
    const recipe = await confirmAndOpen(page);
    assert.ok(
      ["Peppermint Bark Square", "Snowdrift Fruit Loaf", "Gingerbread Cabin", "Frosted Yule Log"].includes(recipe),
      `${recipe} is a winter recipe`);
    assert.equal(await textOf(page, "Canvas/TopBar/HUDGemTxt"), "50");
    assert.equal(await textOf(page, `${EVENT}/EventGiftBoxBG2/eventHUDValue`), "1/4");

    await tap(page, "Canvas/ScreenButtons/RecipesButton");
    await tap(page, EVENTS_FILTER);
    await byPath(page, stationPath(recipe)).waitFor({ state: "visible" });
    await page.waitForTimeout(300);
    const top = await rowTop(page, recipe);
    assert.ok(top >= 0 && top < 200, `${recipe} heads the Events list (${top} px from its top)`);
    const parked = await rowTop(page, "Butter Biscuit");
    assert.ok(Math.abs(parked) > 5000, `a regular recipe is parked off the Events list (${parked} px)`);
  } finally {
    await browser.close();
  }
});

test("outside every event the Events filter and the event panel are not offered; a gift box is", async () => {
  const { browser, page } = await bakeryAt(OUTSIDE_EVENTS, 30);
  try {
    assert.equal(await byPath(page, EVENTS_FILTER).isVisible(), false, "no Events filter");
    assert.ok(await byPath(page, "Canvas/Panels/RecipesScreen/Counts/FilterGifts").isVisible());
    await tap(page, "Canvas/ScreenButtons/InventoryButton");
    const giftBox = `${PANTRY}/StaticPanels/GiftShop/GiftBoxButton`;
    await byPath(page, giftBox).waitFor({ state: "visible" });
    assert.equal(await byPath(page, EVENT).isVisible(), false, "no event panel");
    assert.equal(await byPath(page, "Canvas/TopBar/eventHUDButton").isVisible(), false);

    await tap(page, giftBox);
    const recipe = await confirmAndOpen(page);
    assert.equal(await textOf(page, "Canvas/TopBar/HUDGemTxt"), "5");
    await tap(page, "Canvas/ScreenButtons/RecipesButton");
    assert.equal(await textOf(page, "Canvas/Panels/RecipesScreen/Counts/GiftsText"), "1/8");
    await tap(page, "Canvas/Panels/RecipesScreen/Counts/FilterGifts");
    await byPath(page, stationPath(recipe)).waitFor({ state: "visible" });
  } finally {
    await browser.close();
  }
});

// The local ticks of a local date and time, as the game saves moments.
function localTicks(localIso) {
  const date = new Date(localIso);
  return 621355968000000000n + BigInt(date.getTime()) * 10000n - BigInt(date.getTimezoneOffset()) * 600000000n;
}

const seconds = (countdown) => {
  const match = /^(?:(\d+)m )?(\d+)s$/.exec(countdown);
  assert.ok(match, `"${countdown}" is a countdown`);
  return Number(match[1] ?? 0) * 60 + Number(match[2]);
};

test("in winter the tutorial comes first, then snowflakes fall and a tap brings the free gift closer", async () => {
  // The free gift was claimed a minute before, so its countdown runs.
  const { browser, page } = await bakeryAt("2026-12-20T12:00:00", 0, {
    TimeOfLastHourlyTicks: text(String(localTicks("2026-12-20T11:59:00"))),
  });
  try {
    const tutorial = page.locator('[data-name="SnowflakeTutorial"]');
    await tutorial.waitFor({ state: "visible", timeout: 40000 });
    assert.equal(await page.locator('[data-name="Snowflake"]').count(), 0, "no snowflake before the tutorial closes");
    await tutorial.locator('[data-name="CloseButton"]').click();
    await tutorial.waitFor({ state: "detached" });

    const flake = "Canvas/DropCanvas/Snowflake";
    await byPath(page, flake).first().waitFor({ state: "attached", timeout: 20000 });
    await tap(page, "Canvas/ScreenButtons/InventoryButton");
    const countdown = `${PANTRY}/StaticPanels/HourlyGift/HourlyWaiting/HourlyTimeText`;
    // A snowflake drifts in from above the stage; tap it once it is well inside.
    const stage = await byPath(page, "Canvas").boundingBox();
    await page.waitForFunction(([path, top]) => {
      const element = document.querySelector(`[data-path="${path}"]`);
      return element && element.getBoundingClientRect().top > top;
    }, [flake, stage.y + stage.height * 0.15], { timeout: 30000 });
    const before = seconds(await textOf(page, countdown));
    const box = await byPath(page, flake).first().boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout(300);
    const after = seconds(await textOf(page, countdown));
    assert.ok(before - after >= 14 && before - after <= 47, `the wait went from ${before} s to ${after} s`);
  } finally {
    await browser.close();
  }
});

// The settings popup as a player uses it: the volumes and switches kept over a reload, the sale
// notification scheduled once the browser allows notifications, and erasing everything for a new
// bakery after the second question.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  byPath, float, gameUp, int, openGame, readSave, savedValueSoon, seedSave, stampedNow, tap, withServerAndBrowser,
} from "./harness.mjs";

const POPUP = "Canvas/PopupLayer/SettingsPopup/Box";
const CONFIRM = "Canvas/PopupLayer/DeleteAllDataConfirm/Box";
const TRAYS = "Canvas/Panels/DisplayScreen/Inventory/Viewport/Content";
const COINS = "Canvas/TopBar/HUDMoneyTxt";

const env = withServerAndBrowser();

async function openSettings(page) {
  await tap(page, "Canvas/TopBar/SettingsButton");
  await byPath(page, `${POPUP}/VolumeSlider`).waitFor({ state: "visible", timeout: 5000 });
}

// Drags a slider's knob past its left end, as a finger would to turn it all the way down.
async function dragToZero(page, path) {
  const box = await byPath(page, path).boundingBox();
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + box.width / 2, y);
  await page.mouse.down();
  await page.mouse.move(box.x - 30, y, { steps: 8 });
  await page.mouse.up();
}

const sliderValue = (page, name) => byPath(page, `${POPUP}/${name}`).locator("input").inputValue();
const markerShown = (page, name) => byPath(page, `${POPUP}/${name}Row/${name}`).isVisible();
const pendingNotifications = (page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem("crumbclock-notifications") ?? "[]"));

test("music and effects muted in the settings popup stay muted after a reload, as does a switch", async () => {
  const page = await openGame(env.browser.context, env.server.url);
  await openSettings(page);
  assert.equal(await sliderValue(page, "VolumeSlider"), "0.5");
  assert.ok(!(await markerShown(page, "AnimateToggle")), "every switch starts on");
  assert.match(await byPath(page, `${POPUP}/NotifReachText`).textContent(), /not allowed yet/,
    "the popup says notifications cannot arrive before the player allows them");

  await dragToZero(page, `${POPUP}/VolumeSlider`);
  await dragToZero(page, `${POPUP}/SFXVolumeSlider`);
  await tap(page, `${POPUP}/AnimateToggleRow`);
  await byPath(page, `${POPUP}/AnimateToggleRow/AnimateToggle`).waitFor({ state: "visible", timeout: 5000 });
  assert.equal(await savedValueSoon(page, "volume", 0), 0);
  assert.equal(await savedValueSoon(page, "SFXvolume", 0), 0);
  assert.equal(await savedValueSoon(page, "animated", 0), 0);

  await page.reload();
  await gameUp(page);
  await openSettings(page);
  assert.equal(await sliderValue(page, "VolumeSlider"), "0");
  assert.equal(await sliderValue(page, "SFXVolumeSlider"), "0");
  assert.ok(await markerShown(page, "AnimateToggle"), "the screen slide stays off");
  assert.ok(!(await markerShown(page, "SpinAnimateToggle")));
  await page.close();
});

test("with notifications allowed, a dessert placed in a case schedules the sale notification", async () => {
  const { context } = env.browser;
  await context.grantPermissions(["notifications"], { origin: new URL(env.server.url).origin });
  await seedSave(context, env.server.url, {
    timeTick: stampedNow(),
    "Display_Counter_0_unlocked": int(1),
    "Display_Counter_0_rewardMultiplier": float(7.5),
    "Display_Counter_0_speedMultiplier": float(1),
    "Inventory_Butter Biscuit_3": int(1),
    "Inventory_OccupiedTrays": int(1),
  });
  const page = await openGame(context, env.server.url);
  try {
    await openSettings(page);
    assert.match(await byPath(page, `${POPUP}/NotifReachText`).textContent(), /only while this page is open/);
    await tap(page, `${POPUP}/CloseButton`);
    await byPath(page, POPUP).waitFor({ state: "detached", timeout: 5000 });

    await page.locator('[data-name="DisplayButton"]').click();
    const star = `${TRAYS}/InventoryItem/starPic`;
    await byPath(page, star).waitFor({ state: "visible", timeout: 5000 });
    // The slide may still be running: tap once it has settled.
    await page.waitForTimeout(500);
    const placedAt = Date.now();
    await tap(page, star);
    await page.waitForFunction(() => (localStorage.getItem("crumbclock-notifications") ?? "").includes("100788"),
      null, { timeout: 5000 });
    const [sold] = (await pendingNotifications(page)).filter((entry) => entry.id === 100788);
    assert.equal(sold.title, "Display Sold");
    assert.equal(sold.text, "One of Your Desserts on display has just sold!");
    assert.equal(sold.channel, "DisplayNotifs");
    assert.ok(sold.at > placedAt + 60000, "it arrives once the dessert has sold, minutes from now");
    const save = await readSave(page);
    assert.equal(Number(save.LastNotifTime.v) > 0, true, "the fire time is remembered");
  } finally {
    await page.close();
    await context.clearPermissions();
  }
});

test("a sale notification arriving while the page is open brings the player to the display cases", async () => {
  const { context } = env.browser;
  const origin = new URL(env.server.url).origin;
  await context.grantPermissions(["notifications"], { origin });
  // A notification an earlier page left pending, due a few seconds after this page comes up.
  const earlier = await context.newPage();
  await earlier.goto(new URL("config.json", env.server.url).href);
  await earlier.evaluate((at) => localStorage.setItem("crumbclock-notifications", JSON.stringify([{
    id: 100788, channel: "DisplayNotifs", title: "Display Sold", text: "One of Your Desserts on display has just sold!",
    smallIcon: "notificonsm", largeIcon: "notificonlg", at,
  }])), Date.now() + 4000);
  await earlier.close();
  const page = await openGame(context, env.server.url);
  try {
    const cases = await byPath(page, "Canvas/Panels/DisplayScreen").elementHandle();
    await page.waitForFunction((el) => Math.abs(el.getBoundingClientRect().left) < 0.5, cases, { timeout: 15000 });
    assert.deepEqual(await pendingNotifications(page), [], "it has arrived");
  } finally {
    await page.close();
    await context.clearPermissions();
  }
});

test("deleting all data asks once more, then starts a new bakery", async () => {
  const { context } = env.browser;
  await seedSave(context, env.server.url, { timeTick: stampedNow(), coins: float(4200), PunchClockLVL: int(3) });
  const page = await openGame(context, env.server.url);
  try {
    await page.waitForFunction((path) => document.querySelector(`[data-path="${path}"]`).textContent !== "0",
      COINS, { timeout: 5000 });
    const before = await byPath(page, COINS).textContent();
    await openSettings(page);
    await tap(page, `${POPUP}/DeleteAllDataButton`);
    await byPath(page, `${CONFIRM}/ConfirmButton`).waitFor({ state: "visible", timeout: 5000 });
    await tap(page, `${CONFIRM}/CancelButton`);
    await byPath(page, CONFIRM).waitFor({ state: "detached", timeout: 5000 });
    assert.equal(await byPath(page, COINS).textContent(), before, "keeping the bakery changes nothing");

    await tap(page, `${POPUP}/DeleteAllDataButton`);
    await byPath(page, `${CONFIRM}/ConfirmButton`).waitFor({ state: "visible", timeout: 5000 });
    await tap(page, `${CONFIRM}/ConfirmButton`);
    await page.waitForFunction((path) => document.querySelector(`[data-path="${path}"]`)?.textContent === "0",
      COINS, { timeout: 10000 });
    await page.locator('[data-name="LoadingScreen"]').waitFor({ state: "hidden", timeout: 20000 });
    assert.equal(await byPath(page, POPUP).count(), 0, "the settings popup went with the old bakery");
    assert.equal(await savedValueSoon(page, "PunchClockLVL", undefined), undefined);
    const save = await readSave(page);
    assert.equal(save.coins?.v ?? 0, 0);
    assert.equal(save.volume?.v, 0.5, "the new bakery starts with its own settings");
    assert.deepEqual(await pendingNotifications(page), [], "no notification is left for the old bakery");
  } finally {
    await page.close();
  }
});

// The awards screen: a reached award is claimed for its coins, stays claimed across a reload, and
// the badge on the awards button lights when an award is reached and goes out on the screen.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { bakeUntil, byPath, clockFrom, int, launchBrowser, openGame, OUTSIDE_EVENTS, savedValueSoon, seedSave,
  startServer, stationPath, tap } from "./harness.mjs";

const biscuit = stationPath("Butter Biscuit");
const LIST = "Canvas/Panels/AwardsScreen/AwardList/AwardsContent";
const firstBatch = `${LIST}/Award First Batch`;
const BADGE = "Canvas/ScreenButtons/AwardsButton/AwardNotifRedDot";

let server;

before(async () => {
  server = await startServer();
});

after(() => server?.stop());

// A browser whose page's clock is outside every seasonal event: in winter the event's snowflake
// tutorial would open half a minute into the bakery, over whatever the test taps then.
async function calmBrowser() {
  const browser = await launchBrowser();
  await browser.context.addInitScript(clockFrom, OUTSIDE_EVENTS);
  return browser;
}

const textOf = async (page, path) => (await byPath(page, path).textContent()).trim();

async function openAwards(page) {
  await byPath(page, "Canvas/ScreenButtons/AwardsButton").click();
  await page.waitForFunction((path) => {
    const el = document.querySelector(`[data-path="${path}"]`);
    return Math.abs(el.getBoundingClientRect().left) < 0.5;
  }, "Canvas/Panels/AwardsScreen", { timeout: 5000 });
}

test("baking a first batch completes an award, whose claim pays its coins once and survives a reload", async () => {
  const browser = await calmBrowser();
  try {
    const page = await openGame(browser.context, server.url);
    await bakeUntil(page, biscuit, "4/4");
    await openAwards(page);
    const claim = byPath(page, `${firstBatch}/claimBtn`);
    await claim.waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await textOf(page, `${firstBatch}/meter/progressText`), "4 / 4");
    assert.ok(await claim.isEnabled(), "a reached award can be claimed");
    assert.equal(await textOf(page, "Canvas/TopBar/HUDMoneyTxt"), "0");

    await tap(page, `${firstBatch}/claimBtn`);
    await page.waitForFunction(() =>
      document.querySelector('[data-path="Canvas/TopBar/HUDMoneyTxt"]').textContent.trim() === "25");
    assert.equal(await textOf(page, `${firstBatch}/claimBtn`), "CLAIMED");
    assert.equal(await textOf(page, `${firstBatch}/meter/progressText`), "COMPLETED");
    assert.ok(!(await claim.isEnabled()), "a claimed award cannot be claimed again");
    assert.equal(await savedValueSoon(page, "Award0", 1), 1, "the claim is saved");

    await page.reload();
    await byPath(page, biscuit).waitFor({ state: "visible" });
    await page.locator('[data-name="LoadingScreen"]').waitFor({ state: "hidden", timeout: 20000 });
    assert.equal(await textOf(page, "Canvas/TopBar/HUDMoneyTxt"), "25");
    await openAwards(page);
    // Claimed rows follow every unclaimed one, at the foot of the list.
    await byPath(page, firstBatch).scrollIntoViewIfNeeded();
    await claim.waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await textOf(page, `${firstBatch}/claimBtn`), "CLAIMED");
    assert.equal(await textOf(page, `${firstBatch}/meter/progressText`), "COMPLETED");
    assert.ok(!(await claim.isEnabled()));
  } finally {
    await browser.close();
  }
});

test("a reached award lights the badge on the awards button until the screen opens", async () => {
  const browser = await calmBrowser();
  try {
    await seedSave(browser.context, server.url, { "StatsMan_itemsBaked_id0": int(12) });
    const page = await openGame(browser.context, server.url);
    // The first minute stamp, once trusted time has come, measures the awards.
    await byPath(page, BADGE).waitFor({ state: "visible", timeout: 10000 });
    await openAwards(page);
    await byPath(page, BADGE).waitFor({ state: "hidden", timeout: 5000 });
    const top = await byPath(page, `${firstBatch}`).boundingBox();
    const list = await byPath(page, "Canvas/Panels/AwardsScreen/AwardList").boundingBox();
    assert.ok(top.y - list.y < 40, "the reached award leads the list");
  } finally {
    await browser.close();
  }
});

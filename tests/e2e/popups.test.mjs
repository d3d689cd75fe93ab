// Popups as a player meets them: modal (nothing behind takes a tap or the focus), one of a kind,
// dialogs to assistive technology with the focus kept inside, closed by Escape where they have a
// close, every button of the game named, and a price the wallet cannot pay described as short.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, float, gameSessions, stationPath, tap } from "./harness.mjs";

// The wallet opens its popups on the stage itself, above the whole canvas.
const OUT_OF_GEMS = "OutOfGemsPopup";
const GEM_PRICE = "Canvas/Panels/PrestigeScreen/PunchClockPanel/UpgradePunchClock";

const games = gameSessions();
const freshGame = () => games.open();
const closeGame = () => games.close();

// The strip's x once the slide has settled (it eases in over a few frames).
async function stripSettled(page) {
  let last = null;
  for (;;) {
    const x = await byPath(page, "Canvas/Panels").evaluate((el) => el.getBoundingClientRect().left);
    if (x === last) return x;
    last = x;
    await page.waitForTimeout(150);
  }
}

const activePath = (page) => page.evaluate(() => document.activeElement?.closest("[data-path]")?.dataset.path ?? "");

test("a popup holds every tap and key behind it, keeps the focus inside and gives it back", async () => {
  const page = await freshGame();
  try {
    await tap(page, "Canvas/ScreenButtons/PrestigeButton");
    const prestigeX = await stripSettled(page);
    // A new player has no gems: the punch clock's gem price opens the not-enough popup.
    await byPath(page, GEM_PRICE).click();
    const popup = byPath(page, OUT_OF_GEMS);
    await popup.waitFor({ state: "visible" });
    assert.equal(await popup.getAttribute("role"), "dialog");
    assert.equal(await popup.getAttribute("aria-modal"), "true");
    assert.equal(await popup.getAttribute("aria-label"), "Not enough gems");
    assert.ok((await activePath(page)).startsWith(OUT_OF_GEMS), "the focus moved into the popup");

    // Taps where the screen button and the gem price are drawn reach neither.
    await tap(page, "Canvas/ScreenButtons/RecipesButton");
    await tap(page, GEM_PRICE);
    await tap(page, GEM_PRICE);
    await page.waitForTimeout(300);
    assert.equal(await stripSettled(page), prestigeX, "the screen behind did not change");
    assert.equal(await page.locator('[data-name="OutOfGemsPopup"]').count(), 1, "one popup of a kind");

    // Tab and Shift+Tab never leave the popup.
    for (const key of ["Tab", "Tab", "Shift+Tab", "Shift+Tab", "Tab"]) {
      await page.keyboard.press(key);
      assert.ok((await activePath(page)).startsWith(OUT_OF_GEMS), `${key} left the popup`);
    }
    assert.ok(await page.evaluate(() => document.querySelector('[data-name="PrestigeScreen"]').closest("[inert]") !== null),
      "what lies behind the popup is inert");

    await page.keyboard.press("Escape");
    await popup.waitFor({ state: "detached" });
    assert.equal(await activePath(page), GEM_PRICE, "the focus went back to the control that opened the popup");
    await tap(page, "Canvas/ScreenButtons/RecipesButton");
    assert.notEqual(await stripSettled(page), prestigeX, "the screens answer again once the popup is closed");
  } finally {
    await closeGame();
  }
});

test("the store popup is a dialog named by its title and Escape closes it", async () => {
  const page = await freshGame();
  try {
    await tap(page, "Canvas/TopBar/StoreButton");
    const popup = byPath(page, "Canvas/PopupLayer/StorePopup");
    await popup.waitFor({ state: "visible" });
    assert.equal(await popup.getAttribute("aria-label"), "Bakery Store");
    await page.keyboard.press("Escape");
    await popup.waitFor({ state: "detached" });
  } finally {
    await closeGame();
  }
});

// Chromium's own accessibility tree, as a screen reader reads it.
async function unnamedButtons(page) {
  const client = await page.context().newCDPSession(page);
  const { nodes } = await client.send("Accessibility.getFullAXTree");
  const unnamed = nodes.filter((node) => !node.ignored && node.role?.value === "button" && !node.name?.value?.trim());
  // Each by its object's path, so that a failure says which control it is.
  const paths = [];
  for (const node of unnamed) {
    const { object } = await client.send("DOM.resolveNode", { backendNodeId: node.backendDOMNodeId });
    const { result } = await client.send("Runtime.callFunctionOn", {
      objectId: object.objectId,
      functionDeclaration: "function () { return this.closest('[data-path]')?.dataset.path ?? this.outerHTML; }",
      returnByValue: true,
    });
    paths.push(result.value);
  }
  await client.detach();
  return paths;
}

test("every button the player can reach has a name, on every screen and in the popups", async () => {
  const page = await freshGame();
  try {
    const stops = [
      ["RecipesButton", null], ["InventoryButton", null], ["DisplayButton", null], ["AwardsButton", null],
      ["PrestigeButton", GEM_PRICE], ["RecipesButton", "Canvas/TopBar/StoreButton"],
      ["RecipesButton", "Canvas/TopBar/SettingsButton"],
    ];
    for (const [screen, opener] of stops) {
      await tap(page, `Canvas/ScreenButtons/${screen}`);
      await stripSettled(page);
      if (opener) await byPath(page, opener).click();
      await page.waitForTimeout(200);
      assert.deepEqual(await unnamedButtons(page), [], `unnamed buttons on ${screen}${opener ? " with a popup" : ""}`);
      if (opener) await page.keyboard.press("Escape");
    }
  } finally {
    await closeGame();
  }
});

// What a screen reader hears for one control: its name and its description.
async function spoken(page, path) {
  const client = await page.context().newCDPSession(page);
  const { root } = await client.send("DOM.getDocument", { depth: 0 });
  const { nodeId } = await client.send("DOM.querySelector", { nodeId: root.nodeId, selector: `[data-path="${path}"]` });
  const { nodes } = await client.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
  await client.detach();
  return { name: nodes[0].name?.value ?? "", description: nodes[0].description?.value ?? "" };
}

test("a price the wallet cannot pay tells screen readers so, and stops saying it once it is paid", async () => {
  // 5 coins pay the first recipe's baker (3) and not its cashier (8); no gems pay the punch clock.
  const page = await games.open({ save: { coins: float(5) } });
  const hire = `${stationPath("Butter Biscuit")}/Frame/WorkerPurchase/HireButton`;
  const showWorker = async (slot) => {
    await tap(page, `${stationPath("Butter Biscuit")}/Frame/Workers/WorkerIcon${slot}`);
    await byPath(page, hire).waitFor({ state: "visible" });
    await page.waitForTimeout(200);
  };
  try {
    await showWorker(1);
    assert.deepEqual(await spoken(page, hire), { name: "8", description: "not enough coins" });
    await showWorker(0);
    assert.deepEqual(await spoken(page, hire), { name: "3", description: "" }, "the same button, now paid");

    await tap(page, "Canvas/ScreenButtons/PrestigeButton");
    await stripSettled(page);
    assert.equal((await spoken(page, GEM_PRICE)).description, "not enough gems");
  } finally {
    await closeGame();
  }
});

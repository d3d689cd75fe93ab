// Every text the player can see is readable and inside its box: on every screen, in the popups
// and in a station's panels, at a small and a common phone width and on a desktop. The contrast
// of each text against what is drawn behind it is measured (WCAG's ratio: 4.5:1, or 3:1 for large
// text); pictures behind a text are not measured, plain colours and gradients are. The same holds
// with the browser's text size doubled, where the texts are drawn larger.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, float, gameSessions, int, staffedStation, stampedNow, stationPath, tap } from "./harness.mjs";

const WIDTHS = [[360, 740], [390, 844], [1280, 800]];
const biscuit = stationPath("Butter Biscuit");

const games = gameSessions();

// A bakery with something in every state: a staffed recipe, an owned unstaffed one, coins and no
// gems (so that the gem prices ask for more). This version was seen before: no what's-new.
const seededGame = (width, height, prepare) => games.open({
  width,
  height,
  prepare,
  save: {
    timeTick: stampedNow(),
    LastVersionSaved: float(0.1),
    coins: float(12345),
    // At the level cap: the level reads "LVL 5 (MAX)", the longest it gets.
    // No special bakes: their popup would come at any moment and hold the taps of the scan.
    ...staffedStation(0, { level: 5, quality: 0 }),
    task1active: int(1),
    task1purchased: int(1),
    task0upgradePoints: int(2),
  },
});
const closeGame = () => games.close();

// Runs in the page: every visible text's contrast and whether it stays in its box.
function scanTexts() {
  const parse = (value) => {
    const m = value.match(/rgba?\(([^)]+)\)/);
    if (!m) return null;
    const [r, g, b, a = 1] = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
    return [r, g, b, a];
  };
  // A gradient's see-through stops show what lies under it, which the next layer up gives.
  const gradientStops = (image) => (image.match(/rgba?\([^)]+\)/g) ?? []).map(parse).filter((c) => c[3] > 0);
  const over = (top, bottom) => {
    const a = top[3];
    return [0, 1, 2].map((i) => top[i] * a + bottom[i] * (1 - a)).concat(1);
  };
  const luminance = ([r, g, b]) => {
    const channel = (v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  };
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  // The colours that may lie behind an element: each layer up to the first opaque one, each
  // gradient counted by every stop.
  const backgrounds = (el) => {
    const layers = [];
    for (let at = el; at; at = at.parentElement) {
      const style = getComputedStyle(at);
      const stops = gradientStops(style.backgroundImage);
      const colour = parse(style.backgroundColor);
      const choices = stops.length ? stops : colour && colour[3] > 0 ? [colour] : [];
      if (choices.length) layers.push(choices);
      if (choices.some((c) => c[3] === 1)) break;
    }
    let result = [[255, 255, 255, 1]];
    for (const choices of layers.reverse()) {
      result = result.flatMap((under) => choices.map((c) => over(c, under)));
    }
    return result;
  };
  const found = { contrast: [], overflow: [] };
  const view = document.getElementById("stage").getBoundingClientRect();
  for (const text of document.querySelectorAll("#stage .text")) {
    const owner = text.closest("[data-path]");
    const words = text.textContent.trim();
    if (!words || !text.checkVisibility({ visibilityProperty: true, opacityProperty: true })) continue;
    // What lies behind an open popup, or off the screen shown, is not in view. A disabled
    // control is measured too: its words still say what it is (a hired worker, a full batch).
    if (owner.closest("[inert], [data-unseen]")) continue;
    const ownerBox = owner.getBoundingClientRect();
    if (ownerBox.width === 0 || ownerBox.bottom <= view.top || ownerBox.top >= view.bottom
      || ownerBox.right <= view.left || ownerBox.left >= view.right) continue;
    const range = document.createRange();
    range.selectNodeContents(text);
    const inked = range.getBoundingClientRect();
    const slack = 1;
    if (inked.left < ownerBox.left - slack || inked.right > ownerBox.right + slack
      || inked.top < ownerBox.top - slack || inked.bottom > ownerBox.bottom + slack) {
      found.overflow.push(`${owner.dataset.path} "${words}"`);
    }
    for (const span of [text, ...text.querySelectorAll("span")]) {
      if (![...span.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) continue;
      const style = getComputedStyle(span);
      const size = Number.parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      const fg = parse(style.color);
      const worst = Math.min(...backgrounds(owner).map((bg) => ratio(over(fg, bg), bg)));
      if (worst < (large ? 3 : 4.5)) found.contrast.push(`${owner.dataset.path} "${span.textContent.trim()}" ${worst.toFixed(2)}:1`);
    }
  }
  return found;
}

async function scan(page, where, findings) {
  await page.waitForTimeout(250);
  const found = await page.evaluate(scanTexts);
  for (const line of found.contrast) findings.contrast.add(`${where}: ${line}`);
  for (const line of found.overflow) findings.overflow.add(`${where}: ${line}`);
}

async function screen(page, button) {
  await tap(page, `Canvas/ScreenButtons/${button}`);
  await page.waitForTimeout(500);
}

// Each step brings something into view, scans, and puts it away.
const VIEWS = [
  ["recipes", async () => {}],
  ["upgrade panel", async (page) => tap(page, `${biscuit}/Frame/UpgradeButton`)],
  ["worker panel", async (page) => tap(page, `${biscuit}/Frame/Workers/WorkerIcon2`)],
  ["options panel", async (page) => tap(page, `${biscuit}/Header/SettingsButton`)],
  ["gifts filter", async (page) => tap(page, "Canvas/Panels/RecipesScreen/Counts/FilterGifts")],
  ["events filter", async (page) => tap(page, "Canvas/Panels/RecipesScreen/Counts/FilterEvents")],
  ["all filter", async (page) => tap(page, "Canvas/Panels/RecipesScreen/Counts/FilterAll")],
  ["pantry", async (page) => screen(page, "InventoryButton")],
  ["cases", async (page) => screen(page, "DisplayButton")],
  ["tray popup", async (page) => tap(page, "Canvas/Panels/DisplayScreen/Inventory/Viewport/Content/LockedTray")],
  ["awards", async (page) => screen(page, "AwardsButton")],
  ["sell", async (page) => screen(page, "PrestigeButton")],
  ["not-enough-gems popup", async (page) => tap(page, "Canvas/Panels/PrestigeScreen/PunchClockPanel/UpgradePunchClock")],
  ["store popup", async (page) => tap(page, "Canvas/TopBar/StoreButton")],
  ["settings popup", async (page) => tap(page, "Canvas/TopBar/SettingsButton")],
];
const CLOSES = {
  "upgrade panel": `${biscuit}/CloseBtn`, "worker panel": `${biscuit}/CloseBtn`, "options panel": `${biscuit}/CloseBtn`,};

// Brings every view up in turn and scans it.
async function scanViews(page, width, findings) {
  for (const [name, open] of VIEWS) {
    await open(page).catch((error) => { throw new Error(`${width}px ${name}: ${error.message}`); });
    await scan(page, `${width}px ${name}`, findings);
    if (CLOSES[name] && await byPath(page, CLOSES[name]).isVisible()) await tap(page, CLOSES[name]);
    if (name.endsWith("popup")) await page.keyboard.press("Escape");
  }
}

// Both lists at once: texts below the contrast they need, texts running out of their boxes.
const assertNoFindings = (findings) => assert.deepEqual(
  { contrast: [...findings.contrast], overflow: [...findings.overflow] }, { contrast: [], overflow: [] });

test("every text is readable and inside its box, on every screen, popup and panel, at three widths", async () => {
  const findings = { contrast: new Set(), overflow: new Set() };
  for (const [width, height] of WIDTHS) {
    const page = await seededGame(width, height);
    try {
      await scanViews(page, width, findings);
    } finally {
      await closeGame();
    }
  }
  assertNoFindings(findings);
});

// The browser's text size as its settings set it: the default font size, 16 px as shipped.
const textSize = (px) => async (page) => {
  const client = await page.context().newCDPSession(page);
  await client.send("Page.setFontSizes", { fontSizes: { standard: px, fixed: px } });
};

// How much larger than the game's own size each of these texts is drawn.
const growthOf = (page, paths) => page.evaluate((all) => all.map((path) => {
  const part = document.querySelector(`[data-path="${path}"] > .text`);
  return Number.parseFloat(getComputedStyle(part.firstChild).fontSize) / Number.parseFloat(getComputedStyle(part).fontSize);
}), paths);

test("at twice the browser's text size the texts are larger and still readable and inside their boxes", async () => {
  const findings = { contrast: new Set(), overflow: new Set() };
  const page = await seededGame(390, 844, textSize(32));
  try {
    // Each as far as its box holds it: these have room for at least a fifth more.
    const grown = await growthOf(page, [`${biscuit}/Frame/GoButton`, "Canvas/TopBar/HUDMoneyTxt",
      "Canvas/ScreenButtons/RecipesButton", "Canvas/Panels/RecipesScreen/Counts/FilterAll"]);
    assert.ok(grown.every((growth) => growth > 1.2), `grown by ${grown.join(", ")}`);
    await scanViews(page, 390, findings);
  } finally {
    await closeGame();
  }
  assertNoFindings(findings);
});

// The text markup's colours (web/markup.js): the bright colours the game's texts use read on the
// page's cream in a deeper shade of their hue, under every spelling of the colour; any other
// colour is drawn as written.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { launchBrowser } from "./harness.mjs";

const MAGENTA = "rgb(156, 26, 140)";
const CYAN = "rgb(0, 112, 122)";
const GREEN = "rgb(44, 116, 25)";

let browser = null;
let page = null;

before(async () => {
  browser = await launchBrowser();
  page = await browser.context.newPage();
  const source = readFileSync(new URL("../../web/markup.js", import.meta.url), "utf8");
  await page.setContent("<p></p>");
  await page.addScriptTag({ type: "module", content: `${source}\nwindow.renderMarkup = renderMarkup;` });
  await page.waitForFunction(() => window.renderMarkup);
});
after(() => browser?.close());

// The colour the word inside <color=spelling> is drawn in.
const drawnColour = (spelling) => page.evaluate((colour) => {
  const target = document.querySelector("p");
  window.renderMarkup(target, `<color=${colour}>word</color>`);
  return target.querySelector("span").style.color;
}, spelling);

test("a bright colour is drawn deeper however it is spelt; others as written", async () => {
  const cases = [
    ["magenta", MAGENTA], ["Magenta", MAGENTA], ["#f0f", MAGENTA], ["#F0F", MAGENTA], ["#f0ff", MAGENTA],
    ["#FF00FF", MAGENTA], ["#ff00ffFF", MAGENTA], ['"#ff00ff"', MAGENTA],
    ["aqua", CYAN], ["#0FF", CYAN], ["#0fff", CYAN], ["'#00FFFF'", CYAN], ["#00ffffff", CYAN], ["LIME", GREEN],
    // Translucent, or another hue: not the bright colour the deeper shade stands for.
    ["#ff00ff80", "rgba(255, 0, 255, 0.5)"], ["#f0f8", "rgba(255, 0, 255, 0.533)"], ["#ff00fe", "rgb(255, 0, 254)"],
    ["blue", "blue"],
  ];
  for (const [spelling, expected] of cases) assert.equal(await drawnColour(spelling), expected, spelling);
});

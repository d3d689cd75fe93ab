// A baking bar is drawn by the browser between the game's frames: the drawn fill must agree with
// the game's own value whenever a frame runs, however long it has been left to animate.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, openGame, seedSave, stampedNow, staffedStation, stationPath, withServerAndBrowser } from "./harness.mjs";

const env = withServerAndBrowser();
const bar = `${stationPath("Butter Biscuit")}/Frame/TimeBar`;

// The drawn fill (0 to 1: the fill slides in from the left by the share still empty) and the
// game's (the whole percent of its time text), read as the next game frame lands on the page.
function drawnAndGameAtAFrame(path) {
  const fill = document.querySelector(`[data-path="${path}/Fill"]`);
  const text = document.querySelector(`[data-path="${path}/TimeTxt"]`);
  return new Promise((done) => {
    const observer = new MutationObserver(() => {
      observer.disconnect();
      const offset = new DOMMatrixReadOnly(getComputedStyle(fill).transform).m41;
      done({ drawn: 1 + offset / fill.offsetWidth, percent: Number.parseInt(text.textContent, 10) });
    });
    observer.observe(text, { subtree: true, childList: true, characterData: true });
  });
}

test("a bar left to fill for many seconds is drawn where the game has it, by one animation", async () => {
  const { context } = env.browser;
  // A baker keeps the first recipe baking for forty seconds a bake.
  await seedSave(context, env.server.url, { timeTick: stampedNow(), ...staffedStation(0, { speed: 3 }) });
  const page = await openGame(context, env.server.url);
  const fill = byPath(page, `${bar}/Fill`);
  // Past the lively spell after start: from here on the game runs calm frames.
  await page.waitForTimeout(3500);
  const first = await fill.evaluateHandle((el) => el.getAnimations()[0] ?? null);
  assert.ok(await first.evaluate((animation) => animation !== null), "the filling bar is handed to the browser as an animation");

  await page.waitForTimeout(8000);
  const { drawn, percent } = await page.evaluate(drawnAndGameAtAFrame, bar);
  assert.ok(percent > 20 && percent < 100, `the bake has come a long way, not round (${percent} %)`);
  assert.ok(drawn >= percent / 100 - 0.015 && drawn <= (percent + 1) / 100 + 0.015,
    `drawn at ${(drawn * 100).toFixed(1)} %, the game at ${percent} %`);
  assert.ok(await fill.evaluate((el, animation) => el.getAnimations()[0] === animation, first),
    "the same animation ran all along: no frame restarted it");
});

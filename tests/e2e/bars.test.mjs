// A baking bar and its percent are drawn by the browser between the game's frames: what they show
// must agree with the game's own value whenever a frame runs, however long they have been left
// to animate.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, int, launchBrowser, openGame, seedSave, stampedNow, staffedStation, stationPath, withServerAndBrowser } from "./harness.mjs";

const env = withServerAndBrowser();
const bar = `${stationPath("Butter Biscuit")}/Frame/TimeBar`;

// What the bar shows now (its fill, 0 to 1: the fill slides in from the left by the share still
// empty, and the percent of its dial), then what the game has: a tap makes the page lively, and
// the bar then shows the game's own percent text again from the next frame.
function drawnThenGame(path) {
  const fill = document.querySelector(`[data-path="${path}/Fill"]`);
  const text = document.querySelector(`[data-path="${path}/TimeTxt"]`);
  const dial = text.querySelector(".dial");
  const drawn = 1 + new DOMMatrixReadOnly(getComputedStyle(fill).transform).m41 / fill.offsetWidth;
  const dialed = text.hasAttribute("data-dial") ? -new DOMMatrixReadOnly(getComputedStyle(dial).transform).m42 / text.offsetHeight : null;
  return new Promise((done) => {
    new MutationObserver((_, observer) => {
      if (text.hasAttribute("data-dial")) return;
      observer.disconnect();
      done({ drawn, dialed, percent: Number.parseInt(text.textContent, 10) });
    }).observe(text, { subtree: true, childList: true, characterData: true, attributes: true });
    window.dispatchEvent(new Event("pointerdown"));
  });
}

// An init script: the game's frames, counted in window.crumbGameFrames where the page hands their
// time to the game.
function countGameFrames() {
  window.crumbGameFrames = 0;
  // The loader's first call of an export puts the bare export in its place: that one is
  // counted too.
  const wrap = (module) => {
    let frame = module._crumb_frame;
    const counted = (seconds) => {
      window.crumbGameFrames += 1;
      return frame(seconds);
    };
    Object.defineProperty(module, "_crumb_frame", { get: () => counted, set: (bare) => { frame = bare; } });
  };
  Object.defineProperty(window, "createCrumbClock", {
    configurable: true,
    set(create) {
      Object.defineProperty(window, "createCrumbClock", {
        configurable: true, writable: true, value: (options) => create(options).then((module) => (wrap(module), module)),
      });
    },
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
  assert.ok(await fill.evaluate((el, animation) => el.getAnimations()[0] === animation, first),
    "the same animation ran all along: no frame restarted it");
  const { drawn, dialed, percent } = await page.evaluate(drawnThenGame, bar);
  assert.ok(percent > 20 && percent < 100, `the bake has come a long way, not round (${percent} %)`);
  // The calm bar steps four times a second, so it may show the game's value of a step ago.
  assert.ok(drawn >= percent / 100 - 0.015 && drawn <= (percent + 1) / 100 + 0.005,
    `drawn at ${(drawn * 100).toFixed(1)} %, the game at ${percent} %`);
  assert.ok(dialed !== null && Math.abs(dialed - percent) <= 1, `the dial showed ${dialed} %, the game ${percent} %`);
});

test("a calm bar that starts its next bake runs on in its animation, drawn where the game has it", async () => {
  const browser = await launchBrowser();
  try {
    // A five-second bake: the bar starts over a few times while the page is calm.
    await seedSave(browser.context, env.server.url, { timeTick: stampedNow(), ...staffedStation(0, { speed: 24 }) });
    const page = await openGame(browser.context, env.server.url);
    await page.waitForTimeout(3500);
    const fill = byPath(page, `${bar}/Fill`);
    const first = await fill.evaluateHandle((el) => el.getAnimations()[0] ?? null);
    const started = await first.evaluate((animation) => animation?.startTime ?? null);
    assert.ok(started !== null, "the filling bar is handed to the browser as an animation");
    // Past the next bake's start, and well inside that bake, by what the dial shows.
    await page.waitForFunction(([path, animation, startTime]) => {
      const text = document.querySelector(`[data-path="${path}/TimeTxt"]`);
      const dial = text.querySelector(".dial");
      if (animation.startTime === startTime || !dial || !text.hasAttribute("data-dial")) return false;
      const dialed = -new DOMMatrixReadOnly(getComputedStyle(dial).transform).m42 / text.offsetHeight;
      return dialed >= 15 && dialed <= 80;
    }, [bar, first, started], { timeout: 15000, polling: 100 });
    assert.ok(await fill.evaluate((el, animation) => el.getAnimations()[0] === animation, first),
      "the next bake ran on in the same animation");
    const { drawn, dialed, percent } = await page.evaluate(drawnThenGame, bar);
    // A calm step is five percent of this bake: the bar may show the game's value of a step ago.
    assert.ok(drawn >= percent / 100 - 0.055 && drawn <= (percent + 1) / 100 + 0.005,
      `drawn at ${(drawn * 100).toFixed(1)} %, the game at ${percent} %`);
    assert.ok(dialed !== null && dialed >= percent - 6 && dialed <= percent + 1, `the dial showed ${dialed} %, the game ${percent} %`);
  } finally {
    await browser.close();
  }
});

test("a calm page sleeps until the game has something to show, and plays the whole sleep when it wakes", async () => {
  const browser = await launchBrowser();
  try {
    // A slow bake: nothing but the bar and its percent changes for twenty seconds.
    await seedSave(browser.context, env.server.url, { timeTick: stampedNow(), ...staffedStation(0, { speed: 6 }) });
    await browser.context.addInitScript(countGameFrames);
    const page = await openGame(browser.context, env.server.url);
    await page.waitForTimeout(3500);
    const before = await page.evaluate(() => window.crumbGameFrames);
    await page.waitForTimeout(4000);
    const calm = (await page.evaluate(() => window.crumbGameFrames)) - before;
    assert.ok(calm <= 1, `${calm} game frames in 4 s of a calm page with nothing to show but the filling bar`);

    // Every sleep was played in full, so the game is not behind the drawn bar (a second of sleep
    // is five percent of this bake), and the drawn bar is at most a calm step behind the game.
    const { drawn, percent } = await page.evaluate(drawnThenGame, bar);
    assert.ok(drawn * 100 - percent <= 1.2 && percent - drawn * 100 <= 2.5,
      `drawn at ${(drawn * 100).toFixed(1)} %, the game at ${percent} %`);
  } finally {
    await browser.close();
  }
});

test("a star with points to spend turns by the browser's clock and the calm page still sleeps", async () => {
  const browser = await launchBrowser();
  try {
    await seedSave(browser.context, env.server.url, {
      timeTick: stampedNow(), ...staffedStation(0, { speed: 6 }), task0upgradePoints: int(2),
    });
    await browser.context.addInitScript(countGameFrames);
    const page = await openGame(browser.context, env.server.url);
    const star = byPath(page, `${stationPath("Butter Biscuit")}/Frame/UpgradeButton/Gem`);
    await page.waitForTimeout(3500);
    const before = await page.evaluate(() => window.crumbGameFrames);
    const turn = await star.evaluate((el) => {
      const animation = el.getAnimations().find((a) => a.animationName === "spinning");
      return { playing: animation?.playState, rotate: getComputedStyle(el).rotate };
    });
    assert.equal(turn.playing, "running", "the star turns as a browser animation");
    await page.waitForTimeout(4000);
    const calm = (await page.evaluate(() => window.crumbGameFrames)) - before;
    assert.ok(calm <= 1, `${calm} game frames in 4 s of a calm page with a turning star`);
    assert.notEqual(await star.evaluate((el) => getComputedStyle(el).rotate), turn.rotate, "the star turned meanwhile");
  } finally {
    await browser.close();
  }
});

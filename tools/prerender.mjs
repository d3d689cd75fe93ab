// Draws the game's first screen into the built site's index.html, so that the page paints it before
// any script has run:
//
//   node tools/prerender.mjs <siteDir> <crumbclock host>
//
// The built game runs once in Debian's Chromium (the browser tests' driver) on a fresh profile;
// the stage as its first frame drew it (a new bakery under the clock check's overlay) goes into
// the page's stage, inert, with only what paints: it is part of every first load. web/main.js
// empties the stage in the task that draws the game's own first frame, so the two never show
// together. The drawing's element styles are appended to the site's style.css: the page's one
// stylesheet, so the first paint waits for one download. Run once after every web build (the
// site's copies of index.html and style.css are the plain ones again after each).
//
// The page fits the stage to the screen before any script runs (web/style.css: the stage's zoom
// and its growth, --grow, past the authored height). The drawing follows that growth as the game's
// boxes do: the stage is drawn a second time GROWN_BY taller, and every box that moved or grew
// there is placed from --grow in the same proportion.

import { appendFileSync, readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

const [siteArg, hostArg] = process.argv.slice(2);
if (!siteArg || !hostArg) {
  console.error("usage: node tools/prerender.mjs <siteDir> <crumbclock host>");
  process.exit(2);
}
process.env.CRUMB_SITE = resolve(siteArg);
process.env.CRUMB_HOST = resolve(hostArg);
const { byPath, launchBrowser, startServer, stationPath } = await import("../tests/e2e/harness.mjs");

const STAGE = '<main id="stage" aria-label="Crumb Clock"></main>';
const GROWN_BY = 100;
const page = join(process.env.CRUMB_SITE, "index.html");
const sheet = join(process.env.CRUMB_SITE, "style.css");
const html = readFileSync(page, "utf8");
if (!html.includes(STAGE)) throw new Error(`${page} has no empty stage to draw into`);

const server = await startServer();
const browser = await launchBrowser();
try {
  const tab = await browser.context.newPage();
  // Trusted time never comes, so the first frame's overlay stays while the stage is read.
  await tab.route("**/time", () => {});
  await tab.goto(server.url);
  await byPath(tab, stationPath("Butter Biscuit")).waitFor({ state: "attached", timeout: 30000 });
  await tab.evaluate(() => {
    const live = document.getElementById("stage");
    const view = live.getBoundingClientRect();
    // What paints on the first screen: shown, and not wholly beside the stage (the other screens
    // of the strip, rows below the list's end), or holding something that is.
    const paints = (el) => {
      const box = el.getBoundingClientRect();
      return el.checkVisibility({ opacityProperty: true, visibilityProperty: true })
        && box.right >= view.left && box.left <= view.right && box.bottom >= view.top && box.top <= view.bottom;
    };
    const kept = new Set();
    const keep = (el) => {
      let any = false;
      for (const child of el.children) any = keep(child) || any;
      if (any || paints(el)) kept.add(el);
      return kept.has(el);
    };
    for (const root of live.children) keep(root);
    const stage = live.cloneNode(true);
    const copies = stage.querySelectorAll("*");
    // Kept for the second pass: each copy beside its element and where that one was drawn.
    const pairs = [];
    live.querySelectorAll("*").forEach((el, at) => {
      const copy = copies[at];
      if (!kept.has(el)) {
        copy.remove();
        return;
      }
      // Names and paths are for the game's own elements; ids only need to be there for the
      // styles, since nothing in the drawing can be pressed.
      copy.removeAttribute("data-name");
      copy.removeAttribute("data-path");
      if (copy.hasAttribute("data-id")) copy.setAttribute("data-id", "");
      pairs.push({ el, copy, top: el.style.top, height: el.style.height });
    });
    window.crumbDrawing = { stage, pairs };
  });
  const { width, height } = tab.viewportSize();
  await tab.setViewportSize({ width, height: height + GROWN_BY });
  // The resize places every box again at once; the frame after it has drawn them.
  await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const drawn = await tab.evaluate((grownBy) => {
    const { stage, pairs } = window.crumbDrawing;
    const px = (length) => Number.parseFloat(length);
    // A box that moved or grew by a share of the growth does so by that share of --grow.
    const follow = (authored, grown) => {
      const share = (px(grown) - px(authored)) / grownBy;
      return Number.isFinite(share) && share !== 0 ? `calc(${authored} + ${share} * var(--grow))` : authored;
    };
    for (const { el, copy, top, height } of pairs) {
      if (top) copy.style.top = follow(top, el.style.top);
      if (height) copy.style.height = follow(height, el.style.height);
    }
    // The page's policy refuses style attributes, so the drawing's own styles go to a stylesheet:
    // one class per distinct style, above the site's rules as the attribute was.
    const classes = new Map();
    for (const copy of stage.querySelectorAll("[style]")) {
      const rules = Array.from(copy.style, (name) => `${name}:${copy.style.getPropertyValue(name)}!important`).join(";");
      if (!classes.has(rules)) classes.set(rules, `pre${classes.size}`);
      copy.classList.add(classes.get(rules));
      copy.removeAttribute("style");
    }
    for (const root of stage.children) root.setAttribute("inert", "");
    const sheet = Array.from(classes, ([rules, name]) => `.${name}{${rules}}`).join("\n");
    return { markup: stage.innerHTML, sheet };
  }, GROWN_BY);
  appendFileSync(sheet, `\n${drawn.sheet}\n`);
  writeFileSync(page, html.replace(STAGE, `<main id="stage" aria-label="Crumb Clock">${drawn.markup}</main>`));
} finally {
  await browser.close();
  server.stop();
}

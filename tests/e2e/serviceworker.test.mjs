// The site kept by its service worker: a second visit starts with the network cut, and a new
// release of the site replaces the kept one file by file.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { byPath, launchBrowser, openGame, siteRoot, startServer, stationPath } from "./harness.mjs";

const repo = resolve(import.meta.dirname, "../..");
// A copy of the built site that the second test can release again.
const site = mkdtempSync(join(tmpdir(), "crumb-site-"));
cpSync(siteRoot, site, { recursive: true });

let server;

before(async () => {
  server = await startServer(["--root", site]);
});

after(() => {
  server?.stop();
  rmSync(site, { recursive: true, force: true });
});

// Waits until a worker of the site controls the page and has kept every file.
async function keptBy(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done, { once: true }));
    }
  });
}

// Opens the game with the network cut: it says so, and Continue plays on without trusted time.
async function openOffline(context) {
  const page = await context.newPage();
  await page.goto(server.url);
  await byPath(page, stationPath("Butter Biscuit")).waitFor({ state: "visible", timeout: 15000 });
  const popup = page.locator('[data-name="ConnectionErrorPopup"]');
  await popup.waitFor({ state: "visible", timeout: 15000 });
  await popup.locator('[data-name="ContinueButton"]').click();
  await page.locator('[data-name="LoadingScreen"]').waitFor({ state: "hidden", timeout: 5000 });
  return page;
}

const keptUrls = (page) => page.evaluate(async () => (await (await caches.open("crumbclock-precache")).keys()).map((r) => r.url));

test("a second visit starts the game with the network cut", async () => {
  const browser = await launchBrowser();
  try {
    const first = await openGame(browser.context, server.url);
    await keptBy(first);
    await first.close();

    await browser.context.setOffline(true);
    const second = await openOffline(browser.context);
    const art = await second.evaluate(async () => (await fetch("art/ui/icon.svg")).ok);
    assert.ok(art, "the art is kept as well as the code");
  } finally {
    await browser.close();
  }
});

test("a new release replaces the kept files and drops the old copies", async () => {
  const browser = await launchBrowser();
  try {
    const first = await openGame(browser.context, server.url);
    await keptBy(first);
    const before = await keptUrls(first);
    const oldStyle = before.find((url) => url.includes("/style.css?rev="));
    assert.ok(oldStyle, "the styles are kept");

    // The release: one file changes, and the build lists the site again.
    appendFileSync(join(site, "style.css"), "\n/* next release */\n");
    cpSync(join(repo, "web/sw.js"), join(site, "sw.js"));
    // A release ships its own brotli files; the old ones would still be served by nginx.
    for (const file of ["style.css.br", "sw.js.br"]) rmSync(join(site, file), { force: true });
    execFileSync(process.execPath, [join(repo, "tools/precache.mjs"), site]);

    // The next release is in charge once its worker has finished activating (old copies gone).
    await first.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const found = new Promise((done) => registration.addEventListener("updatefound", done, { once: true }));
      await registration.update();
      await Promise.race([found, new Promise((done, fail) => setTimeout(() => fail(new Error("no new release was found")), 10000))]);
      const next = registration.installing;
      await new Promise((done, fail) => next.addEventListener("statechange", () => {
        if (next.state === "activated") done();
        if (next.state === "redundant") fail(new Error("the new release did not install"));
      }));
    });
    const after = await keptUrls(first);
    assert.ok(!after.includes(oldStyle), "the old copy of the changed file is gone");
    assert.equal(after.length, before.length, "every other file is kept once");
    await first.close();

    await browser.context.setOffline(true);
    const second = await openOffline(browser.context);
    const style = await second.evaluate(async () => (await fetch("style.css")).text());
    assert.match(style, /next release/);
  } finally {
    await browser.close();
  }
});

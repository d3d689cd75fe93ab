// The save's connection can end under the game: another tab deletes or upgrades the database.
// The game reopens it and writes the whole save again, or blocks play with a notice.
import assert from "node:assert/strict";
import { test } from "node:test";
import { bakeUntil, openGame, readSave, savedValueSoon, stationPath, withServerAndBrowser } from "./harness.mjs";

const env = withServerAndBrowser();

test("a save deleted from another tab is written again whole from the game's memory", async () => {
  const page = await openGame(env.browser.context, env.server.url);
  const biscuit = stationPath("Butter Biscuit");
  await bakeUntil(page, biscuit, "1/4");
  assert.equal(await savedValueSoon(page, "task0currProgress", 1), 1);
  // Another tab of the same site deletes the database.
  const other = await env.browser.context.newPage();
  await other.goto(new URL("config.json", env.server.url).href);
  await other.evaluate(() => new Promise((done, fail) => {
    const req = indexedDB.deleteDatabase("crumbclock");
    req.onsuccess = done;
    req.onerror = () => fail(req.error);
  }));
  await other.close();
  // The next commit brings back every key, not only the ones it changed.
  await bakeUntil(page, biscuit, "2/4");
  assert.equal(await savedValueSoon(page, "task0currProgress", 2, 10000), 2);
  const save = await readSave(page);
  assert.ok(save.timeTick, "keys the game had not changed since the delete are back too");
  assert.ok(save.task0MaxValues, "the station's other keys are back too");
});

test("a save upgraded by another tab blocks play with a notice", async () => {
  const page = await openGame(env.browser.context, env.server.url);
  const other = await env.browser.context.newPage();
  await other.goto(new URL("config.json", env.server.url).href);
  await other.evaluate(() => new Promise((done, fail) => {
    const req = indexedDB.open("crumbclock", 3);
    req.onsuccess = () => { req.result.close(); done(); };
    req.onerror = () => fail(req.error);
  }));
  await other.close();
  const notice = page.locator(".save-lost-notice");
  await notice.waitFor({ timeout: 10000 });
  assert.match(await notice.textContent(), /can no longer be saved/);
});

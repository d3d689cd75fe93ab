import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser, startServer } from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test("the page brings the game up", async () => {
  const page = await browser.context.newPage();
  const cameUp = page.waitForEvent("console", {
    predicate: (message) => message.text() === "Crumb Clock came up",
    timeout: 10000,
  });
  await page.goto(server.url);
  assert.ok(await cameUp);
  await page.close();
});

import assert from "node:assert/strict";
import { test } from "node:test";
import { withServerAndBrowser } from "./harness.mjs";

const env = withServerAndBrowser();

test("the page brings the game up", async () => {
  const page = await env.browser.context.newPage();
  const cameUp = page.waitForEvent("console", {
    predicate: (message) => message.text() === "Crumb Clock came up",
    timeout: 10000,
  });
  await page.goto(env.server.url);
  assert.ok(await cameUp);
  await page.close();
});

// The answers' own headers, as every server we ship (crumbclock serve, deploy/nginx) must give them:
// the page's policy lets exactly its own scripts run, nothing may frame it, and the clock's answer
// is never stored.
import assert from "node:assert/strict";
import { test } from "node:test";
import { gameUp, withServerAndBrowser } from "./harness.mjs";

const env = withServerAndBrowser();

const headersOf = async (url) => (await fetch(url, { headers: { "Accept-Encoding": "br" } })).headers;

test("every answer forbids framing and sniffing and carries the site's policy", async () => {
  for (const path of ["", "index.html", "main.js", "crumbclock.wasm", "style.css", "config.json", "time"]) {
    const headers = await headersOf(env.server.url + path);
    const policy = headers.get("content-security-policy") ?? "";
    assert.match(policy, /^default-src 'none'; script-src 'self' 'wasm-unsafe-eval'/, `/${path}: the policy`);
    assert.match(policy, /frame-ancestors 'none'/, `/${path}: the policy`);
    assert.equal(headers.get("x-frame-options"), "DENY", `/${path}`);
    assert.equal(headers.get("x-content-type-options"), "nosniff", `/${path}`);
  }
  const page = await headersOf(env.server.url);
  assert.match(page.get("content-security-policy"), /'sha256-[A-Za-z0-9+/]+=*'/, "the page's inline scripts are allowed by hash");
  const clock = await headersOf(`${env.server.url}time`);
  assert.equal(clock.get("cache-control"), "no-store");
  assert.equal(clock.get("access-control-expose-headers"), "Date");
  assert.ok(!Number.isNaN(Date.parse(clock.get("date"))), "the clock's answer is dated");
});

test("the game comes up under its policy without a single violation", async () => {
  const page = await env.browser.context.newPage();
  await page.addInitScript(() => {
    window.crumbViolations = [];
    document.addEventListener("securitypolicyviolation", (event) => {
      window.crumbViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  await page.goto(env.server.url);
  await gameUp(page);
  assert.deepEqual(await page.evaluate(() => window.crumbViolations), []);
  await page.close();
});

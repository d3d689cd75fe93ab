// Time away, end to end: the bakery's staff keep baking while the page is closed. The trusted
// clock is the host's Date header; the test moves it two hours on between two visits, and the
// second visit offers the coins earned meanwhile, which a claim credits.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { byPath, float, int, launchBrowser, openGame, seedSave, startServer, text } from "./harness.mjs";

const TWO_HOURS_MS = 2 * 60 * 60 * 1000;
// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
const UNIX_EPOCH_TICKS = 621355968000000000n;

// The published version is the game's own, so the version gate opens.
const configDir = mkdtempSync(join(tmpdir(), "crumb-config-"));
const configFile = join(configDir, "config.json");
writeFileSync(configFile, JSON.stringify({ AndroidVersion: 0.1 }));

let server;
let browser;

before(async () => {
  server = await startServer(["--config", configFile]);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
  rmSync(configDir, { recursive: true, force: true });
});

// The local-time ticks of now, as the game stamps them (too large for a Number: BigInt).
function localTicksNow() {
  const offsetMinutes = BigInt(-new Date().getTimezoneOffset());
  return UNIX_EPOCH_TICKS + BigInt(Date.now()) * 10000n + offsetMinutes * 600000000n;
}

// The first recipe, owned, with a baker and a cashier, stamped as just left.
function staffedBakery() {
  return {
    coins: float(0),
    task0active: int(1),
    task0purchased: int(1),
    task0cost: float(0.25),
    task0speed: float(100),
    task0quality: float(0.05),
    task0currentLevel: int(1),
    task0MaxValues: int(4),
    task0worker0Unlocked: int(1),
    task0worker1Unlocked: int(1),
    timeTick: text(String(localTicksNow())),
  };
}

// An amount as the game writes it: "430", "1.25k", "2.5M".
function amount(shown) {
  const match = /^([\d.]+)([kMB]?)$/.exec(shown.trim());
  assert.ok(match, `"${shown}" is an amount`);
  return Number(match[1]) * { "": 1, k: 1e3, M: 1e6, B: 1e9 }[match[2]];
}

const shownText = async (page, name) => (await page.locator(`[data-name="${name}"]`).first().textContent()).trim();
const overlayGone = (page) => page.locator('[data-name="LoadingScreen"]').waitFor({ state: "detached", timeout: 20000 });

test("coins baked while the page was closed are offered on return and credited when claimed", async () => {
  const { context } = browser;
  await seedSave(context, server.url, staffedBakery());

  // A first visit just after leaving: the clock is checked and nothing is offered.
  const first = await openGame(context, server.url);
  await overlayGone(first);
  assert.equal(await first.locator('[data-name="OfflinePopup"]').count(), 0, "no return a minute after the stamp");
  await first.close();

  // Two hours later by the trusted clock.
  await context.route("**/time", (route) => route.fulfill({
    status: 200,
    headers: {
      Date: new Date(Date.now() + TWO_HOURS_MS).toUTCString(),
      "Cache-Control": "no-store",
      "Access-Control-Expose-Headers": "Date",
    },
    body: "",
  }));
  const second = await openGame(context, server.url);
  await overlayGone(second);
  const popup = second.locator('[data-name="OfflinePopup"]');
  await popup.waitFor({ state: "visible", timeout: 5000 });
  assert.match(await shownText(second, "OfflinePopupAwayLengthText"), /^(1 Hrs 5\dm|2 Hrs) \/ 8 Hrs$/);
  const offered = amount(await shownText(second, "offlineCoinsText"));
  assert.ok(offered > 100, `about two hours of a staffed Butter Biscuit pays hundreds of coins, not ${offered}`);

  const before = amount(await byPath(second, "Canvas/TopBar/HUDMoneyTxt").textContent());
  await popup.locator('[data-name="ClaimButton"]').click();
  await popup.waitFor({ state: "detached", timeout: 5000 });
  await second.waitForFunction(
    (wanted) => Number.parseFloat(document.querySelector('[data-path="Canvas/TopBar/HUDMoneyTxt"]').textContent) >= wanted,
    before + offered,
    { timeout: 5000 },
  );
  await second.close();
});

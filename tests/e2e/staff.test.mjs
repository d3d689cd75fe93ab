// Staff hired by tapping: with a baker and a cashier on the first recipe, coins come in untouched.
import { test } from "node:test";
import { byPath, float, openGame, seedSave, stationPath, withServerAndBrowser } from "./harness.mjs";

const biscuit = stationPath("Butter Biscuit");
const COINS = "Canvas/TopBar/HUDMoneyTxt";
// The first recipe's baker and cashier cost 3 and 8 coins.
const STARTING_COINS = 11;

const env = withServerAndBrowser();

const coinsShown = (page, amount) =>
  byPath(page, COINS).filter({ hasText: new RegExp(`^\\s*${amount}\\s*$`) }).waitFor({ timeout: 5000 });

// Opens a worker's panel from its icon, hires, sees the price taken and closes the panel.
async function hire(page, slot, coinsAfter) {
  await byPath(page, `${biscuit}/Frame/Workers/WorkerIcon${slot}`).click();
  await byPath(page, `${biscuit}/Frame/WorkerPurchase/HireButton`).click();
  await coinsShown(page, coinsAfter);
  await byPath(page, `${biscuit}/CloseBtn`).click();
}

test("a baker and a cashier hired by tapping keep the coins coming", async () => {
  await seedSave(env.browser.context, env.server.url, { coins: float(STARTING_COINS) });
  const page = await openGame(env.browser.context, env.server.url);
  await coinsShown(page, STARTING_COINS);

  await hire(page, 0, 8);
  await hire(page, 1, 0);

  // A batch of four at about two seconds an item sells for one coin; two sales show the loop.
  await page.waitForFunction(
    (path) => Number.parseFloat(document.querySelector(`[data-path="${path}"]`).textContent) >= 2,
    COINS,
    { timeout: 60000 },
  );
  await page.close();
});

// The save carried and restored: exported as a file and imported into a fresh profile, copied and
// pasted, a tampered export refused with the save untouched, a backup restored, and the settings
// saying whether the browser keeps the save.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import {
  bakeUntil, byPath, float, int, launchBrowser, openGame, readSave, seedSave, staffedStation, stampedNow, stationPath,
  tap, watchFrames, withServerAndBrowser,
} from "./harness.mjs";

const SETTINGS = "Canvas/PopupLayer/SettingsPopup/Box";
const SAVES = "Canvas/PopupLayer/SavesPopup/Box";
const CONFIRM = "Canvas/PopupLayer/SaveReplaceConfirm/Box";
const COINS = "Canvas/TopBar/HUDMoneyTxt";
const GEMS = "Canvas/TopBar/HUDGemTxt";

const env = withServerAndBrowser();

async function openSaves(page) {
  await tap(page, "Canvas/TopBar/SettingsButton");
  await byPath(page, `${SETTINGS}/SavesButton`).waitFor({ state: "visible", timeout: 5000 });
  await tap(page, `${SETTINGS}/SavesButton`);
  await byPath(page, `${SAVES}/CopyButton`).waitFor({ state: "visible", timeout: 5000 });
}

// The saved bakery without what every start writes anew.
async function bakery(page) {
  const save = await readSave(page);
  for (const key of ["timeTick", "LastVersionSaved"]) delete save[key];
  return save;
}

// Confirms the replacement and waits for the game to come up again on the new save.
async function confirmReplace(page) {
  await byPath(page, `${CONFIRM}/ConfirmButton`).waitFor({ state: "visible", timeout: 5000 });
  await tap(page, `${CONFIRM}/ConfirmButton`);
  await byPath(page, CONFIRM).waitFor({ state: "detached", timeout: 10000 });
  await page.locator('[data-name="LoadingScreen"]').waitFor({ state: "hidden", timeout: 20000 });
}

async function exportToFile(page) {
  await openSaves(page);
  const download = page.waitForEvent("download");
  await tap(page, `${SAVES}/FileButton`);
  const file = join(tmpdir(), `crumb-export-${process.pid}-${Date.now()}.txt`);
  await (await download).saveAs(file);
  await byPath(page, `${SAVES}/MessageText`).filter({ hasText: "as a file" }).waitFor({ timeout: 5000 });
  return file;
}

async function importFile(page, file) {
  await openSaves(page);
  const chooser = page.waitForEvent("filechooser");
  await tap(page, `${SAVES}/OpenButton`);
  await (await chooser).setFiles(file);
}

// A bakery of its own: coins, gems and a second punch clock level.
async function seededGame(context) {
  await seedSave(context, env.server.url, {
    coins: float(12300), gems: int(77), PunchClockLVL: int(2), timeTick: stampedNow(), LastVersionSaved: float(1e9),
  });
  return openGame(context, env.server.url);
}

test("an exported save imported into a fresh profile gives the same bakery", async () => {
  const fresh = await launchBrowser();
  try {
    const page = await seededGame(env.browser.context);
    await byPath(page, COINS).filter({ hasText: "12.3k" }).waitFor({ timeout: 5000 });
    const exported = await bakery(page);
    const file = await exportToFile(page);
    assert.match(readFileSync(file, "utf8"), /^crumbclock-save 1 \d+ [0-9a-f]{16}\n/);
    await page.close();

    const other = await openGame(fresh.context, env.server.url);
    assert.equal(await byPath(other, COINS).textContent(), "0");
    await importFile(other, file);
    const body = byPath(other, `${CONFIRM}/Body`);
    await body.waitFor({ state: "visible", timeout: 5000 });
    assert.match(await body.textContent(), /now: 0 coins, 0 gems/);
    assert.match(await body.textContent(), /imported save: 12\.3k coins, 77 gems/);
    await confirmReplace(other);
    await byPath(other, COINS).filter({ hasText: "12.3k" }).waitFor({ timeout: 5000 });
    assert.equal(await byPath(other, GEMS).textContent(), "77");
    // The whole store came across, every key as it was.
    const imported = await bakery(other);
    for (const [key, record] of Object.entries(exported)) assert.deepEqual(imported[key], record, key);

    // It stays after a reload: the replacement was committed.
    await other.reload();
    await byPath(other, COINS).filter({ hasText: "12.3k" }).waitFor({ timeout: 20000 });
  } finally {
    await fresh.close();
  }
});

test("a tampered export is refused with a clear message and the save untouched", async () => {
  const page = await seededGame(env.browser.context);
  const file = await exportToFile(page);
  // 77 gems made 9999 by hand, the checksum left as it was.
  writeFileSync(file, readFileSync(file, "utf8").replace(/(gems\t)77\n/, "$19999\n"));
  await tap(page, `${SAVES}/CloseButton`);
  await tap(page, `${SETTINGS}/CloseButton`);
  const before = await bakery(page);

  await importFile(page, file);
  const message = byPath(page, `${SAVES}/MessageText`);
  await message.filter({ hasText: "not imported" }).waitFor({ timeout: 5000 });
  assert.match(await message.textContent(), /changed by hand: its checksum does not match/);
  assert.equal(await byPath(page, CONFIRM).count(), 0, "nothing is offered to replace the save");
  assert.equal(await byPath(page, GEMS).textContent(), "77");
  assert.deepEqual(await bakery(page), before);
  await page.close();
});

test("a copied save pasted back offers the same bakery", async () => {
  await env.browser.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: env.server.url });
  const page = await seededGame(env.browser.context);
  await openSaves(page);
  await tap(page, `${SAVES}/CopyButton`);
  await byPath(page, `${SAVES}/MessageText`).filter({ hasText: "copied" }).waitFor({ timeout: 5000 });
  await tap(page, `${SAVES}/PasteButton`);
  const body = byPath(page, `${CONFIRM}/Body`);
  await body.waitFor({ state: "visible", timeout: 5000 });
  assert.match(await body.textContent(), /imported save: 12\.3k coins, 77 gems/);
  await tap(page, `${CONFIRM}/CancelButton`);
  await byPath(page, CONFIRM).waitFor({ state: "detached", timeout: 5000 });
  await page.close();
});

test("a backup restores the bakery as it was, and the settings say whether the save is kept", async () => {
  const page = await seededGame(env.browser.context);
  const biscuit = stationPath("Butter Biscuit");
  const batch = byPath(page, `${biscuit}/Frame/BatchBar/Value`);
  // The first minute stamp, a second after start, takes the first backup.
  await page.waitForFunction(() => new Promise((done) => {
    const open = indexedDB.open("crumbclock");
    open.onsuccess = () => {
      const request = open.result.transaction("backups").objectStore("backups").count();
      request.onsuccess = () => {
        open.result.close();
        done(request.result > 0);
      };
    };
  }), null, { timeout: 10000, polling: 200 });
  assert.equal(await batch.textContent(), "0/4");
  await bakeUntil(page, biscuit, "1/4");

  await openSaves(page);
  const row = byPath(page, `${SAVES}/BackupText0`);
  assert.match(await row.textContent(), /^Backup, (just now|1 min ago)\n12\.3k coins, 77 gems$/);
  await tap(page, `${SAVES}/RestoreButton0`);
  assert.match(await byPath(page, `${CONFIRM}/Body`).textContent(), /The backup: 12\.3k coins/);
  await confirmReplace(page);
  await batch.filter({ hasText: "0/4" }).waitFor({ timeout: 5000 });

  await tap(page, "Canvas/TopBar/SettingsButton");
  const storage = byPath(page, `${SETTINGS}/StorageText`);
  await storage.waitFor({ state: "visible", timeout: 5000 });
  assert.match(await storage.textContent(), /keeps your save for good|may clear your save/);
  await page.close();
});

// A fast recipe saves its batch only when the batch is full or sold: what it baked since is saved
// as the page is put away (a phone hides a page before it may close it).
test("the items a fast recipe baked since it last saved its batch are saved as the page is hidden", async () => {
  const browser = await launchBrowser();
  try {
    await browser.context.addInitScript(watchFrames);
    const records = { timeTick: stampedNow(), LastVersionSaved: float(0.1), ...staffedStation(0, { speed: 800, batch: 60 }) };
    // A baker alone: the batch fills and waits for the player.
    delete records.task0worker1Unlocked;
    await seedSave(browser.context, env.server.url, records);
    const page = await openGame(browser.context, env.server.url);
    const batch = `${stationPath("Butter Biscuit")}/Frame/BatchBar/Value`;
    await page.waitForFunction((path) => Number.parseInt(document.querySelector(`[data-path="${path}"]`)?.textContent, 10) >= 5,
      batch, { timeout: 10000 });
    const shown = Number.parseInt(await byPath(page, batch).textContent(), 10);
    const saved = async () => (await readSave(page)).task0currProgress?.v ?? 0;
    assert.ok((await saved()) < shown, "the items baked are not saved one by one");
    await page.evaluate(() => window.crumbSetHidden(true));
    const until = Date.now() + 5000;
    while ((await saved()) < shown && Date.now() < until) await page.waitForTimeout(50);
    assert.ok((await saved()) >= shown, `${await saved()} items saved, ${shown} shown before the page was hidden`);
  } finally {
    await browser.close();
  }
});

// The recipe list's filters: an empty one says what brings recipes there, and a new filter starts
// the list from its top.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byPath, gameSessions, tap } from "./harness.mjs";

const games = gameSessions();
const COUNTS = "Canvas/Panels/RecipesScreen/Counts";
const NOTE = "Canvas/Panels/RecipesScreen/EmptyNote";

test("an empty filter says what brings recipes there, and each filter starts at the top", async () => {
  const page = await games.open({ width: 390, height: 500 });
  try {
    const list = byPath(page, "Canvas/Panels/RecipesScreen/TaskList");
    const note = byPath(page, NOTE);
    assert.ok(!(await note.isVisible()), "the full list needs no note");
    await list.evaluate((el) => el.scrollTo({ top: 200 }));
    await tap(page, `${COUNTS}/FilterGifts`);
    await note.waitFor({ state: "visible" });
    assert.match(await note.textContent(), /gift box/);
    assert.equal(await list.evaluate((el) => el.scrollTop), 0);
    await tap(page, `${COUNTS}/FilterEvents`);
    await page.waitForFunction((path) => document.querySelector(`[data-path="${path}"]`).textContent.includes("seasonal"), NOTE);
    await tap(page, `${COUNTS}/FilterAll`);
    await note.waitFor({ state: "hidden" });
  } finally {
    await games.close();
  }
});

// The first visit's download without art, brotli-compressed as the site ships it: what a player on
// a slow phone line waits for before the bakery opens. A sum of compressed sizes, so the same build
// always gives the same figure.
import assert from "node:assert/strict";
import { test } from "node:test";
import { firstLoad, gameUp, startServer } from "./harness.mjs";

const BUDGET_BYTES = 150 * 1024;

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

test("a first visit loads at most 150 KB without art", async () => {
  const server = await startServer();
  try {
    const files = await firstLoad(server.url, gameUp);
    const total = files.reduce((sum, file) => sum + file.bytes, 0);
    const table = files.toSorted((a, b) => b.bytes - a.bytes).map((file) => `  ${kb(file.bytes).padStart(9)}  ${file.path}`);
    console.log(`first load without art, brotli: ${kb(total)} of ${kb(BUDGET_BYTES)}\n${table.join("\n")}`);
    assert.ok(total <= BUDGET_BYTES, `the first load is ${kb(total)}, over its budget of ${kb(BUDGET_BYTES)}`);
  } finally {
    server.stop();
  }
});

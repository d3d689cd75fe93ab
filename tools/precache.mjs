// Writes the service worker's list of the built site: every file the game may ask for, each with
// the hash of its content, so a release re-downloads only what changed and a second visit needs
// no network at all.
//
//   node tools/precache.mjs <siteDir>
//
// Reads <siteDir>/sw.js (copied from web/) and replaces its PRECACHE placeholder with
// [[url, revision], ...] sorted by url. Runs before tools/precompress.mjs, so the brotli
// siblings it skips do not exist yet on a clean build and are left out on a rebuild.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

// What the worker itself must not keep: its own script (the browser updates it), the answers the
// host makes up on each request, and the build's by-products.
const NETWORK_ONLY = new Set(['sw.js', 'config.json']);
const PLACEHOLDER = 'const PRECACHE = [];';

function* siteFiles(dir) {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
        const path = join(dir, entry.name);
        if (entry.isDirectory()) {
            yield* siteFiles(path);
        } else if (entry.isFile() && !entry.name.endsWith('.br') && !entry.name.endsWith('.partial')) {
            yield path;
        }
    }
}

// The revision is the content's own: a file rebuilt to the same bytes keeps its cached copy.
function revisionOf(path) {
    return createHash('sha256').update(readFileSync(path)).digest('hex').slice(0, 16);
}

const siteDir = process.argv[2];
if (!siteDir) {
    console.error('usage: node tools/precache.mjs <siteDir>');
    process.exit(2);
}
const entries = [];
for (const file of siteFiles(siteDir)) {
    const url = relative(siteDir, file).split(sep).join('/');
    if (!NETWORK_ONLY.has(url)) entries.push([url, revisionOf(file)]);
}
entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));

const workerPath = join(siteDir, 'sw.js');
const source = readFileSync(workerPath, 'utf8');
if (!source.includes(PLACEHOLDER)) {
    console.error(`precache: ${workerPath} has no "${PLACEHOLDER}" to fill`);
    process.exit(1);
}
const filled = source.replace(PLACEHOLDER, `const PRECACHE = ${JSON.stringify(entries)};`);
const partial = `${workerPath}.partial`;
writeFileSync(partial, filled);
renameSync(partial, workerPath);
console.log(`precache: ${entries.length} files listed in sw.js`);

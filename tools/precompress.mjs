// Writes "<file>.br" beside every compressible file of the built site, so that `crumbclock serve`
// can answer browsers with bytes compressed once at build time instead of on every request.
//
//   node tools/precompress.mjs <siteDir>
//
// A .br is written only when it comes out smaller than its file, and kept while it is not older
// than the file (the server's own test of freshness), so a rebuild compresses only what changed.
// A .br whose file no longer compresses smaller is removed: the server would still send it.
import { brotliCompressSync, constants } from 'node:zlib';
import { readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';

const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.json', '.svg', '.webmanifest', '.wasm', '.txt', '.map']);

function* compressibleFiles(dir) {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
        const path = join(dir, entry.name);
        if (entry.isDirectory()) {
            yield* compressibleFiles(path);
        } else if (entry.isFile() && COMPRESSIBLE.has(extname(entry.name).toLowerCase())) {
            yield path;
        }
    }
}

// Nanoseconds: the server compares full file times, and a build writes many files per millisecond.
function modified(path) {
    return statSync(path, { bigint: true, throwIfNoEntry: false })?.mtimeNs;
}

// Returns what was done to file's sibling: 'fresh', 'written' or 'none'.
function precompress(file) {
    const sibling = `${file}.br`;
    const siblingTime = modified(sibling);
    if (siblingTime !== undefined && siblingTime >= modified(file)) {
        return 'fresh';
    }
    const source = readFileSync(file);
    const compressed = brotliCompressSync(source, {
        params: {
            [constants.BROTLI_PARAM_QUALITY]: 11,
            [constants.BROTLI_PARAM_SIZE_HINT]: source.length,
        },
    });
    if (compressed.length >= source.length) {
        rmSync(sibling, { force: true });
        return 'none';
    }
    // Renamed into place: a server running during the build never sees half a file.
    const partial = `${sibling}.partial`;
    writeFileSync(partial, compressed);
    renameSync(partial, sibling);
    return 'written';
}

const siteDir = process.argv[2];
if (!siteDir) {
    console.error('usage: node tools/precompress.mjs <siteDir>');
    process.exit(2);
}
const counts = { fresh: 0, written: 0, none: 0 };
for (const file of compressibleFiles(siteDir)) {
    counts[precompress(file)] += 1;
}
console.log(`precompress: ${counts.written} written, ${counts.fresh} fresh, ${counts.none} left as they are`);

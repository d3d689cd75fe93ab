// Shrinks the scripts and styles of the built site for the first load, with esbuild:
//
//   node tools/minify.mjs <siteDir>
//
// main.js and every module it imports become one minified main.js: one request, and one brotli
// stream that finds the modules' shared words. The modules taken in are removed from the site,
// and so are their preloads from index.html, so neither the page nor the service worker fetches
// them again. The game's loader (crumbclock.js) and style.css are minified in place. Runs on the
// fresh copy of web/ that the build makes, before the first screen is drawn into the page, so the
// drawn page is the bundle's.
import { build, transform } from 'esbuild';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const siteArg = process.argv[2];
if (!siteArg) {
    console.error('usage: node tools/minify.mjs <siteDir>');
    process.exit(2);
}
const siteDir = resolve(siteArg);
const ENTRY = 'main.js';

// The site's own scripts are written for the browsers the game supports, so they keep their syntax.
const bundle = await build({
    absWorkingDir: siteDir,
    entryPoints: [ENTRY],
    bundle: true,
    format: 'esm',
    minify: true,
    write: false,
    metafile: true,
    legalComments: 'none',
    logLevel: 'warning',
});
const modules = Object.keys(bundle.metafile.inputs).filter((input) => input !== ENTRY);
writeFileSync(join(siteDir, ENTRY), bundle.outputFiles[0].contents);
// With their brotli siblings from an earlier build, which the server would still send.
for (const module of modules) {
    rmSync(join(siteDir, module));
    rmSync(join(siteDir, `${module}.br`), { force: true });
}

const pagePath = join(siteDir, 'index.html');
let page = readFileSync(pagePath, 'utf8');
for (const module of modules) {
    const preload = new RegExp(`\\n\\s*<link rel="modulepreload" href="${module.replace(/[.]/g, '\\.')}">`);
    page = page.replace(preload, '');
}
// The page's own scripts lose their comments and spaces too (the drawn page keeps none of its own).
const scripts = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)];
for (const [whole, body] of scripts) {
    const script = await transform(body, { minify: true, logLevel: 'warning' });
    page = page.replace(whole, `<script>${script.code.trim()}</script>`);
}
writeFileSync(pagePath, page);

// The game's loader as Emscripten writes it keeps its local names; it is a classic script, so its
// one global, createCrumbClock, keeps its name.
const loaderPath = join(siteDir, 'crumbclock.js');
const loader = await transform(readFileSync(loaderPath, 'utf8'), { minify: true, logLevel: 'warning' });
writeFileSync(loaderPath, loader.code);

const stylePath = join(siteDir, 'style.css');
const style = await transform(readFileSync(stylePath, 'utf8'), { loader: 'css', minify: true, logLevel: 'warning' });
writeFileSync(stylePath, style.code);

console.log(`minify: ${ENTRY} holds ${modules.length} modules; crumbclock.js and style.css minified`);

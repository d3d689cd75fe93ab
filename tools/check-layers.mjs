// Fails on an include that runs up a layer: app -> scene -> game -> engine, each platform beside the
// game on the engine, and inside the game one order of folders. The few includes that run up the
// game's order by design are listed in UPWARD below and in the README's design notes.
//
//   node tools/check-layers.mjs [root]
//
// Prints one line per include out of order (file, line, what it includes) and exits 1 if any.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const root = process.argv[2] ?? '.';

// The game's folders, bottom first: a folder may include the ones before it.
const GAME = ['content', 'progress', 'wallet', 'recipes', 'gifts', 'inventory', 'recipebook', 'shell', 'boosts'];

// Includes that run up the game's order by design: [including folder, included header, why].
const UPWARD = [
    ['gifts', 'inventory/Shown.h', 'the one helper that shows an object that may be unwired'],
    ['gifts', 'shell/GameMgr.h', 'the gift box quiets the music and plays on the shell while it opens'],
    ['gifts', 'shell/SettingsMgr.h', 'the gift box reads the animation and volume settings'],
    ['gifts', 'recipebook/TaskMgr.h', 'the event panel counts the owned event recipes and offers the Events filter'],
    ['gifts', 'inventory/InventoryMgr.h', 'a tapped snowflake brings the hourly gift closer'],
    ['inventory', 'recipebook/TaskMgr.h', 'trays and cases look their recipes up in the book'],
    ['recipebook', 'shell/GameMgr.h', 'the book reads the level cap and the times prestiged'],
    ['recipebook', 'shell/SaveMgr.h', 'the book reads the game clock for its stations'],
    ['inventory', 'shell/GameMgr.h', 'cases read the level cap and change screens through the shell'],
    ['inventory', 'shell/NotificationManager.h', 'cases schedule and withdraw the display-sold notification'],
    ['progress', 'recipebook/TaskMgr.h', 'the statistics keep one counter per regular recipe of the book'],
    ['progress', 'recipebook/ContentPath.h', 'award pictures follow the recipes\' path rule'],
    ['progress', 'recipes/Task.h', 'awards measure the stations\' levels, purchases and staff'],
    ['progress', 'inventory/InventoryMgr.h', 'awards count the unlocked display cases'],
    ['progress', 'inventory/Display.h', 'awards count the unlocked display cases'],
    ['progress', 'wallet/FinanceMgr.h', 'a claim pays through the wallet; totals show as amount text'],
    ['progress', 'shell/GameMgr.h', 'awards and the statistics panel read the times prestiged'],
    ['inventory', 'boosts/BoosterMgr.h', 'the hourly gift leaves the red dot to a ready free spin of the wheel'],
    ['recipebook', 'boosts/BoosterMgr.h', 'the book hands its stations the coffee machine\'s figures and popup'],
    ['shell', 'boosts/BoosterMgr.h', 'the shell refreshes the coffee machine\'s texts on arriving at the pantry'],
];

const ENGINE = ['frame/'];

// What each part of the tree may include besides its own folder, by path prefix.
function allowedFor(file) {
    const top = file.split('/')[0];
    if (top === 'frame') return ENGINE;
    if (top === 'platform') return [...ENGINE, file.split('/').slice(0, 2).join('/') + '/'];
    if (GAME.includes(top)) {
        const below = GAME.slice(0, GAME.indexOf(top) + 1).map((folder) => folder + '/');
        const upward = UPWARD.filter(([from]) => from === top).map(([, header]) => header);
        return [...ENGINE, ...below, ...upward];
    }
    if (top === 'scene') return [...ENGINE, ...GAME.map((folder) => folder + '/'), 'scene/'];
    if (file.startsWith('app/serve/')) return ['app/serve/'];
    if (file.startsWith('app/host/')) return ['app/serve/', 'app/host/', 'sim/SimulateCommand.h'];
    // The simulator runs one game on the memory platform and plays it through the game's own calls.
    if (top === 'sim') {
        return [...ENGINE, ...GAME.map((folder) => folder + '/'), 'app/Game.h', 'app/serve/HttpDate.h',
            'platform/memory/', 'sim/'];
    }
    if (file.startsWith('app/web/')) {
        return [...ENGINE, ...GAME.map((folder) => folder + '/'), 'app/Game.h', 'app/web/', 'platform/web/'];
    }
    if (top === 'app') return [...ENGINE, ...GAME.map((folder) => folder + '/'), 'scene/', 'app/Game.h'];
    // The content compiler reads the recipe, event and award records and their checks, nothing of the
    // running game.
    if (file.startsWith('tools/contentc/')) {
        return ['tools/contentc/', 'recipes/TaskSO.h', 'gifts/EventSO.h', 'recipebook/TaskDefinitionCheck.h',
            'recipebook/EventDefinitionCheck.h', 'recipebook/TaskDefinitionFolders.h', 'recipebook/AuthoredContent.h',
            'frame/core/ContentLibrary.h', 'progress/AwardSO.h', 'progress/AwardDefinitionCheck.h'];
    }
    // Tests and benchmarks may reach anything.
    return null;
}

function* sources(dir) {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
        const path = join(dir, entry.name);
        if (entry.isDirectory()) {
            if (!['build', 'node_modules', '.git'].includes(entry.name)) yield* sources(path);
        } else if (/\.(h|cpp)$/.test(entry.name)) {
            yield path;
        }
    }
}

let faults = 0;
for (const path of sources(root)) {
    const file = relative(root, path);
    const allowed = allowedFor(file);
    if (!allowed) continue;
    const lines = readFileSync(path, 'utf8').split('\n');
    lines.forEach((line, index) => {
        const include = /^\s*#include\s+"([^"]+)"/.exec(line)?.[1];
        if (include && !allowed.some((prefix) => include.startsWith(prefix))) {
            console.log(`${file}:${index + 1}: includes ${include}, which is above its layer`);
            faults += 1;
        }
    });
}
if (faults > 0) {
    console.log(`${faults} include(s) run up a layer; see the layer order in tools/check-layers.mjs`);
    process.exit(1);
}

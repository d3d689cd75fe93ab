// Brings the game up and drives it: loads the save, starts the WebAssembly game on it, runs its
// frames while the page is shown (frameloop.js), and passes the player's input in.
import { Synth } from "./audio.js";
import { CALM_STEP_MS, FrameLoop } from "./frameloop.js";
import { Notifier } from "./notifications.js";
import { DomRenderer, STAGE_HEIGHT, STAGE_WIDTH } from "./renderer.js";
import { SaveStore } from "./store.js";

const stage = document.getElementById("stage");

// The logical stage scaled to fit the window whole, centred, letterboxed on wide screens.
function fitStage() {
  const scale = Math.min(window.innerWidth / STAGE_WIDTH, window.innerHeight / STAGE_HEIGHT);
  stage.style.setProperty("--scale", String(scale));
}

// A batch the renderer cannot apply is logged, never thrown back through the game's frame.
function present(renderer, batch) {
  try {
    renderer.apply(batch);
  } catch (error) {
    console.error(`A view batch could not be drawn: ${error}`);
  }
}

function randomSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

async function boot() {
  fitStage();
  window.addEventListener("resize", fitStage);
  const synth = new Synth();
  synth.armOn(window);
  const notifier = new Notifier();
  notifier.useWorker("notify-worker.js");
  let game = null;
  const renderer = new DomRenderer(stage, {
    // The first screen drawn into the page is inert until the game draws its own.
    press: (id) => game?._crumb_press(id),
    slide: (id, value) => game?._crumb_slide(id, value),
  });
  // The save loads while the game's code downloads and compiles.
  const [store, module] = await Promise.all([
    SaveStore.open(window.crumbSaveOpening),
    createCrumbClock({
      crumb: { present: (batch) => present(renderer, batch), audio: synth, notifications: notifier },
    }),
  ]);
  module.crumb.store = store;
  game = module;
  notifier.onArrival = (id) => game._crumb_notification_arrived(id);
  game._crumb_start(randomSeed());
  // The first frame draws the whole scene in place of the one drawn into the page
  // (tools/prerender.mjs), in one task, so no paint ever shows neither or both.
  stage.replaceChildren();
  game._crumb_frame(0);

  const loop = new FrameLoop((seconds) => game._crumb_frame(seconds), window, () => game._crumb_animating() !== 0,
    (calm) => renderer.paceFills(calm ? CALM_STEP_MS : 0));
  // What is still pending is written through to disk while the page can still run.
  const flush = () => store.strictly(() => game._crumb_flush());
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      store.strictly(() => {
        game._crumb_focus(0);
        game._crumb_flush();
      });
      synth.pause();
      loop.stop();
    } else {
      synth.resume();
      game._crumb_focus(1);
      loop.start();
    }
  });
  window.addEventListener("pagehide", flush);
  loop.start();
}

boot().catch((error) => {
  console.error(`Crumb Clock could not start: ${error}`);
  stage.textContent = "Crumb Clock could not start. Reload the page to try again.";
  stage.classList.add("failed");
});

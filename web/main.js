// Brings the game up and drives it: loads the save, starts the WebAssembly game on it, runs its
// frames while the page is shown (frameloop.js), and passes the player's input in.
import { Synth } from "./audio.js";
import { SaveCarrierPage } from "./carrier.js";
import { CALM_STEP_MS, FrameLoop } from "./frameloop.js";
import { Notifier } from "./notifications.js";
import { DomRenderer, STAGE_HEIGHT, STAGE_WIDTH } from "./renderer.js";
import { SaveStore } from "./store.js";
import { Swipe } from "./swipe.js";

const stage = document.getElementById("stage");

// Below this scale the game's smallest texts are too small to read.
const READABLE_SCALE = 0.9;
// The stage's logical height on the tallest phones; a taller screen gets bands.
const TALLEST = 900;

// The stage fills the window's height and is scaled to its width: a portrait phone taller than
// the logical stage gets a taller stage (its lists grow), a wide screen a centred column. A
// screen too short to show the stage whole at a readable size (a phone on its side) gets a
// shorter stage at that size rather than unreadable text. web/style.css fits the page's first
// paint the same way, before this runs: the two change together.
function fitStage(renderer) {
  const height = window.innerHeight;
  const whole = Math.min(window.innerWidth / STAGE_WIDTH, height / STAGE_HEIGHT);
  const scale = Math.max(whole, Math.min(window.innerWidth / STAGE_WIDTH, READABLE_SCALE));
  const logical = height / scale;
  stage.style.setProperty("--scale", String(scale));
  renderer.setStageHeight(Math.round(scale === whole ? Math.min(Math.max(logical, STAGE_HEIGHT), TALLEST) : logical));
  // A new text size in the browser's settings reaches an open page with its next resize or load.
  fitText(renderer);
}

const USUAL_FONT_PX = 16;

// How much larger than usual the browser draws text, at least 1 (the game's sizes are its floor).
function textGrowth() {
  const px = Number.parseFloat(getComputedStyle(document.documentElement).fontSize);
  return Number.isFinite(px) && px > USUAL_FONT_PX ? px / USUAL_FONT_PX : 1;
}

// Text larger than usual is fitted into the game's boxes (textfit.js), loaded only once it is.
let textFit = null;
function fitText(renderer) {
  const growth = textGrowth();
  if (growth === 1 && !textFit) return;
  textFit ??= import("./textfit.js").then(({ TextFit }) => {
    renderer.fit = new TextFit(stage);
  });
  textFit.then(() => renderer.fit.setGrowth(growth)).catch((error) => console.warn(`Text stays at its usual size: ${error}`));
}

// A batch the renderer cannot apply is logged, never thrown back through the game's frame.
function present(renderer, batch) {
  try {
    renderer.apply(batch);
  } catch (error) {
    console.error(`A view batch could not be drawn: ${error}`);
  }
}

// The service worker keeps the site for the next visit without network and shows the game's
// notifications. It is registered once the page has loaded, so its downloads never compete with the
// first load; a page served from a file or an insecure origin has none and plays online as before.
// Resolves to the registration, or undefined.
function keepForOffline() {
  if (!("serviceWorker" in navigator)) return Promise.resolve(undefined);
  const register = () => navigator.serviceWorker.register("sw.js").catch((error) => {
    console.warn(`The game cannot be kept for offline play, and the page shows its notifications: ${error}`);
    return undefined;
  });
  if (document.readyState === "complete") return register();
  return new Promise((done) => window.addEventListener("load", () => done(register()), { once: true }));
}

function randomSeed() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

async function boot() {
  const synth = new Synth();
  synth.armOn(window);
  const notifier = new Notifier();
  const carrier = new SaveCarrierPage();
  let game = null;
  let loop = null;
  const renderer = new DomRenderer(stage, {
    // The first screen drawn into the page is inert until the game draws its own.
    press: (id) => game?._crumb_press(id),
    slide: (id, value) => game?._crumb_slide(id, value),
    escape: () => game?._crumb_escape(),
  });
  fitStage(renderer);
  window.addEventListener("resize", () => fitStage(renderer));
  new Swipe(stage, (id) => game?._crumb_press(id), () => renderer.modal !== null);
  // A new filter starts the recipe list from its top.
  stage.addEventListener("click", (event) => {
    if (event.target.closest(".button-filter")) stage.querySelector('[data-name="TaskList"]')?.scrollTo({ top: 0 });
  });
  // The save loads while the game's code downloads and compiles.
  const [store, module] = await Promise.all([
    SaveStore.open(window.crumbSaveOpening),
    createCrumbClock({
      crumb: {
        present: (batch) => present(renderer, batch), audio: synth, notifications: notifier, carrier,
        wake: () => loop?.nudge(),
      },
    }),
  ]);
  module.crumb.store = store;
  game = module;
  // What arrives between frames wakes a sleeping page.
  notifier.onArrival = (id) => {
    game._crumb_notification_arrived(id);
    loop?.nudge();
  };
  carrier.onAnswer = (id) => {
    game._crumb_carrier_answered(id);
    loop?.nudge();
  };
  store.onLost = () => loop?.nudge();
  game._crumb_start(randomSeed(), window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0);
  // The first frame draws the whole scene in place of the one drawn into the page
  // (tools/prerender.mjs), in one task, so no paint ever shows neither or both.
  stage.replaceChildren();
  game._crumb_frame(0);

  loop = new FrameLoop((seconds) => game._crumb_frame(seconds), window, {
    animating: () => game._crumb_animating() !== 0,
    sleep: (limitMs) => game._crumb_sleep(limitMs / 1000) * 1000,
    paced: (calm) => renderer.paceFills(calm ? CALM_STEP_MS : 0),
  });
  // The game is brought up to this moment and what is still pending is written through to disk
  // while the page can still run.
  const flush = () => store.strictly(() => {
    loop.catchUp();
    game._crumb_flush();
  });
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      store.strictly(() => {
        loop.stop();
        game._crumb_focus(0);
        game._crumb_flush();
      });
      synth.pause();
    } else {
      synth.resume();
      game._crumb_focus(1);
      loop.start();
    }
  });
  window.addEventListener("pagehide", flush);
  loop.start();
  notifier.useWorker(keepForOffline());
  carrier.askOnFirstTap(window);
}

boot().catch((error) => {
  console.error(`Crumb Clock could not start: ${error}`);
  stage.textContent = "Crumb Clock could not start. Reload the page to try again.";
  stage.classList.add("failed");
});

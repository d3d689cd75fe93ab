// A horizontal swipe across the screens moves to the neighbouring screen, as a tap on that
// screen's button would: the swipe presses that button, so the slide, its sound and its rules are
// the buttons' own. A vertical move is left to the list under the finger (the screens scroll
// vertically only, so the browser cancels the pointer when it takes the move for a scroll).

// How far, in CSS pixels, and how much more sideways than up or down a move must go.
const MIN_DISTANCE_PX = 40;
const SIDEWAYS_RATIO = 1.5;

export class Swipe {
  // `stage` holds the strip (`.screen-strip`) and the screen buttons (`.nav-button`, the current
  // one `.nav-current`); `press(id)` is the game's input; `blocked()` says a popup is up.
  constructor(stage, press, blocked) {
    this.stage = stage;
    this.press = press;
    this.blocked = blocked;
    this.start = null;
    stage.addEventListener("pointerdown", (event) => this.down(event));
    stage.addEventListener("pointerup", (event) => this.up(event));
    stage.addEventListener("pointercancel", () => { this.start = null; });
  }

  down(event) {
    const strip = this.stage.querySelector(".screen-strip");
    const box = strip?.getBoundingClientRect();
    const inside = box && event.clientY >= box.top && event.clientY <= box.bottom;
    this.start = event.isPrimary && inside && !this.blocked()
      ? { id: event.pointerId, x: event.clientX, y: event.clientY } : null;
  }

  up(event) {
    const start = this.start;
    this.start = null;
    if (!start || event.pointerId !== start.id) return;
    const dx = event.clientX - start.x;
    const dy = event.clientY - start.y;
    if (Math.abs(dx) < MIN_DISTANCE_PX || Math.abs(dx) < SIDEWAYS_RATIO * Math.abs(dy)) return;
    const buttons = [...this.stage.querySelectorAll(".nav-button")];
    const current = buttons.findIndex((button) => button.classList.contains("nav-current"));
    // A swipe to the left brings the screen on the right.
    const next = buttons[current + (dx < 0 ? 1 : -1)];
    if (current < 0 || !next) return;
    // The swipe ends on whatever lay under the finger: the click that follows at once is no tap.
    const swallow = (click) => click.stopPropagation();
    this.stage.addEventListener("click", swallow, { capture: true, once: true });
    setTimeout(() => this.stage.removeEventListener("click", swallow, { capture: true }), 0);
    this.press(Number(next.dataset.id));
  }
}

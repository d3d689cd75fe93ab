// Runs the game's frames from the browser's animation frames while the page is shown.
//
// While the player is at it (from start, and for LIVELY_MS after any tap, key, wheel or touch),
// and while the game runs an animation (a gift box opening, the wheel turning), every animation
// frame is a game frame. Otherwise the bakery only bakes, and game frames come CALM_HZ times a
// second from a timer, without asking the browser for an animation frame: a calm frame that
// changes nothing on the page then costs the browser no style, layout or paint at all, and one
// that does is drawn in the browser's next frame. Filling bars move between game frames on their
// own (the renderer hands them to the compositor, smoothly while lively and in steps at the calm
// rate while calm: `paced(calm)` says which), so the calm rate only bounds how late a text or a
// finished item shows. Calm frames come at whole multiples of the calm step on the page's clock,
// the moments the bars step at, so that one browser frame draws both. The game plays such long
// frames in full.
// A hidden page runs no frames: the timer stops when the page is hidden, and a frame that finds
// the page hidden ends the loop.

const LIVELY_MS = 3000;
const CALM_HZ = 4;
export const CALM_STEP_MS = 1000 / CALM_HZ;

export class FrameLoop {
  // `frame(seconds)` runs one game frame; `input` is where the player's taps and keys arrive;
  // `animating()` is true while the game has an animation running; `paced(calm)` hears when the
  // loop turns calm or lively.
  constructor(frame, input, animating = () => false, paced = () => {}) {
    this.frame = frame;
    this.animating = animating;
    this.paced = paced;
    this.calm = false;
    this.last = null;
    this.livelyUntil = 0;
    this.timer = 0;
    this.requested = false;
    this.onAnimationFrame = (now) => this.animationFrame(now);
    this.onCalmFrame = () => {
      this.timer = 0;
      this.animationFrame(performance.now());
    };
    const wake = () => this.wake();
    for (const type of ["pointerdown", "keydown", "wheel", "touchstart"]) {
      input.addEventListener(type, wake, { capture: true, passive: true });
    }
  }

  // Starts the loop, or starts it again after the page was hidden: the time away is not play.
  start() {
    this.last = null;
    this.wake();
    this.request();
  }

  // The page is being hidden: no further frame is asked for (one already asked for still comes,
  // and ends the loop).
  stop() {
    clearTimeout(this.timer);
    this.timer = 0;
  }

  // Full rate from now on, for a while.
  wake() {
    this.livelyUntil = performance.now() + LIVELY_MS;
    if (this.timer) {
      clearTimeout(this.timer);
      this.timer = 0;
      this.request();
    }
  }

  animationFrame(now) {
    this.requested = false;
    // A hidden page: the loop ends here; start() begins it again when the page is shown.
    if (document.hidden) {
      this.last = null;
      return;
    }
    // The gap goes to the game as it is: the game clamps a stall to what it will play.
    if (this.last !== null) this.frame((now - this.last) / 1000);
    this.last = now;
    const calm = now >= this.livelyUntil && !this.animating();
    if (calm !== this.calm) {
      this.calm = calm;
      this.paced(calm);
    }
    if (calm) {
      const wall = performance.now();
      this.timer = setTimeout(this.onCalmFrame, CALM_STEP_MS - (wall % CALM_STEP_MS) + 1);
    } else {
      this.request();
    }
  }

  request() {
    if (!this.requested) {
      this.requested = true;
      requestAnimationFrame(this.onAnimationFrame);
    }
  }
}

// Runs the game's frames from the browser's animation frames while the page is shown.
//
// While the player is at it (from start, and for LIVELY_MS after any tap, key, wheel or touch),
// and while the game runs an animation (a gift box opening, the wheel turning), every animation
// frame is a game frame. Otherwise the bakery only fills its bars, and frames come
// CALM_HZ times a second: each frame that changes the page costs the browser a style, layout and
// paint pass on the main thread, which an idle game has no need to spend sixty times a second.
// Four a second still moves every bar in small steps; the game plays such long frames in full.
// A calm frame still comes from an animation frame (a timeout only asks for the next one), so a
// hidden page, which gets no animation frames, runs no frames at all.

const LIVELY_MS = 3000;
const CALM_HZ = 4;
// The animation frame after the timeout lands up to one display frame later.
const CALM_DELAY_MS = 1000 / CALM_HZ - 8;

export class FrameLoop {
  // `frame(seconds)` runs one game frame; `input` is where the player's taps and keys arrive;
  // `animating()` is true while the game has an animation running.
  constructor(frame, input, animating = () => false) {
    this.frame = frame;
    this.animating = animating;
    this.last = null;
    this.livelyUntil = 0;
    this.timer = 0;
    this.requested = false;
    this.onAnimationFrame = (now) => this.animationFrame(now);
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
    if (now < this.livelyUntil || this.animating()) {
      this.request();
    } else {
      this.timer = setTimeout(() => {
        this.timer = 0;
        this.request();
      }, CALM_DELAY_MS);
    }
  }

  request() {
    if (!this.requested) {
      this.requested = true;
      requestAnimationFrame(this.onAnimationFrame);
    }
  }
}

// Runs the game's frames from the browser's animation frames while the page is shown.
//
// While the player is at it (from start, and for LIVELY_MS after any tap, key, wheel or touch),
// and while the game runs an animation (a gift box opening, the wheel turning), every animation
// frame is a game frame. Otherwise the bakery only bakes, and the page sleeps: after each calm
// frame the game says how long it is until a frame has something to show that the page does not
// move on its own (an item done, a sale, a text), and the next frame comes from a timer then,
// without asking the browser for an animation frame. A calm frame that changes nothing on the page
// costs the browser no style, layout or paint at all, and one that does is drawn in the browser's
// next frame. Filling bars move between game frames on their own (the renderer hands them to the
// compositor, smoothly while lively and in steps of the calm step while calm: `paced(calm)` says
// which), and calm frames come at whole multiples of the calm step on the page's clock, the
// moments the bars step at, so that one browser frame draws both. The game plays the frame after
// a sleep in full.
// The game wakes at once for any input (it is first brought up to the moment, so the input meets
// the bakery as it is now), for an answer it waits for (`nudge`), and when the page is hidden.
// A hidden page runs no frames: the timer stops when the page is hidden, and a frame that finds
// the page hidden ends the loop.

const LIVELY_MS = 3000;
const CALM_HZ = 4;
export const CALM_STEP_MS = 1000 / CALM_HZ;
// The longest sleep asked for: the game says when it next has something to show (a bake done, a
// countdown's second, a refresh that offers an unlock) and wakes for the minute stamp anyway.
const LONGEST_SLEEP_MS = 60000;

export class FrameLoop {
  // `frame(seconds)` runs one game frame; `input` is where the player's taps and keys arrive;
  // `animating()` is true while the game has an animation running; `sleep(limitMs)` is how long
  // the game may wait for its next frame; `paced(calm)` hears when the loop turns calm or lively.
  constructor(frame, input, { animating = () => false, sleep = () => 0, paced = () => {} } = {}) {
    this.frame = frame;
    this.animating = animating;
    this.sleep = sleep;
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

  // The page is being hidden: the game is brought up to this moment, so that what it saves is
  // now, and no further frame is asked for (one already asked for still comes, and ends the loop).
  stop() {
    this.stopTimer();
    this.catchUp();
  }

  // Full rate from now on, for a while.
  wake() {
    this.livelyUntil = performance.now() + LIVELY_MS;
    this.nudge();
  }

  // A frame as soon as the browser draws, without leaving the calm pace: something the game waits
  // for has come.
  nudge() {
    if (this.timer) {
      this.stopTimer();
      this.catchUp();
      this.request();
    }
  }

  stopTimer() {
    clearTimeout(this.timer);
    this.timer = 0;
  }

  // A frame now for the time since the last one.
  catchUp() {
    if (this.last === null) return;
    const now = performance.now();
    this.frame((now - this.last) / 1000);
    this.last = now;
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
      // The first calm step at or after the game's next change, and after this moment.
      const wall = performance.now();
      const due = now + this.sleep(LONGEST_SLEEP_MS);
      const step = Math.max(Math.ceil(due / CALM_STEP_MS), Math.floor(wall / CALM_STEP_MS) + 1);
      this.timer = setTimeout(this.onCalmFrame, step * CALM_STEP_MS - wall + 1);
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

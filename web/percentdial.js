// Shows the whole percent of a bar that fills at a known rate without a page change per percent:
// a column of every percent from 0 % to 100 %, one line of it in view, that the compositor moves
// in the same steps as the bar's fill (renderer.js). The text the game writes stays in the element,
// hidden while the column shows, and is shown again whenever the column stops. The column is
// generated content (a CSS string), so the element's text is still only the game's.
//
// Only a text styled `bar-percent` gets one: it shows its bar's fill in whole percent (floored),
// as a station's time text does.

const COLUMN = `"${Array.from({ length: 101 }, (_, percent) => `${percent}%`).join("\\A ")}"`;

// The percent a fill shows, floored as the game floors it; a hair of float error is not a percent.
export const wholePercent = (value) => Math.min(100, Math.max(0, Math.floor(value * 100 + 1e-4)));

// How long a course holds its end after reaching it. An animation that finishes asks the page's
// main thread for a frame; one that holds its end runs on in the compositor alone until the game's
// next frame (which comes when a bar is full) draws something new.
const HOLD_MS = 60000;

// Keyframes that run `frames` over `runMs` and then hold the last one, and the whole duration.
export function holdingEnd(frames, runMs) {
  const share = runMs / (runMs + HOLD_MS);
  const last = frames.at(-1);
  const run = frames.map((frame, at) => ({ ...frame, offset: (frame.offset ?? at / (frames.length - 1)) * share }));
  return { frames: [...run, { ...last, offset: 1, easing: "linear" }], duration: runMs + HOLD_MS };
}

// Runs `course` on `el` from `start` (ms on the page's clock): in `animation` when there is one,
// its keyframes replaced, so that a course that starts over keeps its animation and the layer the
// compositor made for it; else in a new animation.
export function runCourse(el, animation, course, start) {
  if (animation) {
    animation.effect.setKeyframes(course.frames);
    animation.effect.updateTiming({ duration: course.duration });
  } else {
    animation = el.animate(course.frames, { duration: course.duration, fill: "forwards" });
  }
  animation.startTime = start;
  return animation;
}

export class PercentDial {
  // `el` is the text's element, `lineHeight` its height in CSS pixels.
  constructor(el, lineHeight) {
    this.el = el;
    this.lineHeight = lineHeight;
    this.column = null;
    this.animation = null;
  }

  get running() { return this.animation !== null; }

  // The fill's course: from `from` at `start` (ms on the page's clock), `perStep` more every
  // `stepMs`, full after `steps` steps.
  run(from, perStep, steps, start, stepMs) {
    if (!this.column) {
      this.column = Object.assign(document.createElement("span"), { className: "dial" });
      this.column.setAttribute("aria-hidden", "true");
      this.column.style.lineHeight = `${this.lineHeight}px`;
      this.column.style.setProperty("--dial-column", COLUMN);
      this.el.append(this.column);
    }
    const at = (percent) => `translateY(${-percent * this.lineHeight}px)`;
    const frames = [];
    let shown = -1;
    for (let step = 0; step <= steps; ++step) {
      const percent = step === steps ? 100 : wholePercent(from + perStep * step);
      if (percent !== shown) frames.push({ offset: step / steps, transform: at(percent), easing: "steps(1, jump-end)" });
      shown = percent;
    }
    if (frames.at(-1).offset !== 1) frames.push({ offset: 1, transform: at(shown) });
    this.animation = runCourse(this.column, this.animation, holdingEnd(frames, steps * stepMs), start);
    if (!this.el.hasAttribute("data-dial")) this.el.setAttribute("data-dial", "");
  }

  // Stops the column and shows the game's text again.
  stop() {
    this.animation?.cancel();
    this.animation = null;
    this.el.removeAttribute("data-dial");
  }
}

// Text grows with the browser's text size: the page's default font size against the usual 16 px
// gives the growth (web/main.js), which every text takes as far as its box holds it. The boxes
// themselves are the game's and stay as they are, so a text that would run out of its box at the
// full growth is drawn at the largest size that fits, and never smaller than the game's own size.
//
// A text is fitted again when its words, its box or its style change and when it comes into view
// (a hidden or culled text has no box to measure). All of it waits for the end of the task, so
// that a batch costs one layout for its texts. At the usual text size the page does not load it.

// Glyphs do not scale quite linearly at every size; a fitted text keeps this much room spare.
const SPARE = 0.97;

export class TextFit {
  // `stage` carries the growth (--text-grow) that every text part of it takes (web/style.css).
  constructor(stage) {
    this.stage = stage;
    this.growth = 1;
    this.texts = new Set();
    this.trees = new Set();
    this.queued = false;
  }

  // Every text is fitted again at a new growth.
  setGrowth(growth) {
    if (growth === this.growth) return;
    this.growth = growth;
    if (growth > 1) this.stage.style.setProperty("--text-grow", String(growth));
    else this.stage.style.removeProperty("--text-grow");
    for (const text of this.stage.querySelectorAll(".text")) text.style.removeProperty("--text-fit");
    this.tree(this.stage);
  }

  // A text part whose words changed.
  text(part) {
    if (this.growth === 1) return;
    this.texts.add(part);
    this.queue();
  }

  // An element whose box, style or visibility changed: every text in it.
  tree(el) {
    if (this.growth === 1) return;
    this.trees.add(el);
    this.queue();
  }

  queue() {
    if (this.queued) return;
    this.queued = true;
    queueMicrotask(() => this.settle());
  }

  // All at full growth first, then every box read, then the sizes that fit written. A text that
  // runs out at full growth is read once more on one line: wrapped, its second line may be what
  // overflows, where one line of a size between fits. Two layouts for the lot.
  settle() {
    this.queued = false;
    const texts = new Set([...this.texts].filter((part) => part.isConnected));
    for (const el of this.trees) {
      if (el.isConnected) for (const part of el.querySelectorAll(".text")) texts.add(part);
    }
    this.texts.clear();
    this.trees.clear();
    const measured = [...texts].filter((part) => !part.closest("[data-unseen]"));
    for (const part of measured) part.style.removeProperty("--text-fit");
    const range = document.createRange();
    const tight = measured.map((part) => [part, room(part, range)]).filter(([, wrapped]) => wrapped < 1);
    for (const [part] of tight) part.style.textWrapMode = "nowrap";
    const fits = tight.map(([part, wrapped]) => [part, Math.max(wrapped, room(part, range))]);
    for (const [part, best] of fits) {
      part.style.textWrapMode = "";
      part.style.setProperty("--text-fit", Math.max(1, this.growth * best * SPARE).toFixed(3));
    }
  }
}

// How many times its size a text could be drawn and still be inside its box; Infinity for one
// with no box or no words to measure.
function room(part, range) {
  const box = part.getBoundingClientRect();
  range.selectNodeContents(part);
  const ink = range.getBoundingClientRect();
  if (!box.width || !box.height || !ink.width || !ink.height) return Infinity;
  return Math.min(box.width / ink.width, box.height / ink.height);
}

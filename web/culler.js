// Keeps the rows of a list and the screens of the strip that lie outside what the player can see
// from being drawn. Such an element is marked data-unseen (content-visibility: hidden): the
// browser skips its style, layout and paint, and fetches none of its pictures, each of which
// costs the main thread a document of its own to parse.
//
// An IntersectionObserver keeps the marks right while the player scrolls and slides, but it
// answers only after a frame has been laid out and painted. So an element starts unseen, and
// settle(), at the end of the batch that made it, uncovers at once those whose box is in view:
// the first frame lays out and fetches the recipes screen alone, not all five.

// Close enough that scrolling or sliding never shows a blank row or screen.
const MARGIN_PX = 160;

function overlaps(box, view, margin) {
  return box.right > view.left - margin && box.left < view.right + margin
    && box.bottom > view.top - margin && box.top < view.bottom + margin;
}

export class Culler {
  // `stage` is the view everything is seen through; `stageWidth` its width in logical units;
  // `changed(el, seen)` hears of every element that comes into view or goes out of it.
  constructor(stage, stageWidth, changed = () => {}) {
    this.stage = stage;
    this.stageWidth = stageWidth;
    this.changed = changed;
    this.fresh = [];
    const margin = `${MARGIN_PX}px`;
    this.observer = new IntersectionObserver((entries) => {
      for (const { target, isIntersecting } of entries) {
        if (target.hasAttribute("data-unseen") === isIntersecting) {
          target.toggleAttribute("data-unseen", !isIntersecting);
          this.changed(target, isIntersecting);
        }
      }
    }, { root: stage, rootMargin: margin, scrollMargin: margin });
  }

  // Whether `el` lies in an element kept from being drawn.
  unseen(el) {
    return el.closest("[data-unseen]") !== null;
  }

  observe(el) {
    el.setAttribute("data-unseen", "");
    this.observer.observe(el);
    this.fresh.push(el);
  }

  unobserve(el) {
    this.observer.unobserve(el);
  }

  // Uncovers the new elements in view. A row inside a screen that is itself uncovered here is
  // measured in the next round, once its screen has boxes; one inside an unseen screen is left
  // to the observer.
  settle() {
    if (!this.fresh.length) return;
    let pending = this.fresh;
    this.fresh = [];
    const stage = this.stage.getBoundingClientRect();
    const margin = (MARGIN_PX * stage.width) / this.stageWidth;
    const inView = (el) => {
      const box = el.getBoundingClientRect();
      const view = el.parentElement.closest(".scroll")?.getBoundingClientRect() ?? stage;
      return overlaps(box, view, margin) && overlaps(box, stage, margin);
    };
    while (pending.length) {
      const ready = new Set(pending.filter((el) => el.isConnected && !el.parentElement.closest("[data-unseen]")));
      // Every box is read before any mark changes, so a round costs one layout.
      const seen = [...ready].filter(inView);
      for (const el of seen) {
        el.removeAttribute("data-unseen");
        this.changed(el, true);
      }
      if (!seen.length) return;
      pending = pending.filter((el) => el.isConnected && !ready.has(el));
    }
  }
}

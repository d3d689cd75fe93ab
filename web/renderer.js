// Draws the game's scene as DOM elements and applies each frame's batch of changes to them (the
// operations are listed in frame/view/ViewBatchWriter.h). It touches only what a batch names.
//
// Every object is one absolutely placed element: a <div>, or a <button> once the object has a
// button. Each carries data-id, data-name and data-path (names from the root joined by "/").
// Inside an element, in drawing order: its picture layer (.pic), its text (.text), an <input>
// for a slider, then its children.
//
// The game sends the subtree of an object whose display layer is off only once the layer is turned
// on (frame/view/ViewBatchWriter.h), so most of a new bakery's stations are not elements until shown.
//
// The rows of a list (children of an object styled `list-content`) and the screens of the strip
// (children of `screen-strip`) that lie outside what the player can see are kept up to date but
// not drawn (culler.js).
//
// Colours: opaque white is what a text or image holds until the game sets one, so it leaves the
// look to the style classes. A box without a picture is filled with its colour. A picture with a
// colour is tinted by multiplying (each of its pixels times the colour, as a tinted sprite is),
// masked by the picture itself so that only its pixels change. An outline is four 1 px
// drop-shadows around the picture (a ring around a plain box).

import { Culler } from "./culler.js";
import { renderMarkup } from "./markup.js";
import { PercentDial, wholePercent } from "./percentdial.js";

// The logical stage the root objects stand on, in CSS pixels before the page scales it.
export const STAGE_WIDTH = 375;
export const STAGE_HEIGHT = 667;
const PARTS = ["pic", "text", "slider"];
// The styles whose children are drawn only near the view.
const CULLING = ["list-content", "screen-strip"];
const PICTURE = /^art\/[\w-]+(?:\/[\w-]+)*\.(?:svg|png|webp)$/;

function isDefaultWhite([r, g, b, a]) {
  return r === 1 && g === 1 && b === 1 && a === 1;
}

function rgba([r, g, b, a]) {
  const byte = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
  return `rgba(${byte(r)},${byte(g)},${byte(b)},${Math.min(Math.max(a, 0), 1)})`;
}

function outlineFilter(colour) {
  const c = rgba(colour);
  return `drop-shadow(1px 0 0 ${c}) drop-shadow(-1px 0 0 ${c}) drop-shadow(0 1px 0 ${c}) drop-shadow(0 -1px 0 ${c})`;
}

// A size of 0 is a box of no extent on that axis (the list's content is such a point).
const px = (value) => `${value}px`;

// A bar's fill is as wide as the bar and slid left by the share still empty, inside the bar's
// clip: a transform the compositor can move, where a width would need layout and paint. Below
// empty it only slides further out of sight, so a course may start there.
const fillOffset = (node, value) => `translateX(${px((Math.min(value, 1) - 1) * node.w)})`;
// How far a filling bar's drawn value may run from the game's before it is drawn again from the
// game's: the game plays whole fixed steps, so it trails the clock by up to a step, and a calm
// frame comes a little late or early.
const FILL_SLACK_SECONDS = 0.1;

// The keyframes of a fill from `from` to full, moving in `steps` equal steps a step apart and
// reaching full with the last (the step before it would overshoot).
function steppedFill(node, from, perStep, steps) {
  const last = from + perStep * (steps - 1);
  const frames = [{ offset: 0, transform: fillOffset(node, from), easing: `steps(${Math.max(steps - 1, 1)}, jump-end)` }];
  if (steps > 1) frames.push({ offset: (steps - 1) / steps, transform: fillOffset(node, last), easing: "steps(1, jump-end)" });
  frames.push({ offset: 1, transform: fillOffset(node, 1) });
  return frames;
}

export class DomRenderer {
  // `stage` is the element the root objects go in; `input` gets press(id) and slide(id, value).
  constructor(stage, input) {
    this.stage = stage;
    this.nodes = new Map();
    this.warnedPictures = new Set();
    this.unplaced = new Set();
    this.newButtons = new Set();
    this.newRoots = [];
    // Fills that grow at a rate, and the pace they are drawn at (paceFills).
    this.moving = new Set();
    this.fillStepMs = 0;
    this.culled = new Culler(stage, STAGE_WIDTH, (el, seen) => this.fillsSeen(el, seen));
    // Each operation gets its array as the batch holds it: [op, id, ...arguments].
    this.ops = {
      d: ([, id]) => this.destroy(id),
      c: ([, id, parent, name]) => this.create(id, parent, name),
      n: ([, id, name]) => this.rename(id, name),
      a: ([, id, active]) => { this.el(id).hidden = !active; },
      t: ([, id, x, y, sx, sy, rz, rate = 0]) => this.transform(id, x, y, sx, sy, rz, rate),
      r: ([, id, w, h]) => this.resize(id, w, h),
      s: ([, id, classes]) => this.style(id, classes),
      x: ([, id, text, colour]) => this.text(id, text, colour),
      i: ([, id, picture, colour, outline]) => this.image(id, picture, colour, outline),
      b: ([, id, interactable]) => { this.button(id).disabled = !interactable; },
      l: ([, id, value]) => { this.slider(id).value = String(value); },
      L: ([, id, enabled]) => this.layer(id, enabled),
      g: ([, id, interactable, blocks]) => this.inputGroup(id, interactable, blocks),
    };
    stage.addEventListener("click", (event) => {
      const target = event.target.closest("button[data-id]");
      if (target && stage.contains(target)) input.press(Number(target.dataset.id));
    });
    stage.addEventListener("input", (event) => {
      const target = event.target;
      if (target.type === "range") input.slide(Number(target.closest("[data-id]").dataset.id), target.valueAsNumber);
    });
  }

  // Applies one batch (the JSON text of ViewBatchWriter). Boxes are placed once, at the end, and
  // new root objects go onto the stage then, so that a whole new scene is built off the page.
  apply(batch) {
    const ops = JSON.parse(batch);
    this.newButtons = new Set(ops.filter(([op]) => op === "b").map(([, id]) => id));
    for (const op of ops) {
      // An object the renderer never saw (a stale id) is skipped rather than breaking the frame.
      if (op[0] === "c" || this.nodes.has(op[1])) this.ops[op[0]]?.(op);
    }
    for (const node of this.unplaced) this.place(node);
    this.unplaced.clear();
    this.stage.append(...this.newRoots);
    this.newRoots = [];
    this.culled.settle();
  }

  el(id) { return this.nodes.get(id).el; }

  create(id, parentId, name) {
    const parent = this.nodes.get(parentId) ?? null;
    // Objects created with a button are made as <button> at once, not remade when "b" comes.
    const el = this.newButtons.has(id) ? this.makeButton() : document.createElement("div");
    const path = parent ? `${parent.path}/${name}` : name;
    const node = {
      id, el, parent, name, path, x: 0, y: 0, w: 0, h: 0, fromCorner: false, pivotTop: false, culls: false,
      pic: null, text: null, slider: null, fill: false, sx: 1, sy: 1, rz: 0, rate: 0, motion: null, transform: "",
      percent: null, percentOf: null, dial: null, pendingText: null,
    };
    this.nodes.set(id, node);
    el.setAttribute("data-id", id);
    el.setAttribute("data-name", name);
    el.setAttribute("data-path", path);
    if (parent) parent.el.append(el);
    else this.newRoots.push(el);
    if (parent?.culls) this.culled.observe(el);
    // A creation leaves out an unmoved transform and an empty size, so every new box is placed.
    this.unplaced.add(node);
  }

  layer(id, enabled) {
    this.el(id).toggleAttribute("data-layer-off", !enabled);
  }

  destroy(id) {
    const { el } = this.nodes.get(id);
    for (const gone of [el, ...el.querySelectorAll("[data-id]")]) {
      const node = this.nodes.get(Number(gone.dataset.id));
      if (node) this.stopFill(node);
      this.nodes.delete(Number(gone.dataset.id));
      this.culled.unobserve(gone);
    }
    el.remove();
  }

  rename(id, name) {
    const node = this.nodes.get(id);
    node.el.dataset.name = name;
    this.repath(node, name);
    // Descendants come in document order, so each one's parent has its new path already.
    for (const child of node.el.querySelectorAll("[data-id]")) {
      this.repath(this.nodes.get(Number(child.dataset.id)), child.dataset.name);
    }
  }

  repath(node, name) {
    node.path = node.parent ? `${node.parent.path}/${name}` : name;
    node.el.dataset.path = node.path;
  }

  // Position is written as left and top, computed here from the parent's box: a transform on
  // every element would give the compositor a node per element to sort out each frame. Only a
  // scale or a turn becomes a transform (about the centre). A bar's fill (`fill`) shows its
  // horizontal scale as a slide instead (fillOffset), and one that fills at a rate is handed to
  // the browser as an animation to full (drawFill).
  transform(id, x, y, sx, sy, rz, rate) {
    const node = this.nodes.get(id);
    if (x !== node.x || y !== node.y) {
      node.x = x;
      node.y = y;
      this.unplaced.add(node);
    }
    if (sx !== node.sx || sy !== node.sy || rz !== node.rz || rate !== node.rate) {
      node.sx = sx;
      node.sy = sy;
      node.rz = rz;
      node.rate = rate;
      if (node.fill) this.drawFill(node);
      else this.drawTransform(node);
    }
  }

  drawTransform(node) {
    let transform = node.rz ? `rotate(${-node.rz}deg)` : "";
    if (node.sx !== 1 || node.sy !== 1) transform += ` scale(${node.sx},${node.sy})`;
    this.setTransform(node, transform);
  }

  setTransform(node, transform) {
    if (transform !== node.transform) {
      node.transform = transform;
      node.el.style.transform = transform;
    }
  }

  // A fill that the game says grows at a rate runs as an animation from its value to full, at the
  // moment it will be full. A later value on that course leaves it running (no style, layout or
  // paint on the main thread); a new rate, a value off the course (a bake done, a boost) or a
  // halt draws it again from the game's value. A fill out of sight keeps its course but runs no
  // animation until it comes into view (culler.js): an animation under content-visibility: hidden
  // is ticked on the main thread.
  drawFill(node) {
    const now = performance.now();
    const { motion, sx: value, rate } = node;
    if (motion && rate === motion.rate && Math.abs(value - motion.valueAt(now)) <= rate * FILL_SLACK_SECONDS) return;
    this.stopFill(node);
    this.setTransform(node, fillOffset(node, value));
    if (!(rate > 0) || value >= 1) return;
    node.motion = { rate, animation: null, valueAt: (at) => Math.min(1, value + (rate * (at - now)) / 1000) };
    this.moving.add(node);
    if (!this.culled.unseen(node.el)) this.animateFill(node, now);
  }

  // Smooth while the player is at it; while the game is calm, in steps `stepMs` apart that every
  // fill takes at the same moments (multiples of the step on the page's clock), so the browser
  // draws a few frames a second for all of them together, as the calm game frames did.
  paceFills(stepMs) {
    if (stepMs === this.fillStepMs) return;
    this.fillStepMs = stepMs;
    const now = performance.now();
    for (const node of this.moving) {
      if (node.motion.animation) this.animateFill(node, now);
    }
  }

  animateFill(node, now) {
    const { motion } = node;
    motion.animation?.cancel();
    const value = motion.valueAt(now);
    const rate = motion.rate / 1000;
    const step = this.fillStepMs;
    if (!step) {
      motion.animation = node.el.animate([{ transform: fillOffset(node, value) }, { transform: fillOffset(node, 1) }],
        { duration: (1 - value) / rate, easing: "linear", fill: "forwards" });
      this.stopDial(node);
      return;
    }
    const start = Math.floor(now / step) * step;
    const from = value - rate * (now - start);
    const steps = Math.max(1, Math.ceil((1 - from) / (rate * step)));
    motion.animation = node.el.animate(steppedFill(node, from, rate * step, steps), { duration: steps * step, fill: "forwards" });
    motion.animation.startTime = start;
    const text = node.percent;
    if (text) {
      text.dial ??= new PercentDial(text.el, text.h);
      text.dial.run(from, rate * step, steps, start, step);
    }
  }

  stopFill(node) {
    node.motion?.animation?.cancel();
    node.motion = null;
    this.moving.delete(node);
    this.stopDial(node);
  }

  // The percent text of a fill that stops or runs smoothly shows the game's latest text again.
  stopDial(node) {
    const text = node.percent;
    if (!text?.dial?.running) return;
    text.dial.stop();
    if (text.pendingText) this.drawText(text.id, ...text.pendingText);
    text.pendingText = null;
  }

  // Whether a percent text the game writes is what the dial of its fill shows by now (give or take
  // the percent the game trails by): then the page is left as it is.
  onDial(node, text) {
    const motion = node.percentOf?.motion;
    const percent = /^(\d+)%$/.exec(text);
    return Boolean(motion && percent && Math.abs(Number(percent[1]) - wholePercent(motion.valueAt(performance.now()))) <= 1);
  }

  // The culler has shown or hidden `el`: the fills inside it start or stop animating.
  fillsSeen(el, seen) {
    const now = performance.now();
    for (const fill of el.querySelectorAll(".fill")) {
      const node = this.nodes.get(Number(fill.dataset.id));
      if (!node?.motion) continue;
      if (seen && !this.culled.unseen(fill)) this.animateFill(node, now);
      else if (!seen && node.motion.animation) {
        node.motion.animation.cancel();
        node.motion.animation = null;
        this.stopDial(node);
      }
    }
  }

  resize(id, w, h) {
    const node = this.nodes.get(id);
    node.w = w;
    node.h = h;
    node.el.style.width = px(w);
    node.el.style.height = px(h);
    if (node.fill) {
      this.stopFill(node);
      this.drawFill(node);
    }
    this.unplaced.add(node);
    this.unplaceChildren(node);
  }

  style(id, classes) {
    const node = this.nodes.get(id);
    node.el.className = classes;
    node.culls = CULLING.some((style) => node.el.classList.contains(style));
    const fill = node.el.classList.contains("fill");
    if (fill !== node.fill) {
      node.fill = fill;
      this.stopFill(node);
      if (fill) this.drawFill(node);
      else this.drawTransform(node);
    }
    const fromCorner = node.el.classList.contains("origin-top-left");
    if (fromCorner !== node.fromCorner) {
      node.fromCorner = fromCorner;
      this.unplaceChildren(node);
    }
    // A bar's percent text goes with the bar's fill, created before it (percentdial.js).
    if (node.el.classList.contains("bar-percent") && !node.percentOf) {
      const fill = [...(node.parent?.el.children ?? [])].map((el) => this.nodes.get(Number(el.dataset.id))).find((n) => n?.fill);
      if (fill) {
        fill.percent = node;
        node.percentOf = fill;
      }
    }
    const pivotTop = node.el.classList.contains("pivot-top");
    if (pivotTop !== node.pivotTop) {
      node.pivotTop = pivotTop;
      this.unplaced.add(node);
    }
  }

  // The centre is relative to the parent's centre, or to its top-left corner when the parent has
  // the style `origin-top-left`; y points up. An object styled `pivot-top` is placed by the middle
  // of its top edge instead, so that it grows downwards when its height changes.
  place(node) {
    const { parent } = node;
    const [width, height] = parent ? [parent.w, parent.h] : [STAGE_WIDTH, STAGE_HEIGHT];
    const [cx, cy] = parent?.fromCorner ? [node.x, -node.y] : [width / 2 + node.x, height / 2 - node.y];
    node.el.style.left = px(cx - node.w / 2);
    node.el.style.top = px(node.pivotTop ? cy : cy - node.h / 2);
  }

  unplaceChildren(node) {
    for (const child of node.el.children) {
      if (child.dataset.id) this.unplaced.add(this.nodes.get(Number(child.dataset.id)));
    }
  }

  // An inner part (picture layer, text, slider input) is made on first use, placed in drawing
  // order: after the parts before it, before the object's children.
  part(id, kind, make) {
    const node = this.nodes.get(id);
    if (!node[kind]) {
      node[kind] = make();
      const later = PARTS.slice(PARTS.indexOf(kind) + 1).map((k) => node[k]).find(Boolean);
      node.el.insertBefore(node[kind], later ?? this.firstChildObject(node));
    }
    return node[kind];
  }

  firstChildObject(node) {
    for (const child of node.el.children) if (child.dataset.id) return child;
    return null;
  }

  // The text part centres one line box, so that marked-up runs flow as one text.
  text(id, text, colour) {
    const node = this.nodes.get(id);
    if (node.dial?.running) {
      if (this.onDial(node, text)) {
        node.pendingText = [text, colour];
        return;
      }
      node.dial.stop();
      node.pendingText = null;
    }
    this.drawText(id, text, colour);
  }

  drawText(id, text, colour) {
    const part = this.part(id, "text", () => {
      const box = Object.assign(document.createElement("span"), { className: "text" });
      box.append(document.createElement("span"));
      return box;
    });
    renderMarkup(part.firstChild, text);
    part.style.color = isDefaultWhite(colour) ? "" : rgba(colour);
  }

  image(id, picture, colour, outline) {
    const node = this.nodes.get(id);
    const shown = this.pictureUrl(picture);
    if (!shown) {
      node.pic?.remove();
      node.pic = null;
      // The whole background, so that a style's gradient does not hide the game's colour.
      node.el.style.background = isDefaultWhite(colour) ? "" : rgba(colour);
      node.el.style.boxShadow = outline ? `0 0 0 1px ${rgba(outline)}` : "";
      return;
    }
    node.el.style.background = "";
    node.el.style.boxShadow = "";
    const pic = this.part(id, "pic", () => Object.assign(document.createElement("span"), { className: "pic" }));
    const style = pic.style;
    style.backgroundImage = shown;
    const [r, g, b, a] = colour;
    const tinted = r !== 1 || g !== 1 || b !== 1;
    style.backgroundColor = tinted ? rgba([r, g, b, 1]) : "";
    style.maskImage = tinted ? shown : "";
    style.opacity = a === 1 ? "" : String(a);
    style.filter = outline ? outlineFilter(outline) : "";
  }

  // The CSS url of a picture of the site's art, or null for none. A path that is not one is refused
  // (and logged once) rather than placed into the page's styles.
  pictureUrl(picture) {
    if (picture === "") return null;
    if (PICTURE.test(picture)) return `url("${picture}")`;
    if (!this.warnedPictures.has(picture)) {
      this.warnedPictures.add(picture);
      console.warn(`Not a picture of the game's art: ${JSON.stringify(picture)}`);
    }
    return null;
  }

  // An object with a button is a real <button>: focusable, pressed by Enter and Space too.
  button(id) {
    const node = this.nodes.get(id);
    if (node.el.tagName !== "BUTTON") {
      const button = this.makeButton();
      for (const { name, value } of node.el.attributes) button.setAttribute(name, value);
      button.append(...node.el.childNodes);
      node.el.replaceWith(button);
      if (node.parent?.culls) {
        this.culled.unobserve(node.el);
        this.culled.observe(button);
      }
      node.el = button;
    }
    return node.el;
  }

  makeButton() {
    const button = document.createElement("button");
    button.type = "button";
    return button;
  }

  slider(id) {
    return this.part(id, "slider", () => Object.assign(document.createElement("input"),
      { type: "range", min: "0", max: "1", step: "any", className: "slider-input" }));
  }

  // A group that does not take input is inert (no presses, no focus); one that does not block lets
  // taps through to what lies beneath.
  inputGroup(id, interactable, blocks) {
    const el = this.el(id);
    el.inert = !interactable;
    el.toggleAttribute("data-pass-through", !blocks);
  }
}

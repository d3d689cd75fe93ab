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
// The stage's height follows the screen (setStageHeight): a phone taller than the logical stage
// gets a taller stage rather than bands above and below it. The extra height goes to the boxes
// styled `stretch-y` (each grows by its parent's growth, keeping its top edge), and a box styled
// `anchor-top` or `anchor-bottom` keeps its distance from that edge of a grown parent; every other
// box stays centred in it.
//
// Popups (frame/view/PopupLayer.h): the game names its top popup ("m"). While one is up, everything
// outside it is inert (no taps, no focus, hidden from screen readers), focus moves into it and
// Tab stays inside it; when it goes, focus returns where it was. The game refuses input behind the
// popup as well; this is how the page shows that to the player and to assistive technology.
//
// Text grows with the browser's text size as far as each box holds it (textfit.js, which the page
// hands the renderer as `fit` when text is larger than usual): the renderer says which texts
// changed words, box, style or visibility.
//
// Colours: opaque white is what a text or image holds until the game sets one, so it leaves the
// look to the style classes. A box without a picture is filled with its colour. A picture with a
// colour is tinted by multiplying (each of its pixels times the colour, as a tinted sprite is),
// masked by the picture itself so that only its pixels change. An outline is four 1 px
// drop-shadows around the picture (a ring around a plain box).

import { Culler } from "./culler.js";
import { renderMarkup } from "./markup.js";
import { holdingEnd, PercentDial, runCourse, wholePercent } from "./percentdial.js";

// The logical stage the root objects stand on, in CSS pixels before the page scales it.
export const STAGE_WIDTH = 375;
export const STAGE_HEIGHT = 667;
const PARTS = ["pic", "text", "slider"];
// The styles whose children are drawn only near the view.
const CULLING = ["list-content", "screen-strip"];
// How long a refused tap's shake lasts (web/style.css, .refused).
const REFUSED_MS = 320;
// The operations whose id need not be an object the renderer has: a creation names the one it
// makes, and the top popup may be none (0), as when a popup was hidden rather than destroyed.
const FREE_OF_OBJECT = new Set(["c", "m"]);
const PICTURE = /^art\/[\w-]+(?:\/[\w-]+)*\.(?:svg|png|webp)$/;

function isDefaultWhite([r, g, b, a]) {
  return r === 1 && g === 1 && b === 1 && a === 1;
}

function rgba([r, g, b, a]) {
  const byte = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
  return `rgba(${byte(r)},${byte(g)},${byte(b)},${Math.min(Math.max(a, 0), 1)})`;
}

// WCAG's relative luminance of a colour seen over the light cream the game's boxes sit on.
function luminance([r, g, b, a]) {
  const alpha = Math.min(Math.max(a, 0), 1);
  const channel = (v, under) => {
    const s = Math.min(Math.max(v, 0), 1) * alpha + under * (1 - alpha);
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(r, 0.965) + 0.7152 * channel(g, 0.898) + 0.0722 * channel(b, 0.792);
}

// Where light and dark words read equally well on a colour (light cream against dark cocoa).
const INK_SWITCH = 0.197;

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
    // Logical height of the stage beyond STAGE_HEIGHT (below 0 on a short landscape screen).
    this.extra = 0;
    this.nodes = new Map();
    this.warnedPictures = new Set();
    this.unplaced = new Set();
    this.newButtons = new Set();
    this.newRoots = [];
    // Fills that grow at a rate, and the pace they are drawn at (paceFills).
    this.moving = new Set();
    this.fillStepMs = 0;
    this.culled = new Culler(stage, STAGE_WIDTH, (el, seen) => this.fillsSeen(el, seen));
    this.fit = null;
    // Each operation gets its array as the batch holds it: [op, id, ...arguments].
    this.ops = {
      d: ([, id]) => this.destroy(id),
      c: ([, id, parent, name]) => this.create(id, parent, name),
      n: ([, id, name]) => this.rename(id, name),
      a: ([, id, active]) => this.activate(id, active),
      t: ([, id, x, y, sx, sy, rz, rate = 0]) => this.transform(id, x, y, sx, sy, rz, rate),
      r: ([, id, w, h]) => this.resize(id, w, h),
      s: ([, id, classes]) => this.style(id, classes),
      x: ([, id, text, colour]) => this.text(id, text, colour),
      i: ([, id, picture, colour, outline]) => this.image(id, picture, colour, outline),
      b: ([, id, interactable, label, shortfall]) => this.buttonState(id, interactable, label, shortfall),
      l: ([, id, value]) => { this.slider(id).value = String(value); },
      L: ([, id, enabled]) => this.layer(id, enabled),
      g: ([, id, interactable, blocks]) => this.inputGroup(id, interactable, blocks),
      p: ([, id, label]) => this.popup(id, label),
      m: ([, id]) => { this.modalId = id; },
    };
    this.modalId = 0;
    this.modal = null;
    this.inerted = [];
    // The element that had focus before each open popup, by popup id.
    this.focusBefore = new Map();
    // The hidden words that describe short prices to screen readers, each element's id by its words.
    this.shortfalls = new Map();
    stage.addEventListener("click", (event) => {
      const target = event.target.closest("button[data-id]");
      if (!target || !stage.contains(target)) return;
      if (target.hasAttribute("data-short")) this.refuse(target);
      input.press(Number(target.dataset.id));
    });
    stage.ownerDocument.addEventListener("keydown", (event) => this.key(event, input));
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
      if (FREE_OF_OBJECT.has(op[0]) || this.nodes.has(op[1])) this.ops[op[0]]?.(op);
    }
    for (const node of this.unplaced) this.place(node);
    this.unplaced.clear();
    this.stage.append(...this.newRoots);
    this.newRoots = [];
    this.culled.settle();
    this.settleModal();
  }

  el(id) { return this.nodes.get(id).el; }

  create(id, parentId, name) {
    const parent = this.nodes.get(parentId) ?? null;
    // Objects created with a button are made as <button> at once, not remade when "b" comes.
    const el = this.newButtons.has(id) ? this.makeButton() : document.createElement("div");
    const path = parent ? `${parent.path}/${name}` : name;
    const node = {
      id, el, parent, name, path, x: 0, y: 0, w: 0, h: 0, fromCorner: false, pivotTop: false, culls: false,
      stretch: false, anchor: 0,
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

  activate(id, active) {
    const el = this.el(id);
    el.hidden = !active;
    if (active) this.fit?.tree(el);
  }

  layer(id, enabled) {
    const el = this.el(id);
    el.toggleAttribute("data-layer-off", !enabled);
    if (enabled) this.fit?.tree(el);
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
    const moves = rate > 0 && value < 1;
    // A calm bar that goes on filling from a new value (the next item begun) keeps its running
    // animations, its percent's with them, and takes the new course on in them.
    const running = moves && this.fillStepMs ? motion?.animation ?? null : null;
    if (!running) this.stopFill(node);
    this.setTransform(node, fillOffset(node, value));
    if (!moves) return;
    node.motion = { rate, animation: running, valueAt: (at) => Math.min(1, value + (rate * (at - now)) / 1000) };
    this.moving.add(node);
    if (running || !this.culled.unseen(node.el)) this.animateFill(node, now);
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
    const value = motion.valueAt(now);
    const rate = motion.rate / 1000;
    const step = this.fillStepMs;
    if (!step) {
      motion.animation?.cancel();
      const course = holdingEnd([{ transform: fillOffset(node, value) }, { transform: fillOffset(node, 1) }], (1 - value) / rate);
      motion.animation = node.el.animate(course.frames, { duration: course.duration, easing: "linear", fill: "forwards" });
      this.stopDial(node);
      return;
    }
    const start = Math.floor(now / step) * step;
    const from = value - rate * (now - start);
    const steps = Math.max(1, Math.ceil((1 - from) / (rate * step)));
    const course = holdingEnd(steppedFill(node, from, rate * step, steps), steps * step);
    motion.animation = runCourse(node.el, motion.animation, course, start);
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
    if (seen) this.fit?.tree(el);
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
    this.drawHeight(node);
    this.fit?.tree(node.el);
    if (node.fill) {
      this.stopFill(node);
      this.drawFill(node);
    }
    this.unplaced.add(node);
    this.unplaceChildren(node);
  }

  // How much taller than authored a box is drawn: its parent's growth if it stretches.
  growth(node) {
    if (!node) return this.extra;
    return node.stretch ? this.growth(node.parent) : 0;
  }

  drawHeight(node) {
    node.el.style.height = px(node.h + this.growth(node));
  }

  // The stage is `height` logical units tall from now on; every box is placed again.
  setStageHeight(height) {
    const extra = height - STAGE_HEIGHT;
    if (extra === this.extra) return;
    this.extra = extra;
    this.stage.style.height = px(height);
    for (const node of this.nodes.values()) {
      if (node.stretch) this.drawHeight(node);
      this.place(node);
    }
  }

  style(id, classes) {
    const node = this.nodes.get(id);
    node.el.className = classes;
    this.fit?.tree(node.el);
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
    const anchor = node.el.classList.contains("anchor-top") ? 1 : node.el.classList.contains("anchor-bottom") ? -1 : 0;
    if (pivotTop !== node.pivotTop || anchor !== node.anchor) {
      node.pivotTop = pivotTop;
      node.anchor = anchor;
      this.unplaced.add(node);
    }
    const stretch = node.el.classList.contains("stretch-y");
    if (stretch !== node.stretch) {
      node.stretch = stretch;
      this.drawHeight(node);
      this.unplaced.add(node);
      this.unplaceChildren(node);
    }
  }

  // The centre is relative to the parent's centre, or to its top-left corner when the parent has
  // the style `origin-top-left`; y points up. An object styled `pivot-top` is placed by the middle
  // of its top edge instead, so that it grows downwards when its height changes.
  place(node) {
    const { parent } = node;
    const [width, height] = parent ? [parent.w, parent.h] : [STAGE_WIDTH, STAGE_HEIGHT];
    const grown = this.growth(parent);
    // A grown parent's centre moves down by half its growth; an anchored box follows its edge.
    const cy = parent?.fromCorner ? -node.y : (height + grown * (1 - node.anchor)) / 2 - node.y;
    const cx = parent?.fromCorner ? node.x : width / 2 + node.x;
    node.el.style.left = px(cx - node.w / 2);
    node.el.style.top = px(node.pivotTop ? cy : cy - (node.h + this.growth(node)) / 2);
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
    this.fit?.text(part);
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
      if (isDefaultWhite(colour)) delete node.el.dataset.ink;
      else node.el.dataset.ink = luminance(colour) < INK_SWITCH ? "light" : "dark";
      return;
    }
    delete node.el.dataset.ink;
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

  // A price the balance cannot pay is drawn short (data-short), described to screen readers by
  // what it lacks, and still takes the tap: the game answers it with its not-enough popup where it
  // has one, and the page with a short shake.
  buttonState(id, interactable, label, shortfall) {
    const button = this.button(id);
    button.disabled = !interactable;
    if (label) button.setAttribute("aria-label", label);
    else button.removeAttribute("aria-label");
    button.toggleAttribute("data-short", shortfall !== "");
    if (shortfall) button.setAttribute("aria-describedby", this.shortfallWords(shortfall));
    else button.removeAttribute("aria-describedby");
  }

  // The id of a hidden element holding `words`, made on first use. It stands outside the stage,
  // so that a popup, which makes the rest of the stage inert, leaves it readable.
  shortfallWords(words) {
    let id = this.shortfalls.get(words);
    if (!id) {
      id = `crumb-shortfall-${this.shortfalls.size}`;
      const doc = this.stage.ownerDocument;
      doc.body.append(Object.assign(doc.createElement("span"), { id, hidden: true, textContent: words }));
      this.shortfalls.set(words, id);
    }
    return id;
  }

  // The shake is a CSS animation; with less motion asked for it is still, and the class goes anyway.
  refuse(button) {
    button.classList.remove("refused");
    // Reading the layout restarts the animation on a second tap during the first.
    void button.offsetWidth;
    button.classList.add("refused");
    clearTimeout(button.refusedTimer);
    button.refusedTimer = setTimeout(() => button.classList.remove("refused"), REFUSED_MS);
  }

  // A popup is a modal dialog, named by its label or else by its title's text.
  popup(id, label) {
    const el = this.el(id);
    el.setAttribute("role", "dialog");
    el.setAttribute("aria-modal", "true");
    el.tabIndex = -1;
    if (label) {
      el.setAttribute("aria-label", label);
      return;
    }
    el.removeAttribute("aria-label");
    const title = el.querySelector('[data-name="Title"] > .text');
    if (title) {
      title.id = `popup-title-${id}`;
      el.setAttribute("aria-labelledby", title.id);
    }
  }

  // Everything beside the path from the stage to the top popup is inert. Kept up after every
  // batch, since new elements may appear behind the popup.
  settleModal() {
    const next = this.nodes.get(this.modalId)?.el ?? null;
    for (const el of this.inerted) el.inert = false;
    this.inerted = [];
    if (next) {
      for (let at = next; at !== this.stage; at = at.parentElement) {
        for (const sibling of at.parentElement.children) {
          if (sibling !== at && !sibling.inert) {
            sibling.inert = true;
            this.inerted.push(sibling);
          }
        }
      }
    }
    if (next !== this.modal) this.moveFocus(this.modal, next);
    this.modal = next;
  }

  // Into a popup that opens, back to where it was when it closes.
  moveFocus(closing, opening) {
    const doc = this.stage.ownerDocument;
    if (opening) {
      if (!this.focusBefore.has(this.modalId)) this.focusBefore.set(this.modalId, doc.activeElement);
      (this.focusables(opening)[0] ?? opening).focus({ preventScroll: true });
      return;
    }
    if (!closing) return;
    const id = Number(closing.dataset.id);
    const before = this.focusBefore.get(id);
    this.focusBefore.delete(id);
    if (before?.isConnected && !before.closest("[inert]")) before.focus({ preventScroll: true });
  }

  focusables(root) {
    return [...root.querySelectorAll("button:not(:disabled), input")].filter((el) => el.checkVisibility());
  }

  // Escape asks the game to close the top popup; Tab cycles through the popup's controls.
  key(event, input) {
    if (!this.modal) return;
    if (event.key === "Escape") {
      event.preventDefault();
      input.escape();
      return;
    }
    if (event.key !== "Tab") return;
    const controls = this.focusables(this.modal);
    if (controls.length === 0) {
      event.preventDefault();
      this.modal.focus({ preventScroll: true });
      return;
    }
    const at = controls.indexOf(this.stage.ownerDocument.activeElement);
    const last = controls.length - 1;
    if (event.shiftKey ? at <= 0 : at === -1 || at === last) {
      event.preventDefault();
      controls[event.shiftKey ? last : 0].focus({ preventScroll: true });
    }
  }

  // A group that does not take input is inert (no presses, no focus); one that does not block lets
  // taps through to what lies beneath.
  inputGroup(id, interactable, blocks) {
    const el = this.el(id);
    el.inert = !interactable;
    el.toggleAttribute("data-pass-through", !blocks);
  }
}

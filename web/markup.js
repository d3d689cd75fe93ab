// The game's text markup: <b>, <i>, <color=name>, <color=#rgb> (3, 4, 6 or 8 hex digits), either
// colour also in double or single quotes (<color="blue">), and their closing tags, drawn as nested
// spans. Text only ever reaches the page as textContent; a tag that is not one of these, or closes
// nothing open, stays literal text.

const TAG = /<(\/?)(b|i|color)(?:=([^<>]*))?>/g;
const COLOUR = /^(#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})|[a-z]+)$/i;
// The game's texts sit on light cream: the bright colours the texts use, by name or by hex, are
// drawn in a deeper shade of the same hue, so that they read at 4.5:1.
const MAGENTA = "#9c1a8c";
const CYAN = "#00707a";
const ON_CREAM = { lime: "#2c7419", green: "#2c7419", yellow: "#7a6000", orange: "#a44600", cyan: CYAN, aqua: CYAN,
  magenta: MAGENTA, "#ff00ff": MAGENTA, "#00ffff": CYAN };
const QUOTED = /^(["'])(.*)\1$/;

// One spelling of a colour for ON_CREAM: lower case, and a hex colour as #rrggbb when it is
// opaque (#rgb and #rgba doubled digit by digit, an opaque alpha dropped).
function canonical(colour) {
  const lower = colour.toLowerCase();
  if (!lower.startsWith("#")) return lower;
  const digits = lower.length <= 5 ? [...lower.slice(1)].map((d) => d + d).join("") : lower.slice(1);
  return digits.length === 8 && digits.endsWith("ff") ? `#${digits.slice(0, 6)}` : `#${digits}`;
}

// A tag's argument without the pair of quotes around it, if it has one.
const unquoted = (argument) => QUOTED.exec(argument)?.[2] ?? argument;

// The span an opening tag makes, or null when the tag is malformed (and stays text).
function openSpan(tag, argument) {
  const span = document.createElement("span");
  if (tag === "color") {
    const colour = argument === undefined ? undefined : unquoted(argument);
    if (colour === undefined || !COLOUR.test(colour)) return null;
    span.style.color = ON_CREAM[canonical(colour)] ?? colour;
  } else {
    if (argument !== undefined) return null;
    span.className = tag === "b" ? "mark-b" : "mark-i";
  }
  span.dataset.tag = tag;
  return span;
}

// Replaces the target's content with the marked-up text.
export function renderMarkup(target, source) {
  if (!source.includes("<")) {
    // Plain text, most often a number that changes every frame: the one text node is reused.
    const only = target.childNodes.length === 1 ? target.firstChild : null;
    if (only?.nodeType === Node.TEXT_NODE) only.data = source;
    else target.textContent = source;
    return;
  }
  const root = document.createDocumentFragment();
  const open = [root];
  const top = () => open[open.length - 1];
  const text = (value) => {
    if (value) top().append(value);
  };
  let at = 0;
  for (const match of source.matchAll(TAG)) {
    text(source.slice(at, match.index));
    at = match.index + match[0].length;
    const [whole, closing, tag, argument] = match;
    if (closing) {
      if (argument === undefined && open.length > 1 && top().dataset.tag === tag) open.pop();
      else text(whole);
      continue;
    }
    const span = openSpan(tag, argument);
    if (span) {
      top().append(span);
      open.push(span);
    } else {
      text(whole);
    }
  }
  text(source.slice(at));
  target.replaceChildren(root);
}

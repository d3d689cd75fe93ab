// The save in IndexedDB, the page's half of platform/web/IndexedDbStoreBackend.
//
// Database "crumbclock" version 2, object store "save": one record per saved key, stored under the
// key's name as { k: kind, v: value } with kind 0 an int, 1 a float, 2 a text; object store
// "backups" (added in version 2): one record per backup slot, { t: taken at (decimal ticks),
// s: the save as text }. index.html starts opening it (and creates the stores) before any script
// has arrived. Every record is read before the game starts; each commit of the game is one
// read-write transaction over both stores.

const STORE = "save";
const BACKUPS = "backups";
const VERSION = 2;
export const KIND_INT = 0;
export const KIND_FLOAT = 1;
export const KIND_TEXT = 2;
const INT_MIN = -2147483648;
const INT_MAX = 2147483647;

// The kind of a stored record, or -1 when it is none the game wrote.
function kindOf(record) {
  if (record === null || typeof record !== "object") return -1;
  const { k, v } = record;
  if (k === KIND_INT && Number.isInteger(v) && v >= INT_MIN && v <= INT_MAX) return KIND_INT;
  if (k === KIND_FLOAT && typeof v === "number") return KIND_FLOAT;
  if (k === KIND_TEXT && typeof v === "string") return KIND_TEXT;
  return -1;
}

// Opens the save database, creating its store on a first visit (as index.html does).
function openSave() {
  return new Promise((done, fail) => {
    const req = indexedDB.open("crumbclock", VERSION);
    req.onupgradeneeded = () => {
      for (const name of [STORE, BACKUPS]) {
        if (!req.result.objectStoreNames.contains(name)) req.result.createObjectStore(name);
      }
    };
    req.onsuccess = () => done(req.result);
    req.onerror = () => fail(req.error);
    req.onblocked = () => fail(new Error("another tab holds an older version of the save"));
  });
}

// Covers the page when the save can no longer be written, so that no one plays on unsaved.
function showSaveLostNotice() {
  const notice = document.createElement("div");
  notice.className = "save-lost-notice";
  notice.setAttribute("role", "alertdialog");
  notice.setAttribute("aria-modal", "true");
  notice.textContent = "Your game can no longer be saved: another tab changed or removed its save. " +
    "Close the other tabs of the game and reload this page; what was saved before is kept.";
  document.body.append(notice);
}

function request(req) {
  return new Promise((done, fail) => {
    req.onsuccess = () => done(req.result);
    req.onerror = () => fail(req.error);
  });
}

async function readAll(db, name) {
  const tx = db.transaction(name, "readonly");
  const store = tx.objectStore(name);
  const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
  return keys.map((key, i) => [String(key), values[i]]);
}

// A backup record as kept, or null for anything else found there.
function validBackup([slot, record]) {
  if (record === null || typeof record !== "object") return null;
  const { t, s } = record;
  return typeof t === "string" && /^-?\d{1,19}$/.test(t) && typeof s === "string" ? [slot, t, s] : null;
}

export class SaveStore {
  // Reads every record of the database `opening` resolves to. A browser without IndexedDB (or one
  // that refuses it) gives an empty save that is not ready: the game plays on and keeps nothing.
  static async open(opening) {
    try {
      const db = await opening;
      const [saved, backups] = await Promise.all([readAll(db, STORE), readAll(db, BACKUPS)]);
      return new SaveStore(db, saved, backups.map(validBackup).filter((backup) => backup !== null));
    } catch (error) {
      console.error(`The save could not be opened: ${error}`);
      return new SaveStore(null, [], []);
    }
  }

  constructor(db, loaded, loadedBackups) {
    this.db = db;
    this.loaded = loaded;
    this.loadedBackups = loadedBackups;
    this.staged = [];
    this.stagedBackups = [];
    this.lost = false;
    // Hears of a lost transaction or connection, so the game can write its save again.
    this.onLost = () => {};
    this.strict = false;
    if (db) this.watch(db);
  }

  // A connection may end under the game: the database deleted or upgraded from another tab (which
  // needs this connection gone first), or closed by the browser. The game then reopens it and, as
  // for a lost transaction, writes the whole save again from memory in its next commit; if it
  // cannot reopen, a notice blocks play.
  watch(db) {
    const ended = () => {
      if (this.db !== db) return;
      db.close();
      this.db = null;
      this.lost = true;
      this.onLost();
      console.warn("The save's connection closed; reopening it");
      openSave().then((reopened) => {
        this.db = reopened;
        this.watch(reopened);
      }, (error) => {
        console.error(`The save could not be reopened: ${error}`);
        showSaveLostNotice();
      });
    };
    db.onversionchange = ended;
    db.onclose = ended;
  }

  // The loaded records, for LoadAll: read by index, then released.
  loadedCount() { return this.loaded.length; }
  loadedKind(index) { return kindOf(this.loaded[index][1]); }
  loadedNumber(index) { return Number(this.loaded[index][1].v); }
  loadedString(index, part) { return part === 0 ? this.loaded[index][0] : this.loaded[index][1].v; }
  releaseLoaded() { this.loaded = []; }
  // The loaded backups, for LoadBackups: part 0 the slot, 1 when it was taken, 2 the save's text.
  loadedBackupCount() { return this.loadedBackups.length; }
  loadedBackup(index, part) { return this.loadedBackups[index][part]; }
  releaseBackups() { this.loadedBackups = []; }

  ready() { return this.db !== null; }

  // True once after a transaction was lost; the backend then rewrites the whole save.
  takeLost() {
    const lost = this.lost;
    this.lost = false;
    return lost;
  }

  put(key, kind, number, text) { this.staged.push([key, { k: kind, v: kind === KIND_TEXT ? text : number }]); }
  putBackup(slot, takenAt, text) { this.stagedBackups.push([slot, { t: takenAt, s: text }]); }

  // Runs `write` with every commit it makes written through to disk before it completes, as when
  // the page is going away; other commits may complete before the disk has them.
  strictly(write) {
    this.strict = true;
    try {
      write();
    } finally {
      this.strict = false;
    }
  }

  // Issues the staged records and backups as one transaction, the save cleared first when `clear`;
  // false when none could be opened. Completion is reported later: a transaction that aborts marks
  // the save as lost.
  commit(clear) {
    const staged = this.staged;
    const stagedBackups = this.stagedBackups;
    this.staged = [];
    this.stagedBackups = [];
    const durability = this.strict ? "strict" : "relaxed";
    let tx;
    try {
      tx = this.db.transaction([STORE, BACKUPS], "readwrite", { durability });
      const store = tx.objectStore(STORE);
      if (clear) store.clear();
      for (const [key, record] of staged) store.put(record, key);
      const backups = tx.objectStore(BACKUPS);
      for (const [slot, record] of stagedBackups) backups.put(record, slot);
    } catch (error) {
      // Nothing of it is kept; the game offers the same changes again next frame.
      tx?.abort();
      console.error(`A save transaction could not be issued: ${error}`);
      return false;
    }
    tx.onabort = () => {
      console.error(`A save transaction was lost: ${tx.error}`);
      this.lost = true;
      this.onLost();
    };
    return true;
  }
}

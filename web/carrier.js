// The page's half of platform/web/BrowserSaveCarrier: the save carried out and in as a text (the
// clipboard, a downloaded file, a picked file), and the browser asked to keep the save for good.
// Each question of the game has an id; its answer is kept here until the game has read it.

// Far more than any save; a bigger file is read no further.
const MOST_FILE_BYTES = 16 << 20;
// What keeping() answers: the order of SaveKeeping.
const KEEPING = { unknown: 0, kept: 1, mayBeCleared: 2 };

function fileName() {
  return `crumbclock-save-${new Date().toISOString().slice(0, 10)}.txt`;
}

export class SaveCarrierPage {
  constructor() {
    this.answers = new Map();
    // Told the id of each question answered.
    this.onAnswer = null;
    this.state = KEEPING.unknown;
    this.refresh();
  }

  async refresh() {
    if (!navigator.storage?.persisted) return;
    try {
      this.state = (await navigator.storage.persisted()) ? KEEPING.kept : KEEPING.mayBeCleared;
    } catch (error) {
      console.warn(`Whether the save is kept for good is not known: ${error}`);
    }
  }

  keeping() { return this.state; }

  // Asks the browser to keep the save when space runs short. A browser that asks the player
  // (Firefox) shows its question only after a gesture of theirs; one that decides alone
  // (Chromium) weighs how the site is used.
  async askToKeep() {
    if (!navigator.storage?.persist) return;
    try {
      if (await navigator.storage.persisted()) {
        this.state = KEEPING.kept;
        return;
      }
      const kept = await navigator.storage.persist();
      this.state = kept ? KEEPING.kept : KEEPING.mayBeCleared;
      console.info(kept ? "The save is kept when space runs short" : "The browser may clear the save when space runs short");
    } catch (error) {
      console.warn(`The browser was not asked to keep the save: ${error}`);
    }
  }

  // Asked on the player's first tap, not at start, for the reasons above.
  askOnFirstTap(target) {
    target.addEventListener("pointerdown", () => this.askToKeep(), { once: true, capture: true });
  }

  answer(id, ok, text = "") {
    this.answers.set(id, { ok, text });
    this.onAnswer?.(id);
  }

  answerOk(id) { return this.answers.get(id)?.ok ?? false; }
  answerText(id) { return this.answers.get(id)?.text ?? ""; }
  forget(id) { this.answers.delete(id); }

  // Runs inside the player's tap, so the clipboard and the download are allowed.
  offer(id, text, asFile) {
    if (asFile) {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
      link.download = fileName();
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      queueMicrotask(() => this.answer(id, true));
      return;
    }
    if (!navigator.clipboard?.writeText) {
      queueMicrotask(() => this.answer(id, false));
      return;
    }
    navigator.clipboard.writeText(text).then(() => this.answer(id, true), (error) => {
      console.warn(`The save could not be copied: ${error}`);
      this.answer(id, false);
    });
  }

  ask(id, fromFile) {
    if (!fromFile) {
      if (!navigator.clipboard?.readText) {
        queueMicrotask(() => this.answer(id, false));
        return;
      }
      navigator.clipboard.readText().then((text) => this.answer(id, true, text), (error) => {
        console.warn(`The copied save could not be read: ${error}`);
        this.answer(id, false);
      });
      return;
    }
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".txt,text/plain";
    input.addEventListener("cancel", () => this.answer(id, false));
    input.addEventListener("change", async () => {
      const file = input.files?.[0];
      if (!file) {
        this.answer(id, false);
        return;
      }
      try {
        // A file past the limit is cut just beyond it, which the game refuses as too long.
        this.answer(id, true, await file.slice(0, MOST_FILE_BYTES + 1).text());
      } catch (error) {
        console.warn(`The picked file could not be read: ${error}`);
        this.answer(id, false);
      }
    });
    input.click();
  }
}

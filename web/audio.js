// The game's sounds, synthesized with WebAudio from clip names (the page's half of
// platform/web/WebAudioOut). Browsers let a page make sound only after the player's first tap or
// key, so the audio context is made then; effects asked for before it are skipped, and the music
// asked for before it starts with it.

// One note of a blip: frequency (Hz), start and length (s), peak gain, oscillator type.
const note = (hz, at, length, peak = 1, type = "triangle") => ({ hz, at, length, peak, type });

const EFFECTS = {
  coins_gain: [note(1318.5, 0, 0.09, 0.8), note(1760, 0.07, 0.16)],
  coins_spend: [note(880, 0, 0.08, 0.7), note(659.3, 0.06, 0.14, 0.6)],
  gems_gain: [note(2093, 0, 0.1, 0.6, "sine"), note(2637, 0.06, 0.1, 0.6, "sine"), note(3136, 0.12, 0.16, 0.7, "sine")],
  gems_spend: [note(1568, 0, 0.1, 0.6, "sine"), note(1046.5, 0.08, 0.16, 0.6, "sine")],
  // The wheel sets off: a quickening run of ticks, rising.
  wheel_spin: [0, 0.11, 0.2, 0.27, 0.33, 0.38, 0.42, 0.46, 0.5, 0.54].map(
    (at, i) => note(700 + 60 * i, at, 0.05, 0.45, "square")),
  // The wheel stops on a winner: a bright rising triad and its octave.
  wheel_win: [note(784, 0, 0.14, 0.7), note(987.8, 0.1, 0.14, 0.7), note(1175, 0.2, 0.14, 0.7), note(1568, 0.3, 0.36, 0.8)],
  // The gift box: a falling slide that lands with a thud, a rising shimmer while it opens, and a
  // bright fanfare for the prize.
  gift_fall: [note(880, 0, 0.12, 0.5, "sine"), note(587.3, 0.1, 0.12, 0.5, "sine"), note(392, 0.2, 0.1, 0.5, "sine"),
    note(110, 0.3, 0.15, 0.9, "sine")],
  gift_open: [0, 1, 2, 3, 4, 5, 6, 7].map((i) => note(523.3 * 2 ** (i / 6), i * 0.12, 0.3, 0.35, "sine")),
  gift_show: [note(784, 0, 0.14, 0.7), note(988, 0.12, 0.14, 0.7), note(1175, 0.24, 0.14, 0.7),
    note(1568, 0.36, 0.42, 0.8)],
};
const FALLBACK = [note(660, 0, 0.1, 0.6, "sine")];

// The music loop: a slow I-vi-IV-V in C, a soft plucked arpeggio over a low sine bass.
const MUSIC_BEAT = 0.5;
const MUSIC_CHORDS = [
  [261.6, 329.6, 392.0, 523.3],
  [220.0, 261.6, 329.6, 440.0],
  [174.6, 220.0, 261.6, 349.2],
  [196.0, 246.9, 293.7, 392.0],
];
const MUSIC_PATTERN = [0, 1, 2, 3, 2, 1, 2, 1];
const MUSIC_LEVEL = 0.22;

function schedule(ctx, destination, notes, start, volume) {
  for (const { hz, at, length, peak, type } of notes) {
    const osc = ctx.createOscillator();
    const gain = ctx.createGain();
    osc.type = type;
    osc.frequency.value = hz;
    const t = start + at;
    // A quick rise and an exponential fall: a pluck without clicks.
    gain.gain.setValueAtTime(0.0001, t);
    gain.gain.exponentialRampToValueAtTime(Math.max(peak * volume, 0.0002), t + 0.008);
    gain.gain.exponentialRampToValueAtTime(0.0001, t + length);
    osc.connect(gain).connect(destination);
    osc.start(t);
    osc.stop(t + length + 0.02);
  }
}

// A short soft swish: noise through a band-pass filter sweeping upward.
function swish(ctx, destination, volume) {
  const length = 0.22;
  const buffer = ctx.createBuffer(1, Math.ceil(ctx.sampleRate * length), ctx.sampleRate);
  const samples = buffer.getChannelData(0);
  for (let i = 0; i < samples.length; ++i) samples[i] = Math.random() * 2 - 1;
  const source = ctx.createBufferSource();
  source.buffer = buffer;
  const filter = ctx.createBiquadFilter();
  filter.type = "bandpass";
  filter.Q.value = 1.2;
  const t = ctx.currentTime;
  filter.frequency.setValueAtTime(500, t);
  filter.frequency.exponentialRampToValueAtTime(2400, t + length);
  const gain = ctx.createGain();
  gain.gain.setValueAtTime(0.0001, t);
  gain.gain.exponentialRampToValueAtTime(0.5 * volume + 0.0001, t + 0.06);
  gain.gain.exponentialRampToValueAtTime(0.0001, t + length);
  source.connect(filter).connect(gain).connect(destination);
  source.start(t);
}

function musicNotes() {
  const notes = [];
  MUSIC_CHORDS.forEach((chord, bar) => {
    const barStart = bar * MUSIC_PATTERN.length * MUSIC_BEAT;
    notes.push(note(chord[0] / 2, barStart, MUSIC_PATTERN.length * MUSIC_BEAT, 0.35, "sine"));
    MUSIC_PATTERN.forEach((step, i) => notes.push(note(chord[step], barStart + i * MUSIC_BEAT, 0.9, 0.25)));
  });
  return notes;
}

// Renders the loop once, off the main thread, into a buffer that then plays looped.
async function renderMusic(sampleRate) {
  const seconds = MUSIC_CHORDS.length * MUSIC_PATTERN.length * MUSIC_BEAT;
  const offline = new OfflineAudioContext(1, Math.ceil(sampleRate * seconds), sampleRate);
  schedule(offline, offline.destination, musicNotes(), 0, 1);
  return offline.startRendering();
}

export class Synth {
  constructor() {
    this.ctx = null;
    this.musicGain = null;
    this.musicStarted = false;
    this.musicWanted = false;
    this.musicVolume = 0;
  }

  // Makes the audio context at the first tap or key on the page.
  armOn(target) {
    const unlock = () => {
      target.removeEventListener("pointerdown", unlock, true);
      target.removeEventListener("keydown", unlock, true);
      this.start();
    };
    target.addEventListener("pointerdown", unlock, true);
    target.addEventListener("keydown", unlock, true);
  }

  start() {
    const Context = window.AudioContext ?? window.webkitAudioContext;
    if (!Context || this.ctx) return;
    this.ctx = new Context();
    this.musicGain = this.ctx.createGain();
    this.musicGain.gain.value = this.musicVolume * MUSIC_LEVEL;
    this.musicGain.connect(this.ctx.destination);
    if (this.musicWanted) this.startMusic();
  }

  playEffect(clip, volume) {
    const ctx = this.ctx;
    if (!ctx || ctx.state !== "running" || volume <= 0) return;
    if (clip === "transition") swish(ctx, ctx.destination, volume);
    else schedule(ctx, ctx.destination, EFFECTS[clip] ?? FALLBACK, ctx.currentTime, volume);
  }

  // "music" is the one loop; any other name plays the same loop.
  playMusic(clip, volume) {
    this.musicWanted = true;
    this.setMusicVolume(volume);
    if (this.ctx && !this.musicStarted) this.startMusic();
  }

  setMusicVolume(volume) {
    this.musicVolume = volume;
    this.musicGain?.gain.setTargetAtTime(volume * MUSIC_LEVEL, this.ctx.currentTime, 0.1);
  }

  async startMusic() {
    this.musicStarted = true;
    const source = this.ctx.createBufferSource();
    source.buffer = await renderMusic(this.ctx.sampleRate);
    source.loop = true;
    source.connect(this.musicGain);
    source.start();
  }

  // A hidden page is silent; showing it again resumes where it was.
  pause() { this.ctx?.suspend(); }
  resume() { this.ctx?.resume(); }
}

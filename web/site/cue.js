// @ts-check
// The cue: the engine's tone, as the desktop plays it. Browsers let audio start only from
// a user's gesture.

/** @typedef {import('./view.js').WindowView} WindowView */

export const cue = {
  /** @type {WindowView | null} the window whose mute box it follows */
  view: null,
  /** @type {AudioContext | null} */
  context: null,
  /** @type {AudioBuffer | null} the engine's samples */
  tone: null,
  // Opening an audio output is slow (about 100 ms in headless Chromium), so a muted
  // page opens none; the gesture that clears the mute box opens it.
  start() {
    if (this.view?.controls[this.view.settingBoxes?.mute]?.input.checked) return;
    try {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.context = new Context();
      }
      if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    } catch {
      this.context = null; // no audio here: the drill runs silent
    }
  },
  /** The engine's tone, `samples` at `rate` a second. @param {Float32Array} samples @param {number} rate */
  setTone(samples, rate) {
    try {
      this.tone = this.context.createBuffer(1, samples.length, rate);
      this.tone.getChannelData(0).set(samples);
    } catch {
      this.tone = null;
    }
  },
  play() {
    if (!this.context || !this.tone) return;
    try {
      const source = this.context.createBufferSource();
      source.buffer = this.tone;
      source.connect(this.context.destination);
      source.start();
    } catch {
      // An audio device that went away leaves the drill silent.
    }
  },
};

// The gestures that may start the cue's audio output.
export function startCueOnGestures() {
  for (const gesture of ['pointerdown', 'keydown', 'click']) addEventListener(gesture, () => cue.start(), true);
}

// @ts-check
// One instance of the engine, from the page's start state until Quit: the engine's module
// on the window's view, opened with the link's presets (link_presets.js), and the platform
// that binding.cpp calls (Module.session).

import { WindowView } from './view.js';
import { cue } from './cue.js';
import { tick, wakeAt } from './timers.js';
import { layoutScale, root, setDrillState, startElements, startState } from './page_state.js';
import { listenForTouchRemote } from './remote.js';
import { loadEngine } from './engine_code.js';
import { linkValue, presetActions } from './link_presets.js';
import { showLoadFailure } from './loading_sign.js';

/**
 * @typedef {import('./contract.js').Action} Action
 * @typedef {import('./contract.js').EngineModule} EngineModule
 * @typedef {import('./contract.js').EngineSession} EngineSession
 */

// A session loads the module onto the view, queues the user's actions for the engine to
// take in its own time, and gives the engine its waits, its cue and its end. The engine's
// platform calls (binding.cpp) are its methods from waitStarting on.
/** @implements {EngineSession} */
export class Session {
  /** @type {Session | null} the instance that the window now shows */
  static current = null;
  /** @type {Action[]} */
  queue = [];
  /** @type {(() => void) | null} ends the engine's current sleep early */
  wake = null;
  running = false;
  ended = false;
  /** @type {EngineModule | null} */
  module = null;
  // Resolves once the engine's window is open, for what the page asks of it.
  /** @type {() => void} */
  setReady = null;
  /** @type {Promise<void>} */
  ready = new Promise((done) => {
    this.setReady = done;
  });
  view = new WindowView((index, value = 0, text = '') => this.act(index, value, text), root, startElements.splice(0), layoutScale);

  /** @param {Promise<unknown>} [offered] the margin's buttons and the like, which the window works with */
  async open(offered = Promise.resolve()) {
    Session.current = this;
    const loading = loadEngine({ view: this.view, session: this });
    cue.view = this.view;
    this.view.replay(startState);
    // The live region out of the scaled window, whose layer WebKitGTK repaints whole when
    // the region's words change.
    document.body.append(this.view.spoken);
    // Actions taken while the module loads wait in the queue; without the module the
    // page says why it cannot drill.
    try {
      this.module = await loading;
      await offered;
    } catch (error) {
      showLoadFailure(error);
      return;
    }
    const seed = linkValue(location.search, 'seed', this.module);
    this.module.ccall('hirei_open', null, ['boolean', 'number'], [seed !== null, Number(seed ?? 0)]);
    listenForTouchRemote(this.view.panel, (index) => this.act(index));
    this.setReady();
    // Focus once the window works; focusing earlier would lay the page out before its
    // first frame.
    this.view.firstInTabOrder.focus();
    setDrillState('idle');
    // The link's presets come before what the user did while the module loaded.
    this.queue.unshift(...presetActions(location.search, this.view, this.module));
    this.run();
  }

  /**
   * What the user did with control `index`, for the engine to take at its next look.
   * @param {number} index @param {number} value @param {string} text
   */
  act(index, value = 0, text = '') {
    if (this.ended) return;
    this.queue.push({ index, value, text });
    if (this.wake) this.wake();
    else this.run();
  }

  async run() {
    if (this.running || !this.module || !this.queue.length) return;
    this.running = true;
    setDrillState('running');
    while (this.queue.length) await this.module.ccall('hirei_handle_events', null, [], [], { async: true });
    this.running = false;
    setDrillState('idle');
    this.view.drillEnded();
  }

  /** A wait of `ms` is starting: told to the page as a hirei-wait event. @param {number} ms */
  waitStarting(ms) {
    dispatchEvent(new CustomEvent('hirei-wait', { detail: { ms } }));
  }

  /** @returns {number} the samples a second of the cue's audio output, 0 while there is none */
  cueSampleRate() {
    return cue.context?.sampleRate ?? 0;
  }

  /** The engine's tone for the cue: `samples`, a copy, at `rate` a second. @param {Float32Array} samples @param {number} rate */
  setCueTone(samples, rate) {
    cue.setTone(samples, rate);
  }

  beep() {
    cue.play();
  }

  /** @returns {Action | null} the next queued action, or null when none is left */
  nextAction() {
    return this.queue.shift() ?? null;
  }

  /**
   * Resolves once the tick count reaches `deadline` or the user acts, whichever is first.
   * @param {number} deadline @returns {Promise<void>}
   */
  sleep(deadline) {
    return new Promise((resolve) => {
      let cancelWake = () => {};
      this.wake = () => {
        this.wake = null;
        cancelWake();
        resolve();
      };
      if (this.queue.length || ((deadline - tick()) | 0) <= 0) {
        this.wake();
        return;
      }
      cancelWake = wakeAt(deadline, this.wake);
    });
  }

  /** Quit: this instance is dropped with its drills, and a fresh one shows the start state. @returns {Promise<never>} */
  end() {
    this.ended = true;
    this.queue.length = 0;
    setTimeout(() => {
      root.replaceChildren();
      new Session().open();
    });
    return new Promise(() => {});
  }
}

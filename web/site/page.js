// The web edition's page: a view (view.js) that draws the window as the engine describes
// it, and a session that runs the engine's module, queues what the user does for the engine to
// take in its own time, and gives the engine its pauses, its cue and its end. The
// engine's side of this is web/binding.cpp; the structures between them are typed below.

import { WindowView } from './view.js';

const root = document.getElementById('window');

// The engine's tick count: whole milliseconds of performance.now(), as 32 bits.
const tick = () => Math.floor(performance.now()) >>> 0;

// Link parameters that preset the window of `view`: what each does with a value, as
// [control, value, text]. Which values fit is the engine's settings table, the same as
// the desktop's options take; a value that does not fit is left out.
const linkParameters = {
  mode: (v, view) => [view.modeButtons[Number(v)], 0, ''],
  pace: (v, view) => [view.settingBoxes.pace, 0, v],
  count: (v, view) => [view.settingBoxes.count, 0, v],
  answers: (v, view) => [view.settingBoxes.answers, Number(v), ''],
  mute: (v, view) => [view.settingBoxes.mute, Number(v), ''],
};

/** The link's value of setting `name` when it fits, else null. @param {EngineModule} module */
function linkValue(search, name, module) {
  try {
    const value = new URLSearchParams(search).get(name);
    return value !== null && module.ccall('hirei_link_fits', 'boolean', ['string', 'string'], [name, value]) ? value : null;
  } catch {
    return null; // a query that cannot be read presets nothing
  }
}

/** @returns {Action[]} */
function presetActions(search, view, module) {
  const actions = [];
  for (const [name, action] of Object.entries(linkParameters)) {
    const value = linkValue(search, name, module);
    if (value === null) continue;
    const [index, actionValue, text] = action(value, view);
    if (index >= 0) actions.push({ index, value: actionValue, text });
  }
  return actions;
}

// The cue: the engine's tone, as the desktop plays it. Browsers let audio start only from
// a user's gesture.
const cue = {
  view: null, // the window whose mute box it follows
  context: null,
  tone: null, // an AudioBuffer of the engine's samples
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
  /** The engine's tone, `samples` at `rate` a second. @param {Float32Array} samples */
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

for (const gesture of ['pointerdown', 'keydown', 'click']) addEventListener(gesture, () => cue.start(), true);

// Browsers make a timer set from a chain of nested timers wait at least this long.
const nestedTimerMinimumMs = 4;

// Runs `work` in a task of its own. A timer set from there starts a fresh chain, so
// browsers do not stretch a run of short pauses to their minimum for nested timers.
const inFreshTask = (() => {
  const channel = new MessageChannel();
  let work = null;
  channel.port1.onmessage = () => {
    const next = work;
    work = null;
    if (next) next();
  };
  return (next) => {
    work = next;
    channel.port2.postMessage(0);
  };
})();

// Browsers hold a hidden page's timers to about one a second, which would stretch every
// step of a drill in a background tab to a second; a worker's timers they leave be. So
// while the page is hidden its pauses are timed in a worker (wake.js), and the pause
// under way is timed anew when the page is hidden or shown: the drill keeps its pace.
// Where no worker starts, the page's own timer serves.
const workerTimer = (() => {
  let worker;
  let lastId = 0;
  const waiting = new Map();
  return (callback, ms) => {
    if (worker === undefined) {
      try {
        worker = new Worker('wake.js');
        worker.onmessage = ({ data: id }) => {
          const callback = waiting.get(id);
          waiting.delete(id);
          callback?.();
        };
      } catch {
        worker = null;
      }
    }
    if (!worker) return pageTimer(callback, ms);
    const id = ++lastId;
    waiting.set(id, callback);
    worker.postMessage([id, ms]);
    return () => waiting.delete(id);
  };
})();
/** Calls `callback` after `ms`; @returns {() => void} what cancels it */
const pageTimer = (callback, ms) => {
  const timer = setTimeout(callback, ms);
  return () => clearTimeout(timer);
};
const pauseTimer = (callback, ms) => (document.visibilityState === 'hidden' ? workerTimer : pageTimer)(callback, ms);
let retimePause = null; // sets the timer of the pause under way again
document.addEventListener('visibilitychange', () => retimePause?.());

// The calls that draw the window in its start state, recorded when the site was built
// (web/record_start_state.js): the first view replays them while the module loads.
const startState = JSON.parse(document.getElementById('start-state').textContent);
// The build wrote the start state into the page as markup too, so that the first frame
// waits for no script: the first session's view takes those elements over, in the order
// it makes them (each an index among the window's elements in document order).
const startElements = (() => {
  const inPage = root.querySelectorAll('*');
  return JSON.parse(document.getElementById('start-elements').textContent).map((at) => inPage[at]);
})();

// The smallest font size the browser draws, in CSS px: a setting that pupils with low
// vision use. Read off a line of 1 px type in the window's font, which the browser
// draws at its minimum.
function minimumFontPixels() {
  const probe = document.createElement('div');
  probe.style.cssText = 'position: absolute; visibility: hidden; font-size: 1px; line-height: 1';
  probe.textContent = '0';
  root.append(probe);
  const pixels = probe.offsetHeight;
  probe.remove();
  return pixels;
}
// Where that minimum is above the design's smallest type, the window is laid out larger,
// so that no type is drawn larger than its box, and scaled back to fit the screen.
const layoutScale = (() => {
  const smallestType = Math.min(...startState.filter(([call]) => call === 'addControl').map(([, , design]) => design.fontPixels).filter((pixels) => pixels > 0));
  return Math.max(1, minimumFontPixels() / smallestType);
})();

// The contract between the engine and the page: web/binding.cpp calls the view
// (Module.view) and the session (Module.session) with these structures, each passed as
// one value and written there by a function of the same name; the session hands the
// engine an Action at a time.
/**
 * @typedef {object} WindowDesign
 * @property {string} caption the page's title
 * @property {number} width in design pixels
 * @property {number} height
 * @property {number} back 0xRRGGBB, or -1 for the default
 *
 * @typedef {object} ControlDesign what the design fixes about a control
 * @property {'label'|'panel'|'rectangle'|'button'|'option'|'check'|'combo'} kind
 * @property {string} name the designer name, "Label2(0)" for element 0 of an array
 * @property {number} left in pixels, on the window or in the panel
 * @property {number} top
 * @property {number} width
 * @property {number} height
 * @property {number} back colours: 0xRRGGBB, or -1 for the kind's own
 * @property {number} text
 * @property {number} border rectangles only
 * @property {number} fontPixels the type's size; 0 for a control without text
 * @property {boolean} bold
 * @property {boolean} inPanel a label of the panel, placed in its client area
 * @property {'auto'|'fixed'|'grow'} sizing a label's box: following the caption,
 *   as designed, or the designed box made wider for a caption that does not fit
 * @property {boolean} transparent
 * @property {boolean} centred
 * @property {string} caption
 *
 * @typedef {object} ControlState what the view shows of a control beyond its design
 * @property {string} caption
 * @property {number} left a label's place, visibility and type size
 * @property {number} top
 * @property {boolean} visible
 * @property {number} fontPixels
 * @property {number} value 1 for a checked option button or a ticked check box, else 0
 * @property {string} text a combo box's text
 *
 * @typedef {object} SettingBoxes the controls of the drill's settings, by index
 * @property {number} pace
 * @property {number} count
 * @property {number} answers
 * @property {number} mute
 *
 * @typedef {object} SignDesign the sign that shows while the drill is paused
 * @property {string} caption
 * @property {number} left in pixels, on the window
 * @property {number} top
 * @property {number} width
 * @property {number} height
 * @property {number} back 0xRRGGBB
 * @property {number} text
 * @property {number} fontPixels
 *
 * @typedef {object} Action what the user did to control `index`
 * @property {number} index the control's, or one of engineActions
 * @property {number} value a check box's new value
 * @property {string} text a combo box's new text
 *
 * @typedef {object} EngineModule the engine's module, as createHirei makes it
 * @property {Function} ccall calls hirei_open, hirei_handle_events and hirei_link_fits
 * @property {() => number} _hirei_share_query the query of the link that 共有 shows, in
 *   the engine's memory, called straight, so also during a drill's pause
 * @property {(pointer: number) => string} UTF8ToString reads text of the engine's memory
 * @property {(points: number) => number} _hirei_font_pixel_size the engine's pixels of a
 *   type size, for the tests' measurements
 */

// The actions that name no control (binding.cpp's repeatIndex, stepIndex and pauseIndex):
// repeat runs the last drill again, between drills only (the key R); the teacher's remote's
// step ends the running pause at once, and pause holds or releases it.
const engineActions = { repeat: -1, step: -2, pause: -3 };

// A key pressed alone, not a shortcut's, nor a key that an input method is composing with.
const plainKey = (event) => !(event.ctrlKey || event.altKey || event.metaKey || event.isComposing);

// The remote's action of a key: PageDown and → step, B, "." and Pause pause. In a pace
// or count box, the keys that type or move the caret there keep doing so.
function remoteKeyAction(event) {
  if (!plainKey(event)) return null;
  const inBox = event.target instanceof HTMLInputElement && event.target.type === 'text';
  switch (event.key) {
    case 'PageDown':
      return 'step';
    case 'ArrowRight':
      return inBox ? null : 'step';
    case 'Pause':
      return 'pause';
    case 'b':
    case 'B':
    case '.':
      return inBox ? null : 'pause';
    default:
      return null;
  }
}

// How long a touch on the panel is held to pause, and how far it may move and still be a
// tap or a long press.
const longPressMs = 500;
const touchSlopPixels = 10;

// One instance of the engine, from the page's start state until Quit: it loads the
// module onto the view, queues the user's actions for the engine to take in its own
// time, and gives the engine its pauses, its cue and its end. The engine's platform
// calls (binding.cpp) are its methods from pauseStarting on.
class Session {
  /** @type {Session | null} the instance that the window now shows */
  static current = null;
  queue = [];
  wake = null; // ends the engine's current sleep early
  running = false;
  ended = false;
  /** @type {EngineModule | null} */
  module = null;
  // Resolves once the engine's window is open, for what the page asks of it.
  setReady = null;
  ready = new Promise((done) => {
    this.setReady = done;
  });
  view = new WindowView((index, value = 0, text = '') => this.act(index, value, text), root, startElements.splice(0), layoutScale);

  async open() {
    Session.current = this;
    const loading = import('./hirei.js').then(({ default: createHirei }) =>
      createHirei({ view: this.view, session: this, instantiateWasm }));
    cue.view = this.view;
    for (const [method, ...args] of startState) this.view[method](...args);
    // Actions taken while the module loads wait in the queue.
    this.module = await loading;
    const seed = linkValue(location.search, 'seed', this.module);
    this.module.ccall('hirei_open', null, ['boolean', 'number'], [seed !== null, Number(seed ?? 0)]);
    this.listenForTouchRemote(this.view.panel);
    this.setReady();
    // Focus once the window works; focusing earlier would lay the page out before its
    // first frame.
    this.view.firstInTabOrder.focus();
    document.documentElement.dataset.drill = 'idle';
    // The link's presets come before what the user did while the module loaded.
    this.queue.unshift(...presetActions(location.search, this.view, this.module));
    this.run();
  }

  // During a drill, a tap on the panel steps it and a long press pauses it, as the
  // remote's keys do; a mouse's clicks stay the panel's own.
  listenForTouchRemote(panel) {
    let press = null;
    const forget = () => {
      if (press) clearTimeout(press.timer);
      press = null;
    };
    panel.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse' || !drillRunning()) return;
      forget();
      const timer = setTimeout(() => {
        press.held = true;
        this.act(engineActions.pause);
      }, longPressMs);
      press = { id: event.pointerId, x: event.clientX, y: event.clientY, timer, held: false };
    });
    panel.addEventListener('pointermove', (event) => {
      if (press?.id === event.pointerId
        && Math.hypot(event.clientX - press.x, event.clientY - press.y) > touchSlopPixels) forget();
    });
    panel.addEventListener('pointerup', (event) => {
      if (press?.id !== event.pointerId) return;
      if (!press.held) this.act(engineActions.step);
      forget();
    });
    panel.addEventListener('pointercancel', forget);
    // A long press opens no menu over the drill.
    panel.addEventListener('contextmenu', (event) => {
      if (drillRunning()) event.preventDefault();
    });
  }

  // What the user did with control `index`, for the engine to take at its next look.
  act(index, value = 0, text = '') {
    if (this.ended) return;
    this.queue.push({ index, value, text });
    if (this.wake) this.wake();
    else this.run();
  }

  async run() {
    if (this.running || !this.module || !this.queue.length) return;
    this.running = true;
    document.documentElement.dataset.drill = 'running';
    while (this.queue.length) await this.module.ccall('hirei_handle_events', null, [], [], { async: true });
    this.running = false;
    document.documentElement.dataset.drill = 'idle';
  }

  /** A pause of `ms` is starting: told to the page as a hirei-pause event. */
  pauseStarting(ms) {
    dispatchEvent(new CustomEvent('hirei-pause', { detail: { ms } }));
  }

  /** @returns {number} the samples a second of the cue's audio output, 0 while there is none */
  cueSampleRate() {
    return cue.context?.sampleRate ?? 0;
  }

  /** The engine's tone for the cue: `samples`, a copy, at `rate` a second. */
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

  // Resolves once the tick count reaches `deadline` or the user acts, whichever is first.
  sleep(deadline) {
    return new Promise((resolve) => {
      let cancelTimer = () => {};
      this.wake = () => {
        this.wake = null;
        if (retimePause === setTimer) retimePause = null;
        cancelTimer();
        resolve();
      };
      if (this.queue.length || ((deadline - tick()) | 0) <= 0) {
        this.wake();
        return;
      }
      const wake = this.wake;
      function setTimer() {
        cancelTimer();
        retimePause = setTimer;
        const left = (deadline - tick()) | 0;
        // The tick reaches the deadline when performance.now() passes its whole part.
        cancelTimer = pauseTimer(wake, Math.max(0, Math.ceil(left - (performance.now() % 1))));
      }
      // A pause as long as the minimum for nested timers is not stretched by it: its
      // timer is set at once, sparing a task at every step.
      if (((deadline - tick()) | 0) > nestedTimerMinimumMs) {
        setTimer();
        return;
      }
      inFreshTask(() => {
        if (this.wake === wake) setTimer();
      });
    });
  }

  // Quit: this instance is dropped with its drills, and a fresh one shows the start state.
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

// The engine's code, downloaded once (a preload is not reused by every browser) and
// compiled once, for every session to run. Both wait until the window's text, in the
// page's font, is on the screen (its first contentful paint): on a slow network the
// download would share the bandwidth that the font needs, and the compiling would hold
// up the frame. A page that draws nothing soon (hidden, or in a window that is not shown)
// waits 100 ms after the font; a browser that does not tell of its paints, a frame.
const fontLoaded = Promise.all([...document.fonts].map((face) => face.load())).catch(() => {}); // without its font the page still drills
const afterFirstPaint = fontLoaded.then(() => new Promise((done) => {
  setTimeout(done, 100);
  if (!PerformanceObserver.supportedEntryTypes?.includes('paint')) {
    requestAnimationFrame(() => setTimeout(done));
    return;
  }
  new PerformanceObserver((paints) => {
    if (paints.getEntriesByName('first-contentful-paint').length) done();
  }).observe({ type: 'paint', buffered: true });
}));
const engineCode = afterFirstPaint.then(() => fetch('hirei.wasm')).then((response) => {
  if (!response.ok) throw new Error(`hirei.wasm: HTTP ${response.status}`);
  if (response.headers.get('Content-Type')?.startsWith('application/wasm')) return WebAssembly.compileStreaming(response);
  return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
});

// Emscripten's hook for making the module's instance.
function instantiateWasm(imports, receiveInstance) {
  engineCode
    .then((code) => WebAssembly.instantiate(code, imports).then((instance) => receiveInstance(instance, code)))
    .catch((error) => console.error(`The drill could not load: ${error}`));
  return {};
}

// Calls `changed` with the drill's state each time the page sets it: data-drill is
// unset while the module loads, then "idle", or "running" while the engine works.
function watchDrillState(changed) {
  const page = document.documentElement;
  new MutationObserver(() => changed(page.dataset.drill)).observe(page, { attributeFilter: ['data-drill'] });
}

// The screen stays on while a drill runs: a long drill outlasts a tablet's auto-lock.
// A hidden page loses its lock, so it is taken again when the page is shown during a
// drill. Where the browser has no wake lock or refuses it, the drill runs on.
function keepScreenOnInDrills() {
  if (!navigator.wakeLock) return;
  let drilling = false;
  let lock = null;
  let asking = false;
  const take = async () => {
    if (!drilling || lock || asking || document.visibilityState !== 'visible') return;
    asking = true;
    try {
      const taken = await navigator.wakeLock.request('screen');
      taken.addEventListener('release', () => {
        if (lock === taken) lock = null;
      });
      lock = taken;
    } catch {
      // Refused (a saving mode, a policy): asked again at the next drill or showing.
    } finally {
      asking = false;
    }
    if (!drilling) release();
  };
  const release = () => {
    const held = lock;
    lock = null;
    held?.release().catch(() => {});
  };
  // A drill is running from its first pause until the engine is idle again.
  addEventListener('hirei-pause', () => {
    if (drilling) return;
    drilling = true;
    take();
  });
  watchDrillState((state) => {
    if (state === 'running') return;
    drilling = false;
    release();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'visible' || document.documentElement.dataset.drill !== 'running') return;
    drilling = true;
    take();
  });
}

// A button pressed before the module is ready waits for it: the page says the drill is
// loading until the engine takes the press.
function showLoadingOnEarlyPress() {
  const sign = document.getElementById('loading');
  root.addEventListener('click', (event) => {
    if (document.documentElement.dataset.drill !== undefined || !event.target.closest('.button')) return;
    sign.hidden = false;
    root.setAttribute('aria-busy', 'true');
  });
  watchDrillState(() => {
    sign.hidden = true;
    root.removeAttribute('aria-busy');
  });
}

// Full screen from the page, for a tablet, whose browser has no key for it: the button
// in the letterbox margin, and F11 and Esc as on the desktop where the browser lets the
// page have them. Safari before 16.4 knows only the webkit-prefixed forms. Where full
// screen is not offered (an iPhone), the button stays hidden.
function offerFullScreen() {
  if (!(document.fullscreenEnabled || document.webkitFullscreenEnabled)) return;
  const page = document.documentElement;
  const button = document.getElementById('full-screen');
  const isFull = () => Boolean(document.fullscreenElement ?? document.webkitFullscreenElement);
  const setFull = (full) => {
    if (full === isFull()) return;
    try {
      const change = full
        ? (page.requestFullscreen ?? page.webkitRequestFullscreen).call(page)
        : (document.exitFullscreen ?? document.webkitExitFullscreen).call(document);
      Promise.resolve(change).catch(() => {});
    } catch {
      // Refused, as outside a user's gesture: the page stays as it is.
    }
  };
  const showState = () => button.setAttribute('aria-pressed', String(isFull()));
  for (const change of ['fullscreenchange', 'webkitfullscreenchange']) document.addEventListener(change, showState);
  showState();
  button.addEventListener('click', () => setFull(!isFull()));
  addEventListener('keydown', (event) => {
    if (event.key === 'F11') {
      event.preventDefault();
      setFull(!isFull());
    } else if (event.key === 'Escape') {
      setFull(false);
    }
  });
  button.hidden = false;
}

// Whether the engine is at work, as in a drill: outside one the remote's keys are the
// controls' own.
const drillRunning = () => document.documentElement.dataset.drill === 'running';

// The remote's keys reach the drill from anywhere on the page, before the control with
// the focus: a step with → does not also move the mode. Nor is a remote's key a use of
// the keyboard: it shows no focus mark on the projector until another key is used.
function listenForRemoteKeys() {
  addEventListener('keydown', (event) => {
    const action = remoteKeyAction(event);
    const remote = Boolean(action) && drillRunning();
    root.classList.toggle('remote-keys', remote);
    if (!remote) return;
    event.preventDefault();
    event.stopPropagation();
    if (action === 'pause' && event.repeat) return;
    Session.current?.act(engineActions[action]);
  }, true);
}

listenForRemoteKeys();

// The drill shared to the pupils' tablets: the 共有 button shows, over the window, a QR
// code of the link to this page with the window's settings and the seed of its next drill
// (hirei_share_query), which the tablets and the window then run alike. The QR code
// library loads only when it is asked for. The button again, Esc or a tap outside the
// card closes it.
function offerSharing() {
  const button = document.getElementById('share');
  const sheet = document.getElementById('share-sheet');
  const card = document.getElementById('share-card');
  const code = document.getElementById('share-code');
  const linkText = document.getElementById('share-link');
  let focusBefore = null;
  const close = () => {
    if (sheet.hidden) return;
    sheet.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    focusBefore?.focus();
  };
  const open = async () => {
    const [{ default: qrcode }] = await Promise.all([import('./qrcode.mjs'), Session.current.ready]);
    // Called straight, not through ccall: ccall during a drill's pause would take over
    // the resolving of that pause.
    const { module } = Session.current;
    const query = module.UTF8ToString(module._hirei_share_query());
    const link = `${location.origin}${location.pathname}?${query}`;
    const qr = qrcode(0, 'M');
    qr.addData(link);
    qr.make();
    drawCode(code, qr);
    linkText.textContent = link;
    focusBefore = document.activeElement;
    sheet.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    card.focus();
  };
  button.addEventListener('click', () => (sheet.hidden ? open().catch((error) => console.error(`共有: ${error}`)) : close()));
  sheet.addEventListener('click', (event) => {
    if (!card.contains(event.target)) close();
  });
  // Before the page's other keys: Esc closes the card and does nothing else.
  addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || sheet.hidden) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    close();
  }, true);
  button.hidden = false;
}

// Draws the QR code `qr` (qrcode-generator's) into the SVG `code`, one unit a module, with
// the four modules of light margin that readers need around it.
function drawCode(code, qr) {
  const margin = 4;
  const count = qr.getModuleCount();
  let dark = '';
  for (let row = 0; row < count; row++) {
    for (let column = 0; column < count; column++) {
      if (qr.isDark(row, column)) dark += `M${column + margin} ${row + margin}h1v1h-1z`;
    }
  }
  const svg = 'http://www.w3.org/2000/svg';
  const path = document.createElementNS(svg, 'path');
  path.setAttribute('d', dark);
  code.setAttribute('viewBox', `0 0 ${count + 2 * margin} ${count + 2 * margin}`);
  code.replaceChildren(path);
}

// R runs the last drill again, as on the desktop; typed in a text box it is text, and
// Ctrl+R stays the browser's reload.
function offerRepeatKey() {
  addEventListener('keydown', (event) => {
    if (event.key.toLowerCase() !== 'r' || !plainKey(event)) return;
    const typedInto = 'input[type="text"], textarea, select, [contenteditable]';
    if (event.target instanceof Element && event.target.closest(typedInto)) return;
    Session.current?.act(engineActions.repeat, 0, '');
  });
}

/**
 * @typedef {object} SheetLine a line in the panel's notation
 * @property {string} before
 * @property {string | null} numerator with the denominator, a fraction stacked over its bar
 * @property {string} denominator
 * @property {string} after
 *
 * @typedef {object} SheetQuestion
 * @property {string} number
 * @property {SheetLine} question
 * @property {string} prompt
 * @property {SheetLine} answer
 *
 * @typedef {object} Sheet the drill as a sheet (engine/drill_sheet.h), from hirei_sheet
 * @property {string} title
 * @property {string} sameDrill how to show the same drill on screen
 * @property {string} questionsHeading
 * @property {string} answersHeading
 * @property {SheetQuestion[]} questions
 */

/** @param {SheetLine} line */
function sheetLine(line) {
  const element = document.createElement('span');
  element.className = 'line';
  element.append(line.before);
  if (line.numerator !== null) {
    const fraction = document.createElement('span');
    fraction.className = 'fraction';
    for (const [part, text] of [['numerator', line.numerator], ['denominator', line.denominator]]) {
      const number = document.createElement('span');
      number.className = part;
      number.textContent = text;
      fraction.append(number);
    }
    element.append(fraction);
  }
  element.append(line.after);
  return element;
}

/** One part of the sheet: its heading and each question's line. @param {Sheet} sheet */
function sheetPart(sheet, heading, asked) {
  const part = document.createElement('div');
  const title = document.createElement('h1');
  title.textContent = `${heading}\u3000${sheet.title}`;
  const same = document.createElement('p');
  same.className = 'same-drill';
  same.textContent = sheet.sameDrill;
  part.append(title, same);
  for (const question of sheet.questions) {
    const row = document.createElement('div');
    row.className = 'question';
    const number = document.createElement('span');
    number.className = 'number';
    number.textContent = question.number;
    row.append(number, ...asked(question));
    part.append(row);
  }
  return part;
}

// Printing, from the browser's own print or the 印刷 button, prints the next drill as a
// sheet in place of the window; the next drill then starts from the sheet's seed. The
// sheet is made between drills; printed during one, it is the last one made, or the window.
function offerSheet() {
  const sheet = document.getElementById('sheet');
  const build = () => {
    const module = Session.current?.module;
    if (!module || document.documentElement.dataset.drill !== 'idle') return;
    /** @type {Sheet} */
    const made = JSON.parse(module.ccall('hirei_sheet', 'string', ['string'], [location.origin + location.pathname]));
    const questions = sheetPart(made, made.questionsHeading, (q) => {
      const prompt = document.createElement('span');
      prompt.className = 'prompt';
      prompt.textContent = q.prompt;
      return [sheetLine(q.question), prompt];
    });
    const answers = sheetPart(made, made.answersHeading, (q) => [sheetLine(q.answer)]);
    answers.classList.add('answers');
    sheet.replaceChildren(questions, answers);
    document.documentElement.dataset.sheet = '';
  };
  addEventListener('beforeprint', build);
  const button = document.getElementById('print');
  button.addEventListener('click', () => {
    build();
    window.print();
  });
  button.hidden = false;
}

keepScreenOnInDrills();
offerRepeatKey();
offerSheet();
showLoadingOnEarlyPress();
offerFullScreen();
offerSharing();
new Session().open();

// The service worker keeps the site for visits with no network. Registered after the
// load and the engine's code, which the page downloads after its first paint: its
// install takes what the page has loaded from the browser's cache (sw.js.in).
if ('serviceWorker' in navigator) {
  const loaded = new Promise((done) => addEventListener('load', done));
  Promise.all([loaded, engineCode.catch(() => {})])
    .then(() => navigator.serviceWorker.register('sw.js'))
    .catch(() => {});
}

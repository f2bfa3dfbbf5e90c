// @ts-check
// The keys and touches that act on a drill from anywhere on the page: the teacher's
// remote's step and pause, by key or on the panel, and R, which repeats the last drill.

import { drillRunning } from './page_state.js';

/** @typedef {(index: number) => void} Act hands the engine the action `index` */

// The actions that name no control (binding.cpp's repeatIndex, stepIndex and pauseIndex):
// repeat runs the last drill again, between drills only (the key R); the teacher's remote's
// step ends the running pause at once, and pause holds or releases it.
const engineActions = { repeat: -1, step: -2, pause: -3 };

// A key pressed alone, not a shortcut's, nor a key that an input method is composing with.
const plainKey = (/** @type {KeyboardEvent} */ event) => !(event.ctrlKey || event.altKey || event.metaKey || event.isComposing);

// The remote's action of a key: PageDown and → step, B, "." and Pause pause. In a pace
// or count box, the keys that type or move the caret there keep doing so.
/** @param {KeyboardEvent} event @returns {'step' | 'pause' | null} */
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

/**
 * The remote's keys reach the drill from anywhere on the page, before the control with
 * the focus: a step with → does not also move the mode. Nor is a remote's key a use of
 * the keyboard: it shows no focus mark on the projector until another key is used.
 * @param {HTMLElement} root the window's element @param {Act} act
 */
export function listenForRemoteKeys(root, act) {
  addEventListener('keydown', (event) => {
    const action = remoteKeyAction(event);
    const remote = Boolean(action) && drillRunning();
    root.classList.toggle('remote-keys', remote);
    if (!remote) return;
    event.preventDefault();
    event.stopPropagation();
    if (action === 'pause' && event.repeat) return;
    act(engineActions[action]);
  }, true);
}

/**
 * During a drill, a tap on the panel steps it and a long press pauses it, as the
 * remote's keys do; a mouse's clicks stay the panel's own.
 * @param {HTMLElement} panel @param {Act} act
 */
export function listenForTouchRemote(panel, act) {
  /** @type {{ id: number, x: number, y: number, timer: ReturnType<typeof setTimeout>, held: boolean } | null} */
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
      act(engineActions.pause);
    }, longPressMs);
    press = { id: event.pointerId, x: event.clientX, y: event.clientY, timer, held: false };
  });
  panel.addEventListener('pointermove', (event) => {
    if (press?.id === event.pointerId
      && Math.hypot(event.clientX - press.x, event.clientY - press.y) > touchSlopPixels) forget();
  });
  panel.addEventListener('pointerup', (event) => {
    if (press?.id !== event.pointerId) return;
    if (!press.held) act(engineActions.step);
    forget();
  });
  panel.addEventListener('pointercancel', forget);
  // A long press opens no menu over the drill.
  panel.addEventListener('contextmenu', (event) => {
    if (drillRunning()) event.preventDefault();
  });
}

// R runs the last drill again, as on the desktop; typed in a text box it is text, and
// Ctrl+R stays the browser's reload.
/** @param {Act} act */
export function offerRepeatKey(act) {
  addEventListener('keydown', (event) => {
    if (event.key.toLowerCase() !== 'r' || !plainKey(event)) return;
    const typedInto = 'input[type="text"], textarea, select, [contenteditable]';
    if (event.target instanceof Element && event.target.closest(typedInto)) return;
    act(engineActions.repeat);
  });
}

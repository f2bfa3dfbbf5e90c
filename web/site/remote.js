// @ts-check
// The keys and touches that act on a drill from anywhere on the page: the teacher's
// remote's step, back and hold, by key or on the panel, F5, which starts a lesson's drill,
// and R, which repeats the last drill.

import { drillRunning } from './page_state.js';

/** @typedef {(index: number) => void} Act hands the engine the action `index` */

// The actions that name no control: repeat runs the last drill again, between drills only
// (the key R); the teacher's remote's step ends the running wait at once, hold holds or
// releases it, and back shows the question before again, held. Numbered here alone: the
// build reads this line (one line, negative numbers) into the binding's engine_actions.h
// as repeatIndex, stepIndex ...
export const engineActions = { repeat: -1, step: -2, hold: -3, back: -4 };

// A key pressed alone, not a shortcut's, nor a key that an input method is composing with.
const plainKey = (/** @type {KeyboardEvent} */ event) => !(event.ctrlKey || event.altKey || event.metaKey || event.isComposing);

// Whether "." typed into `box` is its decimal point: the caret follows a digit, with
// nothing selected.
/** @param {HTMLInputElement} box */
function typesDecimalPoint(box) {
  const { selectionStart: at, selectionEnd: end, value } = box;
  return at !== null && at === end && at > 0 && /\p{Nd}/u.test(value[at - 1]);
}

// The remote's action of a key during a drill, wherever the focus is: PageDown and → step,
// PageUp and ← go back, B, "." and Pause hold, and in the panel, which has the focus
// once スタート starts a drill, Space and Enter step as a slideshow's "next". In a pace or
// count box ← and → move the caret, and "." after a digit is the decimal point.
/** @param {KeyboardEvent} event @param {HTMLElement | null} panel @returns {'step' | 'back' | 'hold' | null} */
function remoteKeyAction(event, panel) {
  if (!plainKey(event)) return null;
  const box = event.target instanceof HTMLInputElement && event.target.type === 'text' ? event.target : null;
  switch (event.key) {
    case 'PageDown':
      return 'step';
    case 'PageUp':
      return 'back';
    case 'ArrowRight':
      return box ? null : 'step';
    case 'ArrowLeft':
      return box ? null : 'back';
    case ' ':
    case 'Enter':
      return event.target instanceof Node && panel?.contains(event.target) && !event.shiftKey ? 'step' : null;
    case 'Pause':
    case 'b':
    case 'B':
      return 'hold';
    case '.':
      return box && typesDecimalPoint(box) ? null : 'hold';
    default:
      return null;
  }
}

// F5 and Shift+F5, a remote's "start show", which full_screen.js takes to full screen too.
export const isStartShowKey = (/** @type {KeyboardEvent} */ event) =>
  event.key === 'F5' && !(event.ctrlKey || event.altKey || event.metaKey);

// How long a touch on the panel lasts to hold the drill, and how far it may move and still be a
// tap or a long press.
const longPressMs = 500;
const touchSlopPixels = 10;

/**
 * @typedef {object} ShownDrill the drill that the window shows (session.js)
 * @property {Act} act
 * @property {import('./view.js').WindowView} view
 */

/**
 * The remote's keys reach the drill from anywhere on the page, before the control with
 * the focus: a step with → does not also move the mode, B in the pace box types no "b".
 * Nor is a remote's key a use of the keyboard: it shows no focus mark on the projector
 * until another key is used. F5 never reloads the page, which would end the lesson's
 * drill: between drills it starts one (Shift+F5 only enters full screen, full_screen.js);
 * nor does Ctrl+R during a drill.
 * @param {HTMLElement} root the window's element @param {() => ShownDrill | null} shown
 */
export function listenForRemoteKeys(root, shown) {
  addEventListener('keydown', (event) => {
    const drill = shown();
    const running = drillRunning();
    const action = running ? remoteKeyAction(event, drill?.view.panel ?? null) : null;
    root.classList.toggle('remote-keys', Boolean(action) || isStartShowKey(event));
    if (isStartShowKey(event)) {
      event.preventDefault();
      if (!running && !event.repeat && !event.shiftKey) drill?.view.pressStart();
      return;
    }
    if (running && event.key.toLowerCase() === 'r' && event.ctrlKey) event.preventDefault();
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    if (action === 'hold' && event.repeat) return;
    drill?.act(engineActions[action]);
  }, true);
}

/**
 * During a drill, a tap on the panel steps it and a long press holds it, as the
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
      act(engineActions.hold);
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
// Ctrl+R between drills stays the browser's reload.
/** @param {Act} act */
export function offerRepeatKey(act) {
  addEventListener('keydown', (event) => {
    if (event.key.toLowerCase() !== 'r' || !plainKey(event)) return;
    const typedInto = 'input[type="text"], textarea, select, [contenteditable]';
    if (event.target instanceof Element && event.target.closest(typedInto)) return;
    act(engineActions.repeat);
  });
}

// もう一度 in the margin repeats the last drill as R does, for a tablet, which has no R.
/** @param {Act} act */
export function offerRepeatButton(act) {
  const button = document.getElementById('again');
  button.addEventListener('click', () => act(engineActions.repeat));
  button.hidden = false;
}

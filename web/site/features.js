// @ts-check
// The page's own features around the window: the screen kept on in drills, the loading sign,
// full screen, the drill shared by QR code, and the drill printed as a sheet.

import { drillRunning, drillState, watchDrillState } from './page_state.js';
import { Session } from './session.js';

/**
 * @typedef {import('./contract.js').Sheet} Sheet
 * @typedef {import('./contract.js').SheetLine} SheetLine
 * @typedef {import('./contract.js').SheetQuestion} SheetQuestion
 */

// The screen stays on while a drill runs: a long drill outlasts a tablet's auto-lock.
// A hidden page loses its lock, so it is taken again when the page is shown during a
// drill. Where the browser has no wake lock or refuses it, the drill runs on.
export function keepScreenOnInDrills() {
  if (!navigator.wakeLock) return;
  let drilling = false;
  /** @type {WakeLockSentinel | null} */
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
    if (document.visibilityState !== 'visible' || !drillRunning()) return;
    drilling = true;
    take();
  });
}

// A button pressed before the module is ready waits for it: the page says the drill is
// loading until the engine takes the press.
/** @param {HTMLElement} root the window's element */
export function showLoadingOnEarlyPress(root) {
  const sign = document.getElementById('loading');
  root.addEventListener('click', (event) => {
    if (drillState() !== undefined || !(/** @type {Element} */ (event.target)).closest('.button')) return;
    sign.hidden = false;
    root.setAttribute('aria-busy', 'true');
  });
  watchDrillState(() => {
    sign.hidden = true;
    root.removeAttribute('aria-busy');
  });
}

// Full screen from the page, for a tablet, whose browser has no key for it: the button in
// the letterbox margin, and F11 and Esc as on the desktop where the browser lets the page
// have them. Safari before 16.4 knows only the webkit-prefixed forms (browsers.d.ts). Where
// full screen is not offered (an iPhone), the button stays hidden.
export function offerFullScreen() {
  if (!(document.fullscreenEnabled || document.webkitFullscreenEnabled)) return;
  const page = document.documentElement;
  const button = document.getElementById('full-screen');
  const isFull = () => Boolean(document.fullscreenElement ?? document.webkitFullscreenElement);
  const setFull = (/** @type {boolean} */ full) => {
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

// The drill shared to the pupils' tablets: the 共有 button shows, over the window, a QR
// code of the link to this page with the window's settings and the seed of its next drill
// (hirei_share_query), which the tablets and the window then run alike. The QR code
// library loads only when it is asked for. The button again, Esc or a tap outside the
// card closes it.
export function offerSharing() {
  const button = document.getElementById('share');
  const sheet = document.getElementById('share-sheet');
  const card = document.getElementById('share-card');
  const code = document.getElementById('share-code');
  const linkText = document.getElementById('share-link');
  /** @type {HTMLElement | null} */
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
    focusBefore = /** @type {HTMLElement} */ (document.activeElement);
    sheet.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    card.focus();
  };
  button.addEventListener('click', () => (sheet.hidden ? open().catch((error) => console.error(`共有: ${error}`)) : close()));
  sheet.addEventListener('click', (event) => {
    if (!card.contains(/** @type {Node} */ (event.target))) close();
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

/**
 * Draws the QR code `qr` into the SVG `code`, one unit a module, with the four modules of
 * light margin that readers need around it.
 * @param {Element} code @param {ReturnType<import('./qrcode.mjs').default>} qr
 */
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

/**
 * One part of the sheet: its heading and each question's line.
 * @param {Sheet} sheet @param {string} heading @param {(question: SheetQuestion) => Element[]} asked
 */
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
export function offerSheet() {
  const sheet = document.getElementById('sheet');
  const build = () => {
    const module = Session.current?.module;
    if (!module || drillState() !== 'idle') return;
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

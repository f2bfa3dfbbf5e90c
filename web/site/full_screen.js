// @ts-check
// Full screen from the page: the margin's button, F11, a remote's F5 and Esc.

import { isStartShowKey } from './remote.js';

// Full screen from the page, for a tablet, whose browser has no key for it: the button in
// the letterbox margin, and F11 and Esc as on the desktop where the browser lets the page
// have them; F5 and Shift+F5, a remote's "start show", enter it (remote.js starts the
// drill), also after the browser's own Esc left it. Esc closes only what is open: a box's
// list takes its own Esc, the share card its own first; with nothing open, Esc leaves
// full screen. Chromium gives the page Esc in full screen while the keyboard is locked to
// it (a long press still leaves); Firefox and Safari leave full screen at any Esc. Safari
// before 16.4 knows only the webkit-prefixed forms (browsers.d.ts). Where full screen is
// not offered (an iPhone), the button stays hidden.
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
      Promise.resolve(change).then(() => full && navigator.keyboard?.lock(['Escape'])).catch(() => {});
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
    } else if (isStartShowKey(event)) {
      setFull(true);
    } else if (event.key === 'Escape') {
      setFull(false);
    }
  });
  button.hidden = false;
}

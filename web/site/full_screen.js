// @ts-check
// Full screen from the page: the margin's button, F11 and Esc.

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

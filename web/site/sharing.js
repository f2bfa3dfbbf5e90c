// @ts-check
// The drill shared by the QR code of its link.

import { drillRunning } from './page_state.js';
import { engineActions } from './remote.js';
import { Session } from './session.js';

// The drill shared to the pupils' tablets: the 共有 button shows, over the window, a QR
// code of the link to this page with the window's settings and the seed of its next drill
// (hirei_share_query), which the tablets and the window then run alike. The QR code
// library loads only when it is asked for. The button again, Esc or a tap outside the
// card closes it. A drill waits while the card covers it: the card holds it, and its
// closing lets it go on, unless it was held before.
export function offerSharing() {
  const button = document.getElementById('share');
  const cover = document.getElementById('share-cover');
  const card = document.getElementById('share-card');
  const code = document.getElementById('share-code');
  const linkText = document.getElementById('share-link');
  /** @type {HTMLElement | null} */
  let focusBefore = null;
  let heldByCard = false;
  const close = () => {
    if (cover.hidden) return;
    cover.hidden = true;
    if (heldByCard && drillRunning() && Session.current.view.held) Session.current.act(engineActions.hold);
    heldByCard = false;
    button.setAttribute('aria-expanded', 'false');
    focusBefore?.focus();
  };
  const open = async () => {
    const [{ default: qrcode }] = await Promise.all([import('./qrcode.mjs'), Session.current.ready]);
    // Called straight, not through ccall: ccall during a drill's wait would take over
    // the resolving of that wait.
    const { module } = Session.current;
    const query = module.UTF8ToString(module._hirei_share_query());
    const link = `${location.origin}${location.pathname}?${query}`;
    const qr = qrcode(0, 'M');
    qr.addData(link);
    qr.make();
    drawCode(code, qr);
    linkText.textContent = link;
    focusBefore = /** @type {HTMLElement} */ (document.activeElement);
    heldByCard = drillRunning() && !Session.current.view.held;
    if (heldByCard) Session.current.act(engineActions.hold);
    cover.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    card.focus();
  };
  button.addEventListener('click', () => (cover.hidden ? open().catch((error) => console.error(`共有: ${error}`)) : close()));
  cover.addEventListener('click', (event) => {
    if (!card.contains(/** @type {Node} */ (event.target))) close();
  });
  // Before the page's other keys: Esc closes the card and does nothing else.
  addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || cover.hidden) return;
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

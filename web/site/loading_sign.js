// @ts-check
// The sign that the drill is loading, for a press that comes before the engine.

import { drillState, watchDrillState } from './page_state.js';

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

// @ts-check
// What the page's document holds for the scripts: the window's element, the start state that
// the build wrote into it, the scale the window is laid out at, and the drill's state.

/** @typedef {import('./contract.js').StartStateCall} StartStateCall */

export const root = document.getElementById('window');

// The calls that draw the window in its start state, recorded when the site was built
// (web/record_start_state.js): the first view replays them while the module loads.
/** @type {StartStateCall[]} */
export const startState = JSON.parse(document.getElementById('start-state').textContent);
// The build wrote the start state into the page as markup too, so that the first frame
// waits for no script: the first session's view takes those elements over, in the order
// it makes them (each an index among the window's elements in document order).
/** @type {Element[]} */
export const startElements = (() => {
  const inPage = root.querySelectorAll('*');
  return JSON.parse(document.getElementById('start-elements').textContent).map((/** @type {number} */ at) => inPage[at]);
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
export const layoutScale = (() => {
  const smallestType = Math.min(...startState.filter(([call]) => call === 'addControl').map(([, , design]) => design.fontPixels).filter((pixels) => pixels > 0));
  return Math.max(1, minimumFontPixels() / smallestType);
})();

// The drill's state, which the page keeps in its data-drill attribute: unset while the
// module loads, then "idle", or "running" while the engine works.
const page = document.documentElement;

/** @returns {string | undefined} */
export const drillState = () => page.dataset.drill;

/** @param {'idle' | 'running'} state */
export function setDrillState(state) {
  page.dataset.drill = state;
}

// Whether the engine is at work, as in a drill: outside one the remote's keys are the
// controls' own.
export const drillRunning = () => drillState() === 'running';

/**
 * Calls `changed` with the drill's state each time the page sets it.
 * @param {(state: string | undefined) => void} changed
 */
export function watchDrillState(changed) {
  new MutationObserver(() => changed(drillState())).observe(page, { attributeFilter: ['data-drill'] });
}

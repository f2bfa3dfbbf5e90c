// @ts-check
// The service worker (sw.js.in) keeps the site for visits with no network. A new version
// that it finds takes over once the page is at its start screen with no drill in
// progress; a page that nobody has used yet then reloads into it at once.

import { drillRunning, watchDrillState } from './page_state.js';

/** @param {() => boolean} used whether the user has acted on the page since it loaded */
export function keepSiteUpToDate(used) {
  const workers = navigator.serviceWorker;
  // The first version's worker takes the page without changing it; a later one brings
  // another page.
  const updating = workers.controller !== null;
  workers.addEventListener('controllerchange', () => {
    if (updating && !used() && !drillRunning()) location.reload();
  });
  return workers.register('sw.js').then((registration) => {
    const handOver = () => {
      if (registration.waiting && !drillRunning()) registration.waiting.postMessage('take-over');
    };
    registration.addEventListener('updatefound', () => registration.installing?.addEventListener('statechange', handOver));
    watchDrillState(handOver);
    handOver();
  });
}

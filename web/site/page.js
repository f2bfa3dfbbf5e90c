// @ts-check
// The web edition's page: its window, drawn by the view (view.js) as the engine describes
// it, run by a session of the engine (session.js), and the page's own features around it.

import { startCueOnGestures } from './cue.js';
import { root } from './page_state.js';
import { listenForRemoteKeys, offerRepeatButton, offerRepeatKey } from './remote.js';
import { Session } from './session.js';
import { engineCode } from './engine_code.js';

// The keys that act on drills go to the session that the window shows.
const actOnShownDrill = (/** @type {number} */ index) => Session.current?.act(index);

startCueOnGestures();
listenForRemoteKeys(root, () => Session.current);
offerRepeatKey(actOnShownDrill);

// The letterbox margin's buttons, the sheet and the screen kept on in drills, each in a
// module of its own, fetched beside the engine's code: the window says it works once they
// are there too, so that a print or a tap on a margin button is never lost to one still
// on its way. A module that does not come leaves the window working without it.
offerRepeatButton(actOnShownDrill);
const offered = Promise.allSettled([
  import('./full_screen.js').then(({ offerFullScreen }) => offerFullScreen()),
  import('./sharing.js').then(({ offerSharing }) => offerSharing()),
  import('./sheet.js').then(({ offerSheet }) => offerSheet()),
  import('./wake_lock.js').then(({ keepScreenOnInDrills }) => keepScreenOnInDrills()),
]);
new Session().open(offered);

// Whether the user has acted on the page, which a new version of the site does not
// reload away.
let used = false;
for (const kind of ['pointerdown', 'keydown']) addEventListener(kind, () => { used = true; }, { capture: true, once: true });

// The service worker keeps the site for visits with no network and brings its updates.
// Registered after the load and the engine's code, which the page downloads after its
// first paint (the load may be over by the time this module runs): its install takes what the page has loaded from the browser's cache
// (sw.js.in).
if ('serviceWorker' in navigator) {
  const loaded = document.readyState === 'complete' ? Promise.resolve() : new Promise((done) => addEventListener('load', done));
  Promise.all([loaded, engineCode.catch(() => {})])
    .then(() => import('./site_updates.js'))
    .then(({ keepSiteUpToDate }) => keepSiteUpToDate(() => used))
    .catch(() => {});
}

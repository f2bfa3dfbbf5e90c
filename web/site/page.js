// @ts-check
// The web edition's page: its window, drawn by the view (view.js) as the engine describes
// it, run by a session of the engine (session.js), and the page's own features around it.

import { startCueOnGestures } from './cue.js';
import { root } from './page_state.js';
import { listenForRemoteKeys, offerRepeatKey } from './remote.js';
import { Session } from './session.js';
import { engineCode } from './engine_code.js';
import { keepScreenOnInDrills, offerFullScreen, offerSharing, offerSheet, showLoadingOnEarlyPress } from './features.js';

// The keys that act on drills go to the session that the window shows.
const actOnShownDrill = (/** @type {number} */ index) => Session.current?.act(index);

startCueOnGestures();
listenForRemoteKeys(root, actOnShownDrill);
keepScreenOnInDrills();
offerRepeatKey(actOnShownDrill);
offerSheet();
showLoadingOnEarlyPress(root);
offerFullScreen();
offerSharing();
new Session().open();

// The service worker keeps the site for visits with no network. Registered after the
// load and the engine's code, which the page downloads after its first paint: its
// install takes what the page has loaded from the browser's cache (sw.js.in).
if ('serviceWorker' in navigator) {
  const loaded = new Promise((done) => addEventListener('load', done));
  Promise.all([loaded, engineCode.catch(() => {})])
    .then(() => navigator.serviceWorker.register('sw.js'))
    .catch(() => {});
}

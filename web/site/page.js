// @ts-check
// The web edition's page: its window, drawn by the view (view.js) as the engine describes
// it, run by a session of the engine (session.js), and the page's own features around it.

import { startCueOnGestures } from './cue.js';
import { root } from './page_state.js';
import { listenForRemoteKeys, offerRepeatButton, offerRepeatKey } from './remote.js';
import { Session } from './session.js';
import { afterFirstPaint, engineCode } from './engine_code.js';
import { showLoadingOnEarlyPress } from './loading_sign.js';

// The keys that act on drills go to the session that the window shows.
const actOnShownDrill = (/** @type {number} */ index) => Session.current?.act(index);

startCueOnGestures();
listenForRemoteKeys(root, () => Session.current);
offerRepeatKey(actOnShownDrill);
showLoadingOnEarlyPress(root);
new Session().open();

// The letterbox margin's buttons and the screen kept on in drills load after the first
// paint, as the engine's code does: the first frame needs none of them, and each module
// fetched before it would share the network with the font's.
afterFirstPaint.then(() => {
  offerRepeatButton(actOnShownDrill);
  import('./full_screen.js').then(({ offerFullScreen }) => offerFullScreen());
  import('./sharing.js').then(({ offerSharing }) => offerSharing());
  import('./sheet.js').then(({ offerSheet }) => offerSheet());
  import('./wake_lock.js').then(({ keepScreenOnInDrills }) => keepScreenOnInDrills());
});

// The service worker keeps the site for visits with no network. Registered after the
// load and the engine's code, which the page downloads after its first paint: its
// install takes what the page has loaded from the browser's cache (sw.js.in).
if ('serviceWorker' in navigator) {
  const loaded = new Promise((done) => addEventListener('load', done));
  Promise.all([loaded, engineCode.catch(() => {})])
    .then(() => navigator.serviceWorker.register('sw.js'))
    .catch(() => {});
}

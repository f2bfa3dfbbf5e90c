// @ts-check
// The screen kept on while a drill runs.

import { drillRunning, watchDrillState } from './page_state.js';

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
  // A drill is running from its first wait until the engine is idle again.
  addEventListener('hirei-wait', () => {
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

// @ts-check
// The timers of the engine's waits: the engine's tick count, and a wait's wake-up timed so
// that browsers stretch it neither in a run of short waits nor while the page is hidden.

// The engine's tick count: whole milliseconds of performance.now(), as 32 bits.
export const tick = () => Math.floor(performance.now()) >>> 0;

// Browsers make a timer set from a chain of nested timers wait at least this long.
const nestedTimerMinimumMs = 4;

// Runs `work` in a task of its own. A timer set from there starts a fresh chain, so
// browsers do not stretch a run of short waits to their minimum for nested timers.
const inFreshTask = (() => {
  const channel = new MessageChannel();
  /** @type {(() => void) | null} */
  let work = null;
  channel.port1.onmessage = () => {
    const next = work;
    work = null;
    if (next) next();
  };
  return (/** @type {() => void} */ next) => {
    work = next;
    channel.port2.postMessage(0);
  };
})();

/** @typedef {(callback: () => void, ms: number) => () => void} Timer calls `callback` after `ms`, and returns what cancels it */

// Browsers hold a hidden page's timers to about one a second, which would stretch every
// step of a drill in a background tab to a second; a worker's timers they leave be. So
// while the page is hidden its waits are timed in a worker (wake.js), and the wait
// under way is timed anew when the page is hidden or shown: the drill keeps its pace.
// Where no worker starts, the page's own timer serves.
/** @type {Timer} */
const workerTimer = (() => {
  /** @type {Worker | null | undefined} */
  let worker;
  let lastId = 0;
  /** @type {Map<number, () => void>} */
  const waiting = new Map();
  return (callback, ms) => {
    if (worker === undefined) {
      try {
        worker = new Worker('wake.js');
        worker.onmessage = ({ data: id }) => {
          const callback = waiting.get(id);
          waiting.delete(id);
          callback?.();
        };
      } catch {
        worker = null;
      }
    }
    if (!worker) return pageTimer(callback, ms);
    const id = ++lastId;
    waiting.set(id, callback);
    worker.postMessage([id, ms]);
    return () => waiting.delete(id);
  };
})();
/** @type {Timer} */
const pageTimer = (callback, ms) => {
  const timer = setTimeout(callback, ms);
  return () => clearTimeout(timer);
};
/** @type {Timer} */
const waitTimer = (callback, ms) => (document.visibilityState === 'hidden' ? workerTimer : pageTimer)(callback, ms);
/** @type {(() => void) | null} sets the timer of the wait under way again */
let retimeWait = null;
document.addEventListener('visibilitychange', () => retimeWait?.());

/**
 * Calls `wake` once the tick count reaches `deadline`.
 * @param {number} deadline @param {() => void} wake
 * @returns {() => void} what cancels it
 */
export function wakeAt(deadline, wake) {
  let cancelTimer = () => {};
  let cancelled = false;
  function setTimer() {
    cancelTimer();
    retimeWait = setTimer;
    const left = (deadline - tick()) | 0;
    // The tick reaches the deadline when performance.now() passes its whole part.
    cancelTimer = waitTimer(wake, Math.max(0, Math.ceil(left - (performance.now() % 1))));
  }
  // A wait as long as the minimum for nested timers is not stretched by it: its
  // timer is set at once, sparing a task at every step.
  if (((deadline - tick()) | 0) > nestedTimerMinimumMs) {
    setTimer();
  } else {
    inFreshTask(() => {
      if (!cancelled) setTimer();
    });
  }
  return () => {
    cancelled = true;
    if (retimeWait === setTimer) retimeWait = null;
    cancelTimer();
  };
}

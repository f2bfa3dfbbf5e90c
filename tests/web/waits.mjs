// What the drill shows at its waits, for the browser tests of every engine.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

const repository = new URL('../../', import.meta.url).pathname;
const nodeTrace = process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js');

// Run in the page: keeps the question number shown at every wait begun, from afresh
// (again after Quit, for the window built anew). A nested drill's first question shows
// the same 第１問 as the one it interrupts, so the number is read at each wait rather
// than at each change.
export const recordWaits = () => {
  if (!window.seen) {
    addEventListener('hirei-wait', () => {
      ++window.seen.waits;
      window.seen.numbers.push(document.querySelector('[data-name="Label9"]').textContent);
    });
  }
  window.seen = { numbers: [], waits: 0 };
};

// The numbers shown at the waits of questions that wait `pauses` times each, for each
// [number, pauses] given.
export const shownAtWaits = (...questions) => questions.flatMap(([number, waits]) => Array(waits).fill(number));

// Run in the page: keeps, at every wait begun, the panel's accessible name and the live
// region's words, and every text the live region is given, as a screen reader gets them.
export const recordSpeech = () => {
  const panel = document.querySelector('[data-name="Picture1"]');
  const spoken = document.querySelector('[aria-live]');
  window.speech = { names: [], said: [], given: [] };
  addEventListener('hirei-wait', () => {
    window.speech.names.push(panel.getAttribute('aria-label'));
    window.speech.said.push(spoken.textContent);
  });
  new MutationObserver(() => window.speech.given.push(spoken.textContent))
    .observe(spoken, { childList: true, characterData: true, subtree: true });
};

// What the engine says at the waits of the drill that drill-trace.js runs with `args`:
// the panel's name and the live region's words at each wait, and the texts the live
// region is given, each once.
export function engineSpeech(args) {
  const waits = execFileSync('node', [nodeTrace, '--speech', ...args], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line))
    .filter((event) => event.event === 'pause')
    .map((event) => event.speech);
  let said = '';
  return {
    names: waits.map(({ name }) => name),
    said: waits.map(({ heard }) => (said = heard || said)),
    given: waits.map(({ heard }) => heard).filter(Boolean),
  };
}

// The panel's labels that a step changes, as the trace names them.
const steppedLabels = ['Label9', 'Label2(0)', 'Label3'];

// Run in the page: keeps the captions of steppedLabels at every wait begun.
export const recordPanels = (labels) => {
  window.panels = [];
  addEventListener('hirei-wait', () => {
    window.panels.push(labels.map((name) => document.querySelector(`[data-name="${name}"]`).textContent));
  });
};
export const panelLabels = steppedLabels;

// Every event that drill-trace.js prints for the drill it runs with `args`.
export const tracedEvents = (args) => execFileSync('node', [nodeTrace, ...args], { encoding: 'utf8' })
  .split('\n')
  .filter(Boolean)
  .map((line) => JSON.parse(line));

// The same captions at every wait of the drill that drill-trace.js runs with `args`.
export function tracedPanels(args) {
  return tracedEvents(args)
    .filter((event) => event.event === 'pause')
    .map((event) => steppedLabels.map((name) => event.panel[name].caption));
}

// Run in the page: the box, in CSS pixels of the viewport, around every pixel that
// differs between two screenshots (base64 PNGs of the same size), or null when none does.
// Decoded from a Blob: a data: URL is a request, which the page's policy refuses.
export const changedArea = async (a, b) => {
  const pixels = async (base64) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))]));
    const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, data: context.getImageData(0, 0, image.width, image.height).data };
  };
  const [first, second] = await Promise.all([pixels(a), pixels(b)]);
  const scale = first.width / innerWidth;
  let box = null;
  for (let i = 0; i < first.data.length; i += 4) {
    if (first.data[i] === second.data[i] && first.data[i + 1] === second.data[i + 1] && first.data[i + 2] === second.data[i + 2]) continue;
    const x = ((i / 4) % first.width) / scale;
    const y = Math.floor(i / 4 / first.width) / scale;
    box = box
      ? { left: Math.min(box.left, x), top: Math.min(box.top, y), right: Math.max(box.right, x), bottom: Math.max(box.bottom, y) }
      : { left: x, top: y, right: x, bottom: y };
  }
  return box;
};

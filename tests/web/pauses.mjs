// What the drill shows at its pauses, for the browser tests of every engine.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

const repository = new URL('../../', import.meta.url).pathname;
const nodeTrace = process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js');

// Run in the page: keeps the question number shown at every pause begun, from afresh
// (again after Quit, for the window built anew). A nested drill's first question shows
// the same 第１問 as the one it interrupts, so the number is read at each pause rather
// than at each change.
export const recordPauses = () => {
  if (!window.seen) {
    addEventListener('hirei-pause', () => {
      ++window.seen.pauses;
      window.seen.numbers.push(document.querySelector('[data-name="Label9"]').textContent);
    });
  }
  window.seen = { numbers: [], pauses: 0 };
};

// The numbers shown at the pauses of questions that pause `pauses` times each, for each
// [number, pauses] given.
export const shownAtPauses = (...questions) => questions.flatMap(([number, pauses]) => Array(pauses).fill(number));

// Run in the page: keeps, at every pause begun, the panel's accessible name and the live
// region's words, and every text the live region is given, as a screen reader gets them.
export const recordSpeech = () => {
  const panel = document.querySelector('[data-name="Picture1"]');
  const spoken = document.querySelector('[role="status"]');
  window.speech = { names: [], said: [], given: [] };
  addEventListener('hirei-pause', () => {
    window.speech.names.push(panel.getAttribute('aria-label'));
    window.speech.said.push(spoken.textContent);
  });
  new MutationObserver(() => window.speech.given.push(spoken.textContent))
    .observe(spoken, { childList: true, characterData: true, subtree: true });
};

// What the engine says at the pauses of the drill that drill-trace.js runs with `args`:
// the panel's name and the live region's words at each pause, and the texts the live
// region is given, each once.
export function engineSpeech(args) {
  const pauses = execFileSync('node', [nodeTrace, '--speech', ...args], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line))
    .filter((event) => event.event === 'pause')
    .map((event) => event.speech);
  let said = '';
  return {
    names: pauses.map(({ question, answer }) => (answer ? `${question}。${answer}` : question)),
    said: pauses.map(({ heard }) => (said = heard || said)),
    given: pauses.map(({ heard }) => heard).filter(Boolean),
  };
}

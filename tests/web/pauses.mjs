// What the drill shows at its pauses, for the browser tests of every engine.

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

// @ts-check
// The next drill printed as a sheet of questions and answers.

import { drillState } from './page_state.js';
import { Session } from './session.js';

/**
 * @typedef {import('./contract.js').Sheet} Sheet
 * @typedef {import('./contract.js').SheetLine} SheetLine
 * @typedef {import('./contract.js').SheetQuestion} SheetQuestion
 */

// The panel's sign, a hyphen, printed as a true minus sign, which a hyphen's short dash
// is not at a sheet's scale; before a fraction, with a space of its own, apart from the bar.
const printedSigns = (/** @type {string} */ text) => text.replaceAll('-', '\u2212');

/** @param {SheetLine} line */
function sheetLine(line) {
  const element = document.createElement('span');
  element.className = 'line';
  const before = printedSigns(line.before);
  element.append(line.numerator !== null && before.endsWith('\u2212') ? `${before}\u00a0` : before);
  if (line.numerator !== null) {
    const fraction = document.createElement('span');
    fraction.className = 'fraction';
    for (const [part, text] of [['numerator', line.numerator], ['denominator', line.denominator]]) {
      const number = document.createElement('span');
      number.className = part;
      number.textContent = text;
      fraction.append(number);
    }
    element.append(fraction);
  }
  element.append(printedSigns(line.after));
  return element;
}

// How to show the same drill on screen, each of the command's options and its value kept
// on one line.
/** @param {string} text */
function sameDrillLine(text) {
  const line = document.createElement('p');
  line.className = 'same-drill';
  for (const [at, part] of text.split(/(--\S+ \S+)/).entries()) {
    if (at % 2 === 0) {
      line.append(part);
    } else {
      const option = document.createElement('span');
      option.className = 'command-option';
      option.textContent = part;
      line.append(option);
    }
  }
  return line;
}

// The line at the top of the questions where the pupil writes class, number and name.
function pupilLine() {
  const line = document.createElement('p');
  line.className = 'pupil';
  for (const [caption, size] of [['組', 'short'], ['番号', 'short'], ['名前', 'long']]) {
    const blank = document.createElement('span');
    blank.className = `blank ${size}`;
    line.append(caption, blank);
  }
  return line;
}

/**
 * One part of the sheet: its heading and each question's line.
 * @param {Sheet} sheet @param {string} heading @param {(question: SheetQuestion) => Element[]} asked
 */
function sheetPart(sheet, heading, asked) {
  const part = document.createElement('div');
  const title = document.createElement('h1');
  title.textContent = `${heading}\u3000${sheet.title}`;
  part.append(title, sameDrillLine(sheet.sameDrill));
  const questions = document.createElement('div');
  questions.className = 'questions';
  for (const question of sheet.questions) {
    const row = document.createElement('div');
    row.className = 'question';
    const number = document.createElement('span');
    number.className = 'number';
    number.textContent = question.number;
    row.append(number, ...asked(question));
    questions.append(row);
  }
  part.append(questions);
  return part;
}

// Printing, from the browser's own print or the 印刷 button, prints the next drill as a
// sheet in place of the window; the next drill then starts from the sheet's seed. The
// sheet is made between drills; printed during one, it is the last one made, or the window.
export function offerSheet() {
  const sheet = document.getElementById('sheet');
  const build = () => {
    const module = Session.current?.module;
    if (!module || drillState() !== 'idle') return;
    /** @type {Sheet} */
    const made = JSON.parse(module.ccall('hirei_sheet', 'string', ['string'], [location.origin + location.pathname]));
    const questions = sheetPart(made, made.questionsHeading, (q) => {
      const prompt = document.createElement('span');
      prompt.className = 'prompt';
      prompt.textContent = printedSigns(q.prompt);
      return [sheetLine(q.question), prompt];
    });
    questions.prepend(pupilLine());
    const answers = sheetPart(made, made.answersHeading, (q) => [sheetLine(q.answer)]);
    answers.classList.add('answers');
    sheet.replaceChildren(questions, answers);
    document.documentElement.dataset.sheet = '';
  };
  addEventListener('beforeprint', build);
  const button = document.getElementById('print');
  button.addEventListener('click', () => {
    build();
    window.print();
  });
  button.hidden = false;
}

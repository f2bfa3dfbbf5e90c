// @ts-check
// The next drill printed as a sheet of questions and answers.

import { drillState } from './page_state.js';
import { Session } from './session.js';

/**
 * @typedef {import('./contract.js').Sheet} Sheet
 * @typedef {import('./contract.js').SheetLine} SheetLine
 * @typedef {import('./contract.js').SheetQuestion} SheetQuestion
 */

/** @param {SheetLine} line */
function sheetLine(line) {
  const element = document.createElement('span');
  element.className = 'line';
  element.append(line.before);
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
  element.append(line.after);
  return element;
}

/**
 * One part of the sheet: its heading and each question's line.
 * @param {Sheet} sheet @param {string} heading @param {(question: SheetQuestion) => Element[]} asked
 */
function sheetPart(sheet, heading, asked) {
  const part = document.createElement('div');
  const title = document.createElement('h1');
  title.textContent = `${heading}\u3000${sheet.title}`;
  const same = document.createElement('p');
  same.className = 'same-drill';
  same.textContent = sheet.sameDrill;
  part.append(title, same);
  for (const question of sheet.questions) {
    const row = document.createElement('div');
    row.className = 'question';
    const number = document.createElement('span');
    number.className = 'number';
    number.textContent = question.number;
    row.append(number, ...asked(question));
    part.append(row);
  }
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
      prompt.textContent = q.prompt;
      return [sheetLine(q.question), prompt];
    });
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

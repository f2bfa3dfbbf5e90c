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

// How to show the same drill on screen, in the engine's pieces, each kept on one line:
// the line breaks only at the blanks between them.
/** @param {string[]} pieces */
function sameDrillLine(pieces) {
  const line = document.createElement('p');
  line.className = 'same-drill';
  for (const piece of pieces) {
    const kept = document.createElement('span');
    kept.className = 'unbroken';
    kept.textContent = piece.trimEnd();
    line.append(kept, piece.slice(kept.textContent.length));
  }
  return line;
}

// The line at the top of the questions where the pupil writes class, number and name:
// each field's label and room to write, the last the widest.
/** @param {string[]} fields */
function pupilLine(fields) {
  const line = document.createElement('p');
  line.className = 'pupil';
  for (const [at, field] of fields.entries()) {
    const blank = document.createElement('span');
    blank.className = `blank ${at === fields.length - 1 ? 'long' : 'short'}`;
    line.append(field, blank);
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
  part.append(title, sameDrillLine(sheet.sameDrillPieces));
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
      prompt.textContent = q.prompt;
      return [sheetLine(q.question), prompt];
    });
    questions.prepend(pupilLine(made.pupilFields));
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

// The drill printed as a sheet from the page: Chromium's print to PDF, read back with
// pdftotext (poppler-utils), holds the questions and then, from a page of their own, the
// answers that drill-trace.js shows at the end of each question of the same drill; a page
// with no seed yet draws one for the sheet, and its next drill is the sheet's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { artefacts, click, openBrowser, openPage, waitForIdle } from './browser.mjs';
import { engineSpeech, recordSpeech } from './waits.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const nodeTrace = process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js');

// A text without blanks, which a PDF's text places by its own layout.
const unspaced = (text) => text.replace(/[\s\u3000]/g, '');

// The panel's texts as the sheet prints them: the sign a true minus.
const printed = (text) => text.replaceAll('-', '\u2212');

// A line of the panel as one text: its caption without the countdown's dots, the
// fraction's numerator and denominator in the place of its bar when they show.
function panelLine(panel, line, numerator, denominator) {
  let text = printed(panel[line].caption.replaceAll('・', ''));
  if (panel[numerator].visible && text.includes('－')) {
    text = text.replace('－', panel[numerator].caption + panel[denominator].caption);
  }
  return unspaced(text);
}

// Each question of the drill of `args` as the panel shows it at its last wait.
function shownQuestions(args) {
  const shown = new Map();
  for (const line of execFileSync('node', [nodeTrace, '--answers', ...args], { encoding: 'utf8' }).split('\n')) {
    if (!line) continue;
    const { event, panel } = JSON.parse(line);
    if (event !== 'pause') continue;
    shown.set(panel.Label9.caption, {
      number: panel.Label9.caption,
      question: panelLine(panel, 'Label2(0)', 'Label2(1)', 'Label2(2)') + (panel.Label8.visible ? panel.Label8.caption : ''),
      prompt: unspaced(printed(panel.Label3.caption.replaceAll('・', ''))),
      answer: panelLine(panel, 'Label4(0)', 'Label4(1)', 'Label4(2)'),
    });
  }
  return [...shown.values()];
}

// Asserts that `text` holds each of `parts` in order, each after the last.
function assertInOrder(text, parts) {
  let at = 0;
  for (const part of parts) {
    const found = text.indexOf(part, at);
    assert.ok(found >= 0, `${part} after ${text.slice(Math.max(0, at - 40), at)}`);
    at = found + part.length;
  }
}

// The first page of `pdf` drawn at `dpi` (pdftoppm): its size and its pixels' [r, g, b].
function firstPage(pdf, dpi) {
  execFileSync('pdftoppm', ['-r', String(dpi), '-f', '1', '-l', '1', '-singlefile', pdf, `${pdf}-page`]);
  const ppm = readFileSync(`${pdf}-page.ppm`);
  const [, width, height] = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 40)).map(Number);
  const start = ppm.length - width * height * 3;
  return { width, height, at: (x, y) => [...ppm.subarray(start + (y * width + x) * 3, start + (y * width + x) * 3 + 3)] };
}

// The page printed as the browser prints it, as text, pages split by form feeds; its
// first page, drawn, holds none of the window's green and a heading in black.
async function printedText(page, name) {
  await page.evaluate(() => dispatchEvent(new Event('beforeprint')));
  const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
  const file = join(mkdtempSync(join(tmpdir(), 'hirei-sheet-')), 'sheet.pdf');
  writeFileSync(file, pdf);
  execFileSync('pdftoppm', ['-png', '-r', '50', '-singlefile', '-f', '1', '-l', '1', file, join(artefacts, name)]);
  const drawn = firstPage(file, 100);
  assert.ok(Math.abs(drawn.height / drawn.width - 297 / 210) < 0.01, 'A4 portrait');
  const mm = 100 / 25.4;
  let darkest = 255;
  let green = 0;
  for (let y = 0; y < drawn.height; ++y) {
    for (let x = 0; x < drawn.width; ++x) {
      const [r, g, b] = drawn.at(x, y);
      if (g > r + 60 && g > b + 60) ++green;
      if (y >= 15 * mm && y < 21 * mm && x >= 15 * mm && x < 60 * mm) darkest = Math.min(darkest, r, g, b);
    }
  }
  assert.equal(green, 0, "the window's green");
  assert.ok(darkest < 96, `the heading's ink: ${darkest}`);
  return execFileSync('pdftotext', ['-raw', '-enc', 'UTF-8', file, '-'], { encoding: 'utf8' });
}

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

for (const [mode, seed] of [[5, 2024], [7, 11], [0, 99]]) {
  test(`the printed sheet of mode ${mode}, seed ${seed}, holds the drill's questions, then its answers`, async () => {
    const page = await openPage(session, { query: `?mode=${mode}&count=9&seed=${seed}` });
    const text = await printedText(page, `sheet-mode-${mode}`);
    const link = `${session.origin}?mode=${mode}&count=9&seed=${seed}`;
    for (const part of [`出題数: 9`, `乱数の種: ${seed}`, link, `hirei --mode ${mode} --count 9 --seed ${seed}`]) {
      assert.ok(unspaced(text).includes(unspaced(part)), part);
    }
    const answersPage = text.indexOf('\f答え');
    assert.ok(answersPage > 0, 'the answers start a page');
    const shown = shownQuestions(['--count', '9', '--seed', String(seed), String(mode)]);
    assert.equal(shown.length, 9);
    assertInOrder(unspaced(text.slice(0, answersPage)), shown.flatMap((q) => [q.number, q.question, q.prompt]));
    assertInOrder(unspaced(text.slice(answersPage)), shown.flatMap((q) => [q.number, q.answer]));
    assert.ok(!text.includes('スタート'), 'the window is not printed');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('with no seed yet, the sheet draws one and the next drill is the sheet', async () => {
  const drill = { mode: '4', count: '3', pace: '0.02', answers: '1', mute: '1' };
  const page = await openPage(session, { query: `?${new URLSearchParams(drill)}` });
  const text = await printedText(page, 'sheet-drawn-seed');
  const seed = /乱数の種:\s*(\d+)/.exec(text)[1];
  await page.evaluate(recordSpeech);
  await click(page, 'Command1');
  await page.waitForFunction(() => window.speech.names.length === 12);
  await waitForIdle(page);
  const expected = engineSpeech(['--count', '3', '--answers', '--mute', '--pace', '0.02', '--seed', seed, '4']);
  assert.deepEqual(await page.evaluate(() => window.speech.names), expected.names);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the 印刷 button prints the sheet, a tap on a phone too', async () => {
  const page = await openPage(session, { query: '?mode=2&count=4&seed=5', width: 844, height: 390 });
  await page.evaluate(() => {
    // The browser's print dialog is the browser's; here it is counted.
    window.printed = 0;
    window.print = () => ++window.printed;
  });
  // Sideways, the phone's page scrolls to the button, below the panel.
  await page.touchscreen.tap(...(await page.$eval('#print', (button) => {
    button.scrollIntoView({ block: 'center' });
    const box = button.getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2];
  })));
  assert.equal(await page.evaluate(() => window.printed), 1);
  // Beside the full-screen button, and もう一度 beside it, over none of the margin's other
  // buttons nor the window's title and 終了.
  const overlaps = await page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect();
    return ['#print', '#again'].flatMap((button) => {
      const ours = box(document.querySelector(button));
      return ['#full-screen', '#share', '#print', '#again', '[data-name="Command2"]', '[data-name="Label1"]'].filter((selector) => {
        const other = box(document.querySelector(selector));
        return selector !== button && ours.left < other.right && other.left < ours.right && ours.top < other.bottom && other.top < ours.bottom;
      }).map((selector) => `${button} over ${selector}`);
    });
  });
  assert.deepEqual(overlaps, []);
  const numbers = await page.$$eval('#sheet .number', (cells) => cells.map((cell) => cell.textContent));
  assert.deepEqual(numbers, ['第１問', '第２問', '第３問', '第４問', '第１問', '第２問', '第３問', '第４問']);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Two columns of questions, six rows a page, each with room to write; the pupil's line
// at the top; the sign before a fraction a true minus with a space of its own; none of
// the command's options broken over two lines.
for (const [count, questionPages] of [[12, 1], [20, 2]]) {
  test(`a sheet of ${count} questions prints on ${questionPages} page(s) of questions and one of answers`, async () => {
    // Mode 5 asks y = -a/x among others: the sign before a fraction.
    const page = await openPage(session, { query: `?mode=5&count=${count}&seed=2024` });
    const text = await printedText(page, `sheet-${count}`);
    const pages = text.split('\f').filter((part) => part.trim());
    assert.equal(pages.length, questionPages + 1, 'pages');
    assert.ok(pages[questionPages].trimStart().startsWith('答え'), 'the answers start the last page');
    assertInOrder(unspaced(pages[0]), ['組', '番号', '名前', '問題']);
    const shown = shownQuestions(['--count', String(count), '--seed', '2024', '5']);
    assertInOrder(unspaced(pages.slice(0, questionPages).join('')), shown.flatMap((q) => [q.number, q.question, q.prompt]));
    assert.ok(shown.some((q) => q.question.includes('\u2212')), 'a minus sign before a fraction is asked');
    for (const option of ['--mode 5', `--count ${count}`, '--seed 2024']) {
      assert.ok(pages[0].split('\n').some((line) => line.includes(option)), `${option} on one line`);
    }
    // The sign stands apart from the fraction's bar; the questions stand in two columns.
    await page.emulateMediaType('print');
    const layout = await page.evaluate(() => {
      const line = [...document.querySelectorAll('#sheet .line')].find((element) => element.querySelector('.fraction')
        && element.firstChild.textContent.endsWith('\u2212 '));
      const range = document.createRange();
      range.setStart(line.firstChild, line.firstChild.length - 2);
      range.setEnd(line.firstChild, line.firstChild.length - 1);
      const sign = range.getBoundingClientRect();
      const bar = line.querySelector('.numerator').getBoundingClientRect();
      const rows = [...document.querySelectorAll('#sheet > :first-child .question')].map((row) => row.getBoundingClientRect());
      return { gap: bar.left - sign.right, columns: new Set(rows.map((row) => Math.round(row.left))).size };
    });
    assert.ok(layout.gap > 2, `the sign's space before the bar: ${layout.gap} px`);
    assert.equal(layout.columns, 2);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// The web edition in Debian's headless Chromium: the page as a learner meets it.
// Time is driven by short paces and by waiting for states, never measured.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artefacts, click, control, design, fitScale, modeCount, openBrowser, openPage, pixelsAt, readWindow, waitForIdle } from './browser.mjs';
import { recordWaits, shownAtWaits } from './waits.mjs';
import { assertTouchLayout, touchLayout } from './touch.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const nodeTrace = process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js');

const modes = await modeCount();

// The panel the engine shows at every wait of a scripted drill, from drill-trace.js.
function traced(args) {
  return execFileSync('node', [nodeTrace, ...args], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line));
}

const record = (page) => page.evaluate(recordWaits);
const seen = (page) => page.evaluate(() => window.seen);

async function startAndFinish(page) {
  await click(page, 'Command1');
  await waitForIdle(page);
}

// Counts the cues the page plays.
async function countCues(page) {
  await page.evaluateOnNewDocument(() => {
    window.cues = 0;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      ++window.cues;
      return start.apply(this, args);
    };
  });
}

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

describe('start', () => {
  test('the page shows the window in its start state, as the engine designs it', async () => {
    const page = await openPage(session);
    const shown = await readWindow(page);
    const ready = traced(['--count', '0', '--draws', '', '0']).find((event) => event.event === 'ready').panel;
    for (const name of design.panelLabels) {
      const { caption, left, top, visible } = ready[name];
      assert.deepEqual(
        { caption: shown[name].caption, left: shown[name].left, top: shown[name].top, visible: shown[name].visible },
        { caption, left, top, visible }, name);
    }
    assert.equal(shown['Option1(0)'].checked, true);
    assert.equal(Object.entries(shown).filter(([name, c]) => name.startsWith('Option1') && c.checked).length, 1);
    assert.deepEqual([shown.Check1.checked, shown.Check2.checked, shown.Combo1.text, shown.Combo2.text], [false, false, '1', '10']);
    assert.equal(await page.title(), design.window.caption);
    // The pixels: the panel's, Start's and the window's colours, in the design font.
    const colours = await page.evaluate(async () => {
      const rectOf = (name) => {
        const { x, y, width, height } = document.querySelector(`[data-name="${name}"]`).getBoundingClientRect();
        return { x, y, width, height };
      };
      return { font: document.fonts.check('72px "Hirei Drill Gothic"', '比例'), panel: rectOf('Picture1'), start: rectOf('Command1') };
    });
    assert.ok(colours.font);
    const shot = await page.screenshot({ path: join(artefacts, 'start-1366x768.png') });
    const pixel = await pixelsAt(page, shot, [
      [colours.panel.x + 5, colours.panel.y + colours.panel.height - 5],
      [colours.start.x + 5, colours.start.y + 5],
      [colours.panel.x - 3, colours.panel.y + 20],
    ]);
    assert.deepEqual(pixel, [design.controls.Picture1.back, design.controls.Command1.back, design.window.back]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('start-up', () => {
  test('the start state is drawn before the module has loaded, pixel for pixel, and a click waits for the module', async () => {
    const started = await openPage(session);
    const ready = await started.screenshot();
    await started.close();

    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    const held = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => (request.url().endsWith('/hirei.wasm') ? held.push(request) : request.continue()));
    // The page asks for the engine's code once its window's text is on the screen.
    const asked = page.waitForRequest((request) => request.url().endsWith('/hirei.wasm'));
    await page.goto(`${session.origin}?pace=0.02&count=1`);
    await page.waitForFunction(() => document.fonts.status === 'loaded' && document.querySelector('[data-name="Label9"]'));
    await asked;
    assert.ok(held.length > 0 && (await page.evaluate(() => document.documentElement.dataset.drill)) === undefined, 'the module is held back');
    const early = await page.screenshot({ path: join(artefacts, 'before-module-1366x768.png') });
    assert.ok(Buffer.from(early).equals(Buffer.from(ready)), 'the same pixels as once the module has opened the window');
    await record(page);
    await click(page, 'Command1');
    for (const request of held) await request.continue();
    await waitForIdle(page);
    // The click ran its drill once the module was there, with the link's presets.
    assert.deepEqual((await seen(page)).numbers, shownAtWaits(['第１問', 4]));
    await context.close();
  });
});

describe('drills', () => {
  // What the panel shows at the end of a one-question drill of each mode of the catalogue,
  // answers on, by its family (and a formula's, by its proportion).
  const formulaLine = /^χ= -?[０-９]+ のとき ｙ= -?[０-９]+ ・・・$/;
  const formulaPrompts = { direct: /^【比例】$/, inverse: /^【反比例】$/, mixed: /^【(?:比例|反比例)】$/ };
  const byFamily = {
    constant: () => ({ prompt: /^比例定数は ・・・$/ }),
    equation: (group) => ({ prompt: formulaPrompts[group], line: formulaLine }),
    valueNewFormula: () => ({ prompt: /^χ = -?[０-９]+ のとき ・・・$/ }),
    valueFixedFormula: () => ({ prompt: /^χ = -?[０-９]+ のとき ・・・$/ }),
  };
  const families = design.modeGroups.flatMap(({ group, buttons }) => buttons.map((button) => ({
    mode: Number(button.match(/\((\d+)\)/)[1]),
    ...byFamily[design.modeFamilies[button]](group),
  })));
  for (const { mode, prompt, line } of families) {
    test(`mode ${mode} runs its questions with their captions`, async () => {
      const page = await openPage(session, { query: `?mode=${mode}&pace=0.02&count=2&answers=1` });
      await record(page);
      await startAndFinish(page);
      const shown = await readWindow(page);
      assert.deepEqual((await seen(page)).numbers, shownAtWaits(['第１問', 4], ['第２問', 4]));
      assert.match(shown.Label3.caption, prompt);
      if (line) assert.match(shown['Label2(0)'].caption, line);
      else assert.match(shown['Label2(0)'].caption, /^ｙ =/);
      assert.match(shown['Label4(0)'].caption, /[０-９χ－]/, 'the answer is shown');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  // The engine's steps write a formula's parts in turn; the page is given each label's
  // last state before the engine pauses, and must show it there.
  test('at every pause the panel shows what the engine shows there, in seeded drills of three families', async () => {
    for (const mode of [0, 4, 8]) {
      const seed = 20261225 + mode;
      const panel = (labels) => Object.entries(labels).map(([name, { caption, left, top, visible }]) =>
        `${name}:${caption}:${left}:${top}:${visible}`).join('|');
      const expected = traced(['--count', '3', '--answers', '--mute', '--pace', '0.02', '--seed', String(seed), String(mode)])
        .filter((event) => event.event === 'pause')
        .map((event) => panel(event.panel));
      const page = await openPage(session, { query: `?mode=${mode}&pace=0.02&count=3&answers=1&mute=1&seed=${seed}` });
      await page.evaluate((names) => {
        window.panels = [];
        const labels = names.map((name) => document.querySelector(`[data-name="${name}"]`));
        addEventListener('hirei-wait', () => window.panels.push(labels.map((label) =>
          `${label.dataset.name}:${label.textContent}:${parseInt(label.style.left, 10)}:${parseInt(label.style.top, 10)}:${!label.classList.contains('hidden')}`).join('|')));
      }, design.panelLabels);
      await startAndFinish(page);
      assert.deepEqual(await page.evaluate(() => window.panels), expected, `mode ${mode}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test('the answers box is read at the answer step, ticked or cleared mid-drill', async () => {
    for (const [preset, answerShown] of [['answers=0', true], ['answers=1', false]]) {
      const page = await openPage(session, { query: `?mode=3&pace=0.4&count=1&${preset}` });
      await click(page, 'Command1');
      await page.waitForFunction(() => document.querySelector('[data-name="Label3"]').textContent === '比例定数は ・');
      await click(page, 'Check1');
      await waitForIdle(page);
      const answer = (await readWindow(page))['Label4(0)'].caption;
      assert.equal(answer !== '', answerShown, `${preset}, then toggled: answer "${answer}"`);
      await page.close();
    }
  });

  test('a cue sounds at each countdown step unless the mute box is ticked, live', async () => {
    const cuesOf = async (query, toggleMute) => {
      const page = await openPage(session, { query, before: countCues });
      await click(page, 'Command1');
      if (toggleMute) {
        await page.waitForFunction(() => document.querySelector('[data-name="Label3"]').textContent === '比例定数は ・');
        await click(page, 'Check2');
      }
      await waitForIdle(page);
      const cues = await page.evaluate(() => window.cues);
      assert.deepEqual(page.errors, []);
      await page.close();
      return cues;
    };
    assert.equal(await cuesOf('?mode=0&pace=0.02&count=2', false), 6);
    assert.equal(await cuesOf('?mode=0&pace=0.02&count=2&mute=1', false), 0);
    assert.equal(await cuesOf('?mode=0&pace=0.4&count=1', true), 1);
    // A muted page opens no audio output until the click that clears the box.
    assert.equal(await cuesOf('?mode=0&pace=0.4&count=1&mute=1', true), 2);
  });

  test('Start pressed in a pause runs a nested drill, then the first drill ends', async () => {
    const page = await openPage(session, { query: '?mode=0&pace=0.2&count=2' });
    await record(page);
    await click(page, 'Command1');
    await page.waitForFunction(() => window.seen.waits === 1);
    await click(page, 'Command1');
    await waitForIdle(page);
    // The nested drill's two questions; the interrupted one finishes its turn under the
    // nested drill's last number and, at QuestionNo 3 + 1, stops.
    assert.deepEqual((await seen(page)).numbers, shownAtWaits(['第１問', 1], ['第１問', 4], ['第２問', 4], ['第２問', 3]));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Quit stops every running drill at once and shows the start state again', async () => {
    const page = await openPage(session, { query: '?mode=1&pace=0.1&count=50&answers=1' });
    await record(page);
    await click(page, 'Command1');
    await page.waitForFunction(() => window.seen.waits === 2);
    await click(page, 'Command1');
    await page.waitForFunction(() => window.seen.waits === 4);
    await click(page, 'Command2');
    await page.waitForFunction(() => document.querySelector('[data-name="Label9"]')?.textContent === '第１０問');
    await waitForIdle(page);
    const waitsAtQuit = (await seen(page)).waits;
    const shown = await readWindow(page);
    assert.equal(shown['Label2(0)'].caption, 'ｙ = -－χ ');
    // The link's presets hold again in the fresh start state.
    assert.equal(shown['Option1(1)'].checked, true);
    // Ten paces later nothing of the old drills has run.
    await new Promise((done) => setTimeout(done, 1000));
    assert.equal((await seen(page)).waits, waitsAtQuit);
    assert.equal((await readWindow(page)).Label9.caption, '第１０問');
    // And the fresh window drills.
    await page.evaluate(() => {
      document.querySelector('[data-name="Combo2"] input').value = '';
    });
    await control(page, 'Combo1').then((c) => c.$('input')).then((i) => i.click({ count: 3 }));
    await page.keyboard.type('0.02');
    await control(page, 'Combo2').then((c) => c.$('input')).then((i) => i.click({ count: 3 }));
    await page.keyboard.type('1');
    await startAndFinish(page);
    assert.equal((await readWindow(page)).Label9.caption, '第１問');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Start pressed thousands of times during a drill: nesting stays bounded, nothing breaks', async () => {
    const page = await openPage(session, { query: '?mode=8&pace=0.02&count=1&answers=1' });
    await record(page);
    await click(page, 'Command1');
    const bursts = 10;
    for (let burst = 0; burst < bursts; ++burst) {
      await page.evaluate(() => {
        const start = document.querySelector('[data-name="Command1"]');
        for (let i = 0; i < 300; ++i) start.click();
      });
      await new Promise((done) => setTimeout(done, 30));
    }
    await waitForIdle(page);
    const { numbers, waits } = await seen(page);
    // Each drill of one question pauses four times under 第１問; at most 16 run at once,
    // so the first click and each burst add at most 16.
    const drills = waits / 4;
    assert.ok(Number.isInteger(drills) && drills > 16 && drills <= 16 * (1 + bursts), `${waits} pauses`);
    assert.deepEqual(numbers, shownAtWaits(['第１問', waits]));
    assert.deepEqual(page.errors, []);
    await startAndFinish(page);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('input', () => {
  test('full-width digits typed into the boxes read as digits', async () => {
    const page = await openPage(session, { query: '?mode=2' });
    await record(page);
    for (const [name, text] of [['Combo1', '０．０２'], ['Combo2', '２']]) {
      const input = await (await control(page, name)).$('input');
      await input.click({ count: 3 });
      await page.keyboard.type(text);
    }
    await startAndFinish(page);
    assert.deepEqual((await seen(page)).numbers, shownAtWaits(['第１問', 4], ['第２問', 4]));
    await page.close();
  });

  // The text goes to the engine and its change comes back as the box's state: a slip in
  // either way's encoding would rewrite the box or throw.
  test('any text typed into a box reaches the engine and comes back as it was', async () => {
    const page = await openPage(session);
    const texts = ['a "quoted" \\ back', ' 1 2  3 ', 'tab\tand\u0001 nul\u0000', '</script>', '１．５ 😀', ''];
    const shown = [];
    for (const text of texts) {
      await page.$eval('[data-name="Combo1"] input', (input, text) => {
        input.value = text;
        input.dispatchEvent(new Event('input'));
      }, text);
      await waitForIdle(page);
      shown.push((await readWindow(page)).Combo1.text);
    }
    assert.deepEqual(shown, texts);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the list of a box offers its items, and picking one sets its text', async () => {
    const page = await openPage(session);
    const items = await page.$eval('[data-name="Combo1"] select', (list) => [...list.options].map((o) => o.value));
    assert.deepEqual(items, ['0.2', '0.5', '0.7', '1.0', '1.5', '2.0', '2.5', '5.0', '10.']);
    await page.select('[data-name="Combo2"] select', '15');
    assert.equal((await readWindow(page)).Combo2.text, '15');
    await page.close();
  });

  test('the keyboard follows the tab order; Enter and Space press buttons, arrows move in the modes', async () => {
    const page = await openPage(session, { query: '?pace=0.02&count=1' });
    const focused = () => page.evaluate(() => document.activeElement.closest('.control')?.dataset.name);
    const order = [await focused()];
    for (let i = 0; i < 7; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    // The mode group is entered at its selected button only.
    assert.deepEqual(order, ['Picture1', 'Command1', 'Command2', 'Combo1', 'Combo2', 'Option1(0)', 'Check1', 'Check2']);
    // In the mode group the arrow picks the next button.
    await page.focus('[data-name="Option1(0)"] input');
    await page.keyboard.press('ArrowRight');
    assert.equal((await readWindow(page))['Option1(1)'].checked, true);
    await record(page);
    for (const key of ['Enter', 'Space']) {
      await page.focus('[data-name="Command1"]');
      await page.keyboard.press(key);
      await waitForIdle(page);
    }
    assert.deepEqual((await seen(page)).numbers, shownAtWaits(['第１問', 4], ['第１問', 4]));
    assert.equal((await readWindow(page)).Label3.caption, '【比例】');
    await page.close();
  });
});

describe('links', () => {
  test('a link presets the mode, pace, count and boxes', async () => {
    const page = await openPage(session, { query: '?mode=10&pace=2.5&count=15&answers=1&mute=1' });
    const shown = await readWindow(page);
    assert.deepEqual(
      [shown['Option1(10)'].checked, shown['Option1(0)'].checked, shown.Combo1.text, shown.Combo2.text, shown.Check1.checked, shown.Check2.checked],
      [true, false, '2.5', '15', true, true]);
    await page.close();
  });

  for (const query of [`?mode=${modes}&pace=abc&count=0&answers=2&mute=yes`, '?mode=-1&pace=0&count=1e3&answers=&mute=01',
    '?mode=3.0&pace=1e3&count=99999&x=%ZZ', '?mode=03', '?%E0%A4%A', '?mode=<script>&pace=%00']) {
    test(`values that do not fit are ignored: ${query}`, async () => {
      const page = await openPage(session, { query });
      const shown = await readWindow(page);
      assert.deepEqual(
        [shown['Option1(0)'].checked, shown.Combo1.text, shown.Combo2.text, shown.Check1.checked, shown.Check2.checked],
        [true, '1', '10', false, false]);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe('tooltips', () => {
  // As the desktop: each mode button tells what its family's questions ask, and each
  // group's heading and frame what its questions are.
  const constant = '式を見て、その比例定数を答えます。';
  const direct = '比例（ｙ = ａχ）の問題です。';
  const families = [[0, 3, 6], [1, 4, 7], [2, 5, 8], [9, 10]];
  const groups = [['Label7(1)', 'Shape2'], ['Label7(2)', 'Shape3'], ['Label7(0)', 'Shape1']];

  test('the pointer shows what each mode button, heading and frame is for', async () => {
    const page = await openPage(session);
    // The tooltip where the pointer meets each control with one, on a grid of its box.
    const shown = await page.evaluate(() => {
      const tooltips = {};
      for (const element of document.querySelectorAll('.control[title]')) {
        const box = element.getBoundingClientRect();
        const reached = [];
        for (let y = box.top + 1; y < box.bottom; y += 2) {
          for (let x = box.left + 1; x < box.right; x += 2) {
            const hit = document.elementFromPoint(x, y)?.closest('.control');
            if (hit === element) reached.push(hit.title);
          }
        }
        tooltips[element.dataset.name] = reached[0] ?? null;
      }
      return tooltips;
    });
    const familyTexts = families.map((buttons) => buttons.map((button) => shown[`Option1(${button})`]));
    for (const texts of familyTexts) assert.ok(texts[0] && texts.every((text) => text === texts[0]), String(texts));
    assert.equal(new Set(familyTexts.map((texts) => texts[0])).size, families.length);
    assert.equal(familyTexts[0][0], constant);
    const groupTexts = groups.map((controls) => controls.map((name) => shown[name]));
    for (const texts of groupTexts) assert.ok(texts[0] && texts[0] === texts[1], String(texts));
    assert.equal(new Set(groupTexts.map((texts) => texts[0])).size, groups.length);
    assert.equal(groupTexts[0][0], direct);
    for (let mode = 0; mode < modes; ++mode) assert.ok(shown[`Option1(${mode})`], `Option1(${mode})`);
    await page.close();
  });
});

describe('fit', () => {
  // Upright, the window laid out for touch fills the screen, every control on it.
  for (const [width, height, name] of [[768, 1024, 'ipad-portrait'], [390, 844, 'phone-portrait']]) {
    test(`at ${width}×${height} the window is laid out for touch, filling the screen`, async () => {
      const page = await openPage(session, { width, height });
      const layout = await page.evaluate(touchLayout);
      await page.screenshot({ path: join(artefacts, `fit-${name}-${width}x${height}.png`) });
      assertTouchLayout(layout, width, height);
      assert.ok(Math.abs(layout.window.top) < 0.5 && Math.abs(layout.window.bottom - height) < 0.5, 'the whole height, no more');
      assert.deepEqual(await page.evaluate(() => document.scrollingElement.scrollHeight), height, 'nothing to scroll');
      await page.close();
    });
  }
  for (const [width, height, name] of [[1024, 768, 'ipad-landscape'], [1366, 768, 'chromebook'], [1920, 1080, 'projector']]) {
    test(`at ${width}×${height} the whole window fits, scaled as one`, async () => {
      const page = await openPage(session, { width, height });
      const layout = await page.evaluate(() => {
        const { left, top, width, height } = document.getElementById('window').getBoundingClientRect();
        const window = { left, top, width, height };
        const controls = [...document.querySelectorAll('.control:not(.hidden)')].map((element) => {
          const rect = element.getBoundingClientRect();
          return { name: element.dataset.name, left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom };
        });
        const scroller = document.scrollingElement;
        return { window, controls, scrolls: scroller.scrollWidth > innerWidth || scroller.scrollHeight > innerHeight };
      });
      await page.screenshot({ path: join(artefacts, `fit-${name}-${width}x${height}.png`) });
      const scale = fitScale(width, height);
      assert.ok(Math.abs(layout.window.width - design.window.width * scale) < 0.5 &&
        Math.abs(layout.window.height - design.window.height * scale) < 0.5);
      // Letterboxed: one side fills the viewport, the window centred on the other.
      assert.ok(Math.abs(layout.window.width - width) < 0.5 || Math.abs(layout.window.height - height) < 0.5);
      assert.ok(Math.abs(layout.window.left * 2 + layout.window.width - width) < 1);
      assert.ok(Math.abs(layout.window.top * 2 + layout.window.height - height) < 1);
      assert.equal(layout.scrolls, false);
      for (const c of layout.controls) {
        assert.ok(c.left >= -0.5 && c.top >= -0.5 && c.right <= width + 0.5 && c.bottom <= height + 0.5, `${c.name} outside`);
      }
      // Designed places, scaled: Start, Quit and the count box.
      for (const control of ['Command1', 'Command2', 'Combo2']) {
        const { left, top } = design.controls[control].place;
        const c = layout.controls.find((entry) => entry.name === control);
        assert.ok(Math.abs(c.left - layout.window.left - left * scale) < 0.5, control);
        assert.ok(Math.abs(c.top - layout.window.top - top * scale) < 0.5, control);
      }
      await page.close();
    });
  }
});

describe('fraction', () => {
  // Drills whose one question shows a fraction, with their draws, and whether the
  // answer's fraction is the one to measure: the desktop's alignment cases.
  const fractions = JSON.parse(readFileSync(new URL('../fraction_cases.json', import.meta.url), 'utf8')).flatMap((group) => group.cases);

  // As the desktop's alignment test: the ink of each part is centred within 3 px on the
  // ink of its bar, and the parts stand above and below it.
  test('each numerator and denominator stands centred over and under its bar', async (t) => {
    const diagnostic = (message) => t.diagnostic(message);
    const page = await openPage(session);
    // The type sized by the engine's own rule, from a module of its own.
    await page.evaluate(async () => {
      const { default: createHirei } = await import('./hirei.js');
      window.engine = await createHirei();
    });
    const failures = [];
    let worst = 0;
    for (const { name, mode, draws, answer } of fractions) {
      const events = traced(['--count', '1', '--answers', '--draws', draws.join(','), String(mode)]);
      const panel = events.filter((event) => event.event === 'pause')[3].panel;
      const labels = answer ? ['Label4(0)', 'Label4(1)', 'Label4(2)'] : ['Label2(0)', 'Label2(1)', 'Label2(2)'];
      const states = labels.map((label) => ({ name: label, ...panel[label] }));
      const measured = await page.evaluate(measureFraction, states, design.window.width);
      for (const [part, centre] of [['numerator', measured.numerator], ['denominator', measured.denominator]]) {
        const off = Math.abs(centre - measured.bar);
        if (off > 3)
          failures.push(`${name}: ${part} centred at ${centre.toFixed(1)}, bar ink ${measured.barLeft.toFixed(1)} to ${measured.barRight.toFixed(1)}`);
        worst = Math.max(worst, off);
      }
      if (!(measured.numeratorBottom <= measured.barTop && measured.denominatorTop >= measured.barBottom)) failures.push(`${name}: not over and under the bar`);
    }
    assert.deepEqual(failures, []);
    diagnostic(`largest distance of a part from the bar's centre: ${worst.toFixed(1)} px`);
    await page.close();
  });
});

// In the page: shows the three labels of a fraction as the engine left them, alone on
// the panel, its type in the engine's pixels, and measures the ink of the bar and of
// each part in panel pixels with the page's own font; the window is designed
// `designWidth` px wide.
function measureFraction(states, designWidth) {
  for (const element of document.querySelectorAll('#window .panel .label')) element.classList.add('hidden');
  const context = document.createElement('canvas').getContext('2d');
  const inkOf = (element, index, length = 1) => {
    const range = document.createRange();
    range.setStart(element.firstChild, index);
    range.setEnd(element.firstChild, index + length);
    const box = range.getBoundingClientRect();
    const scale = document.getElementById('window').getBoundingClientRect().width / designWidth;
    const panel = document.querySelector('.panel').getBoundingClientRect();
    const style = getComputedStyle(element);
    context.font = `${style.fontSize} ${style.fontFamily}`;
    const metrics = context.measureText(element.textContent.substr(index, length));
    const origin = (box.left - panel.left) / scale;
    const baseline = (box.top - panel.top) / scale + parseFloat(style.fontSize) * (1802 / 2048);
    return {
      left: origin - metrics.actualBoundingBoxLeft,
      right: origin + metrics.actualBoundingBoxRight,
      top: baseline - metrics.actualBoundingBoxAscent,
      bottom: baseline + metrics.actualBoundingBoxDescent,
    };
  };
  const elements = states.map((state) => {
    const element = document.querySelector(`[data-name="${state.name}"]`);
    element.textContent = state.caption;
    element.style.left = `${state.left}px`;
    element.style.top = `${state.top}px`;
    element.style.fontSize = `${window.engine._hirei_font_pixel_size(state.fontSize)}px`;
    element.classList.remove('hidden');
    return element;
  });
  const line = states[0].caption;
  const bar = inkOf(elements[0], line.lastIndexOf('－'));
  const numerator = inkOf(elements[1], 0, states[1].caption.length);
  const denominator = inkOf(elements[2], 0, states[2].caption.length);
  const centre = (ink) => (ink.left + ink.right) / 2;
  return {
    bar: centre(bar),
    barLeft: bar.left,
    barRight: bar.right,
    barTop: bar.top,
    barBottom: bar.bottom,
    numerator: centre(numerator),
    denominator: centre(denominator),
    numeratorBottom: numerator.bottom,
    denominatorTop: denominator.top,
  };
}

describe('offline', () => {
  test('once visited, the page reloads and drills with the network cut', async () => {
    const page = await openPage(session, { query: '?pace=0.02&count=1' });
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    });
    await page.setOfflineMode(true);
    await page.reload();
    await waitForIdle(page);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'standalone');
    await startAndFinish(page);
    assert.equal((await readWindow(page)).Label9.caption, '第１問');
    await page.screenshot({ path: join(artefacts, 'offline-reload.png') });
    assert.deepEqual(page.errors, []);
    await page.setOfflineMode(false);
    await page.close();
  });
});

// The core of the web edition in each of the three engines: Chromium, Firefox ESR and
// WebKitGTK (the engine of Safari on iPads). Time is driven by short paces and by
// waiting for states, never measured.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import { design, fitScale } from './browser.mjs';
import { captionFaults } from './captions.mjs';
import { engineNames, openEngine } from './engines.mjs';
import {
  changedArea, engineSpeech, panelLabels, recordPanels, recordWaits, recordSpeech, shownAtWaits, tracedEvents, tracedPanels,
} from './waits.mjs';
import { assertTouchLayout, portraitSizes, sidewaysSizes, touchLayout } from './touch.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const artefacts = process.env.HIREI_WEB_ARTEFACTS ?? join(repository, 'build-web/test-artefacts');
mkdirSync(artefacts, { recursive: true });

const idle = () => document.documentElement.dataset.drill === 'idle' && document.fonts.status === 'loaded';

const captions = () => Object.fromEntries([...document.querySelectorAll('.control')].map((element) => {
  const input = element.querySelector('input');
  return [element.dataset.name, input ? (input.type === 'text' ? input.value : input.checked) : element.textContent];
}));

const signShown = () => document.querySelector('.held-sign')?.hidden === false;

// Run in the page: the captions and visibility of the panel's labels `names`, as
// drill-trace gives them.
const panelShown = (names) => Object.fromEntries(names.map((name) => {
  const label = document.querySelector(`[data-name="${name}"]`);
  return [name, { caption: label.textContent, visible: !label.classList.contains('hidden') }];
}));

// The link that zbarimg reads from the screenshot `shot` as a camera at the back of a
// classroom sees it: scaled to an eighth, blurred by a Gaussian of radius 1 (3×3, σ 1)
// and turned by 5°, drawn into `seen` (netpbm); '' where it reads nothing.
function readFromBackRow(shot, seen) {
  const kernel = `${seen}.kernel.pam`;
  writeFileSync(kernel, execFileSync('pamgauss', ['3', '3', '-sigma=1', '-tupletype=GRAYSCALE']));
  execFileSync('sh', ['-c', 'pngtopam "$1" | pamscale 0.125 | pnmconvol -nooffset -normalize "$2" | pnmrotate -background=white 5 | pamtopng > "$3"',
    'sh', shot, kernel, seen], { stdio: ['ignore', 'ignore', 'inherit'] });
  return spawnSync('zbarimg', ['--quiet', '--raw', seen], { encoding: 'utf8' }).stdout.trim();
}

const start = '[data-name="Command1"]';
const quit = '[data-name="Command2"]';

for (const engineName of engineNames) {
  describe(engineName, () => {
    let engine;
    before(async () => {
      engine = await openEngine(engineName);
    });
    after(async () => {
      await engine?.close();
    });

    // The page at `url`, once the window shows its start state. A test that fails leaves
    // its page open; it is closed after it, as WebKitWebDriver holds one session only.
    let opened = null;
    const open = async (url, viewport = { width: 1366, height: 768 }) => {
      opened = await engine.openPage(url, viewport);
      await opened.waitFor(idle);
      return opened;
    };
    const assertNoScriptError = async (page) => {
      assert.deepEqual(await page.scriptErrors(), []);
    };
    afterEach(async () => {
      await opened?.close().catch(() => {});
      opened = null;
    });

    test('the page loads into its start state with no script error', async () => {
      const page = await open('');
      const shown = await page.evaluate(captions);
      assert.deepEqual([shown.Label9, shown.Label3, shown['Option1(0)'], shown.Combo1, shown.Combo2, shown.Check1],
        ['第１０問', '比例定数は　・・・', true, '1', '10', false]);
      assert.ok(await page.evaluate(() => document.fonts.check('72px "Hirei Drill Gothic"', '比例')), 'the design font');
      await page.screenshot(join(artefacts, `engine-${engineName}-start-1366x768.png`));
      await assertNoScriptError(page);
    });

    test('a drill shows its questions and answers', async () => {
      const page = await open('?mode=1&pace=0.02&count=2&answers=1');
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 8 && document.documentElement.dataset.drill === 'idle');
      const shown = await page.evaluate(captions);
      assert.deepEqual(await page.evaluate(() => window.seen.numbers), shownAtWaits(['第１問', 4], ['第２問', 4]));
      assert.equal(shown.Label3, '【比例】');
      assert.match(shown['Label2(0)'], /^χ= -?[０-９]+ のとき ｙ= -?[０-９]+ ・・・$/);
      assert.match(shown['Label4(0)'], /[０-９χ－]/, 'the answer is shown');
      await assertNoScriptError(page);
    });

    // As a screen reader gets it: each question and answer once, whole, in reading order.
    test('the live region says at every pause what the engine says there', async () => {
      const expected = engineSpeech(['--count', '2', '--answers', '--mute', '--pace', '0.05', '--seed', '11', '5']);
      const page = await open('?mode=5&seed=11&count=2&pace=0.05&answers=1&mute=1');
      await page.evaluate(recordSpeech);
      await page.click(start);
      await page.waitFor(() => window.speech.names.length === 8 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.speech), expected);
      await assertNoScriptError(page);
    });

    // R runs the drill again from its seed, as drill-trace's repeat does; typed in the
    // count box it is the box's text. A tablet has no R: もう一度 in the margin does the same.
    test('R after a drill runs the same drill again, and so does もう一度', async () => {
      const drill = ['--count', '2', '--answers', '--mute', '--pace', '0.05', '--seed', '11'];
      const expected = engineSpeech([...drill, '--at', '1:repeat', '--at', '9:repeat', '5']);
      const page = await open('?mode=5&seed=11&count=2&pace=0.05&answers=1&mute=1');
      await page.evaluate(recordSpeech);
      await page.click(start);
      await page.waitFor(() => window.speech.names.length === 8 && document.documentElement.dataset.drill === 'idle');
      await page.click('[data-name="Combo2"] input');
      await page.press('r');
      assert.equal((await page.evaluate(captions)).Combo2, '2r');
      // On a mode button, R is the window's again.
      await page.click('[data-name="Option1(5)"] input');
      await page.press('r');
      await page.waitFor(() => window.speech.names.length === 16 && document.documentElement.dataset.drill === 'idle');
      await page.click('#again');
      await page.waitFor(() => window.speech.names.length === 24 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.speech.names), expected.names);
      await assertNoScriptError(page);
    });

    // What the browser's print shows: the sheet the page builds before it, from the engine.
    test('printing builds the sheet of the next drill', async () => {
      const page = await open('?mode=3&count=3&seed=8');
      await page.evaluate(() => dispatchEvent(new Event('beforeprint')));
      const sheet = await page.evaluate(() => ({
        marked: document.documentElement.dataset.sheet === '',
        numbers: [...document.querySelectorAll('#sheet .number')].map((cell) => cell.textContent),
        fractions: document.querySelectorAll('#sheet .question .fraction').length,
      }));
      // Each inverse constant question's formula and none of its whole answers is a fraction.
      assert.deepEqual(sheet, { marked: true, numbers: ['第１問', '第２問', '第３問', '第１問', '第２問', '第３問'], fractions: 3 });
      await assertNoScriptError(page);
    });

    test('Start pressed in a pause runs a nested drill, then the first drill ends', async () => {
      const page = await open('?mode=0&pace=0.4&count=2');
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 1);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 12 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.seen.numbers),
        shownAtWaits(['第１問', 1], ['第１問', 4], ['第２問', 4], ['第２問', 3]));
      await assertNoScriptError(page);
    });

    // The teacher's remote: a 600 s wait ends at once, from the mode buttons too, which
    // keep their mode; the panels are the engine's of the same seed, in its order, and a
    // screen reader hears each step as the engine says it.
    test('PageDown and → step a drill of 600 s pauses through the panels drill-trace shows', async () => {
      const page = await open('?mode=0&pace=600&count=2&seed=7');
      await page.evaluate(recordPanels, panelLabels);
      await page.evaluate(recordSpeech);
      await page.click(start);
      await page.evaluate(() => document.querySelector('[data-name="Option1(0)"] input').focus());
      for (let step = 1; step <= 8; ++step) {
        await page.waitFor((step) => window.panels.length === step, step);
        await page.press(step % 2 ? 'PageDown' : 'ArrowRight');
      }
      await page.waitFor(idle);
      const drill = ['--pace', '600', '--count', '2', '--seed', '7', '0'];
      assert.deepEqual(await page.evaluate(() => window.panels), tracedPanels(drill));
      assert.deepEqual(await page.evaluate(() => window.speech), engineSpeech(drill));
      assert.equal((await page.evaluate(captions))['Option1(0)'], true);
      await assertNoScriptError(page);
    });

    // Held, 一時停止 shows outside the panel and the panel's pixels stay; a step shows
    // the next step held, which stays for 3 s, then Pause lets the drill go on. In the
    // pace box, "." after a digit types there and PageDown still steps.
    test('B pauses the drill with 一時停止 beside the panel, PageDown steps it paused, Pause goes on', async () => {
      const page = await open('?mode=0&pace=600&count=1&seed=7');
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 1);
      const running = await page.png();
      await page.press('b');
      await page.waitFor(signShown);
      const held = await page.png();
      const boxes = await page.evaluate(() => Object.fromEntries(['Picture1', 'sign'].map((name) => {
        const { left, top, right, bottom } = (name === 'sign' ? document.querySelector('.held-sign')
          : document.querySelector(`[data-name="${name}"]`)).getBoundingClientRect();
        return [name, { left, top, right, bottom }];
      })));
      const changed = await page.evaluate(changedArea, running.toString('base64'), held.toString('base64'));
      const { sign, Picture1: panel } = boxes;
      assert.ok(changed, 'the sign shows');
      // Its edges may blend into the next device pixel.
      const edge = 2;
      assert.ok(changed.left >= sign.left - edge && changed.right <= sign.right + edge && changed.top >= sign.top - edge
        && changed.bottom <= sign.bottom + edge, `only the sign's pixels changed: ${JSON.stringify({ changed, sign })}`);
      assert.ok(sign.bottom <= panel.top, 'the sign stands above the panel');
      assert.ok(changed.right - changed.left > (sign.right - sign.left) / 2, 'the sign is drawn');

      // The pace box takes "0.5", its dot typed; PageDown there steps the drill.
      await page.evaluate(() => {
        const box = document.querySelector('[data-name="Combo1"] input');
        box.focus();
        box.setSelectionRange(box.value.length, box.value.length);
      });
      for (const key of ['Backspace', 'Backspace', 'Backspace', '0', '.', '5', 'PageDown']) await page.press(key);
      await page.waitFor(() => window.seen.waits === 2);
      assert.equal((await page.evaluate(captions)).Combo1, '0.5');
      await new Promise((done) => setTimeout(done, 3000));
      assert.equal(await page.evaluate(() => window.seen.waits), 2, 'paused, the drill stays');
      assert.ok(await page.evaluate(signShown));
      await page.press('Pause');
      await page.waitFor(() => window.seen.waits === 4 && document.documentElement.dataset.drill === 'idle');
      assert.equal(await page.evaluate(signShown), false);
      await assertNoScriptError(page);
    });

    // A remote's B reaches the drill from the pace box too, where the teacher left the
    // focus with the text selected: it types nothing there, nor does "." with the text
    // selected.
    test('B and "." in the pace box with its text selected pause and go on, the text as it was', async () => {
      const page = await open('?mode=0&pace=600&count=1&seed=7');
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 1);
      await page.evaluate(() => document.querySelector('[data-name="Combo1"] input').select());
      await page.press('b');
      await page.waitFor(signShown);
      await page.press('.');
      await page.waitFor(() => document.querySelector('.held-sign').hidden);
      assert.deepEqual(await page.evaluate(() => {
        const box = document.querySelector('[data-name="Combo1"] input');
        return [box.value, box.selectionStart, box.selectionEnd, document.activeElement === box];
      }), ['600', 0, 3, true]);
      await assertNoScriptError(page);
    });

    // スタート pressed by keyboard, as after a click, leaves the focus on the panel, which
    // shows no mark of it: a slideshow's "next" there steps the drill and does not start
    // it anew at 第１問. Tab leaves the panel.
    test('after スタート, Space and Enter step the drill through the panels drill-trace shows', async () => {
      const page = await open('?mode=0&pace=600&count=2&seed=7');
      await page.evaluate(recordPanels, panelLabels);
      await page.evaluate((selector) => document.querySelector(selector).focus(), start);
      await page.press('Enter');
      await page.waitFor(() => window.panels.length === 1);
      assert.deepEqual(await page.evaluate(() => [document.activeElement.closest('.control')?.dataset.name, getComputedStyle(document.activeElement).outlineStyle]),
        ['Picture1', 'none']);
      for (let step = 1; step <= 8; ++step) {
        await page.waitFor((step) => window.panels.length === step, step);
        await page.press(step % 2 ? ' ' : 'Enter');
      }
      await page.waitFor(idle);
      assert.deepEqual(await page.evaluate(() => window.panels), tracedPanels(['--pace', '600', '--count', '2', '--seed', '7', '0']));
      await page.press('Tab');
      assert.notEqual(await page.evaluate(() => document.activeElement.dataset.name), 'Picture1');
      await assertNoScriptError(page);
    });

    // Back: PageUp, or ← on a mode button, shows the question before as it stood at its
    // last step, answer and all, held, and the screen reader hears it; at the first
    // question it does nothing. PageDown, or →, returns to the panel it left, and the drill
    // goes on: the panels are drill-trace's with the same keys, and the mode stays.
    test('PageUp and ← show the question before, paused; PageDown and → return to the panel left', async () => {
      const drill = ['--pace', '600', '--count', '3', '--seed', '7', '--answers', '--mute'];
      const events = tracedEvents([...drill, '--at', '1:back', '--at', '5:back', '--at', '5:step', '--at', '9:back', '--at', '9:step', '0']);
      const lookedBack = events.filter(({ event }) => event === 'back' || event === 'returned');
      const names = Object.keys(lookedBack[0].panel);
      const spoken = engineSpeech([...drill, '0']).names;
      const page = await open('?mode=0&pace=600&count=3&seed=7&answers=1&mute=1');
      await page.evaluate(recordPanels, panelLabels);
      await page.click(start);
      // The keys back and ahead at a wait: at the first, back does nothing.
      const keysAt = { 1: ['PageUp'], 5: ['ArrowLeft', 'ArrowRight'], 9: ['PageUp', 'PageDown'] };
      const seen = [];
      for (let wait = 1; wait <= 12; ++wait) {
        await page.waitFor((wait) => window.panels.length === wait, wait);
        if (wait === 5) await page.evaluate(() => document.querySelector('[data-name="Option1(0)"] input').focus());
        const [back, ahead] = keysAt[wait] ?? [];
        if (back) await page.press(back);
        if (ahead) {
          await page.waitFor(signShown);
          seen.push({ event: 'back', panel: await page.evaluate(panelShown, names) });
          if (wait === 5) await page.screenshot(join(artefacts, `engine-${engineName}-back.png`));
          assert.equal(await page.evaluate(() => document.querySelector('[data-name="Picture1"]').getAttribute('aria-label')),
            spoken[wait - 2], 'the screen reader hears the question shown');
          await page.press(ahead);
          await page.waitFor(() => document.querySelector('.held-sign').hidden);
          seen.push({ event: 'returned', panel: await page.evaluate(panelShown, names) });
        }
        await page.press('PageDown');
      }
      await page.waitFor(idle);
      assert.deepEqual(seen, lookedBack.map(({ event, panel }) => ({
        event, panel: Object.fromEntries(names.map((name) => [name, { caption: panel[name].caption, visible: panel[name].visible }])),
      })));
      assert.deepEqual(await page.evaluate(() => window.panels), tracedPanels([...drill, '0']));
      assert.equal((await page.evaluate(captions))['Option1(0)'], true, 'the mode stays');
      await assertNoScriptError(page);
    });

    // A remote's "start show": between drills F5 enters full screen and starts a drill;
    // during it F5, Shift+F5 and Ctrl+R reload nothing and start nothing anew. Esc with a
    // box's list open closes the list alone where the page is given Esc in full screen
    // (Chromium); Firefox and WebKit leave full screen at any Esc themselves, and F5 then
    // brings it back.
    test('F5 starts a drill in full screen and keeps it, Shift+F5 too, also after Esc with a list open', async () => {
      const page = await open('?mode=0&pace=600&count=1&seed=7');
      await page.evaluate(recordPanels, panelLabels);
      await page.evaluate(() => {
        window.loaded = true;
        window.reloadKeys = [];
        addEventListener('keydown', (event) => (event.key === 'F5' || (event.ctrlKey && event.key === 'r'))
          && window.reloadKeys.push(event.defaultPrevented));
      });
      await page.press('F5');
      await page.waitFor(() => window.panels.length === 1 && document.fullscreenElement !== null);
      await page.press('F5');
      await page.press('Shift+F5');
      await page.press('Control+r');
      await page.click('[data-name="Combo1"] select');
      await page.press('Escape');
      if (engineName === 'chromium') {
        assert.equal(await page.evaluate(() => document.fullscreenElement !== null), true, 'Esc closed the list alone');
      } else {
        await page.waitFor(() => document.fullscreenElement === null);
        await page.press('F5');
        await page.waitFor(() => document.fullscreenElement !== null);
      }
      for (let step = 1; step <= 4; ++step) {
        await page.waitFor((step) => window.panels.length === step, step);
        await page.press('PageDown');
      }
      await page.waitFor(idle);
      assert.deepEqual(await page.evaluate(() => [window.loaded, window.reloadKeys.length >= 4 && window.reloadKeys.every(Boolean)]), [true, true]);
      assert.deepEqual(await page.evaluate(() => window.panels), tracedPanels(['--pace', '600', '--count', '1', '--seed', '7', '0']));
      await page.press('Escape');
      await page.waitFor(() => document.fullscreenElement === null);
      // Between drills Shift+F5 enters full screen and starts nothing.
      await page.press('Shift+F5');
      await page.waitFor(() => document.fullscreenElement !== null);
      assert.deepEqual(await page.evaluate(() => [window.panels.length, document.documentElement.dataset.drill]), [4, 'idle']);
      await assertNoScriptError(page);
    });

    test('Quit stops the drills and shows the start state, which drills again', async () => {
      const page = await open('?mode=1&pace=0.1&count=3&answers=1');
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 2);
      await page.click(quit);
      await page.waitFor(() => document.querySelector('[data-name="Label9"]')?.textContent === '第１０問');
      await page.waitFor(idle);
      const shown = await page.evaluate(captions);
      assert.equal(shown['Label2(0)'], 'ｙ = -－χ ');
      assert.equal(shown['Option1(1)'], true, "the link's presets hold again");
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 12 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.seen.numbers), shownAtWaits(['第１問', 4], ['第２問', 4], ['第３問', 4]));
      await assertNoScriptError(page);
    });

    test('共有 shows the QR code of the link over the window, and closes again', async () => {
      const page = await open('?mode=2&count=4');
      const cardShown = () => !document.getElementById('share-cover').hidden;
      await page.click('#share');
      await page.waitFor(cardShown);
      // A WebDriver screenshot may come before the card's first paint: read again until it shows.
      const shot = join(artefacts, `engine-${engineName}-share.png`);
      let read = '';
      for (let tries = 0; !read && tries < 50; ++tries) {
        await page.screenshot(shot);
        read = spawnSync('zbarimg', ['--quiet', '--raw', shot], { encoding: 'utf8' }).stdout.trim();
      }
      const link = new URL(read);
      assert.equal(link.href, await page.evaluate(() => document.getElementById('share-link').textContent));
      assert.equal(link.href.startsWith(await page.evaluate(() => location.origin + location.pathname)), true);
      assert.deepEqual([link.searchParams.get('mode'), link.searchParams.get('count')], ['2', '4']);
      await page.click('#share');
      await page.waitFor(() => document.getElementById('share-cover').hidden);
      await assertNoScriptError(page);
    });

    // Values with a NUL in them are refused whole, as the desktop refuses them: the window
    // keeps its defaults, and 共有 shares what the window holds; of a setting given twice
    // the last that fits holds. The refused seed leaves each load to draw one anew.
    test("a link's values with a NUL are left out whole, and the window and its shared link agree", async () => {
      const loadAndShare = async () => {
        const page = await open('?count=3%00abc&pace=0.5%00zzz&seed=5%00&mode=3&mode=5');
        const shown = await page.evaluate(captions);
        await page.click('#share');
        await page.waitFor(() => !document.getElementById('share-cover').hidden);
        const link = new URL(await page.evaluate(() => document.getElementById('share-link').textContent));
        await assertNoScriptError(page);
        await page.close();
        opened = null;
        return { shown, settings: Object.fromEntries(link.searchParams) };
      };
      const first = await loadAndShare();
      assert.deepEqual([first.shown.Combo1, first.shown.Combo2, first.shown['Option1(5)']], ['1', '10', true]);
      const { seed, ...shared } = first.settings;
      assert.deepEqual(shared, { mode: '5', pace: '1', count: '10', answers: '0', mute: '0' });
      assert.match(seed, /^\d+$/);
      assert.notEqual((await loadAndShare()).settings.seed, seed, 'another load draws another seed');
    });

    // As a tablet's camera at the back of a classroom sees the projected card: the screen
    // an eighth of its frame, out of focus and turned. The picture is kept beside the shot.
    test('共有 shows a QR code that reads from the screenshot at 1/8, blurred and turned by 5°', async () => {
      const page = await open('?mode=9&seed=4294967295', { width: 1920, height: 1080 });
      await page.click('#share');
      await page.waitFor(() => !document.getElementById('share-cover').hidden);
      const shot = join(artefacts, `engine-${engineName}-share-1920x1080.png`);
      const seen = join(artefacts, `engine-${engineName}-share-back-row.png`);
      let read = '';
      for (let tries = 0; !read && tries < 50; ++tries) {
        await page.screenshot(shot);
        read = readFromBackRow(shot, seen);
      }
      assert.equal(read, await page.evaluate(() => document.getElementById('share-link').textContent));
      const link = await page.evaluate(() => {
        const { height } = document.getElementById('window').getBoundingClientRect();
        const code = document.getElementById('share-code').getBoundingClientRect();
        const text = document.getElementById('share-link').getClientRects();
        return { codeShare: code.height / height, lines: text.length, whole: document.getElementById('share-link').scrollWidth <= document.getElementById('share-link').clientWidth };
      });
      assert.ok(link.codeShare > 0.85, `the code ${link.codeShare} of the window's height`);
      assert.deepEqual([link.lines, link.whole], [1, true], 'the link in one line, whole');
      await assertNoScriptError(page);
    });

    // The card covers the drill: the drill waits while it shows and goes on once it is
    // closed; a drill held before stays held.
    test('共有 pauses the drill while its card shows, and closing it lets the drill go on', async () => {
      const page = await open('?mode=0&pace=0.3&count=2&mute=1');
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 2);
      await page.click('#share');
      await page.waitFor(() => !document.getElementById('share-cover').hidden);
      await page.waitFor(signShown);
      const waits = await page.evaluate(() => window.seen.waits);
      await new Promise((done) => setTimeout(done, 1000));
      assert.equal(await page.evaluate(() => window.seen.waits), waits, 'the drill waits');
      await page.click('#share');
      await page.waitFor((waits) => window.seen.waits > waits, waits);
      await page.press('b');
      await page.waitFor(signShown);
      await page.click('#share');
      await page.waitFor(() => !document.getElementById('share-cover').hidden);
      await page.click('#share');
      await page.waitFor(() => document.getElementById('share-cover').hidden);
      await new Promise((done) => setTimeout(done, 1000));
      assert.equal(await page.evaluate(signShown), true, 'paused before, the drill stays paused');
      await page.press('b');
      await page.waitFor(() => window.seen.waits === 8 && document.documentElement.dataset.drill === 'idle');
      await assertNoScriptError(page);
    });

    // Switched away from mid-drill: the drill goes on at its pace while hidden (the page's
    // own timers would wait a second at least at every step, 40 s in all),
    // step by step, and shows where it is when the tab is shown again.
    test('a drill in a hidden tab runs on through every step', async () => {
      const page = await open('?mode=0&pace=0.05&count=10&mute=1');
      await page.evaluate(recordWaits);
      await page.evaluate(() => {
        window.shownAtWait = [];
        addEventListener('hirei-wait', () => window.shownAtWait.push(document.visibilityState));
      });
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 2);
      await page.hide();
      const endedHidden = page.evaluate(() => new Promise((done) => {
        const ended = () => document.documentElement.dataset.drill === 'idle' && done(document.visibilityState);
        new MutationObserver(ended).observe(document.documentElement, { attributeFilter: ['data-drill'] });
        ended();
      }));
      let bound;
      const outlasted = new Promise((_, fail) => {
        bound = setTimeout(() => fail(new Error('the hidden drill did not end in 30 s')), 30000);
      });
      assert.equal(await Promise.race([endedHidden, outlasted]).finally(() => clearTimeout(bound)), 'hidden');
      await page.show();
      const { seen, shownAtWait } = await page.evaluate(() => ({ seen: window.seen, shownAtWait: window.shownAtWait }));
      const fullWidth = (n) => String(n).replace(/\d/g, (digit) => String.fromCharCode(0xff10 + Number(digit)));
      assert.deepEqual(seen.numbers, shownAtWaits(...Array.from({ length: 10 }, (_, i) => [`第${fullWidth(i + 1)}問`, 4])));
      assert.ok(shownAtWait.slice(3).every((state) => state === 'hidden'), 'the steps after the switch ran hidden');
      assert.equal(await page.evaluate(() => document.visibilityState), 'visible');
      await assertNoScriptError(page);
    });

    // The page's content security policy holds: a script it does not name is refused and
    // reported, and a drill, Quit and the drill after it meet no refusal.
    test('a drill meets no violation of the page\'s content security policy', async () => {
      const page = await open('?mode=1&pace=0.02&count=2&answers=1');
      await page.evaluate(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (event) =>
          window.violations.push(`${event.effectiveDirective} ${event.blockedURI} ${event.sample}`));
      });
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 8 && document.documentElement.dataset.drill === 'idle');
      await page.click(quit);
      await page.waitFor(() => document.querySelector('[data-name="Label9"]')?.textContent === '第１０問');
      await page.waitFor(idle);
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 8 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.violations), []);
      // Chromium and Firefox also log a refusal as an error, from the load on.
      await assertNoScriptError(page);
      const refused = await page.evaluate(async () => {
        const script = document.createElement('script');
        script.textContent = 'window.unnamedScriptRan = true;';
        document.head.append(script);
        await new Promise((done) => setTimeout(done, 100));
        return { ran: window.unnamedScriptRan === true, violations: window.violations };
      });
      assert.equal(refused.ran, false, 'an inline script the policy does not name does not run');
      assert.deepEqual(refused.violations.map((text) => text.split(' ').slice(0, 2).join(' ')), ['script-src-elem inline']);
    });

    for (const [width, height] of [[1024, 768], [1366, 768], [1920, 1080]]) {
      test(`at ${width}×${height} the whole window fits, letterboxed`, async () => {
        const page = await open('', { width, height });
        const layout = await page.evaluate(() => {
          const box = (element) => {
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return { name: element.dataset.name, left, top, right, bottom };
          };
          const scroller = document.scrollingElement;
          return {
            viewport: [innerWidth, innerHeight],
            window: box(document.getElementById('window')),
            controls: [...document.querySelectorAll('.control:not(.hidden)')].map(box),
            scrolls: scroller.scrollWidth > innerWidth || scroller.scrollHeight > innerHeight,
          };
        });
        assert.deepEqual(layout.viewport, [width, height]);
        const scale = fitScale(width, height);
        const { left, top, right, bottom } = layout.window;
        assert.ok(Math.abs(right - left - design.window.width * scale) < 0.5 && Math.abs(bottom - top - design.window.height * scale) < 0.5,
          'scaled as one');
        assert.ok(Math.abs(left + right - width) < 1 && Math.abs(top + bottom - height) < 1, 'centred');
        assert.ok(Math.abs(right - left - width) < 0.5 || Math.abs(bottom - top - height) < 0.5, 'filling one side');
        assert.equal(layout.scrolls, false);
        const outside = layout.controls.filter((c) => c.left < -0.5 || c.top < -0.5 || c.right > width + 0.5 || c.bottom > height + 0.5);
        assert.deepEqual(outside.map((c) => c.name), []);
        await page.screenshot(join(artefacts, `engine-${engineName}-fit-${width}x${height}.png`));
        await assertNoScriptError(page);
      });
    }

    // Upright and on a phone held sideways: laid out for touch, and a seeded drill's
    // panels at every wait are drill-trace's.
    for (const [width, height] of [...portraitSizes, ...sidewaysSizes]) {
      test(`at ${width}×${height} the window is laid out for touch, and drills as drill-trace does`, async (t) => {
        const page = await open('?mode=4&pace=0.02&count=2&seed=3', { width, height });
        // MiniBrowser's window is never narrower than its toolbar: there, the narrowest it takes.
        const viewportWidth = await page.evaluate(() => innerWidth);
        const narrowest = engineName === 'webkit' && viewportWidth > width;
        const shownWidth = narrowest ? viewportWidth : width;
        if (narrowest) t.diagnostic(`WebKitGTK's viewport is no narrower than ${shownWidth} px: laid out at ${shownWidth}×${height}`);
        assertTouchLayout(await page.evaluate(touchLayout), shownWidth, height);
        assert.deepEqual(await page.evaluate(captionFaults, shownWidth / design.window.width), [], 'every caption whole');
        await page.screenshot(join(artefacts, `engine-${engineName}-touch-${width}x${height}.png`));
        await page.evaluate(recordPanels, panelLabels);
        await page.click(start);
        await page.waitFor(() => window.panels.length > 0 && document.documentElement.dataset.drill === 'idle');
        assert.deepEqual(await page.evaluate(() => window.panels), tracedPanels(['--pace', '0.02', '--count', '2', '--seed', '3', '4']));
        await assertNoScriptError(page);
      });
    }

    test('once visited, the page reloads and drills with the site unreachable', async () => {
      const page = await open('?pace=0.02&count=1');
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
      });
      await page.cutNetwork();
      await page.reload();
      await page.waitFor(idle);
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'served by the service worker');
      await page.evaluate(recordWaits);
      await page.click(start);
      await page.waitFor(() => window.seen.waits === 4 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.seen.numbers), shownAtWaits(['第１問', 4]));
      await assertNoScriptError(page);
    });
  });
}

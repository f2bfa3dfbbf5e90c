// The core of the web edition in each of the three engines: Chromium, Firefox ESR and
// WebKitGTK (the engine of Safari on iPads). Time is driven by short paces and by
// waiting for states, never measured.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { engineNames, openEngine } from './engines.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const artefacts = process.env.HIREI_WEB_ARTEFACTS ?? join(repository, 'build-web/test-artefacts');
mkdirSync(artefacts, { recursive: true });

const idle = () => document.documentElement.dataset.drill === 'idle' && document.fonts.status === 'loaded';

// Keeps, in the page, every caption written to Label9 and every pause begun, from
// afresh; again after Quit, for the window it built anew.
const record = () => {
  if (!window.seen) addEventListener('hirei-pause', () => ++window.seen.pauses);
  window.seen = { numbers: [], pauses: 0 };
  new MutationObserver((records) => {
    for (const { addedNodes } of records) window.seen.numbers.push(addedNodes[0]?.textContent);
  }).observe(document.querySelector('[data-name="Label9"]'), { childList: true });
};

const captions = () => Object.fromEntries([...document.querySelectorAll('.control')].map((element) => {
  const input = element.querySelector('input');
  return [element.dataset.name, input ? (input.type === 'text' ? input.value : input.checked) : element.textContent];
}));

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

    // The page at `url`, once the window shows its start state.
    const open = async (url, viewport = { width: 1366, height: 768 }) => {
      const page = await engine.openPage(url, viewport);
      await page.waitFor(idle);
      return page;
    };
    const finish = async (page) => {
      assert.deepEqual(await page.scriptErrors(), []);
      await page.close();
    };

    test('the page loads into its start state with no script error', async () => {
      const page = await open('');
      const shown = await page.evaluate(captions);
      assert.deepEqual([shown.Label9, shown.Label3, shown['Option1(0)'], shown.Combo1, shown.Combo2, shown.Check1],
        ['第１０問', '比例定数は　・・・', true, '1', '10', false]);
      assert.ok(await page.evaluate(() => document.fonts.check('72px "Hirei Drill Gothic"', '比例')), 'the design font');
      await page.screenshot(join(artefacts, `engine-${engineName}-start-1366x768.png`));
      await finish(page);
    });

    test('a drill shows its questions and answers', async () => {
      const page = await open('?mode=1&pace=0.02&count=2&answers=1');
      await page.evaluate(record);
      await page.click(start);
      await page.waitFor(() => window.seen.pauses === 8 && document.documentElement.dataset.drill === 'idle');
      const shown = await page.evaluate(captions);
      assert.deepEqual(await page.evaluate(() => window.seen.numbers), ['第１問', '第２問']);
      assert.equal(shown.Label3, '【比例】');
      assert.match(shown['Label2(0)'], /^χ= -?[０-９]+ のとき ｙ= -?[０-９]+ ・・・$/);
      assert.match(shown['Label4(0)'], /[０-９χ－]/, 'the answer is shown');
      await finish(page);
    });

    test('Start pressed in a pause runs a nested drill, then the first drill ends', async () => {
      const page = await open('?mode=0&pace=0.4&count=2');
      await page.evaluate(record);
      await page.click(start);
      await page.waitFor(() => window.seen.pauses === 1);
      await page.click(start);
      await page.waitFor(() => window.seen.pauses === 12 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.seen.numbers), ['第１問', '第１問', '第２問']);
      await finish(page);
    });

    test('Quit stops the drills and shows the start state, which drills again', async () => {
      const page = await open('?mode=1&pace=0.1&count=3&answers=1');
      await page.evaluate(record);
      await page.click(start);
      await page.waitFor(() => window.seen.pauses === 2);
      await page.click(quit);
      await page.waitFor(() => document.querySelector('[data-name="Label9"]')?.textContent === '第１０問');
      await page.waitFor(idle);
      const shown = await page.evaluate(captions);
      assert.equal(shown['Label2(0)'], 'ｙ = -－χ ');
      assert.equal(shown['Option1(1)'], true, "the link's presets hold again");
      await page.evaluate(record);
      await page.click(start);
      await page.waitFor(() => window.seen.pauses === 12 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.seen.numbers), ['第１問', '第２問', '第３問']);
      await finish(page);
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
        const scale = Math.min(width / 1108, height / 598);
        const { left, top, right, bottom } = layout.window;
        assert.ok(Math.abs(right - left - 1108 * scale) < 0.5 && Math.abs(bottom - top - 598 * scale) < 0.5, 'scaled as one');
        assert.ok(Math.abs(left + right - width) < 1 && Math.abs(top + bottom - height) < 1, 'centred');
        assert.ok(Math.abs(right - left - width) < 0.5 || Math.abs(bottom - top - height) < 0.5, 'filling one side');
        assert.equal(layout.scrolls, false);
        const outside = layout.controls.filter((c) => c.left < -0.5 || c.top < -0.5 || c.right > width + 0.5 || c.bottom > height + 0.5);
        assert.deepEqual(outside.map((c) => c.name), []);
        await page.screenshot(join(artefacts, `engine-${engineName}-fit-${width}x${height}.png`));
        await finish(page);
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
      await page.evaluate(record);
      await page.click(start);
      await page.waitFor(() => window.seen.pauses === 4 && document.documentElement.dataset.drill === 'idle');
      assert.deepEqual(await page.evaluate(() => window.seen.numbers), ['第１問']);
      await finish(page);
    });
  });
}

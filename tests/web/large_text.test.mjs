// Large text: with a browser minimum font size of 24 px (a setting of Chromium and
// Firefox that pupils with low vision use), the window is laid out larger and scaled back
// to fit, so that every caption stays whole, inside its control and clear of its
// neighbours, and the window looks as designed.
import assert from 'node:assert/strict';
import { rm, unlink } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artefacts, copySite, design, fitScale, openBrowser, openPage, pixelDifference } from './browser.mjs';
import { captionFaults } from './captions.mjs';
import { openEngine } from './engines.mjs';

const minimumFontPixels = 24;
const idle = () => document.documentElement.dataset.drill === 'idle' && document.fonts.status === 'loaded';

const windowBox = () => {
  const { left, top, width, height } = document.getElementById('window').getBoundingClientRect();
  return { left, top, width, height };
};

for (const engineName of ['chromium', 'firefox']) {
  describe(`${engineName} with a minimum font size of ${minimumFontPixels} px`, () => {
    let engine;
    before(async () => {
      engine = await openEngine(engineName, { minimumFontPixels });
    });
    after(async () => {
      await engine?.close();
    });

    // Letterboxed, and laid out for touch upright and on a phone held sideways.
    for (const [width, height, touch] of [[1024, 768], [1366, 768], [810, 1080, true], [390, 844, true], [844, 390, true]]) {
      test(`${width}×${height}: every caption whole and clear, the window ${touch ? 'laid out for touch' : 'fitted'}, at the start and after a drill`, async () => {
        const page = await engine.openPage('?mode=5&pace=0.02&count=1&answers=1&mute=1', { width, height });
        await page.waitFor(idle);
        const scale = touch ? width / design.window.width : fitScale(width, height);
        const shown = await page.evaluate(windowBox);
        if (touch) {
          assert.equal(await page.evaluate(() => document.documentElement.dataset.arrangement), 'touch');
          assert.ok(Math.abs(shown.left) < 0.5 && Math.abs(shown.width - width) < 0.5, 'as wide as the viewport');
        } else {
          assert.ok(Math.abs(shown.width - design.window.width * scale) < 0.5 && Math.abs(shown.height - design.window.height * scale) < 0.5, 'fitted');
          assert.ok(Math.abs(2 * shown.left + shown.width - width) < 1 && Math.abs(2 * shown.top + shown.height - height) < 1, 'centred');
        }
        assert.deepEqual(await page.evaluate(captionFaults, scale), [], 'at the start');
        await page.screenshot(join(artefacts, `large-text-${engineName}-${width}x${height}.png`));
        await page.click('[data-name="Command1"]');
        await page.waitFor(() => document.querySelector('[data-name="Label9"]').textContent === '第１問');
        await page.waitFor(idle);
        assert.deepEqual(await page.evaluate(captionFaults, scale), [], 'after a drill');
        await page.screenshot(join(artefacts, `large-text-${engineName}-${width}x${height}-drilled.png`));
        assert.deepEqual(await page.scriptErrors(), []);
        await page.close();
      });
    }

    test('the message that the drill could not load is whole and on the screen', async () => {
      const site = await copySite();
      for (const file of ['hirei.wasm', 'hirei.wasm.br', 'hirei.wasm.gz']) await unlink(join(site, file));
      const page = await engine.openPage('', { width: 1024, height: 768, site });
      await page.waitFor(() => document.getElementById('loading').classList.contains('failed'));
      const faults = await page.evaluate(() => {
        const sign = document.getElementById('loading');
        const box = sign.getBoundingClientRect();
        const found = [];
        if (box.left < 0 || box.top < 0 || box.right > innerWidth || box.bottom > innerHeight) found.push('the sign runs off the screen');
        for (const part of sign.children) {
          const range = document.createRange();
          range.selectNodeContents(part);
          const text = range.getBoundingClientRect();
          const holder = part.tagName === 'BUTTON' ? part.getBoundingClientRect() : box;
          if (text.left < holder.left - 1 || text.top < holder.top - 1 || text.right > holder.right + 1 || text.bottom > holder.bottom + 1) {
            found.push(`${part.tagName.toLowerCase()} runs out of its box`);
          }
          // The browser draws the type at its minimum, not at the style's size.
          if (range.getClientRects()[0].height < 24) found.push(`${part.tagName.toLowerCase()} drawn below the minimum`);
        }
        return found;
      });
      assert.deepEqual(faults, []);
      await page.screenshot(join(artefacts, `large-text-${engineName}-load-failure.png`));
      await page.close();
      await rm(site, { recursive: true });
    });
  });
}

// The pixels of the controls below the panel: drawn with the minimum as without it, but
// for the edges of their type, which the browser draws a fraction of a pixel apart. Pixels
// more than half the range apart: about 1 %; with captions drawn larger than their boxes, 7 %.
test('Chromium draws the controls with a minimum font size as without one', async () => {
  const [width, height] = [1024, 768];
  const scale = fitScale(width, height);
  const below = 470; // the design's y under the panel
  const clip = { x: 0, y: (height - design.window.height * scale) / 2 + below * scale, width, height: (design.window.height - below) * scale };
  const shots = [];
  for (const minimum of [0, minimumFontPixels]) {
    const session = await openBrowser({ minimumFontPixels: minimum });
    const page = await openPage(session, { width, height });
    await page.evaluate(() => document.activeElement.blur());
    shots.push({ session, page, shot: await page.screenshot({ clip, path: join(artefacts, `large-text-controls-minimum-${minimum}.png`) }) });
  }
  const [plain, large] = shots;
  const { share } = await pixelDifference(plain.page, plain.shot, large.shot, { beyond: 128 });
  assert.ok(share < 0.03, `${(share * 100).toFixed(2)} % of the pixels differ`);
  assert.ok(await large.page.evaluate(() => getComputedStyle(document.getElementById('window')).getPropertyValue('--layout') === '1.5'),
    'laid out at 1.5 times the design');
  for (const { session } of shots) await session.close();
});

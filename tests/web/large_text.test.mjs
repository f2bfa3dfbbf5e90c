// Large text: with a browser minimum font size of 24 px (a setting of Chromium and
// Firefox that pupils with low vision use), the window is laid out larger and scaled back
// to fit, so that every caption stays whole, inside its control and clear of its
// neighbours, and the window looks as designed.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artefacts, design, fitScale, openBrowser, openPage, pixelDifference } from './browser.mjs';
import { openEngine } from './engines.mjs';

const minimumFontPixels = 24;
const idle = () => document.documentElement.dataset.drill === 'idle' && document.fonts.status === 'loaded';

// Every caption on the screen that is not whole, inside its control and the window, or
// that meets another caption or another control's box, circle or text box.
// Within a design pixel: the design's own captions run up to that far out of their boxes
// (音なし's 16 px type in its 15 px box).
function captionFaults(designPixel) {
  const rect = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
  const meets = (a, b) => a.left < b.right - designPixel && b.left < a.right - designPixel && a.top < b.bottom - designPixel && b.top < a.bottom - designPixel;
  const inside = (inner, outer) => inner.left >= outer.left - designPixel && inner.top >= outer.top - designPixel &&
    inner.right <= outer.right + designPixel && inner.bottom <= outer.bottom + designPixel;
  const window = rect(document.getElementById('window').getBoundingClientRect());
  const panel = rect(document.querySelector('.panel').getBoundingClientRect());
  const controls = [...document.querySelectorAll('.label:not(.hidden), .button, .option, .check')].filter((control) => control.textContent.trim());
  const captions = controls.map((control) => {
    const range = document.createRange();
    range.selectNodeContents(control.classList.contains('label') ? control : control.querySelector('span') ?? control);
    return { name: control.dataset.name, inPanel: control.closest('.panel') !== null, text: rect(range.getBoundingClientRect()), box: rect(control.getBoundingClientRect()) };
  });
  const parts = [...document.querySelectorAll('.option input, .check input, .combo input')]
    .map((part) => ({ name: part.closest('.control').dataset.name, box: rect(part.getBoundingClientRect()) }));
  const faults = [];
  for (const caption of captions) {
    if (!inside(caption.text, caption.box)) faults.push(`${caption.name} runs out of its box`);
    if (!inside(caption.text, caption.inPanel ? panel : window)) faults.push(`${caption.name} runs out of the ${caption.inPanel ? 'panel' : 'window'}`);
    // The panel's labels stand on each other by design: a fraction's terms over its line.
    if (caption.inPanel) continue;
    for (const other of captions) {
      if (other !== caption && !other.inPanel && meets(caption.text, other.text)) faults.push(`${caption.name} meets ${other.name}`);
    }
    for (const part of parts) if (part.name !== caption.name && meets(caption.text, part.box)) faults.push(`${caption.name} meets ${part.name}'s box`);
  }
  // The letterbox margin's captioned buttons, each whole in its box.
  for (const button of [document.getElementById('again'), document.getElementById('print')]) {
    if (button.hidden) continue;
    const range = document.createRange();
    range.selectNodeContents(button);
    if (!inside(rect(range.getBoundingClientRect()), rect(button.getBoundingClientRect()))) faults.push(`the ${button.id} button runs out of its box`);
  }
  return faults;
}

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

    for (const [width, height] of [[1024, 768], [810, 1080], [1366, 768]]) {
      test(`${width}×${height}: every caption whole and clear, the window fitted, at the start and after a drill`, async () => {
        const page = await engine.openPage('?mode=5&pace=0.02&count=1&answers=1&mute=1', { width, height });
        await page.waitFor(idle);
        const scale = fitScale(width, height);
        const shown = await page.evaluate(windowBox);
        assert.ok(Math.abs(shown.width - design.window.width * scale) < 0.5 && Math.abs(shown.height - design.window.height * scale) < 0.5, 'fitted');
        assert.ok(Math.abs(2 * shown.left + shown.width - width) < 1 && Math.abs(2 * shown.top + shown.height - height) < 1, 'centred');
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

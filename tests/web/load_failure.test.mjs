// A page whose engine cannot be had says why, in each of the three engines: with
// hirei.wasm or hirei.js missing, hirei.wasm cut short or replaced by a filter's page, the sign turns into the
// message that the drill could not load, with a button that reloads; the window keeps
// its start state, and once the file is back the button brings the drill.
import assert from 'node:assert/strict';
import { copyFile, readFile, truncate, unlink, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { artefacts, siteFolder } from './browser.mjs';
import { engineNames, pagesOnSiteCopies } from './engines.mjs';

const engineFiles = ['hirei.wasm', 'hirei.wasm.br', 'hirei.wasm.gz', 'hirei.js', 'hirei.js.br', 'hirei.js.gz'];
const without = (site, file) => Promise.all(['', '.br', '.gz'].map((suffix) => unlink(join(site, file + suffix))));
const withoutCompressed = (site) => Promise.all(['.br', '.gz'].map((suffix) => unlink(join(site, `hirei.wasm${suffix}`))));
// What a host, a filter or a broken copy leaves of the engine's code in `site`.
const faults = {
  'without hirei.wasm': (site) => without(site, 'hirei.wasm'),
  'without hirei.js': (site) => without(site, 'hirei.js'),
  'with hirei.wasm cut short': async (site) => {
    await withoutCompressed(site);
    await truncate(join(site, 'hirei.wasm'), Math.floor((await readFile(join(site, 'hirei.wasm'))).length / 2));
  },
  'with a filter\'s page in place of hirei.wasm': async (site) => {
    await withoutCompressed(site);
    await writeFile(join(site, 'hirei.wasm'), '<!doctype html><title>Blocked</title><p>This site is blocked.</p>');
  },
};

// The sign as the page shows it, once it tells of a failure.
const failureSign = () => {
  const sign = document.getElementById('loading');
  if (sign.hidden || !sign.classList.contains('failed')) return null;
  const { left, top, right, bottom } = sign.getBoundingClientRect();
  return {
    text: sign.querySelector('p').textContent,
    button: sign.querySelector('button').textContent,
    role: sign.getAttribute('role'),
    inViewport: left >= 0 && top >= 0 && right <= innerWidth && bottom <= innerHeight,
    drill: document.documentElement.dataset.drill ?? null,
    startButton: document.querySelector('[data-name="Command1"]')?.textContent,
  };
};

for (const engineName of engineNames) {
  describe(engineName, () => {
    const pages = pagesOnSiteCopies(engineName);
    for (const [fault, leave] of Object.entries(faults)) {
      test(`${fault}, the page says within 10 s that the drill could not load, and reloads into it once it can`, async () => {
        const page = await pages.open('', leave);
        let shown = null;
        for (let tries = 0; tries < 200 && !shown; ++tries) {
          shown = await page.evaluate(failureSign);
          if (!shown) await new Promise((done) => setTimeout(done, 50));
        }
        assert.ok(shown, 'no message within 10 s');
        assert.match(shown.text, /^ドリルを読み込めませんでした。再読み込みしてください。.*学校の IT 担当.*\.wasm/);
        assert.deepEqual([shown.button, shown.role, shown.inViewport], ['再読み込み', 'alert', true]);
        assert.deepEqual([shown.drill, shown.startButton], [null, 'スタート'], 'the window in its start state, with no drill');
        await page.screenshot(join(artefacts, `load-failure-${engineName}-${fault.replace(/\W+/g, '-')}.png`));
        // The file back, the button loads the page anew and the drill with it.
        for (const file of engineFiles) await copyFile(join(siteFolder, file), join(pages.site, file));
        await page.click('#loading button');
        await page.waitFor(() => document.documentElement.dataset.drill === 'idle');
        assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
      });
    }
  });
}

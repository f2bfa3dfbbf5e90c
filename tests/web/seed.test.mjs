// Replayable drills on the web edition: a link's seed draws the same questions, question
// for question, in every load and after Quit; another seed draws others.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { click, openBrowser, openPage, waitForIdle } from './browser.mjs';

const drill = 'mode=2&pace=0.02&count=5&mute=1';

// Keeps, in the page, the panel's labels (caption, left, shown) at every wait begun.
async function openRecorded(query) {
  const page = await openPage(session, { query });
  await page.evaluate(() => {
    addEventListener('hirei-wait', () => {
      const labels = document.querySelectorAll('[data-name="Picture1"] .control');
      const shown = (label) => `${label.dataset.name}:${label.style.left}:${label.classList.contains('hidden')}:${label.textContent}`;
      window.panels.push([...labels].map(shown).join('|'));
    });
  });
  return page;
}

// The panels at every wait of a drill started now.
async function runDrill(page) {
  await page.evaluate(() => {
    window.panels = [];
  });
  await click(page, 'Command1');
  await waitForIdle(page);
  return page.evaluate(() => window.panels);
}

// The panels at every wait of one drill in a fresh load of `query`.
async function drillOfLoad(query) {
  const page = await openRecorded(query);
  const panels = await runDrill(page);
  assert.deepEqual(page.errors, []);
  await page.close();
  return panels;
}

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

test('the same seed shows the same questions in every load, another seed others', async () => {
  const five = await drillOfLoad(`?seed=5&${drill}`);
  assert.equal(five.length, 20, 'four pauses for each of five questions');
  assert.deepEqual(await drillOfLoad(`?seed=5&${drill}`), five);
  const largest = await drillOfLoad(`?seed=4294967295&${drill}`);
  assert.deepEqual(await drillOfLoad(`?${drill}&seed=4294967295`), largest);
  const zero = await drillOfLoad(`?seed=0&${drill}`);
  assert.notDeepEqual(five, largest);
  assert.notDeepEqual(five, zero);
  assert.notDeepEqual(largest, zero);
});

test('after Quit the seed draws the same drill again', async () => {
  const page = await openRecorded(`?seed=5&${drill}`);
  const first = await runDrill(page);
  await click(page, 'Command2');
  // The fresh window shows the start state's number again once it is ready.
  await page.waitForFunction(() => document.querySelector('[data-name="Label9"]')?.textContent === '第１０問');
  await waitForIdle(page);
  assert.deepEqual(await runDrill(page), first);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a seed that does not fit is left out: the time of day seeds each load', async () => {
  for (const seed of ['4294967296', '-1', '1.5', '0x10', '５', '']) {
    const query = `?seed=${encodeURIComponent(seed)}&${drill}`;
    const loads = [await drillOfLoad(query), await drillOfLoad(query)];
    assert.equal(loads[0].length, 20, `seed "${seed}"`);
    assert.notDeepEqual(loads[0], loads[1], `seed "${seed}" seeded both loads alike`);
  }
});

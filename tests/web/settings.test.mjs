// The web edition's links take and refuse the same texts as the desktop's options and
// drill-trace (tests/setting_cases.json, which test_presets reads too): a text that fits
// presets its control, or seeds the drill as drill-trace's --seed does; one that does not,
// a NUL or a control character in it included, leaves the start state as it is. Of a
// setting given twice, the last value that fits holds, as on the desktop's command line.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { click, design, modeCount, openBrowser, openPage, readWindow, waitForIdle } from './browser.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const nodeTrace = process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js');
const { cases: listedCases, repeated } = JSON.parse(readFileSync(join(repository, 'tests/setting_cases.json'), 'utf8'));
// With the catalogue's end, of the page's mode buttons: its last mode, and the number after it.
const modes = await modeCount();
const cases = [...listedCases, ['mode', String(modes - 1), true], ['mode', String(modes), false]];

// What the start state shows of each setting's control, by the window's state.
const shownBy = {
  mode: (shown) => Object.keys(shown).find((name) => name.startsWith('Option1(') && shown[name].checked),
  pace: (shown) => shown.Combo1.text,
  count: (shown) => shown.Combo2.text,
  answers: (shown) => shown.Check1.checked,
  mute: (shown) => shown.Check2.checked,
};
const presetBy = {
  mode: (text) => `Option1(${text})`,
  pace: (text) => text,
  count: (text) => text,
  answers: (text) => text === '1',
  mute: (text) => text === '1',
};

const panelText = (labels) => labels.map(({ name, caption, left, top, visible }) => `${name}:${caption}:${left}:${top}:${visible}`).join('|');
const drill = { mode: '2', pace: '0.02', count: '5', mute: '1' };

// The panel at every wait of the drill that `query` presets, started by スタート.
async function drillOf(query) {
  const page = await openPage(session, { query });
  await page.evaluate((names) => {
    window.panels = [];
    const labels = names.map((name) => document.querySelector(`[data-name="${name}"]`));
    addEventListener('hirei-wait', () => window.panels.push(labels.map((label) => ({
      name: label.dataset.name, caption: label.textContent, left: parseInt(label.style.left, 10),
      top: parseInt(label.style.top, 10), visible: !label.classList.contains('hidden') }))));
  }, design.panelLabels);
  await click(page, 'Command1');
  await waitForIdle(page);
  const panels = await page.evaluate(() => window.panels);
  assert.deepEqual(page.errors, []);
  await page.close();
  return panels.map(panelText);
}

// The same from drill-trace.js, with the same settings as its options.
function tracedDrill(seed) {
  const options = Object.entries(drill).filter(([name]) => name !== 'mode').map(([name, value]) => `--${name}=${value}`);
  return execFileSync('node', [nodeTrace, ...options, `--seed=${seed}`, drill.mode], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line))
    .filter((event) => event.event === 'pause')
    .map((event) => panelText(design.panelLabels.map((name) => ({ name, ...event.panel[name] }))));
}

let session;
let startState;
before(async () => {
  session = await openBrowser();
  const page = await openPage(session);
  startState = await readWindow(page);
  await page.close();
});
after(async () => {
  await session?.close();
});

// The query giving setting `name` each of `texts` in turn.
const link = (name, ...texts) => `?${texts.map((text) => `${name}=${encodeURIComponent(text)}`).join('&')}`;

for (const [name, text, fits] of cases.filter(([name]) => name in shownBy)) {
  test(`?${name}=${JSON.stringify(text)} ${fits ? 'presets' : 'is left out'}`, async () => {
    const page = await openPage(session, { query: link(name, text) });
    assert.equal(shownBy[name](await readWindow(page)), fits ? presetBy[name](text) : shownBy[name](startState));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

for (const [, text, fits] of cases.filter(([name]) => name === 'seed')) {
  test(`?seed=${JSON.stringify(text)} ${fits ? 'seeds the drill as drill-trace does' : 'is left out: each load draws anew'}`, async () => {
    const query = `${link('seed', text)}&${new URLSearchParams(drill)}`;
    const shown = await drillOf(query);
    assert.equal(shown.length, 20, 'four pauses for each of five questions');
    if (fits) assert.deepEqual(shown, tracedDrill(text));
    else assert.notDeepEqual(shown, await drillOf(query));
  });
}

for (const [name, texts, holds] of repeated) {
  test(`?${name}= given ${JSON.stringify(texts)}: ${holds === null ? 'none fits' : `${JSON.stringify(holds)}, the last that fits, holds`}`, async () => {
    if (name === 'seed') {
      assert.deepEqual(await drillOf(`${link('seed', ...texts)}&${new URLSearchParams(drill)}`), tracedDrill(holds));
      return;
    }
    const page = await openPage(session, { query: link(name, ...texts) });
    assert.equal(shownBy[name](await readWindow(page)), holds === null ? shownBy[name](startState) : presetBy[name](holds));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// The page for everyone: axe-core's checks, the boxes' names, the tap areas, the mode
// groups and what the panel tells a screen reader, in Debian's headless Chromium.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';

import { click, largestDifference, openBrowser, openPage, tapAreaSides, waitForIdle } from './browser.mjs';
import { engineSpeech, recordSpeech } from './waits.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

// The serious and critical findings of axe-core's WCAG 2.2 AA and best-practice rules.
async function seriousViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  const { violations } = await page.evaluate(() =>
    axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] }));
  return violations
    .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

test('axe-core finds nothing serious at the start and during a drill', async () => {
  const page = await openPage(session, { query: '?mode=1&pace=0.4&count=2&answers=1', width: 1024, height: 768 });
  assert.deepEqual(await seriousViolations(page), [], 'at the start');
  await click(page, 'Command1');
  await page.waitForFunction(() => document.querySelector('[data-name="Label3"]').textContent === '【比例】');
  assert.deepEqual(await seriousViolations(page), [], 'during a drill');
  await waitForIdle(page);
  assert.deepEqual(await seriousViolations(page), [], 'once it has ended');
  await page.close();
});

test('axe-core finds nothing serious with the share card open, which holds the focus and names the link', async () => {
  const page = await openPage(session, { width: 1024, height: 768 });
  await page.click('#share');
  await page.waitForFunction(() => !document.getElementById('share-cover').hidden);
  assert.deepEqual(await seriousViolations(page), []);
  const focused = await page.evaluate(() => [document.activeElement.id, document.activeElement.getAttribute('role')]);
  assert.deepEqual(focused, ['share-card', 'dialog']);
  assert.ok(await page.$('aria/QR コード[role="image"]'), 'the code is an image named as one');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'share', 'the focus goes back to the button');
  await page.close();
});

test('the pace and count boxes are named by the captions shown with them', async () => {
  const page = await openPage(session);
  for (const [box, caption] of [['Combo1', 'Label5'], ['Combo2', 'Label6']]) {
    const name = await page.$eval(`[data-name="${caption}"]`, (label) => label.textContent);
    const named = await page.$(`aria/${name}[role="textbox"]`);
    assert.ok(named, `a text box named ${name}`);
    assert.ok(await named.evaluate((input, box) => input.closest('.control').dataset.name === box, box), `${name} names ${box}`);
  }
  await page.close();
});

// The document runs in tab order; the pixels are those of the controls laid in the
// engine's back-to-front order (as the page's recorded start state adds them) with no
// z-index.
test('the window is drawn stacked as the engine designs it', async () => {
  // A pace whose text fits its box: moving a text box scrolls its text back to the start.
  const page = await openPage(session, { query: '?mode=7&pace=0.1&count=1&answers=1', width: 1024, height: 768 });
  await click(page, 'Command1');
  await waitForIdle(page);
  // The controls laid anew, in the page's order or in the engine's without z-index, so
  // that both pictures are of controls just moved, with no focus mark.
  const layOut = (inEnginesOrder) => page.evaluate((inEnginesOrder) => {
    document.activeElement.blur();
    const backToFront = JSON.parse(document.getElementById('start-state').textContent)
      .filter(([call]) => call === 'addControl')
      .map(([, , design]) => design.name);
    const depth = (control) => backToFront.indexOf(control.dataset.name);
    for (const parent of [document.getElementById('window'), document.querySelector('.panel')]) {
      const controls = [...parent.children];
      if (inEnginesOrder) controls.sort((a, b) => depth(a) - depth(b));
      for (const control of controls) {
        if (inEnginesOrder) control.style.zIndex = '';
        parent.append(control);
      }
    }
  }, inEnginesOrder);
  await layOut(false);
  const shown = await page.screenshot();
  await layOut(true);
  // Layers drawn apart round the edges of their anti-aliased marks a few levels apart; a
  // control drawn over the wrong neighbour differs by far more.
  assert.ok(await largestDifference(page, shown, await page.screenshot()) <= 8);
  await page.close();
});

// Every place of the screen where a tap reaches each control: each takes a square of at
// least 24 CSS px at the smallest school viewport, the designed look unchanged.
test('every control takes taps over at least 24×24 CSS px at 1024×768', async () => {
  const page = await openPage(session, { width: 1024, height: 768 });
  const smallest = await tapAreaSides(page);
  assert.ok(smallest.length >= 18);
  assert.deepEqual(smallest.filter(({ side }) => side < 24), []);
  await page.close();
});

// What a screen reader is given of the panel, in seeded drills of each family: one object
// named by the question it shows, its labels hidden; the live region given each question
// and each answer once, whole, as the engine reads them; the countdown's dots not at all.
test('the panel is named by its question, and the live region says each question and answer once', async () => {
  for (const mode of [5, 0, 1, 6]) {
    const args = ['--count', '2', '--answers', '--mute', '--pace', '0.05', '--seed', String(11 + mode)];
    const expected = engineSpeech([...args, String(mode)]);
    const page = await openPage(session, { query: `?mode=${mode}&pace=0.05&count=2&answers=1&mute=1&seed=${11 + mode}` });
    await page.evaluate(recordSpeech);
    await click(page, 'Command1');
    await waitForIdle(page);
    assert.deepEqual(await page.evaluate(() => window.speech), expected, `mode ${mode}`);
    // The whole tree as Chromium gives it to a screen reader: the panel holds no text. It
    // took the focus at スタート as an application, and stays one until the focus leaves.
    let tree = await page.accessibility.snapshot({ interestingOnly: false });
    assert.ok(find(tree, (node) => node.role === 'application' && node.focused), 'the focused panel an application');
    await page.keyboard.press('Tab');
    tree = await page.accessibility.snapshot({ interestingOnly: false });
    const panel = find(tree, (node) => node.role === 'group' && node.name === expected.names.at(-1));
    assert.ok(panel, `the panel named "${expected.names.at(-1)}"`);
    assert.deepEqual(all(panel, (node) => node.role === 'StaticText' || node.role === 'text'), []);
    assert.ok(!all(tree, (node) => typeof node.name === 'string').some((node) => node.name.includes('・')),
      'no countdown dot is read');
    await page.close();
  }
  // The issue's own example: the fraction read whole, denominator first.
  assert.equal(engineSpeech(['--count', '1', '--seed', '11', '5']).given[0],
    '第１問、y イコール マイナス x分の4 について、x イコール 1 のとき、y は');
});

// Each mode button is heard within its group: "反比例、比例定数".
test('the mode buttons stand in three radio groups named by their headings', async () => {
  const page = await openPage(session);
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const groups = all(tree, (node) => node.role === 'radiogroup')
    .map((group) => [group.name, all(group, (node) => node.role === 'radio').map((radio) => radio.name)]);
  assert.deepEqual(groups, [
    ['比例', ['比例定数', '式', 'ｙの値R', 'ｙの値f']],
    ['反比例', ['比例定数', '式', 'ｙの値R', 'ｙの値f']],
    ['比例と反比例', ['比例定数', '式', 'ｙの値R']],
  ]);
  assert.equal(all(tree, (node) => node.role === 'radio').length, groups.flatMap(([, radios]) => radios).length,
    'no mode button outside a group');
  await page.close();
});

// The nodes of an accessibility tree that `take` holds for, in tree order.
function all(node, take) {
  return [...(take(node) ? [node] : []), ...(node.children ?? []).flatMap((child) => all(child, take))];
}
const find = (tree, take) => all(tree, take)[0];

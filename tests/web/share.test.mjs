// Sharing the drill to the pupils' tablets: the 共有 button's QR code, read by zbarimg from
// what the screen shows, is the link to this page with the window's settings and a seed,
// and that link runs, pause for pause, the drill that the window runs next.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artefacts, click, design, openBrowser, openPage, waitForIdle } from './browser.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const nodeTrace = process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js');

// One pause's panel: each label's caption, visibility and, where it shows text, its place.
// An empty label keeps the place of the last drill's text, which no one sees.
const panelText = (labels) => labels.map(([name, caption, left, top, visible]) =>
  `${name}:${caption}:${caption ? `${left}:${top}` : ''}:${visible}`).join('|');

// The panel at every wait of the drill that drill-trace runs with `args`.
function tracedPanels(args) {
  return execFileSync('node', [nodeTrace, ...args], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line))
    .filter((event) => event.event === 'pause')
    .map((event) => panelText(Object.entries(event.panel).map(([name, { caption, left, top, visible }]) =>
      [name, caption, left, top, visible])));
}

// Run in the page: keeps the panel's labels, as drill-trace writes them, at every wait
// from now on.
const recordPanels = (names) => {
  window.panels = [];
  if (window.recording) return;
  window.recording = true;
  const labels = names.map((name) => document.querySelector(`[data-name="${name}"]`));
  addEventListener('hirei-wait', () => window.panels.push(labels.map((label) =>
    [label.dataset.name, label.textContent, parseInt(label.style.left, 10), parseInt(label.style.top, 10), !label.classList.contains('hidden')])));
};

async function drillPanels(page) {
  await page.evaluate(recordPanels, design.panelLabels);
  await click(page, 'Command1');
  await waitForIdle(page);
  return (await page.evaluate(() => window.panels)).map(panelText);
}

const cardShown = (page) => page.evaluate(() => !document.getElementById('share-cover').hidden);

// Presses 共有 and returns the link that zbarimg reads from a screenshot of the page.
async function shareAndRead(page, shot) {
  await page.click('#share');
  await page.waitForFunction(() => !document.getElementById('share-cover').hidden);
  const path = join(artefacts, shot);
  await page.screenshot({ path });
  return execFileSync('zbarimg', ['--quiet', '--raw', path], { encoding: 'utf8' }).trim();
}

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

describe('share', () => {
  test('the QR code is the link of the window as it stands, and it runs the drill the window runs next', async () => {
    const page = await openPage(session, { query: '?pace=0.02&count=3&mute=1' });
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url()).pathname));
    // Settings changed in the window after the link's are what the link takes.
    await click(page, 'Option1(4)');
    await click(page, 'Check1');
    assert.deepEqual(requested, [], 'nothing more loads before 共有 is pressed');
    const link = await shareAndRead(page, 'share-1366x768.png');
    assert.ok(requested.includes('/qrcode.mjs'), 'the QR code library loads when 共有 is pressed');
    const url = new URL(link);
    assert.equal(url.origin + url.pathname, session.origin);
    const seed = url.searchParams.get('seed');
    assert.match(seed, /^\d+$/);
    assert.deepEqual(Object.fromEntries(url.searchParams), { mode: '4', pace: '0.02', count: '3', answers: '1', mute: '1', seed });
    assert.equal(await page.$eval('#share-link', (text) => text.textContent), link, 'the link as text below the code');
    const [code, window] = await Promise.all(['#share-code', '#window'].map(async (s) => (await page.$(s)).boundingBox()));
    assert.ok(code.height >= window.height / 2, `the code is ${code.height} px high in a window of ${window.height}`);
    await page.keyboard.press('Escape');
    assert.equal(await cardShown(page), false, 'Esc closes it');

    const expected = tracedPanels(['--count', '3', '--answers', '--mute', '--pace', '0.02', '--seed', seed, '4']);
    assert.deepEqual(await drillPanels(page), expected, 'the window runs the shared drill next');
    const tablet = await openPage(session, { query: url.search });
    assert.deepEqual(await drillPanels(tablet), expected, 'the link runs the same drill');
    // Shared again after that drill, the link names the same drill, which the window runs again.
    assert.equal(new URL(await shareAndRead(page, 'share-again.png')).searchParams.get('seed'), seed);
    await page.click('#share');
    assert.deepEqual(await drillPanels(page), expected, 'the window runs it again');
    assert.deepEqual([...page.errors, ...tablet.errors], []);
    await Promise.all([page.close(), tablet.close()]);
  });

  test("a link's seed is the one shared; a pace box's text goes as typed, or is left out where the table refuses it", async () => {
    for (const [typed, shared] of [['１．５', '１．５'], ['0', undefined]]) {
      const page = await openPage(session, { query: '?seed=4294967295&mode=9' });
      const box = await page.$('[data-name="Combo1"] input');
      await box.click({ clickCount: 3 });
      await box.type(typed);
      const url = new URL(await shareAndRead(page, 'share-seeded.png'));
      assert.deepEqual(Object.fromEntries(url.searchParams),
        { mode: '9', ...(shared && { pace: shared }), count: '10', answers: '0', mute: '0', seed: '4294967295' }, typed);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test('shared during a drill, the link names that drill, which runs on to its end and then again', async () => {
    const page = await openPage(session, { query: '?mode=1&pace=0.05&count=2&mute=1' });
    await page.evaluate(recordPanels, design.panelLabels);
    await click(page, 'Command1');
    await page.waitForFunction(() => window.panels.length >= 3);
    const url = new URL(await shareAndRead(page, 'share-in-drill.png'));
    await page.keyboard.press('Escape');
    await waitForIdle(page);
    const seed = url.searchParams.get('seed');
    const expected = tracedPanels(['--count', '2', '--mute', '--pace', '0.05', '--seed', seed, '1']);
    assert.deepEqual((await page.evaluate(() => window.panels)).map(panelText), expected, 'the drill ran on as it was');
    assert.deepEqual(await drillPanels(page), expected, 'and runs again next');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Laid out for touch, the card is the viewport's: its code 85 to 90 % of the shorter
  // side, the card whole on the screen, and the code read from the screen.
  for (const [width, height] of [[390, 844], [844, 390], [810, 1080]]) {
    test(`${width}×${height}, laid out for touch: the code spans most of the screen's shorter side and reads`, async () => {
      const viewport = { width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
      const page = await openPage(session, { query: '?pace=0.02&count=3', before: (page) => page.setViewport(viewport) });
      const link = await shareAndRead(page, `share-touch-${width}x${height}.png`);
      assert.equal(new URL(link).origin + new URL(link).pathname, session.origin);
      const [code, card] = await Promise.all(['#share-code', '#share-card'].map(async (s) => (await page.$(s)).boundingBox()));
      const share = code.width / Math.min(width, height);
      assert.ok(share >= 0.85 && share <= 0.9 && code.height === code.width, `the code is ${code.width}×${code.height} px`);
      assert.ok(card.x >= 0 && card.y >= 0 && card.x + card.width <= width && card.y + card.height <= height,
        `the card ${JSON.stringify(card)} is on the screen`);
      assert.equal(await page.$eval('#share-link', (text) => text.textContent), link);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the button again, Esc, or a click or tap outside the card closes it; one on the card does not', async () => {
    const closers = {
      button: (page) => page.click('#share'),
      escape: (page) => page.keyboard.press('Escape'),
      click: (page) => page.mouse.click(3, 300),
      tap: (page) => page.touchscreen.tap(3, 300),
    };
    for (const [name, close] of Object.entries(closers)) {
      const touch = name === 'tap';
      // A tap on a tablet, whose browser lays the page out as a mobile one.
      const tablet = { width: 1080, height: 810, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
      const page = await openPage(session, touch ? { before: (page) => page.setViewport(tablet) } : {});
      await page.click('#share');
      await page.waitForFunction(() => !document.getElementById('share-cover').hidden);
      const card = await (await page.$('#share-card')).boundingBox();
      if (touch) await page.touchscreen.tap(card.x + 4, card.y + card.height - 4);
      else await page.mouse.click(card.x + 4, card.y + card.height - 4);
      assert.equal(await cardShown(page), true, `${name}: a press on the card leaves it open`);
      await close(page);
      assert.equal(await cardShown(page), false, `${name} closes it`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });
});

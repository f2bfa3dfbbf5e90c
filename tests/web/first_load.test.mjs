// A first visit: each file of the site downloaded once, for the page and the service
// worker's cache together, and a Start pressed before the module is there.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { rename, unlink, writeFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artefacts, click, openBrowser, openPage, readWindow, siteFolder, waitForIdle } from './browser.mjs';
import { engineNames, pagesOnSiteCopies } from './engines.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

// Every file of the built site, as the server's paths; the compressed copies beside
// them are those files sent in another coding.
const siteFiles = readdirSync(siteFolder, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile() && !/\.(br|gz)$/.test(entry.name))
  .map((entry) => `/${relative(siteFolder, join(entry.parentPath ?? entry.path, entry.name))}`);

// Counts the requests the server answers, per path, until the returned function is called.
function countRequests() {
  const counts = {};
  const count = (request) => {
    const path = new URL(request.url, 'http://host').pathname;
    counts[path] = (counts[path] ?? 0) + 1;
  };
  session.server.on('request', count);
  return () => {
    session.server.off('request', count);
    return counts;
  };
}

const workerInstalled = (page) =>
  page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
  });

// What the worker's cache holds for `path`, as text.
const cachedText = (page, path) =>
  page.evaluate(async (path) => {
    const [name] = await caches.keys();
    return (await (await caches.open(name)).match(path))?.text();
  }, path);

describe('first visit', () => {
  for (const query of ['', '?mode=3&pace=2&count=10']) {
    test(`each file of the site is downloaded once, by a link ${query || 'with no query'}`, async () => {
      const counted = countRequests();
      const page = await openPage(session, { query });
      await workerInstalled(page);
      const counts = counted();
      const expected = Object.fromEntries(siteFiles.map((path) => [path === '/index.html' ? '/' : path, 1]));
      assert.deepEqual(counts, expected);
      // And the cache holds the page as it is built.
      assert.equal(await cachedText(page, 'index.html'), readFileSync(join(siteFolder, 'index.html'), 'utf8'));
      assert.deepEqual(page.errors, []);
      await page.browserContext().close();
    });
  }

  test('a file the browser kept from another version is downloaded afresh for the cache', async () => {
    // The first answer for page.js is another version's, as a browser's cache holds
    // after the site has been updated; it still runs.
    const built = readFileSync(join(siteFolder, 'page.js'), 'utf8');
    const [serve] = session.server.listeners('request');
    let stale = true;
    const answer = (request, response) => {
      if (stale && request.url === '/page.js') {
        stale = false;
        response.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8', 'Cache-Control': 'no-cache' });
        response.end(`${built}\n// another version\n`);
      } else {
        serve(request, response);
      }
    };
    session.server.off('request', serve);
    session.server.on('request', answer);
    try {
      const counted = countRequests();
      const page = await openPage(session);
      await workerInstalled(page);
      assert.equal(counted()['/page.js'], 2);
      assert.equal(await cachedText(page, 'page.js'), built);
      await page.browserContext().close();
    } finally {
      session.server.off('request', answer);
      session.server.on('request', serve);
    }
  });
});

describe('loading', () => {
  // A fresh page at `query` whose requests for `file` are held back (returned in `held`),
  // once its window's text is on the screen.
  async function openHolding(file, query) {
    const held = [];
    const page = await openPage(session, {
      query,
      before: async (page) => {
        await page.setRequestInterception(true);
        page.on('request', (request) => (request.url().endsWith(file) ? held.push(request) : request.continue()));
      },
      ready: (page) => page.waitForFunction(() => document.fonts.status === 'loaded' && document.querySelector('[data-name="Label9"]')),
    });
    return { page, held };
  }

  // The page's modules come after its first paint; what is pressed before they are there
  // is theirs once they are: the sign at once for a button, the drill as pressed, and a
  // box ticked before スタート ticked for the drill (答えあり, off in the link).
  const earlyPresses = [
    { name: 'スタート', press: (page) => click(page, 'Command1'), sign: true, answerShown: false },
    { name: 'F5', press: (page) => page.keyboard.press('F5'), sign: false, answerShown: false },
    { name: '答えあり, then スタート', press: async (page) => { await click(page, 'Check1'); await click(page, 'Command1'); }, sign: true, answerShown: true },
  ];
  for (const { name, press, sign, answerShown } of earlyPresses) {
    test(`${name} pressed before the page's modules are there runs its drill once they are`, async () => {
      const { page, held } = await openHolding('/page.js', '?mode=3&pace=0.02&count=1&answers=0');
      // The page asks for its modules once its window's text is on the screen.
      while (!held.length) await new Promise((done) => setTimeout(done, 10));
      await page.evaluate(() => {
        window.waits = 0;
        addEventListener('hirei-wait', () => ++window.waits);
      });
      await press(page);
      const early = await page.evaluate(() => ({
        drillState: 'drill' in document.documentElement.dataset,
        sign: !document.getElementById('loading').hidden,
        answers: document.querySelector('[data-name="Check1"] input').checked,
      }));
      assert.deepEqual(early, { drillState: false, sign, answers: false }, 'nothing taken before the modules');
      for (const request of held) await request.continue();
      await waitForIdle(page);
      assert.equal(await page.evaluate(() => window.waits), 4, 'the press ran its drill');
      const shown = await readWindow(page);
      assert.equal(shown['Label4(0)'].caption !== '', answerShown, `the answer "${shown['Label4(0)'].caption}"`);
      assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
      assert.deepEqual(page.errors, []);
      await page.browserContext().close();
    });
  }

  test('Start pressed before the module is ready says the drill is loading until it starts', async () => {
    const { page, held } = await openHolding('/hirei.wasm', '?pace=0.02&count=1');
    const sign = () =>
      page.evaluate(() => {
        const { left, top, right, bottom } = document.getElementById('loading').getBoundingClientRect();
        return {
          shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
          text: document.getElementById('loading').textContent,
          box: { left, top, right, bottom },
          busy: document.getElementById('window').getAttribute('aria-busy'),
          cursor: getComputedStyle(document.querySelector('[data-name="Command1"]')).cursor,
        };
      });
    assert.equal((await sign()).shown, false, 'no sign before a press');
    await click(page, 'Command1');
    const loading = await sign();
    await page.screenshot({ path: join(artefacts, 'loading-1366x768.png') });
    assert.deepEqual([loading.shown, loading.text, loading.busy, loading.cursor], [true, '読み込み中…', 'true', 'progress']);
    // On the screen, clear of the window's controls.
    const overlaps = await page.evaluate((box) => [...document.querySelectorAll('.control:not(.hidden):not(.panel)')]
      .map((element) => ({ name: element.dataset.name, rect: element.getBoundingClientRect() }))
      .filter(({ rect }) => rect.left < box.right && box.left < rect.right && rect.top < box.bottom && box.top < rect.bottom)
      .map(({ name }) => name), loading.box);
    assert.ok(loading.box.top >= 0 && loading.box.right <= 1366);
    assert.deepEqual(overlaps, []);
    await page.evaluate(() => {
      window.waits = 0;
      addEventListener('hirei-wait', () => ++window.waits);
    });
    for (const request of held) await request.continue();
    await waitForIdle(page);
    assert.equal(await page.evaluate(() => window.waits), 4, 'the press ran its drill');
    const done = await sign();
    assert.deepEqual([done.shown, done.busy, done.cursor], [false, null, 'pointer']);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
});

// The same early presses in each of the three engines, on a copy of the site whose page.js
// waits for the test (window.releaseModules) before the page's modules load.
async function holdPageModules(site) {
  await Promise.all(['.br', '.gz'].map((suffix) => unlink(join(site, `page.js${suffix}`))));
  await rename(join(site, 'page.js'), join(site, 'page_held.js'));
  await writeFile(join(site, 'page.js'), "await new Promise((release) => { window.releaseModules = release; });\nawait import('./page_held.js');\n");
}
for (const engineName of engineNames) {
  describe(engineName, () => {
    const pages = pagesOnSiteCopies(engineName);
    for (const [name, press] of [['スタート', (page) => page.click('[data-name="Command1"]')], ['F5', (page) => page.press('F5')]]) {
      test(`${name} pressed before the page's modules are there runs its drill once they are`, async () => {
        const page = await pages.open('?pace=0.02&count=1', holdPageModules);
        await page.waitFor(() => typeof window.releaseModules === 'function');
        await page.evaluate(() => {
          window.waits = 0;
          addEventListener('hirei-wait', () => ++window.waits);
        });
        await press(page);
        assert.equal(await page.evaluate(() => 'drill' in document.documentElement.dataset), false);
        await page.evaluate(() => window.releaseModules());
        await page.waitFor(() => document.documentElement.dataset.drill === 'idle' && window.waits === 4);
        assert.deepEqual(await page.scriptErrors(), []);
      });
    }
  });
}

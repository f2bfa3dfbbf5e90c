// The service worker's versions in each of the three engines: a new build reaches the
// page by its second load and never stops a drill; a site taken down (its sw.js gone) is
// not served from the cache at the next load; a file that a host changed installs
// nothing, and the page goes on from the network. Each test changes a copy of the built
// site in place, as a deployment would, while its server serves it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFile, readFile, unlink, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { engineNames, pagesOnSiteCopies } from './engines.mjs';

const webFolder = new URL('../../web/', import.meta.url).pathname;
const withoutCopies = (site, file) => Promise.all(['.br', '.gz'].map((suffix) => unlink(join(site, file + suffix))));

// The version that the build's sw.js in `site` names its cache by.
const cacheOf = async (site) => (await readFile(join(site, 'sw.js'), 'utf8')).match(/const CACHE = '([^']+)'/)[1];

// Build 2 in `site`: the page with a mark of its own, and its worker written anew by the
// build's own step.
async function deploySecondBuild(site) {
  const page = join(site, 'index.html');
  await writeFile(page, (await readFile(page, 'utf8')).replace('</body>', '<p id="build-two">2</p>\n</body>'));
  await withoutCopies(site, 'index.html');
  const written = spawnSync('cmake', [`-DSITE=${site}`, `-DTEMPLATE=${join(webFolder, 'site/sw.js.in')}`, '-P', join(webFolder, 'service_worker.cmake')], { encoding: 'utf8' });
  assert.equal(written.status, 0, written.stderr);
  await withoutCopies(site, 'sw.js');
}

const idle = () => document.documentElement.dataset.drill === 'idle';
const controlled = async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
};
// The site's caches and whether a worker serves the page.
const workerState = async () => ({
  caches: (await caches.keys()).filter((key) => key.startsWith('hirei-')),
  controlled: navigator.serviceWorker.controller !== null,
  registered: (await navigator.serviceWorker.getRegistration()) !== undefined,
});

const start = '[data-name="Command1"]';

for (const engineName of engineNames) {
  describe(engineName, () => {
    const pages = pagesOnSiteCopies(engineName);

    // `condition` in the page, retried through the page's own reloads for up to 20 s.
    const until = async (condition, what) => {
      for (let tries = 0; tries < 200; ++tries) {
        if (await pages.page.evaluate(condition).catch(() => false)) return;
        await new Promise((done) => setTimeout(done, 100));
      }
      assert.fail(`timed out waiting for ${what}`);
    };

    const openControlled = async (query) => {
      const page = await pages.open(query);
      await page.waitFor(idle);
      await page.evaluate(controlled);
      return page;
    };

    test('a new build shows at the second load', async () => {
      const page = await openControlled('');
      await deploySecondBuild(pages.site);
      await page.reload();
      await until(() => document.getElementById('build-two') !== null && document.documentElement.dataset.drill === 'idle', 'build 2');
      assert.deepEqual(await page.evaluate(workerState), { caches: [await cacheOf(pages.site)], controlled: true, registered: true });
    });

    test('a new build found in a drill waits for its end, and shows at the next load', async () => {
      const page = await openControlled('?pace=1&count=3&mute=1');
      // The drill's state each time another worker takes the page.
      await page.evaluate(() => {
        window.firstDocument = true;
        window.takenOverIn = [];
        navigator.serviceWorker.addEventListener('controllerchange', () => window.takenOverIn.push(document.documentElement.dataset.drill));
      });
      await page.click(start);
      await page.waitFor(() => document.documentElement.dataset.drill === 'running');
      await deploySecondBuild(pages.site);
      const found = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const worker = registration.installing ?? registration.waiting;
        if (worker && worker.state !== 'installed') await new Promise((done) => worker.addEventListener('statechange', done));
        return { waiting: registration.waiting !== null, inDrill: document.documentElement.dataset.drill === 'running' };
      });
      assert.deepEqual(found, { waiting: true, inDrill: true }, 'the new worker waits while the drill runs');
      await page.waitFor(() => document.querySelector('[data-name="Label9"]').textContent === '第３問' && document.documentElement.dataset.drill === 'idle');
      assert.equal(await page.evaluate(() => window.firstDocument), true, 'the drill ran to its end in the page it started in');
      // At the start screen the new version takes over; the page the user worked in stays.
      await until(async () => (await caches.keys()).length === 1, 'the new version');
      assert.deepEqual(await page.evaluate(() => window.takenOverIn), ['idle'], 'taken over once, at the start screen');
      assert.deepEqual(await page.evaluate(workerState), { caches: [await cacheOf(pages.site)], controlled: true, registered: true });
      assert.equal(await page.evaluate(() => window.firstDocument && document.getElementById('build-two') === null), true);
      await page.reload();
      await until(() => document.getElementById('build-two') !== null && document.documentElement.dataset.drill === 'idle', 'build 2');
    });

    test('a site whose sw.js is gone is not served from the cache at the next load', async () => {
      const page = await openControlled('');
      await unlink(join(pages.site, 'sw.js'));
      await withoutCopies(pages.site, 'sw.js');
      await writeFile(join(pages.site, 'index.html'), '<!doctype html><p id="moved">移転しました</p>');
      await withoutCopies(pages.site, 'index.html');
      await page.reload();
      await until(async () => {
        const { caches, registered } = await (async () => ({
          caches: (await window.caches.keys()).filter((key) => key.startsWith('hirei-')),
          registered: (await navigator.serviceWorker.getRegistration()) !== undefined,
        }))();
        return caches.length === 0 && !registered;
      }, 'the worker to leave');
      await page.reload();
      await until(() => document.getElementById('moved') !== null, 'the host\'s page');
      assert.deepEqual((await page.evaluate(workerState)).caches, []);
      // The cached page, registering again as it was left, can keep the worker in Chromium;
      // the host's page is served all the same, and that visit sends the worker away.
      await page.reload();
      await until(async () => document.getElementById('moved') !== null &&
        (await navigator.serviceWorker.getRegistration()) === undefined, 'the host\'s page, and no registration');
      const { caches, registered } = await page.evaluate(workerState);
      assert.deepEqual({ caches, registered }, { caches: [], registered: false });
    });

    test('a file that the host changed installs nothing, and the page drills from the network', async () => {
      const page = await pages.open('?pace=0.02&count=1&mute=1', async (site) => {
        await appendFile(join(site, 'page.js'), '\n// a line a proxy added\n');
        await withoutCopies(site, 'page.js');
      });
      await page.waitFor(idle);
      const installed = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.register('sw.js');
        const worker = registration.installing ?? registration.waiting ?? registration.active;
        while (worker.state !== 'redundant' && worker.state !== 'activated') {
          await new Promise((done) => worker.addEventListener('statechange', done, { once: true }));
        }
        return worker.state;
      });
      assert.equal(installed, 'redundant');
      assert.deepEqual((await page.evaluate(workerState)).caches, [], 'no cache half filled');
      assert.equal((await page.evaluate(workerState)).controlled, false);
      await page.click(start);
      await page.waitFor(() => document.querySelector('[data-name="Label9"]').textContent === '第１問' && document.documentElement.dataset.drill === 'idle');
    });
  });
}

// The screen during a drill: kept on by a wake lock, and full screen from the page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { click, openBrowser, openPage, waitForIdle } from './browser.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

// A browser's wake lock, standing in for Chromium's (which headless Chromium refuses):
// `answer` is "grant", "refuse" or "missing". Every request and release is logged in
// window.wakeLog; a lock is lost when the page is hidden, as browsers do.
function stubWakeLock(answer) {
  return (page) =>
    page.evaluateOnNewDocument((answer) => {
      window.wakeLog = [];
      const wakeLock = {
        request(type) {
          window.wakeLog.push(`request ${type}`);
          if (answer === 'refuse') return Promise.reject(new DOMException('refused', 'NotAllowedError'));
          const lock = new EventTarget();
          lock.released = false;
          lock.release = async () => {
            if (lock.released) return;
            lock.released = true;
            window.wakeLog.push('release');
            lock.dispatchEvent(new Event('release'));
          };
          document.addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && lock.release());
          return Promise.resolve(lock);
        },
      };
      Object.defineProperty(navigator, 'wakeLock', { value: answer === 'missing' ? undefined : wakeLock, configurable: true });
    }, answer);
}

const wakeLog = (page) => page.evaluate(() => window.wakeLog);
const questionShown = (page, number) =>
  page.waitForFunction((number) => document.querySelector('[data-name="Label9"]').textContent === number, {}, number);

describe('wake lock', () => {
  for (const [answer, log] of [['grant', ['request screen', 'release']], ['refuse', ['request screen']], ['missing', []]]) {
    test(`a drill with the wake lock ${answer === 'missing' ? 'missing' : `${answer}ed`} runs to its end`, async () => {
      const page = await openPage(session, { query: '?pace=0.02&count=3', before: stubWakeLock(answer) });
      assert.deepEqual(await wakeLog(page), [], 'no lock before the drill');
      await click(page, 'Command1');
      await waitForIdle(page);
      assert.equal(await page.evaluate(() => document.querySelector('[data-name="Label9"]').textContent), '第３問');
      // One request for the whole drill, not one a wait; released at its end.
      assert.deepEqual(await wakeLog(page), log);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test('the lock is taken again when the page is shown again during a drill, and released at Quit', async () => {
    const page = await openPage(session, { query: '?pace=0.2&count=50', before: stubWakeLock('grant') });
    await click(page, 'Command1');
    await questionShown(page, '第１問');
    await page.waitForFunction(() => window.wakeLog.length === 1);
    // Another tab in front hides the page, and the browser takes its lock away.
    const other = await page.browserContext().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden' && window.wakeLog.length === 2);
    await page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'visible' && window.wakeLog.length === 3);
    await other.close();
    await click(page, 'Command2');
    await waitForIdle(page);
    assert.deepEqual(await wakeLog(page), ['request screen', 'release', 'request screen', 'release']);
    // The fresh window's next drill takes it once more.
    await page.evaluate(() => {
      document.querySelector('[data-name="Combo2"] input').value = '';
    });
    await click(page, 'Command1');
    await questionShown(page, '第１問');
    await page.waitForFunction(() => window.wakeLog.length === 5);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('full screen', () => {
  const isFull = (page) => page.evaluate(() => document.fullscreenElement === document.documentElement);
  // The browser sets fullscreenElement first and tells the page by fullscreenchange in a
  // later frame: the change is done once the page has heard of it too.
  const becomes = (page, full) => page.waitForFunction((full) => (document.fullscreenElement !== null) === full &&
    document.getElementById('full-screen').getAttribute('aria-pressed') === String(full), {}, full);

  test('the button and F11 enter and leave full screen, Esc leaves it', async () => {
    const page = await openPage(session, { width: 1024, height: 768 });
    assert.equal(await isFull(page), false);
    const pressed = () => page.$eval('#full-screen', (button) => button.getAttribute('aria-pressed'));
    assert.equal(await pressed(), 'false');
    for (const [enter, leave] of [['button', 'button'], ['F11', 'F11'], ['F11', 'Escape']]) {
      const use = (way) => (way === 'button' ? page.click('#full-screen') : page.keyboard.press(way));
      await use(enter);
      await becomes(page, true);
      assert.equal(await isFull(page), true, `entered by ${enter}`);
      assert.equal(await pressed(), 'true');
      await use(leave);
      await becomes(page, false);
      assert.equal(await pressed(), 'false', `left by ${leave}`);
    }
    // The keys did nothing to the window: a drill still runs.
    await page.goto(`${session.origin}?pace=0.02&count=1`);
    await waitForIdle(page);
    await page.keyboard.press('F11');
    await becomes(page, true);
    await click(page, 'Command1');
    await waitForIdle(page);
    assert.equal(await page.evaluate(() => document.querySelector('[data-name="Label9"]').textContent), '第１問');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('where the browser offers no full screen, the button is not shown and F11 is left to the browser', async () => {
    const page = await openPage(session, {
      before: (page) =>
        page.evaluateOnNewDocument(() => {
          for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled']) Object.defineProperty(Document.prototype, name, { get: () => false });
          window.f11Taken = null;
          addEventListener('keydown', (event) => event.key === 'F11' && setTimeout(() => (window.f11Taken = event.defaultPrevented)));
        }),
    });
    assert.equal(await page.$eval('#full-screen', (button) => getComputedStyle(button).display), 'none');
    await page.keyboard.press('F11');
    await page.waitForFunction(() => window.f11Taken !== null);
    assert.equal(await page.evaluate(() => window.f11Taken), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

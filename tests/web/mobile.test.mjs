// The page on tablets and phones, as Chromium lays it out for a mobile browser (the
// layout viewport of Android Chrome and iPad Safari) with a touch screen.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { artefacts, control, design, fitScale, openBrowser, openPage, pixelsAt, tapAreaSides, waitForIdle } from './browser.mjs';
import { captionFaults } from './captions.mjs';
import { panelLabels, recordPanels, tracedPanels } from './waits.mjs';
import { assertTouchLayout, portraitSizes, sidewaysSizes, touchLayout } from './touch.mjs';

const mobile = (width, height) => ({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });

// Where everything the user sees lies, in CSS pixels of the viewport, and whether the
// browser has zoomed or can scroll the page.
function measure(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const viewport = document.documentElement;
    return {
      viewport: { width: viewport.clientWidth, height: viewport.clientHeight },
      zoom: visualViewport.scale,
      scrolls: viewport.scrollWidth > viewport.clientWidth || viewport.scrollHeight > viewport.clientHeight,
      window: box(document.getElementById('window')),
      controls: [...document.querySelectorAll('.control:not(.hidden)')].map((element) => ({ name: element.dataset.name, ...box(element) })),
      // The buttons of the margin, each shown: full screen, sharing, printing and もう一度.
      buttons: ['full-screen', 'share', 'print', 'again'].map((id) => {
        const button = document.getElementById(id);
        return { name: `the ${id} button`, shown: !button.hidden, ...box(button) };
      }),
    };
  });
}

// The window letterboxed in the viewport: scaled as one to fill it in one direction,
// centred, every control and the margin's buttons (full screen, share, print, again) on the
// screen, nothing zoomed or scrollable, and the buttons clear of every control and of
// each other.
function assertFits(layout, width, height) {
  assert.deepEqual(layout.viewport, { width, height }, 'the layout viewport is the device width');
  assert.equal(layout.zoom, 1);
  assert.equal(layout.scrolls, false);
  const scale = fitScale(width, height);
  const { left, top, right, bottom } = layout.window;
  assert.ok(Math.abs(right - left - design.window.width * scale) < 0.5 && Math.abs(bottom - top - design.window.height * scale) < 0.5,
    'scaled as one');
  assert.ok(Math.abs(left + right - width) < 1 && Math.abs(top + bottom - height) < 1, 'centred');
  const inside = (box) => box.left >= -0.5 && box.top >= -0.5 && box.right <= width + 0.5 && box.bottom <= height + 0.5;
  for (const c of layout.controls) assert.ok(inside(c), `${c.name} is on the screen`);
  const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  layout.buttons.forEach((button, i) => {
    assert.ok(button.shown && inside(button), `${button.name} is on the screen`);
    for (const other of [...layout.controls, ...layout.buttons.slice(0, i)])
      assert.ok(!overlaps(other, button), `${button.name} is clear of ${other.name}`);
  });
}

// Taps a control in the middle of its box on the screen, as a finger does.
async function tap(page, name) {
  const { x, y, width, height } = await (await control(page, name)).boundingBox();
  await page.touchscreen.tap(x + width / 2, y + height / 2);
}

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

describe('mobile', () => {
  const devices = [
    [1080, 810, 'ipad-landscape'], [1024, 768, 'ipad-mini-landscape'], [810, 1080, 'ipad-portrait'], [768, 1024, 'ipad-mini-portrait'],
    [1024, 1366, 'ipad-pro-portrait'], [844, 390, 'phone-landscape'], [932, 430, 'large-phone-landscape'], [390, 844, 'phone-portrait'],
    [430, 932, 'large-phone-portrait'], [640, 360, 'small-phone-landscape'], [360, 640, 'small-phone-portrait'],
  ];
  // Laid out for touch where the viewport is taller than wide or too low for the window.
  const touch = (width, height) => height > width || height < 500;
  for (const [width, height, name] of devices) {
    const laidOut = touch(width, height) ? 'laid out for touch' : 'letterboxed';
    test(`${name} ${width}×${height}: the window ${laidOut}, a tap on Start drills`, async () => {
      const page = await openPage(session, {
        query: '?mode=3&pace=0.02&count=1&answers=1',
        before: (page) => page.setViewport(mobile(width, height)),
      });
      const check = async () => {
        if (!touch(width, height)) return assertFits(await measure(page), width, height);
        const layout = await page.evaluate(touchLayout);
        assertTouchLayout(layout, width, height);
        assert.deepEqual(await page.evaluate(captionFaults, width / design.window.width), [], 'every caption whole');
        assert.equal((await measure(page)).zoom, 1);
      };
      await check();
      await page.evaluate(() => {
        window.waits = 0;
        addEventListener('hirei-wait', () => ++window.waits);
      });
      await tap(page, 'Command1');
      await waitForIdle(page);
      assert.equal(await page.evaluate(() => window.waits), 4, 'the tap ran a drill of one question');
      await check();
      // The user sees it: Start orange, the panel yellow, the letterbox black (laid out
      // for touch, the window's green to the viewport's edges).
      const layout = await measure(page);
      const shot = await page.screenshot({ path: join(artefacts, `mobile-${name}-${width}x${height}.png`) });
      const start = layout.controls.find((c) => c.name === 'Command1');
      const panel = layout.controls.find((c) => c.name === 'Picture1');
      const letterbox = width - layout.window.right > 2 ? [width - 1, height / 2] : [width / 2, height - 1];
      assert.deepEqual(await pixelsAt(page, shot, [[start.left + 3, start.top + 3], [panel.left + 3, panel.bottom - 3], touch(width, height) ? [1, height / 2] : letterbox]),
        ['#ff8000', '#ffff80', touch(width, height) ? design.window.back : '#000000']);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  // A pupil at their own pace: a tap on the panel is PageDown, a long press is B; a
  // mouse's click there is neither.
  test('in a drill, a tap on the panel steps it, a long press pauses it and lets it go on', async () => {
    const page = await openPage(session, {
      query: '?mode=0&pace=600&count=1',
      before: (page) => page.setViewport(mobile(1080, 810)),
    });
    await page.evaluate(() => {
      window.waits = 0;
      addEventListener('hirei-wait', () => ++window.waits);
    });
    const waitsReach = (n) => page.waitForFunction((n) => window.waits === n, {}, n);
    const signShown = () => page.evaluate(() => document.querySelector('.held-sign')?.hidden === false);
    const { x, y, width, height } = await (await control(page, 'Picture1')).boundingBox();
    const longPress = async () => {
      await page.touchscreen.touchStart(x + width / 2, y + height / 2);
      await new Promise((done) => setTimeout(done, 1000));
      await page.touchscreen.touchEnd();
    };
    await tap(page, 'Command1');
    await waitsReach(1);
    await page.mouse.click(x + width / 2, y + height / 2);
    await tap(page, 'Picture1');
    await waitsReach(2);
    await longPress();
    await page.waitForFunction(() => document.querySelector('.held-sign')?.hidden === false);
    assert.equal(await page.evaluate(() => window.waits), 2, 'the long press does not step');
    await tap(page, 'Picture1');
    await waitsReach(3);
    assert.equal(await signShown(), true, 'a step keeps the drill paused');
    await longPress();
    await page.waitForFunction(() => document.querySelector('.held-sign').hidden);
    await tap(page, 'Picture1');
    await waitsReach(4);
    await tap(page, 'Picture1');
    await waitForIdle(page);
    assert.equal(await page.evaluate(() => window.waits), 4);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('turning the tablet refits the window, both ways', async () => {
    const page = await openPage(session, { before: (page) => page.setViewport(mobile(1080, 810)) });
    for (const [width, height] of [[810, 1080], [1080, 810], [390, 844], [1024, 768]]) {
      await page.setViewport(mobile(width, height));
      if (touch(width, height)) {
        await page.waitForFunction(() => document.documentElement.dataset.arrangement === 'touch');
        assertTouchLayout(await page.evaluate(touchLayout), width, height);
        continue;
      }
      await page.waitForFunction((fitted) => Math.abs(document.getElementById('window').getBoundingClientRect().width - fitted) < 0.5,
        {}, design.window.width * fitScale(width, height));
      assertFits(await measure(page), width, height);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Turned in a drill, from the landscape window to upright, to a phone held sideways
  // scrolled down to the controls, and back: the drill goes on, each step's panel in
  // view, and shows what drill-trace shows for the same seed.
  test('turned in a drill, the drill goes on with its panel in view', async () => {
    const page = await openPage(session, { query: '?mode=1&pace=600&count=3&seed=11', before: (page) => page.setViewport(mobile(1080, 810)) });
    await page.evaluate(recordPanels, panelLabels);
    const panelInView = () => page.evaluate(() => {
      const { top, bottom } = document.querySelector('.panel').getBoundingClientRect();
      return top >= 0 && bottom <= innerHeight;
    });
    const step = async (waits) => {
      await page.keyboard.press('PageDown');
      await page.waitForFunction((n) => window.panels.length === n, {}, waits);
    };
    await tap(page, 'Command1');
    await page.waitForFunction(() => window.panels.length === 1);
    let waits = 1;
    for (const [width, height] of [[390, 844], [844, 390], [932, 430], [1080, 810]]) {
      // Sideways, the controls are below the panel: scrolled there, the turn or the next
      // step brings the panel back.
      await page.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
      await page.setViewport(mobile(width, height));
      await page.waitForFunction((touch, width) => (document.documentElement.dataset.arrangement === 'touch') === touch &&
        (!touch || Math.abs(document.getElementById('window').getBoundingClientRect().width - width) < 0.5), {}, touch(width, height), width);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.drill), 'running', `${width}×${height}: the drill runs on`);
      assert.ok(await panelInView(), `${width}×${height}: the panel in view after the turn`);
      await page.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
      await step(++waits);
      assert.ok(await panelInView(), `${width}×${height}: the panel in view at the step`);
      await page.screenshot({ path: join(artefacts, `mobile-turned-in-drill-${width}x${height}.png`) });
    }
    while (await page.evaluate(() => document.documentElement.dataset.drill === 'running')) {
      await page.keyboard.press('PageDown');
      await new Promise((done) => setTimeout(done, 50));
    }
    assert.deepEqual(await page.evaluate(() => window.panels), tracedPanels(['--pace', '600', '--count', '3', '--seed', '11', '1']));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// A finger's tap, as Chromium's touch emulation takes one with a touch radius of 8 CSS px:
// the control it chooses, by its designer name. What the tap does is held back, so that
// taps on スタート and 終了 start and end nothing.
async function fingerTap(page, x, y) {
  await page.evaluate(() => {
    window.chosen = [];
    window.holdBack ??= addEventListener('click', (event) => {
      window.chosen.push(event.target.closest('.control')?.dataset.name ?? event.target.tagName);
      event.preventDefault();
      event.stopImmediatePropagation();
    }, true);
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, radiusX: 8, radiusY: 8, force: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await page.waitForFunction(() => window.chosen.length > 0);
  return page.evaluate(() => window.chosen.join(' '));
}

describe('taps', () => {
  // The smallest tap area on each device: a finger's width on a landscape tablet; laid out
  // for touch, 44 CSS px, measured where the whole window is on the screen (a phone held
  // sideways, or one as small as 360 × 640, scrolls to its controls).
  const devices = [
    [1080, 810, 24], [1024, 768, 24], [810, 1080, 44], [768, 1024, 44], [1024, 1366, 44], [390, 844, 44], [430, 932, 44],
    [844, 390, 0], [932, 430, 0], [360, 640, 0],
  ];
  for (const [width, height, smallest] of devices) {
    test(`${width}×${height}: a finger's tap just inside any edge of a control chooses it${smallest ? `, over ${smallest}×${smallest} CSS px` : ''}`, async () => {
      const page = await openPage(session, { before: (page) => page.setViewport(mobile(width, height)) });
      if (smallest) assert.deepEqual((await tapAreaSides(page)).filter(({ side }) => side < smallest), []);
      const boxes = await page.evaluate(() => [...document.querySelectorAll('.button, .option, .check, .combo input')].map((target) => {
        const { left, top, right, bottom } = target.getBoundingClientRect();
        return { name: target.closest('.control').dataset.name, left, top: top + scrollY, right, bottom: bottom + scrollY };
      }));
      assert.ok(boxes.length >= 17);
      const missed = [];
      for (const { name, left, top, right, bottom } of boxes) {
        const [middleX, middleY] = [(left + right) / 2, (top + bottom) / 2];
        for (const [edge, x, y] of [['top', middleX, top + 4], ['bottom', middleX, bottom - 4], ['left', left + 4, middleY], ['right', right - 4, middleY]]) {
          const scrolled = await page.evaluate((y) => {
            scrollTo(0, Math.max(0, y - innerHeight / 2));
            return scrollY;
          }, y);
          const chosen = await fingerTap(page, x, y - scrolled);
          if (chosen !== name) missed.push(`${name} ${edge}: ${chosen}`);
        }
      }
      assert.deepEqual(missed, []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// The window laid out for touch, as every engine's page shows it: measured in the page,
// so that the same checks run in Chromium's mobile emulation and in WebKitGTK.
import assert from 'node:assert/strict';

import { design } from './browser.mjs';

// The viewports laid out for touch: phones and tablets upright, and phones held sideways.
export const portraitSizes = [[390, 844], [430, 932], [810, 1080], [1024, 1366]];
export const sidewaysSizes = [[844, 390], [932, 430]];

// Run in the page: where the window, the panel and everything the user taps lie, in CSS
// px of the viewport with the page scrolled to its top; the type of every caption on
// the screen; and, at 4 px inside the middle of each edge of each target, what a tap
// there hits (elementFromPoint, scrolled so that the point is on the screen).
export const touchLayout = () => {
  const box = (element) => {
    const { left, top, right, bottom } = element.getBoundingClientRect();
    return { left, top: top + scrollY, right, bottom: bottom + scrollY };
  };
  const viewport = document.documentElement;
  // Each target, by the control or page button it is part of.
  const targets = [
    ...[...document.querySelectorAll('.button, .option, .check, .combo input, .combo select')].map((target) => ({
      name: target.tagName === 'SELECT' ? `${target.closest('.control').dataset.name}'s arrow` : target.closest('.control').dataset.name,
      target,
      // The combo's own area round its text box, and its arrow, take a tap for it.
      owner: target.tagName === 'INPUT' ? target.closest('.combo') : target,
    })),
    ...['full-screen', 'share', 'print', 'again'].map((id) => document.getElementById(id)).filter((button) => !button.hidden)
      .map((button) => ({ name: `#${button.id}`, target: button, owner: button })),
  ];
  const hitAt = ({ target, owner }, x, y) => {
    scrollTo(0, Math.max(0, y - innerHeight / 2));
    const hit = document.elementFromPoint(x, y - scrollY);
    return hit !== null && (target.contains(hit) || owner.contains(hit));
  };
  const missed = [];
  for (const item of targets) {
    const { left, top, right, bottom } = box(item.target);
    const [middleX, middleY] = [(left + right) / 2, (top + bottom) / 2];
    for (const [edge, x, y] of [['top', middleX, top + 4], ['bottom', middleX, bottom - 4], ['left', left + 4, middleY], ['right', right - 4, middleY]])
      if (!hitAt(item, x, y)) missed.push(`${item.name} ${edge}`);
  }
  scrollTo(0, 0);
  const scale = document.getElementById('window').getBoundingClientRect().width / document.getElementById('window').offsetWidth;
  const captioned = [...document.querySelectorAll('#window > .control:not(.hidden):not(.panel)')].filter((control) => control.textContent.trim());
  return {
    arrangement: viewport.dataset.arrangement,
    viewport: { width: viewport.clientWidth, height: viewport.clientHeight },
    scrollsAcross: viewport.scrollWidth > viewport.clientWidth,
    window: box(document.getElementById('window')),
    panel: box(document.querySelector('.panel')),
    targets: targets.map(({ name, target }) => ({ name, ...box(target) })),
    missed,
    type: captioned.map((control) => ({ name: control.dataset.name, pixels: parseFloat(getComputedStyle(control).fontSize) * scale })),
  };
};

// The touch arrangement's promises at width × height: the window as wide as the viewport
// and nothing wider, the panel as designed across the top scaled to the width, upright the
// whole height used, every tap target at least 44 × 44 CSS px and picked at 4 px inside
// each edge, every caption at least 16 CSS px.
export function assertTouchLayout(layout, width, height) {
  assert.equal(layout.arrangement, 'touch');
  assert.deepEqual(layout.viewport, { width, height });
  assert.equal(layout.scrollsAcross, false, 'nothing wider than the viewport');
  const scale = width / design.window.width;
  assert.ok(Math.abs(layout.window.left) < 0.5 && Math.abs(layout.window.right - width) < 0.5, 'as wide as the viewport');
  const panel = design.controls.Picture1.place;
  assert.ok(Math.abs(layout.panel.right - layout.panel.left - panel.width * scale) < 0.5 &&
    Math.abs(layout.panel.bottom - layout.panel.top - panel.height * scale) < 0.5, 'the panel as designed, scaled to the width');
  assert.ok(layout.panel.top < 20 && layout.panel.bottom < height, 'the panel at the top');
  if (height > width) assert.ok(layout.window.bottom - layout.window.top >= 0.8 * height, 'the window spans the height');
  const small = layout.targets.filter((t) => t.right - t.left < 44 || t.bottom - t.top < 44);
  assert.deepEqual(small.map((t) => `${t.name} ${Math.round(t.right - t.left)}×${Math.round(t.bottom - t.top)}`), [], 'taps of 44 × 44');
  assert.ok(layout.targets.length >= 20);
  assert.deepEqual(layout.missed, [], 'a tap just inside each edge picks the control');
  assert.deepEqual(layout.type.filter((t) => t.pixels < 16 - 0.01).map((t) => `${t.name} ${t.pixels}`), [], 'type of 16 px');
}

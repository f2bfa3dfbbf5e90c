// Debian's Chromium, headless, with the site served as a static host would serve it.
import { mkdirSync, readFileSync } from 'node:fs';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

import { startServer } from '../../web/serve.mjs';

// The built site; HIREI_SITE names another one.
export const siteFolder = resolve(process.env.HIREI_SITE ?? new URL('../../build-web/web/site', import.meta.url).pathname);
// A copy of the built site in a folder of its own, for a test to change as a host, a
// filter or a new build would.
export async function copySite() {
  const folder = await mkdtemp(join(tmpdir(), 'hirei-site-'));
  await cp(siteFolder, folder, { recursive: true });
  return folder;
}
// The window's design as the build wrote it (design.json); HIREI_DESIGN names another file.
export const design = JSON.parse(
  readFileSync(resolve(process.env.HIREI_DESIGN ?? new URL('../../build-web/design.json', import.meta.url).pathname), 'utf8'));
// The scale at which the designed window fits, letterboxed, into width × height.
export const fitScale = (width, height) => Math.min(width / design.window.width, height / design.window.height);
// Where the tests leave their screenshots; HIREI_WEB_ARTEFACTS names another folder.
export const artefacts = resolve(process.env.HIREI_WEB_ARTEFACTS ?? new URL('../../build-web/test-artefacts', import.meta.url).pathname);
mkdirSync(artefacts, { recursive: true });

// The calls that draw the start state, as the build recorded them into the site's page.
export async function startState() {
  const html = await readFile(join(siteFolder, 'index.html'), 'utf8');
  return JSON.parse(html.match(/<script id="start-state" type="application\/json">(.*?)<\/script>/s)[1]);
}

// The number of the engine's modes: its mode buttons, as the start state names them.
export async function modeCount() {
  return (await startState()).find(([call]) => call === 'setModeButtons')[1].length;
}

// `gpu`: Chromium keeps its GPU process, as on a Chromebook (emulated in software on a
// machine without a GPU), in place of --disable-gpu. `throttlesHidden`: a hidden page's
// timers are held back as a user's Chromium holds them, which puppeteer turns off.
// `minimumFontPixels`: the profile's minimum font size, as a pupil with low vision sets it.
export async function openBrowser({ gpu = false, throttlesHidden = false, minimumFontPixels = 0 } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'hirei-chromium-'));
  if (minimumFontPixels) {
    await mkdir(join(profile, 'Default'));
    await writeFile(join(profile, 'Default', 'Preferences'), JSON.stringify({ webkit: { webprefs: { minimum_font_size: minimumFontPixels } } }));
  }
  const args = [
    '--headless=new',
    ...(gpu ? [] : ['--disable-gpu']),
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.HIREI_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args,
    defaultViewport: null,
    ignoreDefaultArgs: throttlesHidden
      ? ['--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows', '--disable-renderer-backgrounding']
      : [],
  });
  const server = await startServer(siteFolder);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    server,
    origin,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A fresh page of the site at `query`, once the window shows its start state (or once
// `ready` resolves). Every script error and console error of the page is collected in
// page.errors.
export async function openPage(session, { query = '', width = 1366, height = 768, before, ready = waitForIdle } = {}) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.setViewport({ width, height });
  if (before) await before(page);
  await page.goto(session.origin + query);
  await ready(page);
  return page;
}

export async function waitForIdle(page) {
  await page.waitForFunction(() => document.documentElement.dataset.drill === 'idle' && document.fonts.status === 'loaded');
}

// The state of every control, keyed by designer name, as the page shows it.
export function readWindow(page) {
  return page.evaluate(() => {
    const state = {};
    for (const element of document.querySelectorAll('.control')) {
      const input = element.querySelector('input');
      state[element.dataset.name] = {
        caption: element.classList.contains('label') ? element.textContent : undefined,
        left: parseInt(element.style.left, 10),
        top: parseInt(element.style.top, 10),
        visible: !element.classList.contains('hidden'),
        checked: input?.type === 'text' ? undefined : input?.checked,
        text: input?.type === 'text' ? input.value : undefined,
      };
    }
    return state;
  });
}

export function control(page, name) {
  return page.$(`[data-name="${name}"]`);
}

// Clicks a control where the user would: in the middle of its box on the screen.
export async function click(page, name) {
  const element = await control(page, name);
  const target = (await element.$('input')) ?? element;
  await target.click();
}

// The side, in CSS px, of the largest square of the screen where a tap reaches each
// control (its text box and its list's arrow apart for a combo), found on a grid of whole
// pixels round the control's box with elementFromPoint.
export function tapAreaSides(page) {
  return page.evaluate(() => {
    const targets = document.querySelectorAll('.button, .option, .check, .combo input, .combo select');
    return [...targets].map((target) => {
      const box = target.getBoundingClientRect();
      // Hits on a grid of whole pixels round the control's box.
      const left = Math.floor(box.left) - 12;
      const top = Math.floor(box.top) - 12;
      const width = Math.ceil(box.width) + 24;
      const height = Math.ceil(box.height) + 24;
      const hits = Array.from({ length: height }, (_, y) =>
        Array.from({ length: width }, (_, x) => {
          const hit = document.elementFromPoint(left + x + 0.5, top + y + 0.5);
          // A combo's own area, round its text box and list, is a tap on the text box.
          const reaches = target.tagName === 'INPUT' ? target.closest('.combo') : target;
          return hit !== null && (hit === target || hit === reaches || (target.tagName === 'LABEL' || target.tagName === 'BUTTON') && target.contains(hit));
        }));
      // The side of the largest square of hits.
      let side = 0;
      const run = hits.map((row) => row.map(() => 0));
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          if (!hits[y][x]) continue;
          run[y][x] = 1 + (x && y ? Math.min(run[y - 1][x], run[y][x - 1], run[y - 1][x - 1]) : 0);
          side = Math.max(side, run[y][x]);
        }
      }
      const control = target.closest('.control').dataset.name;
      return { target: target.tagName === 'SELECT' ? `${control}'s arrow` : control, side };
    });
  });
}

// The colours of a screenshot at page coordinates, decoded by the browser itself (from
// a Blob: a data: URL is a request, which the page's policy refuses).
export function pixelsAt(page, png, points) {
  return page.evaluate(async (base64, points) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))]));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = image.width / innerWidth;
    return points.map(([x, y]) => {
      const [r, g, b] = context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data;
      return `#${[r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
    });
  }, Buffer.from(png).toString('base64'), points);
}

// How two screenshots of the same size differ, decoded by the browser itself: the largest
// difference in any channel of any pixel, and the share of the pixels that differ by more
// than `beyond` in some channel.
export function pixelDifference(page, pngA, pngB, { beyond = 255 } = {}) {
  return page.evaluate(async (a, b, beyond) => {
    const pixels = async (base64) => {
      const image = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))]));
      const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height).data;
    };
    const [first, second] = await Promise.all([pixels(a), pixels(b)]);
    let largest = 0;
    let differing = 0;
    for (let i = 0; i < first.length; i += 4) {
      const most = Math.max(...[0, 1, 2, 3].map((channel) => Math.abs(first[i + channel] - second[i + channel])));
      largest = Math.max(largest, most);
      if (most > beyond) ++differing;
    }
    return { largest, share: differing / (first.length / 4) };
  }, Buffer.from(pngA).toString('base64'), Buffer.from(pngB).toString('base64'), beyond);
}

// The largest difference, in any channel of any pixel, between two screenshots of the
// same size.
export async function largestDifference(page, pngA, pngB) {
  return (await pixelDifference(page, pngA, pngB)).largest;
}

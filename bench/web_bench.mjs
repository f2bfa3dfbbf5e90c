// What the web edition costs, beside baselines measured in the same headless Chromium
// run: the page's CPU time during drills against a page that polls the clock as the
// original program's Wait did, the overshoot of its pauses, its load to first paint
// against a static page with the same text in the same font, and its size.
//   node bench/web_bench.mjs [--gpu]    (after scripts/dev.sh web or test has built the site)
// --gpu runs Chromium with its GPU process in place of --disable-gpu. About four minutes;
// the last line printed is one JSON object.
import { mkdtemp, readFile, readdir, rm, writeFile, mkdir, copyFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

import { openBrowser, siteFolder, waitForIdle } from '../tests/web/browser.mjs';
import { startServer } from '../web/serve.mjs';

const gpu = process.argv.includes('--gpu');
const session = await openBrowser({ gpu });
const result = { chromium: gpu ? 'GPU process' : '--disable-gpu' };

async function newPage(url) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  if (url) await page.goto(url);
  return { page, cdp, close: () => context.close() };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const median = (values) => percentile(values, 50);

// A drill on the page: its CPU time, its wall time and each pause's overshoot.
async function drill(pace, count) {
  const { page, cdp, close } = await newPage(`${session.origin}?mode=8&answers=1&mute=1&pace=${pace}&count=${count}`);
  await waitForIdle(page);
  await page.evaluate(() => {
    window.pauseStarts = [];
    addEventListener('hirei-pause', (event) => window.pauseStarts.push([performance.now(), event.detail.ms]));
  });
  const before = await taskSeconds(cdp);
  const wallStart = Date.now();
  await page.click('[data-name="Command1"]');
  await page.waitForFunction(() => document.documentElement.dataset.drill === 'idle', { timeout: 0, polling: 1000 });
  const wall = (Date.now() - wallStart) / 1000;
  const cpu = (await taskSeconds(cdp)) - before;
  const starts = await page.evaluate(() => window.pauseStarts);
  await close();
  const overshoots = [];
  for (let i = 0; i + 1 < starts.length; ++i) overshoots.push(starts[i + 1][0] - starts[i][0] - starts[i][1]);
  return { cpu, wall, overshoots };
}

// CPU seconds per wall second of a page running `work(ms, ...args)`, which resolves
// after about `seconds` of it.
async function cpuRate(seconds, work, ...args) {
  const { page, cdp, close } = await newPage();
  await page.setContent('<!doctype html><title>baseline</title><p id="label" style="font-size:96px">第１問</p>');
  const before = await taskSeconds(cdp);
  const start = Date.now();
  await page.evaluate(work, seconds * 1000, ...args);
  const rate = ((await taskSeconds(cdp)) - before) / ((Date.now() - start) / 1000);
  await close();
  return rate;
}

// The original program's Wait in a page: it polls the clock and lets pending events
// run on every poll, never sleeping. It runs at a steady rate, so 10 s tell it.
const polling = (ms) => new Promise((done) => {
  const channel = new MessageChannel();
  const start = performance.now();
  channel.port1.onmessage = () => {
    if (performance.now() - start < ms) channel.port2.postMessage(0);
    else done();
  };
  channel.port2.postMessage(0);
});

// The least that a page drawing at every step costs: one line of text changed at every
// step of the pace, and nothing else.
const oneLineAtEveryStep = (ms, paceMs) => new Promise((done) => {
  const text = document.getElementById('label').firstChild;
  const start = performance.now();
  let step = 0;
  const next = () => {
    text.data = `第${step % 10}問${'・'.repeat(++step % 4)}`;
    if (performance.now() - start < ms) setTimeout(next, paceMs);
    else done();
  };
  next();
});

// At 1 s paces 30 questions make 120 pauses, enough for a 99th percentile.
for (const [name, pace, count] of [['pace20ms', 0.02, 50], ['pace1s', 1, 30]]) {
  const run = await drill(pace, count);
  const baselineSeconds = Math.min(run.wall, 10);
  const pollingRate = await cpuRate(baselineSeconds, polling);
  const floorRate = await cpuRate(baselineSeconds, oneLineAtEveryStep, pace * 1000);
  const pageRate = run.cpu / run.wall;
  result[name] = {
    drillSeconds: Number(run.wall.toFixed(2)),
    pageCpuSeconds: Number(run.cpu.toFixed(4)),
    pageCpuPerSecond: Number(pageRate.toFixed(5)),
    pollingCpuPerSecond: Number(pollingRate.toFixed(4)),
    oneLineAtEveryStepCpuPerSecond: Number(floorRate.toFixed(5)),
    cpuRatio: Number((pageRate / pollingRate).toFixed(5)),
    oneLineAtEveryStepRatio: Number((floorRate / pollingRate).toFixed(5)),
    pauses: run.overshoots.length + 1,
    overshootP50Ms: Number(median(run.overshoots).toFixed(2)),
    overshootP99Ms: Number(percentile(run.overshoots, 99).toFixed(2)),
    overshootMaxMs: Number(Math.max(...run.overshoots).toFixed(2)),
  };
  const r = result[name];
  console.log(`${name}: CPU ${run.cpu.toFixed(3)} s of ${run.wall.toFixed(1)} s (${r.pageCpuPerSecond}/s), polling ${r.pollingCpuPerSecond}/s, ratio ${r.cpuRatio}; one line at every step: ratio ${r.oneLineAtEveryStepRatio}; overshoot p50 ${r.overshootP50Ms}, p99 ${r.overshootP99Ms}, max ${r.overshootMaxMs} ms over ${r.pauses} pauses`);
}

// Load to first contentful paint: the page, and a static page with its start screen's
// text in the same font, each from a fresh profile context (no cache, no service worker).
const text = await (async () => {
  const { page, close } = await newPage(session.origin);
  await waitForIdle(page);
  const shown = await page.evaluate(() => document.getElementById('window').innerText);
  await close();
  return shown;
})();
const staticFolder = await mkdtemp(join(tmpdir(), 'hirei-static-'));
await mkdir(join(staticFolder, 'font'));
await copyFile(join(siteFolder, 'font/drill-gothic.woff2'), join(staticFolder, 'font/drill-gothic.woff2'));
await writeFile(join(staticFolder, 'index.html'), `<!doctype html><html lang="ja"><head><meta charset="utf-8">
<link rel="preload" href="font/drill-gothic.woff2" as="font" type="font/woff2" crossorigin>
<style>@font-face{font-family:"Hirei Drill Gothic";src:url("font/drill-gothic.woff2") format("woff2");font-display:block}
body{margin:0;background:#008000;font:96px "Hirei Drill Gothic";white-space:pre}</style></head>
<body>${text.replace(/[<&]/g, (c) => (c === '<' ? '&lt;' : '&amp;'))}</body></html>`);
const staticServer = await startServer(staticFolder);
const staticOrigin = `http://127.0.0.1:${staticServer.address().port}/`;

async function firstPaint(url) {
  const { page, close } = await newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
  const ms = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
  await close();
  return ms;
}
const pagePaints = [];
const staticPaints = [];
for (let i = 0; i < 7; ++i) {
  pagePaints.push(await firstPaint(session.origin));
  staticPaints.push(await firstPaint(staticOrigin));
}
result.firstPaint = {
  pageMs: Number(median(pagePaints).toFixed(1)),
  staticMs: Number(median(staticPaints).toFixed(1)),
  ratio: Number((median(pagePaints) / median(staticPaints)).toFixed(3)),
};
console.log(`first paint: page ${result.firstPaint.pageMs} ms, static ${result.firstPaint.staticMs} ms, ratio ${result.firstPaint.ratio}`);
await new Promise((done) => staticServer.close(done));
await rm(staticFolder, { recursive: true, force: true });

// The site's size: as stored, and as a host sends it gzip-compressed.
async function files(folder) {
  const entries = await readdir(folder, { withFileTypes: true, recursive: true });
  return entries.filter((entry) => entry.isFile()).map((entry) => join(entry.parentPath ?? entry.path, entry.name));
}
let bytes = 0;
let gzipBytes = 0;
const perFile = {};
for (const file of await files(siteFolder)) {
  const content = await readFile(file);
  bytes += content.length;
  const gzipped = gzipSync(content, { level: 9 }).length;
  gzipBytes += gzipped;
  perFile[relative(siteFolder, file)] = gzipped;
}
result.site = { bytes, gzipBytes, gzipKB: Number((gzipBytes / 1024).toFixed(1)), perFileGzip: perFile };
console.log(`site: ${bytes} bytes, ${gzipBytes} gzip-compressed (${result.site.gzipKB} KB)`);

await session.close();
console.log(JSON.stringify(result));

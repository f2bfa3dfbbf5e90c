// What the web edition costs, beside baselines measured in the same headless Chromium
// run: the page's CPU time during drills against a page that polls the clock as the
// original program's Wait did, the overshoot of its waits, its load to first paint
// against a static page with the same text in the same font, and its size. Each drill is
// also recorded as what its labels show at every wait and replayed at the same times into
// the same page with no engine: the drill's CPU over the replay's (the renderer process's
// CPU time, and its main thread's) is what the page adds to the least that showing those
// changes costs.
//   node bench/web_bench.mjs [--gpu] [--compare SITE] [--viewport WIDTHxHEIGHT]    (after scripts/dev.sh web or test has built the site)
// --gpu runs Chromium with its GPU process in place of --disable-gpu. --compare measures
// another build of the site (its folder) in the same run, drill for drill and load for
// load, so that a change can be put beside what it changed. About twelve minutes, twenty-four
// with --compare; the last line printed is one JSON object. --viewport measures the pages at
// another size than 1366×768, such as an upright phone's 390x844, where the page lays the
// window out for touch.
import { mkdtemp, readFile, readdir, rm, writeFile, mkdir, copyFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

import { design, openBrowser, siteFolder, waitForIdle } from '../tests/web/browser.mjs';
import { startServer } from '../web/serve.mjs';

const gpu = process.argv.includes('--gpu');
const compareAt = process.argv.indexOf('--compare');
const compareFolder = compareAt > 0 ? process.argv[compareAt + 1] : null;
const viewportAt = process.argv.indexOf('--viewport');
const [viewportWidth, viewportHeight] = viewportAt > 0 ? process.argv[viewportAt + 1].split('x').map(Number) : [1366, 768];
const session = await openBrowser({ gpu });
const result = { chromium: gpu ? 'GPU process' : '--disable-gpu', viewport: `${viewportWidth}x${viewportHeight}` };
const compareServer = compareFolder ? await startServer(compareFolder) : null;
const compareOrigin = compareServer ? `http://127.0.0.1:${compareServer.address().port}/` : null;
if (compareFolder) result.compare = { site: compareFolder };

async function newPage(url) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: viewportWidth, height: viewportHeight });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  if (url) await page.goto(url);
  return { page, cdp, close: () => context.close() };
}

// A fresh page is measured once the engine is idle and the site's service worker, which
// runs in the page's renderer process, has stored the site: its install is neither the
// drill's work nor the replay's.
async function settle(page) {
  await waitForIdle(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
}

async function metric(cdp, name) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((found) => found.name === name).value;
}
const taskSeconds = (cdp) => metric(cdp, 'TaskDuration');
// The CPU time of the page's renderer process, all its threads (raster and compositor
// included), and of its main thread alone.
const cpuSeconds = async (cdp) => ({ process: await metric(cdp, 'ProcessTime'), main: await metric(cdp, 'ThreadTime') });
const cpuSince = async (cdp, before) => {
  const now = await cpuSeconds(cdp);
  return { process: now.process - before.process, main: now.main - before.main };
};

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};
const median = (values) => percentile(values, 50);

const drillUrl = (origin, pace, count) => `${origin}?mode=8&answers=1&mute=1&pace=${pace}&count=${count}`;

// What the page's labels show, by their designer names: caption, left, top, font size and
// whether hidden, as the page writes them.
const recordLabels = () => {
  const labels = [...document.querySelectorAll('#window .control.label')];
  window.labelNames = labels.map((label) => label.dataset.name);
  window.shownLabels = () => labels.map((label) =>
    [label.textContent, label.style.left, label.style.top, label.style.fontSize, label.classList.contains('hidden')]);
};

// A drill on the page: its CPU time, its wall time, each wait's overshoot, and a
// recording of its labels at its start, at each wait's start and at its end, with the
// time from the press of Start to each wait's start (ms).
async function drill(origin, pace, count) {
  const { page, cdp, close } = await newPage(drillUrl(origin, pace, count));
  await settle(page);
  await page.evaluate(recordLabels);
  await page.evaluate(() => {
    window.waitStarts = [];
    window.started = 0;
    document.querySelector('[data-name="Command1"]')
      .addEventListener('click', () => { window.started = performance.now(); }, { capture: true, once: true });
    addEventListener('hirei-wait', (event) =>
      window.waitStarts.push([performance.now(), event.detail.ms, window.shownLabels()]));
  });
  const start = await page.evaluate(() => window.shownLabels());
  // The drill's end is heard in the page, with no polling that the replay would not do.
  await page.evaluate(() => {
    const page = document.documentElement;
    window.drillEnded = new Promise((done) => {
      new MutationObserver(() => {
        if (page.dataset.drill === 'idle') done();
      }).observe(page, { attributeFilter: ['data-drill'] });
    });
  });
  // The pointer comes to rest on Start before the drill, as in the replay: what is
  // measured is the press and the drill, not puppeteer's look for the button.
  await page.hover('[data-name="Command1"]');
  const before = await taskSeconds(cdp);
  const cpuBefore = await cpuSeconds(cdp);
  const wallStart = Date.now();
  await page.mouse.down();
  await page.mouse.up();
  await page.evaluate(() => window.drillEnded);
  const wall = (Date.now() - wallStart) / 1000;
  const cpu = (await taskSeconds(cdp)) - before;
  const processCpu = await cpuSince(cdp, cpuBefore);
  const { starts, started, end, names } = await page.evaluate(() =>
    ({ starts: window.waitStarts, started: window.started, end: window.shownLabels(), names: window.labelNames }));
  await close();
  const overshoots = [];
  for (let i = 0; i + 1 < starts.length; ++i) overshoots.push(starts[i + 1][0] - starts[i][0] - starts[i][1]);
  const steps = starts.map(([at, ms, labels]) => ({ at: at - started, ms, labels }));
  const last = steps[steps.length - 1];
  return { cpu, processCpu, wall, overshoots, recording: { names, start, steps, end, ms: last.at + last.ms } };
}

// The recorded drill shown again in a fresh page at the same link, its engine idle: at
// each wait's time after the start, the labels that show something else are written by
// the page's own view (view.js), as the engine has them written, found by their designer
// names, and read back as the drill's recording reads them at each wait, so that the
// bench's own reading weighs on both sides alike. Resolves after the last wait.
const replayLabels = async (recording) => {
  const { WindowView } = await import(new URL('view.js', document.baseURI).href);
  const view = new WindowView(() => {}, document.getElementById('window'));
  view.controls = recording.names.map((name) =>
    ({ design: { kind: 'label' }, element: document.querySelector(`[data-name="${name}"]`), input: null }));
  const readBack = [];
  let shown = recording.start.map(() => []);
  const show = (labels) => {
    labels.forEach((label, i) => {
      if (label.every((value, k) => value === shown[i][k])) return;
      const [caption, left, top, fontSize, hidden] = label;
      view.changed(i, { caption, left: parseFloat(left), top: parseFloat(top), fontPixels: parseFloat(fontSize), visible: !hidden });
    });
    shown = labels;
  };
  show(recording.start);
  await new Promise((done) => requestAnimationFrame(() => setTimeout(() => {
    const start = performance.now();
    let next = 0;
    const step = () => {
      if (next === recording.steps.length) {
        show(recording.end);
        done();
        return;
      }
      show(recording.steps[next++].labels);
      readBack.push([performance.now(), 0, window.shownLabels()]);
      const at = next < recording.steps.length ? recording.steps[next].at : recording.ms;
      setTimeout(step, Math.max(0, start + at - performance.now()));
    };
    setTimeout(step, Math.max(0, start + recording.steps[0].at - performance.now()));
  })));
};

// The replay's CPU seconds, of the renderer process and of its main thread.
async function replayCpu(origin, pace, count, recording) {
  const { page, cdp, close } = await newPage(drillUrl(origin, pace, count));
  await settle(page);
  await page.evaluate(recordLabels);
  // The drill's press of Start left the pointer on it; the browser's work after each
  // change under the pointer (its hover state, its cursor) is the replay's too.
  await page.hover('[data-name="Command1"]');
  const before = await cpuSeconds(cdp);
  await page.evaluate(replayLabels, recording);
  const cpu = await cpuSince(cdp, before);
  await close();
  return cpu;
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

// The drill's CPU over its replay's in `pairs` drills, each followed by its replay: the
// median of the ratios (the renderer process's, and its main thread's), all of them, and
// the first drill.
async function toReplay(origin, pace, count, pairs) {
  const process = [];
  const main = [];
  const overshoots = [];
  let first = null;
  for (let i = 0; i < pairs; ++i) {
    const run = await drill(origin, pace, count);
    const replay = await replayCpu(origin, pace, count, run.recording);
    first ??= { run, replay };
    overshoots.push(...run.overshoots);
    process.push(run.processCpu.process / replay.process);
    main.push(run.processCpu.main / replay.main);
  }
  const round = (value) => Number(value.toFixed(3));
  return { first, overshoots, process: round(median(process)), main: round(median(main)), runs: process.map(round) };
}

// A drill's CPU time one run tells only within a fifth or so on this kind of shared
// machine: its ratio to the replay is the median of seven pairs, at either pace. At 1 s
// paces seven drills of 10 questions make 273 waits between them, enough for a 99th
// percentile of their overshoots.
for (const [name, pace, count, pairs] of [['pace20ms', 0.02, 50, 7], ['pace1s', 1, 10, 7]]) {
  const ratios = await toReplay(session.origin, pace, count, pairs);
  const { run, replay } = ratios.first;
  const baselineSeconds = Math.min(run.wall, 10);
  const pollingRate = await cpuRate(baselineSeconds, polling);
  const floorRate = await cpuRate(baselineSeconds, oneLineAtEveryStep, pace * 1000);
  const pageRate = run.cpu / run.wall;
  // A drill and its replay last as long: the ratio of their CPU seconds is that of their rates.
  result[name] = {
    drillSeconds: Number(run.wall.toFixed(2)),
    pageCpuSeconds: Number(run.cpu.toFixed(4)),
    pageCpuPerSecond: Number(pageRate.toFixed(5)),
    pollingCpuPerSecond: Number(pollingRate.toFixed(4)),
    oneLineAtEveryStepCpuPerSecond: Number(floorRate.toFixed(5)),
    cpuRatio: Number((pageRate / pollingRate).toFixed(5)),
    oneLineAtEveryStepRatio: Number((floorRate / pollingRate).toFixed(5)),
    processCpuPerSecond: Number((run.processCpu.process / (run.recording.ms / 1000)).toFixed(5)),
    replayProcessCpuPerSecond: Number((replay.process / (run.recording.ms / 1000)).toFixed(5)),
    cpuToReplay: ratios.process,
    mainThreadCpuToReplay: ratios.main,
    cpuToReplayRuns: ratios.runs,
    waits: ratios.overshoots.length + pairs,
    overshootP50Ms: Number(median(ratios.overshoots).toFixed(2)),
    overshootP99Ms: Number(percentile(ratios.overshoots, 99).toFixed(2)),
    overshootMaxMs: Number(Math.max(...ratios.overshoots).toFixed(2)),
  };
  if (compareOrigin) {
    const other = await toReplay(compareOrigin, pace, count, pairs);
    result.compare[name] = {
      pageCpuPerSecond: Number((other.first.run.cpu / other.first.run.wall).toFixed(5)),
      cpuToReplay: other.process,
      mainThreadCpuToReplay: other.main,
      cpuToReplayRuns: other.runs,
    };
    const c = result.compare[name];
    console.log(`${name}, compared site: CPU ${c.pageCpuPerSecond}/s; to the replay ${c.cpuToReplay} (main thread ${c.mainThreadCpuToReplay}; runs ${c.cpuToReplayRuns.join(', ')})`);
  }
  const r = result[name];
  console.log(`${name}: CPU ${run.cpu.toFixed(3)} s of ${run.wall.toFixed(1)} s (${r.pageCpuPerSecond}/s), polling ${r.pollingCpuPerSecond}/s, ratio ${r.cpuRatio}; one line at every step: ratio ${r.oneLineAtEveryStepRatio}; to the replay ${r.cpuToReplay} (main thread ${r.mainThreadCpuToReplay}; runs ${r.cpuToReplayRuns.join(', ')}); overshoot p50 ${r.overshootP50Ms}, p99 ${r.overshootP99Ms}, max ${r.overshootMaxMs} ms over ${r.waits} waits`);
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
body{margin:0;background:${design.window.back};font:96px "Hirei Drill Gothic";white-space:pre}</style></head>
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
const comparePaints = [];
for (let i = 0; i < 7; ++i) {
  pagePaints.push(await firstPaint(session.origin));
  staticPaints.push(await firstPaint(staticOrigin));
  if (compareOrigin) comparePaints.push(await firstPaint(compareOrigin));
}
result.firstPaint = {
  pageMs: Number(median(pagePaints).toFixed(1)),
  staticMs: Number(median(staticPaints).toFixed(1)),
  ratio: Number((median(pagePaints) / median(staticPaints)).toFixed(3)),
};
console.log(`first paint: page ${result.firstPaint.pageMs} ms, static ${result.firstPaint.staticMs} ms, ratio ${result.firstPaint.ratio}`);
if (compareOrigin) {
  result.compare.firstPaint = {
    pageMs: Number(median(comparePaints).toFixed(1)),
    ratio: Number((median(comparePaints) / median(staticPaints)).toFixed(3)),
  };
  console.log(`first paint, compared site: ${result.compare.firstPaint.pageMs} ms, ratio ${result.compare.firstPaint.ratio}`);
  await new Promise((done) => compareServer.close(done));
}
await new Promise((done) => staticServer.close(done));
await rm(staticFolder, { recursive: true, force: true });

// The site's size: as stored, and as a host sends it gzip-compressed; the stored
// compressed copies are those files again.
async function files(folder) {
  const entries = await readdir(folder, { withFileTypes: true, recursive: true });
  return entries.filter((entry) => entry.isFile() && !/\.(br|gz)$/.test(entry.name))
    .map((entry) => join(entry.parentPath ?? entry.path, entry.name));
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

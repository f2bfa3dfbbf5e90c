// drill-trace.js (the trace tool compiled with emscripten, run by node) and the native
// drill-trace print the same lines for the same drill: random scenarios with nested
// Starts, live toggles, Quit and odd texts. Every text the engine writes on the panel
// is drawn with the site's font, so each lies inside the font's character set.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

import { modeCount, siteFolder } from './browser.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const nativeTrace = resolve(process.env.HIREI_DRILL_TRACE ?? join(repository, 'build/tools/drill-trace'));
const nodeTrace = resolve(process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js'));
const scenarioCount = Number(process.env.HIREI_SCENARIOS ?? 300);
const modes = await modeCount();

// A small seeded generator, so that a failing scenario comes back with its number.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, pick: (items) => items[Math.floor(next() * items.length)], below: (n) => Math.floor(next() * n) };
}

const paceTexts = ['0.2', '1', '10.', '0', '-1', 'abc', '', ' 2.5', '１．５', '0.0004', '1e3', '2.5.1', '+3'];
const countTexts = ['1', '2', '3', '2.9', '0', '-5', 'x', '', '３', ' 2', '1.5'];

function scenario(seed) {
  const random = generator(seed);
  const args = [];
  if (random.next() < 0.8) args.push('--pace', random.pick(paceTexts));
  if (random.next() < 0.8) args.push('--count', random.pick(countTexts.slice(0, 4)));
  if (random.next() < 0.5) args.push('--answers');
  if (random.next() < 0.5) args.push('--mute');
  const actions = [
    () => 'start',
    () => 'start',
    () => 'quit',
    () => 'close',
    () => `answers=${random.below(2)}`,
    () => `mute=${random.below(2)}`,
    () => `pace=${random.pick(paceTexts)}`,
    () => `count=${random.pick(countTexts)}`,
    () => `mode=${random.below(modes)}`,
  ];
  const actionCount = random.below(6);
  for (let i = 0; i < actionCount; ++i) {
    const action = random.next() < 0.2 ? actions[2 + random.below(2)] : random.pick(actions);
    args.push('--at', `${1 + random.below(40)}:${action()}`);
  }
  const modeCount = 1 + random.below(3);
  for (let i = 0; i < modeCount; ++i) args.push(String(random.below(modes)));
  const draws = Array.from({ length: 1500 }, () => random.next().toFixed(6));
  return { args, draws: draws.join('\n') };
}

function run(command, args) {
  return new Promise((done) => {
    execFile(command, args, { maxBuffer: 256 * 1024 * 1024 }, (error, stdout, stderr) =>
      done({ status: error ? error.code : 0, stdout, stderr }));
  });
}

// Runs `work` over `items`, `width` at a time.
async function inParallel(items, width, work) {
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) await work(items[next++]);
  }));
}

test('drill-trace.js prints what drill-trace prints, and the font holds every panel text', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'hirei-parity-'));
  const fontCharacters = new Set((await readFile(join(siteFolder, 'font/characters.txt'), 'utf8')).replace(/\n$/, ''));
  const outside = new Set();
  const mismatches = [];
  let quits = 0;
  let nested = 0;
  try {
    const seeds = Array.from({ length: scenarioCount }, (_, i) => i + 1);
    await inParallel(seeds, 6, async (seed) => {
      const { args, draws } = scenario(seed);
      const drawsFile = join(folder, `draws-${seed}.txt`);
      await writeFile(drawsFile, draws);
      const fullArgs = ['--draws-file', drawsFile, ...args];
      const [native, wasm] = await Promise.all([run(nativeTrace, fullArgs), run('node', [nodeTrace, ...fullArgs])]);
      if (native.stdout !== wasm.stdout || native.status !== wasm.status || native.stderr !== wasm.stderr)
        mismatches.push(`scenario ${seed}: drill-trace ${fullArgs.join(' ')}`);
      if (native.stdout.includes('"event":"quit"')) ++quits;
      if (args.some((arg) => arg.endsWith(':start'))) ++nested;
      for (const line of native.stdout.split('\n').filter(Boolean)) {
        const event = JSON.parse(line);
        for (const label of Object.values(event.panel ?? {})) {
          for (const character of label.caption) if (!fontCharacters.has(character)) outside.add(character);
        }
      }
    });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
  assert.deepEqual(mismatches, []);
  assert.deepEqual([...outside], [], 'panel characters missing from the font');
  // The sample is worth its name: it quits and nests.
  assert.ok(quits > 10 && nested > 50, `${quits} quits, ${nested} scenarios with a Start in a pause`);
});

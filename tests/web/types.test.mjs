// The site's scripts type-checked by the pinned TypeScript against the engine's contract
// (web/site/contract.js): the page's modules, the worker in its own global scope, and the
// service worker, checked as the build writes it from sw.js.in.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

const tsc = new URL('node_modules/typescript/bin/tsc', import.meta.url).pathname;
const site = new URL('../../web/site/', import.meta.url).pathname;

const typeCheck = (config) => {
  const run = spawnSync(process.execPath, [tsc, '--pretty', 'false', '-p', config], { encoding: 'utf8' });
  assert.equal(run.error, undefined);
  assert.equal(`${run.stdout}${run.stderr}`, '');
  assert.equal(run.status, 0);
};

for (const config of ['tsconfig.json', 'tsconfig.worker.json']) {
  test(`tsc finds nothing in the site's scripts (${config})`, () => typeCheck(`${site}${config}`));
}

test("tsc finds nothing in the service worker (sw.js.in, a site's version and file written in)", () => {
  const folder = mkdtempSync(join(tmpdir(), 'hirei-sw-'));
  try {
    const template = readFileSync(`${site}sw.js.in`, 'utf8');
    const written = template.replace('@SITE_VERSION@', '0123456789abcdef').replace('@SITE_FILES@', "  './index.html': '00',\n");
    assert.doesNotMatch(written, /@[A-Z_]+@/, 'every placeholder is written in');
    writeFileSync(join(folder, 'sw.js'), written);
    writeFileSync(join(folder, 'tsconfig.json'), JSON.stringify({
      extends: `${site}tsconfig.json`,
      compilerOptions: { lib: ['ES2022', 'WebWorker'] },
      include: ['sw.js'],
      exclude: [],
    }));
    typeCheck(join(folder, 'tsconfig.json'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

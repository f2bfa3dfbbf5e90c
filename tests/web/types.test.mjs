// The site's scripts type-checked by the pinned TypeScript against the engine's contract
// (web/site/contract.js): the page's modules, and the worker in its own global scope.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';

const tsc = new URL('node_modules/typescript/bin/tsc', import.meta.url).pathname;
const site = new URL('../../web/site/', import.meta.url).pathname;

for (const config of ['tsconfig.json', 'tsconfig.worker.json']) {
  test(`tsc finds nothing in the site's scripts (${config})`, () => {
    const run = spawnSync(process.execPath, [tsc, '--pretty', 'false', '-p', `${site}${config}`], { encoding: 'utf8' });
    assert.equal(run.error, undefined);
    assert.equal(`${run.stdout}${run.stderr}`, '');
    assert.equal(run.status, 0);
  });
}

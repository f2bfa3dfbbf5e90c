// A first load as Lighthouse models a phone on a slow 4G network (its mobile preset:
// 150 ms round trips, 1.6 Mbit/s, a processor four times slower), and the site as any
// static host that sends its stored compressed copies serves it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import lighthouse from 'lighthouse';

import { openBrowser } from './browser.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

test('the mobile preset scores the first load 99 or more, its largest paint by 1.5 s', async () => {
  const port = Number(new URL(session.browser.wsEndpoint()).port);
  const { lhr } = await lighthouse(session.origin, { port, onlyCategories: ['performance'], logLevel: 'error' });
  const audits = lhr.audits;
  assert.equal(lhr.configSettings.formFactor, 'mobile');
  assert.deepEqual(lhr.runtimeError, undefined);
  assert.ok(audits['largest-contentful-paint'].numericValue <= 1500, `LCP ${audits['largest-contentful-paint'].displayValue}`);
  assert.ok(lhr.categories.performance.score >= 0.99, `performance ${lhr.categories.performance.score * 100}`);
  // Every text file compressed, every script minified.
  assert.equal(audits['uses-text-compression'].score, 1, audits['uses-text-compression'].displayValue);
  assert.equal(audits['unminified-javascript'].score, 1, audits['unminified-javascript'].displayValue);
});

// The site's font draws every character that the pace and count boxes read as part of
// a number, as the engine itself (drill-trace.js) reads them.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { test } from 'node:test';

import { siteFolder } from './browser.mjs';

const repository = new URL('../../', import.meta.url).pathname;
const nodeTrace = process.env.HIREI_DRILL_TRACE_JS ?? join(repository, 'build-web/tools/drill-trace.js');

// The wide and other look-alike forms a learner's keyboard or input method may give:
// general punctuation (spaces, dashes), the minus sign, CJK symbols (the ideographic
// space) and the half-width and full-width forms.
const candidates = [];
for (const [first, last] of [[0x2000, 0x206f], [0x2212, 0x2212], [0x3000, 0x303f], [0xff00, 0xffef]]) {
  for (let c = first; c <= last; ++c) candidates.push(String.fromCodePoint(c));
}

// The characters the engine reads as part of a number: typed in front of "1" into the
// pace box, each gives a pace other than 0 s. The pace changes at wait k for wait k + 1.
function readAsNumber(characters) {
  const questions = Math.ceil((characters.length + 1) / 4) + 1;
  const draws = Array(questions * 4).fill('0.5').join(',');
  const args = ['--draws', draws, '--count', String(questions)];
  characters.forEach((character, k) => args.push('--at', `${k + 1}:pace=${character}1`));
  const waits = execFileSync('node', [nodeTrace, ...args, '0'], { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 })
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line))
    .filter((event) => event.event === 'pause');
  return characters.filter((_, k) => waits[k + 1].ms !== 0);
}

// The code points of the font's character map, read by fontTools (Debian's python3).
function fontCodePoints() {
  const script = 'import json, sys\nfrom fontTools.ttLib import TTFont\nprint(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))';
  return new Set(JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, join(siteFolder, 'font/drill-gothic.woff2')], { encoding: 'utf8' })));
}

test('every wide form the number reading accepts is in the site font', () => {
  const accepted = readAsNumber(candidates);
  // The sample is worth its name: the full-width digits and the ideographic space.
  for (const character of ['０', '９', '\u3000']) assert.ok(accepted.includes(character), `${character} read as part of a number`);
  const inFont = fontCodePoints();
  const missing = accepted.filter((character) => !inFont.has(character.codePointAt(0)));
  assert.deepEqual(missing.map((character) => `U+${character.codePointAt(0).toString(16).toUpperCase()}`), []);
});

// The site's files as web/serve.mjs sends them: each in the best stored coding that
// the browser takes, decoding to the file itself.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { get } from 'node:http';
import { join, relative } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { startServer } from '../../web/serve.mjs';
import { siteFolder } from './browser.mjs';

let server;
let origin;
before(async () => {
  server = await startServer(siteFolder);
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(() => new Promise((done) => server.close(done)));

const fetchRaw = (path, acceptEncoding) =>
  new Promise((done, fail) => {
    get(`${origin}${path}`, { headers: acceptEncoding === undefined ? {} : { 'accept-encoding': acceptEncoding } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail);
  });

const decoders = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (body) => body };

const siteFiles = readdirSync(siteFolder, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile() && !/\.(br|gz)$/.test(entry.name))
  .map((entry) => relative(siteFolder, join(entry.parentPath ?? entry.path, entry.name)));

test('every file that compresses is sent compressed, and decodes to the file', async () => {
  const sentAs = {};
  for (const file of siteFiles) {
    const bytes = readFileSync(join(siteFolder, file));
    for (const accepted of ['gzip, deflate, br', 'gzip, deflate']) {
      const { headers, body } = await fetchRaw(`/${file}`, accepted);
      assert.ok(decoders[headers['content-encoding']](body).equals(bytes), `${file} as ${headers['content-encoding']}`);
      assert.equal(Number(headers['content-length']), body.length);
      (sentAs[headers['content-encoding'] ?? 'identity'] ??= new Set()).add(file.replace(/^.*\./, '.'));
    }
  }
  assert.deepEqual([...sentAs.identity].sort(), ['.png', '.woff2'], 'only what is compressed already goes as it is');
  for (const type of ['.html', '.js', '.wasm', '.svg', '.webmanifest', '.txt']) {
    assert.ok(sentAs.br.has(type) && sentAs.gzip.has(type), type);
  }
});

test('the coding follows the browser\'s Accept-Encoding', async () => {
  const cases = [
    [undefined, undefined],
    ['', undefined],
    ['identity', undefined],
    ['gzip', 'gzip'],
    ['gzip, deflate, br, zstd', 'br'],
    ['br;q=0, gzip;q=0.5', 'gzip'],
    ['BR', 'br'],
    ['*', 'br'],
    ['*;q=0', undefined],
    ['deflate', undefined],
  ];
  for (const [accepted, coding] of cases) {
    const { headers } = await fetchRaw('/page.js', accepted);
    assert.equal(headers['content-encoding'], coding, `Accept-Encoding: ${accepted}`);
    assert.equal(headers['content-type'], 'text/javascript; charset=utf-8');
    assert.equal(headers.vary, 'Accept-Encoding', 'a cache keeps each coding apart');
  }
  const { headers } = await fetchRaw('/hirei.wasm', 'br');
  assert.deepEqual([headers['content-type'], headers['content-encoding']], ['application/wasm', 'br']);
  assert.equal((await fetchRaw('/icon-180.png', 'br')).headers.vary, undefined, 'a file sent one way only varies by nothing');
});

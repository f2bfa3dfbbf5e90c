// The site's files as web/serve.mjs sends them: each in the best stored coding that
// the browser takes, decoding to the file itself.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readdirSync, readFileSync, readlinkSync, statSync } from 'node:fs';
import { mkdir, mkdtemp, rm, symlink, writeFile } from 'node:fs/promises';
import { Agent, get, request } from 'node:http';
import { connect, createServer as createNetServer } from 'node:net';
import { tmpdir } from 'node:os';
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

// The server as a school's IT runs it: `node web/serve.mjs ARGS…`, in a shell that may
// lower its limit of open files first. Resolves once it serves, with the port it tells.
const serveScript = new URL('../../web/serve.mjs', import.meta.url).pathname;
function runServer(args, { openFiles } = {}) {
  const command = `${openFiles ? `ulimit -n ${openFiles} && ` : ''}exec "${process.execPath}" "$@"`;
  const child = spawn('sh', ['-c', command, 'sh', serveScript, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const running = { child, log: '' };
  child.stderr.on('data', (chunk) => {
    running.log += chunk;
  });
  return new Promise((done, fail) => {
    child.stdout.once('data', (line) => done({ ...running, get log() { return running.log; }, port: Number(String(line).match(/:(\d+)\/$/m)[1]) }));
    child.once('exit', (code) => fail(new Error(`serve.mjs ended (${code}): ${running.log}`)));
  });
}
const stopServer = ({ child }) => new Promise((done) => {
  child.once('exit', done);
  child.kill();
});

// What serve.mjs prints and returns when it cannot serve.
function failingServer(args) {
  return new Promise((done) => {
    const child = spawn(process.execPath, [serveScript, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', (chunk) => {
      log += chunk;
    });
    child.once('exit', (code) => done({ code, log }));
  });
}

// One request on a connection of its own to `port` at `host`.
const ask = (port, path, { method = 'GET', host = '127.0.0.1', agent = false } = {}) =>
  new Promise((done, fail) => {
    request({ host, port, path, method, agent }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });

const residentMegabytes = (pid) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]) / 1024;

test('8,000 requests pipelined on one connection and never read leave the server under 100 MB', async () => {
  const server = await runServer(['--port', '0', siteFolder]);
  const socket = connect(server.port, '127.0.0.1');
  await once(socket, 'connect');
  let open = true;
  socket.on('error', () => {}); // the server may cut it off
  socket.on('close', () => {
    open = false;
  });
  // The largest file as it is, each request a copy of it to send.
  socket.write('GET /hirei.wasm HTTP/1.1\r\nHost: school\r\nAccept-Encoding: identity\r\n\r\n'.repeat(8000));
  let peak = 0;
  // Measured while the server takes the requests in, for at most 5 s after the last.
  for (let sample = 0; sample < 50 && open; ++sample) {
    peak = Math.max(peak, residentMegabytes(server.child.pid));
    await new Promise((done) => setTimeout(done, 100));
  }
  peak = Math.max(peak, residentMegabytes(server.child.pid));
  socket.destroy();
  assert.ok(peak < 100, `${peak.toFixed(0)} MB resident`);
  assert.equal((await ask(server.port, '/hirei.wasm')).body.length, statSync(join(siteFolder, 'hirei.wasm')).size, 'and serves on');
  await stopServer(server);
});

test('GET and HEAD are served, every other method refused with 405 and Allow', async () => {
  const served = await startServer(siteFolder);
  const { port } = served.address();
  const size = statSync(join(siteFolder, 'index.html')).size;
  const head = await ask(port, '/', { method: 'HEAD' });
  assert.deepEqual([head.status, Number(head.headers['content-length']), head.body.length], [200, size, 0]);
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
    const { status, headers } = await ask(port, '/index.html', { method });
    assert.deepEqual([status, headers.allow], [405, 'GET, HEAD'], method);
  }
  await new Promise((done) => served.close(done));
});

test('nothing outside the site is served, whatever leads there', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'hirei-serve-'));
  const outside = join(folder, 'outside');
  const site = join(folder, 'site');
  await mkdir(outside);
  await mkdir(join(site, 'font'), { recursive: true });
  await writeFile(join(outside, 'secret.txt'), 'secret');
  await writeFile(join(site, 'index.html'), 'page');
  await writeFile(join(site, 'font', 'README.txt'), 'font');
  await symlink('/etc/passwd', join(site, 'passwd.txt'));
  await symlink(outside, join(site, 'outside'));
  // A stored copy that leads out refuses its file too.
  await writeFile(join(site, 'secret.txt'), 'plain');
  await symlink(join(outside, 'secret.txt'), join(site, 'secret.txt.br'));
  await symlink('font/README.txt', join(site, 'readme.txt'));
  await symlink(site, join(folder, 'link-to-site'));
  // The site by a symlink to it: the symlinks inside it are judged by where they lead.
  const served = await startServer(join(folder, 'link-to-site'));
  const { port } = served.address();
  const cases = [
    ['/passwd.txt', 403],
    ['/outside/secret.txt', 403],
    ['/..%2foutside/secret.txt', 403],
    ['/%2e%2e/outside/secret.txt', 403],
    ['/secret.txt', 403],
    ['/../../etc/passwd', 404],
    ['/readme.txt', 200, 'font'],
    ['/font/README.txt', 200, 'font'],
    ['/', 200, 'page'],
    ['/missing.txt', 404],
    ['/font', 404],
    ['/%00', 400],
    ['/%E0%A4%A', 400],
  ];
  for (const [path, status, body] of cases) {
    const answer = await ask(port, path);
    assert.equal(answer.status, status, path);
    if (body) assert.equal(String(answer.body), body, path);
    assert.ok(!String(answer.body).includes('secret') && !String(answer.body).includes('root:'), path);
  }
  await new Promise((done) => served.close(done));
  await rm(folder, { recursive: true });
});

test('a server out of open files answers 503 and says so, and serves again once they close', async () => {
  const server = await runServer(['--port', '0', siteFolder], { openFiles: 64 });
  const filesOpen = () => readdirSync(`/proc/${server.child.pid}/fd`)
    .some((fd) => { try { return readlinkSync(`/proc/${server.child.pid}/fd/${fd}`).startsWith(siteFolder); } catch { return false; } });
  // Connections held open, each a descriptor of the server's, until its file finds none.
  const agents = [];
  let answer;
  while (agents.length < 64) {
    agents.push(new Agent({ keepAlive: true, maxSockets: 1 }));
    answer = await ask(server.port, '/page.js', { agent: agents.at(-1) });
    if (answer.status !== 200) break;
    await until(() => !filesOpen());
  }
  assert.equal(answer.status, 503);
  assert.equal(answer.headers['retry-after'], '5');
  assert.match(server.log, /^serve\.mjs: GET \/page\.js: EMFILE/m);
  for (const agent of agents) agent.destroy();
  await until(async () => (await ask(server.port, '/page.js').catch(() => ({}))).status === 200);
  await stopServer(server);
});

// Retries `condition` for up to 5 s.
async function until(condition) {
  for (let tries = 0; tries < 50; ++tries) {
    if (await condition()) return;
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.fail('timed out');
}

test('--host and --port, or the port after the folder, name where it listens', async () => {
  const free = await new Promise((done) => {
    const probe = createNetServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
  for (const [args, host] of [[['--host', '127.0.0.2', '--port', '0', siteFolder], '127.0.0.2'], [[siteFolder, String(free)], '127.0.0.1']]) {
    const server = await runServer(args);
    if (args.includes(String(free))) assert.equal(server.port, free);
    assert.equal((await ask(server.port, '/', { host })).status, 200, args.join(' '));
    await stopServer(server);
  }
});

test('a port in use, a bad port or host, or no site folder: one line that says so, and no server', async () => {
  const taken = createNetServer().listen(0, '127.0.0.1');
  await once(taken, 'listening');
  const takenPort = String(taken.address().port);
  const cases = [
    [[siteFolder, takenPort], `port ${takenPort} on 127.0.0.1 is in use`],
    [['--port', takenPort, siteFolder], `port ${takenPort} on 127.0.0.1 is in use`],
    [['--port', '80x', siteFolder], 'the port must be a number from 0 to 65535, not "80x"'],
    [['--port', '65536', siteFolder], 'not "65536"'],
    [['--port=-1', siteFolder], 'not "-1"'],
    [[siteFolder, ''], 'not ""'],
    [['--host', '192.0.2.1', '--port', '0', siteFolder], '192.0.2.1 is no address of this machine'],
    [['--port', '0', '/nonexistent/site'], 'the site folder /nonexistent/site does not exist or is not a folder'],
    [['--port', '0', join(siteFolder, 'index.html')], 'is not a folder'],
  ];
  for (const [args, message] of cases) {
    const { code, log } = await failingServer(args);
    assert.equal(code, 1, args.join(' '));
    assert.equal(log.trimEnd().split('\n').length, 1, `one line for ${args.join(' ')}: ${log}`);
    assert.ok(log.startsWith('serve.mjs: ') && log.includes(message), `${args.join(' ')}: ${log}`);
  }
  for (const args of [[], ['--folder', siteFolder], [siteFolder, '8080', 'more']]) {
    const { code, log } = await failingServer(args);
    assert.equal(code, 2, args.join(' '));
    assert.match(log, /usage: node web\/serve\.mjs/);
  }
  taken.close();
});

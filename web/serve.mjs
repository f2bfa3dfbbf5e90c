// A static server for the site folder, as any static host would serve it, each file
// in the best of its stored codings (.br, .gz) that the browser takes:
//   node web/serve.mjs [--host HOST] [--port PORT] SITE-FOLDER [PORT]
// (127.0.0.1:8080 unless told; --host 0.0.0.0 serves every network the machine is on).
// It is also what the browser tests load the page from (startServer).
//
// It serves a school's network as it serves one browser: GET and HEAD only, nothing
// outside the site folder (symlinks followed first), each file streamed at the pace the
// client reads it and one response at a time on a connection, so that no client holds
// more than a socket's buffer of the server's memory, however many requests it sends.
import { once } from 'node:events';
import { createServer } from 'node:http';
import { open, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream/promises';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// The codings of the copies that the build stores beside a file, best first.
const storedCodings = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

// The codings an Accept-Encoding header takes: those it names with a weight above 0,
// and through "*" any it does not name.
function acceptedCodings(header = '') {
  const weights = new Map();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name) weights.set(name, q ? Number(q.slice(2)) : 1);
  }
  return (coding) => (weights.get(coding) ?? weights.get('*') ?? 0) > 0;
}

// A failure with the status that the client is told.
class Refusal extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

// What the file system's error codes mean to the client: the file is not there, or the
// server could not serve it (out of file descriptors or memory: try again).
const missingCodes = new Set(['ENOENT', 'ENOTDIR', 'ENAMETOOLONG', 'ELOOP']);
const busyCodes = new Set(['EMFILE', 'ENFILE', 'ENOMEM', 'EAGAIN']);
const statusOf = (error) => error instanceof Refusal ? error.status : missingCodes.has(error.code) ? 404 : busyCodes.has(error.code) ? 503 : 500;

// The requests that a connection may have waiting for their answers.
const waitingPerConnection = 64;

const statusTexts = { 400: 'bad request', 403: 'forbidden', 404: 'not found', 405: 'method not allowed', 500: 'server error', 503: 'server busy' };

// The open file that `path`, a request's path, names in the site at `rootFolder` (a real
// path), with its size; a path whose real path, symlinks followed, leaves the site is refused.
async function openInSite(rootFolder, path) {
  const real = await realpath(join(rootFolder, path));
  if (real !== rootFolder && !real.startsWith(rootFolder + sep)) throw new Refusal(403, `${path} leads out of the site`);
  const file = await open(real);
  try {
    const found = await file.stat();
    if (!found.isFile()) throw new Refusal(404, `${path} is not a file`);
    return { file, size: found.size };
  } catch (error) {
    await file.close();
    throw error;
  }
}

// The stored copy of `path` that the request takes, or the file itself.
async function chooseCoding(rootFolder, path, request) {
  const accepts = acceptedCodings(request.headers['accept-encoding']);
  let varies = false;
  for (const [coding, suffix] of storedCodings) {
    let copy;
    try {
      copy = await openInSite(rootFolder, path + suffix);
    } catch (error) {
      if (statusOf(error) === 404) continue;
      throw error;
    }
    varies = true;
    if (accepts(coding)) return { ...copy, coding, varies };
    await copy.file.close();
  }
  return { ...(await openInSite(rootFolder, path)), varies };
}

async function respond(rootFolder, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    throw new Refusal(405, `${request.method} is not served`);
  }
  let path;
  try {
    path = normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname));
  } catch {
    throw new Refusal(400, 'the path is not a URL\'s');
  }
  if (path.includes('\0')) throw new Refusal(400, 'the path has a NUL');
  if (path.endsWith('/')) path += 'index.html';
  const { file, size, coding, varies } = await chooseCoding(rootFolder, path, request);
  try {
    const headers = { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache', 'Content-Length': size };
    if (varies) headers.Vary = 'Accept-Encoding';
    if (coding) headers['Content-Encoding'] = coding;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else await pipeline(file.createReadStream({ autoClose: false }), response);
  } finally {
    await file.close();
  }
}

/**
 * Serves the site in `folder` on `host` at `port` (0: a free one); resolves once it listens.
 * Rejects with a one-line message when the folder is no folder or the port cannot be had.
 */
export async function startServer(folder, { port = 0, host = '127.0.0.1', log = (line) => console.error(line) } = {}) {
  let rootFolder;
  try {
    rootFolder = await realpath(resolve(folder));
    if (!(await stat(rootFolder)).isDirectory()) throw new Error('not a folder');
  } catch {
    throw new Error(`the site folder ${folder} does not exist or is not a folder (サイトのフォルダー ${folder} がありません)`);
  }
  const server = createServer(async (request, response) => {
    // A pipelined request waits for the responses before it, as its client does: its
    // file is opened and read only once its response is the connection's to send. A
    // client that sends more while not reading the answers is cut off (no browser does).
    const { socket } = request;
    socket.waiting = (socket.waiting ?? 0) + 1;
    response.on('close', () => --socket.waiting);
    if (socket.waiting > waitingPerConnection) {
      if (!socket.destroyed) log(`serve.mjs: ${socket.remoteAddress} sent ${waitingPerConnection} requests without reading the answers: connection closed`);
      socket.destroy();
      return;
    }
    try {
      if (!response.socket) await once(response, 'socket');
      await respond(rootFolder, request, response);
    } catch (error) {
      const status = statusOf(error);
      // A client that leaves mid-file is no fault of the server's.
      if (status >= 500 && error.code !== 'ERR_STREAM_PREMATURE_CLOSE') log(`serve.mjs: ${request.method} ${request.url}: ${error.message}`);
      if (response.headersSent) {
        response.destroy();
        return;
      }
      const headers = { 'Content-Type': 'text/plain; charset=utf-8' };
      if (status === 405) headers.Allow = 'GET, HEAD';
      if (status === 503) headers['Retry-After'] = '5';
      response.writeHead(status, headers);
      response.end(request.method === 'HEAD' ? undefined : `${statusTexts[status]}\n`);
    }
  });
  server.listen(port, host);
  try {
    await once(server, 'listening');
  } catch (error) {
    const where = `port ${port} on ${host}`;
    const reasons = {
      EADDRINUSE: `${where} is in use (ポート ${port} は使用中です)`,
      EACCES: `${where} is not allowed to this user (ポート ${port} は使えません)`,
      EADDRNOTAVAIL: `${host} is no address of this machine (${host} はこの機器のアドレスではありません)`,
      ENOTFOUND: `${host} is no known host (${host} が見つかりません)`,
      EAI_AGAIN: `${host} could not be looked up (${host} を調べられません)`,
    };
    throw new Error(reasons[error.code] ?? `cannot listen on ${where}: ${error.message} (待ち受けできません)`);
  }
  return server;
}

// A port as the command line gives it: a whole number from 0 to 65535.
function parsePort(text) {
  if (!/^\d{1,5}$/.test(text) || Number(text) > 65535) {
    throw new Error(`the port must be a number from 0 to 65535, not "${text}" (ポートは 0 から 65535 の数です)`);
  }
  return Number(text);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const usage = 'usage: node web/serve.mjs [--host HOST] [--port PORT] SITE-FOLDER [PORT]';
  let parsed;
  try {
    parsed = parseArgs({ options: { host: { type: 'string' }, port: { type: 'string' } }, allowPositionals: true });
  } catch (error) {
    console.error(`serve.mjs: ${error.message}\n${usage}`);
    process.exit(2);
  }
  const { values, positionals } = parsed;
  const [folder, positionalPort, ...rest] = positionals;
  if (!folder || rest.length || (positionalPort !== undefined && values.port !== undefined)) {
    console.error(usage);
    process.exit(2);
  }
  try {
    const port = parsePort(values.port ?? positionalPort ?? '8080');
    const host = values.host ?? '127.0.0.1';
    if (!host) throw new Error('the host is empty (ホストがありません)');
    const server = await startServer(folder, { port, host });
    const shown = host.includes(':') ? `[${host}]` : host;
    console.log(`Serving ${folder} at http://${shown}:${server.address().port}/`);
  } catch (error) {
    console.error(`serve.mjs: ${error.message}`);
    process.exit(1);
  }
}

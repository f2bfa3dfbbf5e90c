// A static server for the site folder, as any static host would serve it, each file
// in the best of its stored codings (.br, .gz) that the browser takes:
//   node web/serve.mjs SITE-FOLDER [PORT]
// It is also what the browser tests load the page from (startServer).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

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

const isFile = (path) => stat(path).then((found) => found.isFile(), () => false);

export function startServer(folder, port = 0) {
  const rootFolder = resolve(folder);
  const server = createServer(async (request, response) => {
    try {
      let path = normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname));
      if (path.endsWith('/')) path += 'index.html';
      const file = join(rootFolder, path);
      if (!file.startsWith(rootFolder) || !(await stat(file)).isFile()) throw new Error('not found');
      const headers = { 'Content-Type': types[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
      // A stored copy in a coding the browser takes is sent in the file's place.
      const stored = [];
      for (const [coding, suffix] of storedCodings) if (await isFile(file + suffix)) stored.push([coding, suffix]);
      if (stored.length) headers.Vary = 'Accept-Encoding';
      const accepts = acceptedCodings(request.headers['accept-encoding']);
      const [coding, suffix] = stored.find(([coding]) => accepts(coding)) ?? [];
      if (coding) headers['Content-Encoding'] = coding;
      const body = await readFile(file + (suffix ?? ''));
      response.writeHead(200, { ...headers, 'Content-Length': body.length });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs SITE-FOLDER [PORT]');
    process.exit(2);
  }
  const server = await startServer(folder, Number(port));
  console.log(`Serving ${folder} at http://localhost:${server.address().port}/`);
}

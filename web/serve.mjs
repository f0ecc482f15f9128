// Serves a folder on 127.0.0.1 (the page's files: html, js, wasm, css)
// and prints its address. Usage: node serve.mjs DIR [PORT]; without a
// port it picks a free one.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.md': 'text/plain; charset=utf-8',  // the README, read as it is written
  '.png': 'image/png',
  '.gif': 'image/gif',
};
// What compression makes smaller (not the pictures, compressed already).
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.md']);
const ALLOWED = 'GET, HEAD';

// The coding an Accept-Encoding header takes that the server makes, brotli
// before gzip; null for none ("identity", nothing, ";q=0"). A coding it
// does not name is taken at the q of "*".
export function chosenCoding(header = '') {
  const q = new Map();
  for (const part of header.split(',')) {
    const [coding, ...params] = part.trim().toLowerCase().split(';');
    const value = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (coding) q.set(coding, value ? Number(value.slice(2)) : 1);
  }
  return ['br', 'gzip'].find((coding) => (q.get(coding) ?? q.get('*') ?? 0) > 0) ?? null;
}

const [brotli, gzipped] = [promisify(brotliCompress), promisify(gzip)];
const PACK = {
  br: (bytes) =>
    brotli(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
  gzip: (bytes) => gzipped(bytes, { level: 9 }),
};
// Each file's packed bodies, made once and again when the file changes.
const packed = new Map();
function packedBody(file, stat, coding) {
  const key = coding + ' ' + file;
  const known = packed.get(key);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known.body;
  const body = fs.readFile(file).then(PACK[coding]);
  packed.set(key, { mtimeMs: stat.mtimeMs, size: stat.size, body });
  body.catch(() => packed.delete(key));
  return body;
}

async function answer(root, request, response) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: ALLOWED, 'Content-Type': 'text/plain' }).end('only GET and HEAD\n');
    return;
  }
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  // Nothing outside the folder, whatever the request says.
  const inside = file === normalize(root) || file.startsWith(normalize(root + sep));
  const stat = inside ? await fs.stat(file).catch(() => null) : null;
  if (!stat || !stat.isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const type = extname(file);
  const headers = { 'Content-Type': TYPES[type] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  if (COMPRESSIBLE.has(type)) headers.Vary = 'Accept-Encoding';
  const coding = COMPRESSIBLE.has(type) ? chosenCoding(request.headers['accept-encoding']) : null;
  const body = coding && (await packedBody(file, stat, coding));
  if (body && body.length < stat.size) {
    response.writeHead(200, { ...headers, 'Content-Encoding': coding, 'Content-Length': body.length });
    response.end(request.method === 'HEAD' ? undefined : body);
    return;
  }
  response.writeHead(200, { ...headers, 'Content-Length': stat.size });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  // A client that leaves early takes the file's stream down with it.
  pipeline(createReadStream(file), response, () => {});
}

// A server of `root`, listening; resolves with it once it listens.
export function serve(root, port = 0) {
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500, { 'Content-Type': 'text/plain' }).end('cannot read it\n');
      else response.destroy();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

export function address(server) {
  return `http://127.0.0.1:${server.address().port}/`;
}

// PORT as the command line gives it: decimal digits from 1 to 65535, no
// leading zero ("0x50", "1e3" or " 80" are not ports); null for any other.
export function portNumber(text) {
  return /^[1-9][0-9]{0,4}$/.test(text) && Number(text) <= 65535 ? Number(text) : null;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port, ...extra] = process.argv.slice(2);
  const usage = (why) => {
    console.error(`serve: ${why} (usage: node serve.mjs DIR [PORT], PORT 1-65535)`);
    process.exit(2);
  };
  if (!root) usage('no folder to serve');
  if (port !== undefined && portNumber(port) === null) usage(`not a port number: ${JSON.stringify(port)}`);
  if (extra.length) usage(`unexpected argument ${JSON.stringify(extra[0])}`);
  serve(root, port === undefined ? 0 : portNumber(port)).then(
    (server) => console.log(`Serving ${root} at ${address(server)} (Ctrl-C stops)`),
    (error) => {
      const hint = error.code === 'EADDRINUSE' ? ` (another program has port ${port}: give another, as in scripts/web --serve 8015)` : '';
      console.error(`serve: ${error.message}${hint}`);
      process.exit(1);
    },
  );
}

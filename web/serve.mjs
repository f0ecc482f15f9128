// Serves a folder on 127.0.0.1 (the page's files: html, js, wasm, css)
// and prints its address. Usage: node serve.mjs DIR [PORT]; port 0 picks
// a free one.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// A server of `root`, listening; resolves with it once it listens.
export function serve(root, port = 0) {
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    // Nothing outside the folder, whatever the request says.
    const inside = file === normalize(root) || file.startsWith(normalize(root + sep));
    const stat = inside ? await fs.stat(file).catch(() => null) : null;
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
    } else if (!stat || !stat.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    } else {
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') response.end();
      else createReadStream(file).pipe(response);
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

export function address(server) {
  return `http://127.0.0.1:${server.address().port}/`;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs DIR [PORT]');
    process.exit(2);
  }
  serve(root, Number(port || 0)).then(
    (server) => console.log(`Serving ${root} at ${address(server)} (Ctrl-C stops)`),
    (error) => {
      const hint = error.code === 'EADDRINUSE' ? ` (another program has port ${port}: give another, as in scripts/web --serve 8015)` : '';
      console.error(`serve: ${error.message}${hint}`);
      process.exit(1);
    },
  );
}

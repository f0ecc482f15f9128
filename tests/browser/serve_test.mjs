// The page's server as its clients meet it: clients that leave early, a
// browser that takes gzip, a method it does not serve.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const serveScript = join(dirname(fileURLToPath(import.meta.url)), '../../web/serve.mjs');
let folder;
let server;
let port;
// Big enough that the server is still sending when a client leaves.
const program = Buffer.alloc(4 << 20, 'the program ');

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'vitrine-serve-'));
  writeFileSync(join(folder, 'program.wasm'), program);
  server = spawn(process.execPath, [serveScript, folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (text) => {
      const found = /127\.0\.0\.1:(\d+)\//.exec(String(text));
      if (found) resolve(Number(found[1]));
    });
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
});

after(() => {
  server?.kill();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

function get(path, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const openFiles = () => readdirSync(`/proc/${server.pid}/fd`).length;

// Asks for the program, reads `bytes` of the answer and resets the connection.
function leaveEarly(bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.write('GET /program.wasm HTTP/1.1\r\nHost: here\r\n\r\n'));
    let read = 0;
    socket.on('data', (data) => {
      read += data.length;
      if (read >= bytes) {
        socket.resetAndDestroy();
        resolve();
      }
    });
    socket.on('error', resolve);
  });
}

test('clients that read 100 bytes and reset leave no file open', async () => {
  assert.equal((await get('/program.wasm')).body.length, program.length);
  const before = openFiles();
  for (let batch = 0; batch < 10; ++batch) await Promise.all(Array.from({ length: 50 }, () => leaveEarly(100)));
  // The server closes each stream as it learns that its client has gone.
  for (let tries = 0; openFiles() > before && tries < 100; ++tries) await new Promise((r) => setTimeout(r, 100));
  assert.equal(openFiles(), before, 'open files after 500 clients left early');
  assert.equal((await get('/program.wasm')).body.length, program.length, 'and it still serves');
});

test('a client that takes gzip gets the file gzipped, with its length and Vary', async () => {
  const packed = await get('/program.wasm', { headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
  assert.equal(packed.status, 200);
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.equal(packed.headers.vary, 'Accept-Encoding');
  assert.equal(Number(packed.headers['content-length']), packed.body.length);
  assert.ok(gunzipSync(packed.body).equals(program), 'the body inflates to the file');
  const head = await get('/program.wasm', { method: 'HEAD', headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(head.headers['content-length'], packed.headers['content-length'], 'HEAD says the same length');

  for (const refuses of ['', 'identity', 'gzip;q=0', 'br']) {
    const plain = await get('/program.wasm', { headers: refuses ? { 'Accept-Encoding': refuses } : {} });
    assert.equal(plain.headers['content-encoding'], undefined, `Accept-Encoding: ${refuses}`);
    assert.equal(plain.headers.vary, 'Accept-Encoding');
    assert.ok(plain.body.equals(program), `Accept-Encoding: ${refuses}`);
  }
});

test('methods other than GET and HEAD get 405 with Allow', async () => {
  for (const method of ['POST', 'PUT', 'DELETE']) {
    const answer = await get('/program.wasm', { method });
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD', method);
  }
});

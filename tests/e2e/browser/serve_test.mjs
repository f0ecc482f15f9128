// The page's server as its clients meet it: clients that leave early,
// browsers that take brotli or gzip, a method it does not serve.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { portNumber } from '../../../web/serve.mjs';

const serveScript = join(dirname(fileURLToPath(import.meta.url)), '../../../web/serve.mjs');
let folder;
let server;
let port;
// Big enough that the server is still sending when a client leaves.
const program = Buffer.alloc(4 << 20, 'the program ');

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'vitrine-serve-'));
  writeFileSync(join(folder, 'program.wasm'), program);
  server = spawn(process.execPath, [serveScript, folder], { stdio: ['ignore', 'pipe', 'inherit'] });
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
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
      );
    });
    req.on('error', reject);
    req.end();
  });
}

const openFiles = () => readdirSync(`/proc/${server.pid}/fd`).length;

// Asks for the program, reads `bytes` of the answer and resets the connection.
function leaveEarly(bytes) {
  return new Promise((resolve) => {
    const ask = () => socket.write('GET /program.wasm HTTP/1.1\r\nHost: here\r\n\r\n');
    const socket = net.connect(port, '127.0.0.1', ask);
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
  // Fewer is no leak: a file of an earlier test may close meanwhile.
  const open = openFiles();
  assert.ok(open <= before, `open files after 500 clients left early: ${open}, before them ${before}`);
  assert.equal((await get('/program.wasm')).body.length, program.length, 'and it still serves');
});

test('a client that takes brotli or gzip gets the file packed so, with its length and Vary', async () => {
  const cases = [
    { accepts: 'gzip', coding: 'gzip' },
    { accepts: 'gzip, deflate, br, zstd', coding: 'br' },
    { accepts: 'br;q=0, *', coding: 'gzip' },
    { accepts: '*', coding: 'br' },
    { accepts: '', coding: undefined },
    { accepts: 'identity', coding: undefined },
    { accepts: 'gzip;q=0, deflate', coding: undefined },
  ];
  const unpack = { gzip: gunzipSync, br: brotliDecompressSync, undefined: (b) => b };
  for (const { accepts, coding } of cases) {
    const what = `Accept-Encoding: ${accepts}`;
    const answer = await get('/program.wasm', { headers: accepts ? { 'Accept-Encoding': accepts } : {} });
    assert.equal(answer.status, 200, what);
    assert.equal(answer.headers['content-encoding'], coding, what);
    assert.equal(answer.headers.vary, 'Accept-Encoding', what);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
    assert.ok(unpack[coding](answer.body).equals(program), `${what}: the body unpacks to the file`);
    const head = await get('/program.wasm', { method: 'HEAD', headers: accepts ? { 'Accept-Encoding': accepts } : {} });
    assert.equal(head.headers['content-length'], answer.headers['content-length'], `${what}: HEAD says the same length`);
  }
});

test('methods other than GET and HEAD get 405 with Allow', async () => {
  for (const method of ['POST', 'PUT', 'DELETE']) {
    const answer = await get('/program.wasm', { method });
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD', method);
  }
});

test('a port is decimal digits from 1 to 65535, else one usage line and status 2 before listening', () => {
  const cases = [
    { port: '0x50', why: 'hexadecimal' },
    { port: '1e3', why: 'an exponent' },
    { port: '0', why: 'port 0' },
    { port: '080', why: 'a leading zero' },
    { port: '65536', why: 'past 65535' },
    { port: '-1', why: 'negative' },
    { port: ' 80', why: 'a blank before it' },
    { port: '80.0', why: 'a fraction' },
    { port: '', why: 'empty' },
    { port: '8080', extra: 'more', why: 'an argument after it' },
  ];
  for (const { port, extra, why } of cases) {
    const args = [serveScript, folder, port, ...(extra ? [extra] : [])];
    const run = spawnSync(process.execPath, args, { encoding: 'utf8', timeout: 30_000 });
    assert.equal(run.status, 2, `${why}: ${run.stderr}`);
    assert.equal(run.stdout, '', `${why}: it did not serve`);
    assert.equal(run.stderr.split('\n').length, 2, `${why}: one line, said ${run.stderr}`);
    assert.match(run.stderr, /usage: node serve\.mjs DIR \[PORT\]/, why);
  }
  for (const [text, number] of [['1', 1], ['8014', 8014], ['65535', 65535]]) {
    assert.equal(portNumber(text), number, text);
  }
});

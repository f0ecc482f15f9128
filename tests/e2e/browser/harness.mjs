// What the page's tests share: the page served from 127.0.0.1, Debian's
// chromium driven headless by puppeteer-core, and the page's snapshot.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { address, serve } from '../../../web/serve.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const site = resolve(process.env.VITRINE_SITE || join(root, 'build/web/site'));
export const headless = resolve(process.env.VITRINE_HEADLESS || join(root, 'build/release/tools/vitrine-headless'));
const chromium = process.env.VITRINE_CHROMIUM || '/usr/bin/chromium';

for (const [what, path] of [['the page', join(site, 'index.html')], ['chromium', chromium]]) {
  if (!existsSync(path)) throw new Error(`${what} is missing: ${path} (scripts/web --test builds and installs it)`);
}

// The page's server and a browser, until close().
export async function openBrowser() {
  const server = await serve(site, 0);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--window-size=900,700'],
  });
  return {
    url: (query = '') => address(server) + (query ? '?' + query : ''),
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A new tab on the page, in `viewport`; `errors` gathers what the page
// throws or logs as an error, `logs` the rest of its console.
export async function openPage(session, query = '', viewport = { width: 900, height: 700 }) {
  const page = await session.browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  const logs = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => (m.type() === 'error' ? errors : logs).push(m.text()));
  await page.goto(session.url(query));
  await page.waitForFunction(() => window.vitrine && window.vitrine.snapshot() !== null);
  return { page, errors, logs };
}

// The page's snapshot and the canvas' pixels (RGBA), read at one moment.
export async function pageNow(page) {
  const { snapshot, width, height, data } = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000) text += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return { snapshot: window.vitrine.snapshot(), width: c.width, height: c.height, data: btoa(text) };
  });
  return { snapshot, canvas: { width, height, rgba: new Uint8Array(Buffer.from(data, 'base64')) } };
}

// Lets the page run for `ms` of virtual time (CDP session `cdp`), then
// holds it still.
export async function runFor(cdp, ms) {
  const expired = new Promise((resolve) => cdp.once('Emulation.virtualTimeBudgetExpired', resolve));
  await cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: ms });
  await expired;
}

// The headless runner's snapshots of a run on the keys in `keysFile`,
// written to `dir` (`args`: more options): the lines of index.tsv, each
// with its page's 4000 bytes.
export function runnerShots(keysFile, dir, args = []) {
  execFileSync(headless, ['--keys', keysFile, '--snapshots', dir, ...args], { stdio: 'pipe' });
  const [header, ...lines] = readFileSync(join(dir, 'index.tsv'), 'utf8').trim().split('\n');
  const names = header.split('\t');
  return lines.map((line) => {
    const shot = Object.fromEntries(line.split('\t').map((v, i) => [names[i], v]));
    shot.page = Array.from(readFileSync(join(dir, String(shot.seq).padStart(4, '0') + '.bin')));
    return shot;
  });
}

// Where two pictures differ: null when they are the same.
export function pictureDifference(got, want) {
  if (got.width !== want.width || got.height !== want.height) {
    return `size ${got.width}x${got.height}, expected ${want.width}x${want.height}`;
  }
  let count = 0;
  let first = null;
  for (let i = 0; i < got.rgba.length; i += 4) {
    if (got.rgba[i] !== want.rgba[i] || got.rgba[i + 1] !== want.rgba[i + 1] || got.rgba[i + 2] !== want.rgba[i + 2]) {
      if (count++ === 0) first = i / 4;
    }
  }
  if (count === 0) return null;
  const x = first % got.width;
  const y = Math.floor(first / got.width);
  const rgb = (p) => Array.from(p.rgba.subarray(first * 4, first * 4 + 3)).join(',');
  return `${count} pixels differ, the first at (${x}, ${y}): ${rgb(got)} against ${rgb(want)}`;
}

// The text of row `row` (1-based) of a snapshot's page, as bytes.
export function rowText(snapshot, row) {
  let text = '';
  for (let col = 0; col < 80; ++col) text += String.fromCharCode(snapshot.page[((row - 1) * 80 + col) * 2]);
  return text;
}

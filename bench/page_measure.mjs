// The page's figures, in real time in headless chromium: the programs'
// .wasm sizes, the bytes a first load takes on the wire, the pacing from
// load to the demo's main menu against the emulated time, chromium's CPU
// while the menu waits (shown and hidden) beside bare pages measured in
// the same run, and the time from a typed key to the canvas drawn after
// it. Prints one line per figure.
// Usage: node bench/page_measure.mjs [--wait SECONDS] [--rounds N]  (the
// page built by scripts/web, in build/web/site or $VITRINE_SITE).
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openBrowser, openPage, site } from '../tests/e2e/browser/harness.mjs';

const option = (name, otherwise) => Number(process.argv[process.argv.indexOf(name) + 1]) || otherwise;
const waitSeconds = option('--wait', 10);
const rounds = option('--rounds', 2);
const ticksPerSecond = 100;  // the kernel's USER_HZ on Linux
const CURSOR_PHASE_MS = (8 * 1000) / 70.086;  // the VGA's cursor: 8 frames shown, 8 hidden
const kb = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

for (const file of readdirSync(site).filter((f) => f.endsWith('.wasm')).sort()) {
  const bytes = readFileSync(join(site, file));
  console.log(`wasm ${file}: ${(bytes.length / 1024).toFixed(1)} KiB, ${(gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KiB gzipped`);
}

// The kind of a chromium process, from its command line.
function processKind(pid) {
  // Chromium's children rewrite their command line as one string.
  const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
  const type = (args.find((a) => a.startsWith('--type=')) || '--type=browser').slice('--type='.length);
  if (type === 'renderer' && args.includes('--top-chrome-webui')) return "chromium's own ui";
  return type === 'renderer' ? 'renderers of pages' : type;
}

// CPU seconds used so far by a process and all its descendants, in all
// and by kind of process.
function treeCpuSeconds(root) {
  const parents = new Map();
  const cpu = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(pid), Number(fields[1]));
      cpu.set(Number(pid), { kind: processKind(pid), seconds: (Number(fields[11]) + Number(fields[12])) / ticksPerSecond });
    } catch {
      // gone meanwhile
    }
  }
  const total = { all: 0, kinds: new Map() };
  for (const [pid, { kind, seconds }] of cpu) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) {
        total.all += seconds;
        total.kinds.set(kind, (total.kinds.get(kind) ?? 0) + seconds);
        break;
      }
    }
  }
  return total;
}

// A browser's share of a core over `waitSeconds`, in all and by kind.
async function cpuShare(browser) {
  const pid = browser.process().pid;
  const before = treeCpuSeconds(pid);
  const start = performance.now();
  await pause(waitSeconds * 1000);
  const after = treeCpuSeconds(pid);
  const span = (performance.now() - start) / 1000;
  const kinds = new Map([...after.kinds].map(([kind, s]) => [kind, (s - (before.kinds.get(kind) ?? 0)) / span]));
  return { all: (after.all - before.all) / span, kinds };
}
const pct = (share) => `${(share * 100).toFixed(2)}%`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A bare page with the screen's canvas, `blinking`: one 9x16 cell put on
// it at the cursor's rate, as any blinking thing on the screen must.
function barePage(width, height, css, blinking) {
  return `<!doctype html><body style="margin:0;background:#1b1b1b">
<canvas id="c" width="${width}" height="${height}" style="width:${css.width}px;height:${css.height}px;image-rendering:pixelated"></canvas>
<script>
const c = document.getElementById('c').getContext('2d', { alpha: false });
const cell = [new ImageData(9, 16), new ImageData(9, 16)];
cell[1].data.fill(255);
let shown = 0;
if (${blinking}) setInterval(() => c.putImageData(cell[shown ^= 1], 20, 20), ${CURSOR_PHASE_MS});
</script></body>`;
}

const session = await openBrowser();
const bare = await openBrowser();
try {
  // A first load as a new visitor's: nothing cached, gzip taken.
  {
    const page = await session.browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    const wire = new Map();
    const files = new Map();
    cdp.on('Network.responseReceived', (e) => files.set(e.requestId, new URL(e.response.url).pathname));
    cdp.on('Network.loadingFinished', (e) => wire.set(e.requestId, e.encodedDataLength));
    await page.goto(session.url(), { waitUntil: 'networkidle0' });
    const names = [...files.values()].map((p) => (p === '/' ? '/index.html' : p));
    const raw = names.reduce((sum, p) => sum + readFileSync(join(site, p)).length, 0);
    const onWire = [...wire.values()].reduce((a, b) => a + b, 0);
    console.log(`first load: ${kb(onWire)} on the wire for ${names.length} files of ${kb(raw)} (${names.join(' ')})`);
    await page.close();
  }

  const loaded = performance.now();
  const { page } = await openPage(session);
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 120_000, polling: 5 });
  const wall = performance.now() - loaded;
  const emulated = await page.evaluate(() => window.vitrine.snapshot().waitingSinceMs);
  console.log(`pacing: load to the main menu ${(wall / 1000).toFixed(3)} s, emulated ${(emulated / 1000).toFixed(3)} s,` +
    ` ${((wall / emulated - 1) * 100).toFixed(2)}% (page load included)`);

  // The menu left waiting: from two seconds into a key wait the page
  // blinks the cursor itself.
  await pause(2500);

  // The bare pages with the canvas of the page's picture at its size there.
  const size = await page.evaluate(() => {
    const s = document.getElementById('screen');
    return { width: s.width, height: s.height, css: { width: s.getBoundingClientRect().width, height: s.getBoundingClientRect().height } };
  });
  // Each page measured alone in front of its own browser, a moment after
  // it got there; a page is hidden behind an empty one.
  const front = await session.browser.newPage();
  async function bareShare(blinking, hidden) {
    const p = await bare.browser.newPage();
    await p.setViewport({ width: 900, height: 700 });
    await p.setContent(barePage(size.width, size.height, size.css, blinking));
    const cover = hidden ? await bare.browser.newPage() : null;
    await (cover ?? p).bringToFront();
    await pause(1000);
    const share = await cpuShare(bare.browser);
    await cover?.close();
    await p.close();
    return share;
  }
  async function pageShare(hidden) {
    await (hidden ? front : page).bringToFront();
    await pause(1000);
    return cpuShare(session.browser);
  }

  const names = ['menu', 'blink', 'still', 'menu hidden', 'still hidden'];
  const measure = {
    menu: () => pageShare(false),
    blink: () => bareShare(true, false),
    still: () => bareShare(false, false),
    'menu hidden': () => pageShare(true),
    'still hidden': () => bareShare(false, true),
  };
  const runs = Object.fromEntries(names.map((name) => [name, []]));
  for (let round = 0; round < rounds; ++round) {
    for (const name of names) runs[name].push(await measure[name]());
  }
  const all = (name) => median(runs[name].map((r) => r.all));
  const spread = (name) => runs[name].map((r) => pct(r.all)).join(', ');
  const renderer = (name) => pct(median(runs[name].map((r) => r.kinds.get('renderers of pages') ?? 0)));
  console.log(`cpu: chromium while the menu waits ${pct(all('menu'))} of a core (${spread('menu')}; its renderer ${renderer('menu')}),` +
    ` a bare page blinking one 9x16 cell ${pct(all('blink'))} (${spread('blink')}; ${renderer('blink')}),` +
    ` a still one ${pct(all('still'))}: x${(all('menu') / all('blink')).toFixed(2)} of the blinking page; ${rounds} rounds of ${waitSeconds} s`);
  console.log(`cpu: the tab hidden, while the menu waits ${pct(all('menu hidden'))} (${spread('menu hidden')}),` +
    ` a still page hidden ${pct(all('still hidden'))} (${spread('still hidden')})`);

  await page.bringToFront();
  await page.focus('#screen');
  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    await page.waitForFunction((n) => window.vitrine.keyToCanvasMs.length >= n, { polling: 5 }, i + 1);
    await pause(100);
  }
  const latencies = (await page.evaluate(() => window.vitrine.keyToCanvasMs)).sort((a, b) => a - b);
  console.log(`latency: key to canvas median ${median(latencies).toFixed(1)} ms, worst ${latencies.at(-1).toFixed(1)} ms` +
    ` over ${latencies.length} keys (one frame: 14.3 ms)`);
} finally {
  await session.close();
  await bare.close();
}

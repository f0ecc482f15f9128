// The page's figures, in real time in headless chromium: the programs'
// .wasm sizes, the pacing from load to the demo's main menu against the
// emulated time, chromium's CPU while the menu waits, and the time from a
// typed key to the canvas drawn after it. Prints one line per figure.
// Usage: node bench/page_measure.mjs [--wait SECONDS]  (the page built by
// scripts/web, in build/web/site or $VITRINE_SITE).
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { openBrowser, openPage, site } from '../tests/browser/harness.mjs';

const waitSeconds = Number(process.argv[process.argv.indexOf('--wait') + 1]) || 10;
const ticksPerSecond = 100;  // the kernel's USER_HZ on Linux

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

const session = await openBrowser();
try {
  const loaded = performance.now();
  const { page } = await openPage(session);
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 120_000, polling: 5 });
  const wall = performance.now() - loaded;
  const emulated = await page.evaluate(() => window.vitrine.snapshot().waitingSinceMs);
  console.log(`pacing: load to the main menu ${(wall / 1000).toFixed(3)} s, emulated ${(emulated / 1000).toFixed(3)} s,` +
    ` ${((wall / emulated - 1) * 100).toFixed(2)}% (page load included)`);

  const pid = session.browser.process().pid;
  const cpuBefore = treeCpuSeconds(pid);
  const waitStart = performance.now();
  await new Promise((resolve) => setTimeout(resolve, waitSeconds * 1000));
  const cpuAfter = treeCpuSeconds(pid);
  const span = (performance.now() - waitStart) / 1000;
  const share = (seconds) => `${((seconds / span) * 100).toFixed(2)}%`;
  const kinds = [...cpuAfter.kinds].map(([kind, s]) => `${kind} ${share(s - (cpuBefore.kinds.get(kind) ?? 0))}`);
  console.log(`cpu: chromium while the menu waits ${share(cpuAfter.all - cpuBefore.all)} of a core over ${span.toFixed(1)} s` +
    ` (${kinds.join(', ')})`);

  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
    await page.waitForFunction((n) => window.vitrine.keyToCanvasMs.length >= n, { polling: 5 }, i + 1);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const latencies = (await page.evaluate(() => window.vitrine.keyToCanvasMs)).sort((a, b) => a - b);
  const median = latencies[Math.floor(latencies.length / 2)];
  console.log(`latency: key to canvas median ${median.toFixed(1)} ms, worst ${latencies.at(-1).toFixed(1)} ms` +
    ` over ${latencies.length} keys (one frame: 14.3 ms)`);
} finally {
  await session.close();
}

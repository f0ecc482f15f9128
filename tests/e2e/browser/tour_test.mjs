// The page plays the whole tour in virtual time: at each wait for a key,
// and at the end, the PC's state equals the headless runner's snapshot of
// the same moment, and the canvas equals the runner's own picture of it.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openBrowser, openPage, pageNow, pictureDifference, root, rowText, runFor, runnerShots } from './harness.mjs';
import { readPng } from './png.mjs';

const tourKeys = join(root, 'demo/full_tour.keys');
const tokens = readFileSync(tourKeys, 'utf8').split(/\s+/).filter((t) => t !== '');

let session;
let work;

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'vitrine-page-'));
  session = await openBrowser();
});

after(async () => {
  await session?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The runner's snapshots of the tour on `adapter`, in `dir`, with NNNN.png
// beside each (pictures without the cursor).
function runnerTour(adapter) {
  const dir = join(work, adapter);
  return { dir, shots: runnerShots(tourKeys, dir, ['--adapter', adapter, '--png', dir, '--no-cursor']) };
}

const pageState = (page) =>
  page.evaluate(() => ({ waiting: window.vitrine.waiting, waits: window.vitrine.waits, ended: window.vitrine.ended }));

const kFrameMs = 1000 / 70.086;  // the VGA's text mode; the others are slower, which only costs steps

// Blinking characters shown and the cursor hidden, as the runner's
// pictures draw them: frames 8 to 15 of each 32.
const picturePhase = (frame) => frame % 32 >= 8 && frame % 32 < 16;

async function checkAgainst(page, cdp, dir, shot, what) {
  const seq = String(shot.seq).padStart(4, '0');
  let now = await pageNow(page);
  const s = now.snapshot;
  for (let row = 1; row <= 25; ++row) {
    assert.equal(rowText(s, row), rowText(shot, row), `${what}: row ${row} of the screen`);
  }
  assert.deepEqual(s.page, shot.page, `${what}: the attributes of the screen`);
  assert.equal(s.border, Number(shot.border), `${what}: the border`);
  assert.deepEqual(s.cursor, { row: Number(shot.cursor_row), col: Number(shot.cursor_col) }, `${what}: the cursor`);

  // The adapter shows the screen from the next frame on; step to the
  // first frame after that which begins the pictures' phase (where a host
  // that sleeps through frames that look the same wakes).
  let target = s.frame + 2;
  while (target % 32 !== 8) ++target;
  for (let tries = 0; now.snapshot.running && now.snapshot.frame < target; ++tries) {
    assert.ok(tries < 20, `${what}: frame ${target} never came`);
    await runFor(cdp, Math.max(2, (target - now.snapshot.frame - 0.5) * kFrameMs));
    now = await pageNow(page);
  }
  assert.ok(!now.snapshot.running || picturePhase(now.snapshot.frame), `${what}: frame ${target} was skipped`);
  const difference = pictureDifference(now.canvas, readPng(join(dir, seq + '.png')));
  assert.equal(difference, null, `${what}: the canvas against ${seq}.png (frame ${now.snapshot.frame})`);
}

for (const adapter of ['vga', 'mda', 'cga', 'ega']) {
  test(`the tour on ${adapter} in virtual time matches the headless runner at every key wait`, async () => {
    await playTour(adapter);
  });
}

async function playTour(adapter) {
  const { dir, shots: expected } = runnerTour(adapter);
  const { page, errors } = await openPage(session, adapter === 'vga' ? '' : `adapter=${adapter}`);
  const cdp = await page.createCDPSession();
  const keyWaits = expected.filter((shot) => shot.reason === 'key');
  const end = expected.at(-1);
  assert.equal(keyWaits.length, tokens.length, 'one key wait in the runner for each key of the tour');
  assert.equal(end.reason, 'exit');

  for (let k = 0; k <= tokens.length; ++k) {
    const what = k < tokens.length ? `key wait ${k + 1} (before "${tokens[k]}")` : 'the end';
    let state = await pageState(page);
    // Key wait k + 1 has begun, or the program has ended.
    for (let waited = 0; state.waits <= k && !state.ended; waited += 500) {
      assert.ok(waited < 120_000, `${what}: the page neither waited for a key nor ended in 120 s of virtual time`);
      await runFor(cdp, 500);
      state = await pageState(page);
    }
    if (k < tokens.length) {
      assert.ok(state.waiting, `${what}: the program ended instead`);
      await checkAgainst(page, cdp, dir, keyWaits[k], what);
      assert.ok(await page.evaluate((t) => window.vitrine.type(t), tokens[k]), `${what}: the page took the key`);
    } else {
      assert.ok(state.ended, 'the program ended after the last key');
      await checkAgainst(page, cdp, dir, end, what);
    }
  }
  assert.equal(await page.evaluate(() => window.vitrine.status), 0, 'the program ended well');
  assert.deepEqual(errors, []);
}

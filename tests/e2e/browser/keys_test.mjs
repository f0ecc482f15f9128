// Keys typed on the page as a person types them: in real time on a menu
// example, and on the demo's main menu, reached in virtual time, down to
// the closing screen and the program's end.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openBrowser, openPage, rowText, runFor, runnerShots } from './harness.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

const snapshot = (page) => page.evaluate(() => window.vitrine.snapshot());

// The rows (1-based) whose attributes differ between two snapshots, when
// their characters are the same.
function rowsRecoloured(a, b) {
  const rows = [];
  for (let row = 1; row <= 25; ++row) {
    let recoloured = false;
    for (let col = 0; col < 80; ++col) {
      const at = ((row - 1) * 80 + col) * 2;
      assert.equal(a.page[at], b.page[at], `row ${row}: the characters stay`);
      if (a.page[at + 1] !== b.page[at + 1]) recoloured = true;
    }
    if (recoloured) rows.push(row);
  }
  return rows;
}

test('in real time, Down moves the bar, Esc ends the program, and it runs again', async () => {
  const { page, errors } = await openPage(session, 'program=menu_in_terminal');
  const waitFor = (f, arg) => page.waitForFunction(f, { timeout: 10_000 }, arg);
  await waitFor(() => window.vitrine.waiting);
  const before = await snapshot(page);
  await page.keyboard.press('ArrowDown');
  await waitFor(() => window.vitrine.waits >= 2);
  const moved = rowsRecoloured(before, await snapshot(page));
  assert.equal(moved.length, 2, `the bar left one row for the next: ${moved}`);
  assert.equal(moved[1], moved[0] + 1);

  await page.keyboard.press('Escape');
  await waitFor(() => window.vitrine.ended);
  assert.equal(await page.evaluate(() => window.vitrine.status), 0);
  assert.equal(await page.$eval('#again', (b) => b.hidden), false, 'a way to run it again');
  await page.click('#read');
  const text = await page.$eval('#spoken', (e) => e.textContent);
  assert.match(text, /Arrows move the bar, Enter chooses, Esc leaves/, 'the last screen, read on demand');

  await page.click('#again');
  await waitFor(() => window.vitrine.runs === 2 && window.vitrine.waiting);
  assert.equal(await page.$eval('#again', (b) => b.hidden), true);
  assert.deepEqual(errors, []);
});

test('on the demo, keys typed at the main menu reach the closing screen and the end', async () => {
  const work = mkdtempSync(join(tmpdir(), 'vitrine-keys-'));
  try {
    writeFileSync(join(work, 'keys'), 'down esc\n');
    const last = runnerShots(join(work, 'keys'), work).at(-1);
    assert.equal(last.reason, 'exit');

    const { page, errors } = await openPage(session);
    const cdp = await page.createCDPSession();
    const runUntil = async (f) => {
      for (let waited = 0; !(await page.evaluate(f)); waited += 500) {
        assert.ok(waited < 60_000, `not reached in 60 s of virtual time: ${f}`);
        await runFor(cdp, 500);
      }
    };
    await runUntil(() => window.vitrine.waiting);
    const menu = await snapshot(page);
    await page.keyboard.press('ArrowDown');
    await runUntil(() => window.vitrine.waits >= 2);
    assert.equal(rowsRecoloured(menu, await snapshot(page)).length, 2, 'the bar moved');

    await page.keyboard.press('Escape');
    await runUntil(() => window.vitrine.ended);
    const end = await snapshot(page);
    assert.equal(end.running, false);
    assert.deepEqual(end.page, last.page, 'the closing screen the program leaves');
    assert.equal(end.border, Number(last.border));
    assert.equal(await page.evaluate(() => window.vitrine.status), 0);
    assert.deepEqual(errors, []);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('the address picks the program and the adapter, its key script plays by itself, and the output shows', async () => {
  const { page, errors } = await openPage(session, 'program=menu_in_terminal&adapter=mda&keys=down+enter');
  await page.waitForFunction(() => window.vitrine.ended, { timeout: 15_000 });
  assert.equal(await page.evaluate(() => window.vitrine.keysLeft), 0);
  assert.equal(await page.evaluate(() => window.vitrine.adapter), 'mda');
  assert.equal(await page.$eval('#adapter', (s) => s.value), 'mda');
  assert.equal(await page.$eval('#program', (s) => s.value), 'menu_in_terminal');
  const output = await page.$eval('#output', (e) => (e.hidden ? '' : e.textContent));
  assert.equal(output, 'You chose: Pears\n', "the program's output, under the screen");
  assert.deepEqual(errors, []);
});

test('the form takes a name, a town found by its letter and a Yes, typed on the page', async () => {
  const { page, errors } = await openPage(session, 'program=ticket_form');
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 15_000 });
  await page.focus('#screen');
  await page.keyboard.type('Ada Lovelace');
  await page.keyboard.down('Control');
  await page.keyboard.press('ArrowLeft');  // to "Lovelace"
  await page.keyboard.up('Control');
  await page.keyboard.type('A. ');
  for (const key of ['Enter', 'k', 'ArrowDown', 'Enter', 'y']) await page.keyboard.press(key);
  await page.waitForFunction(() => window.vitrine.ended, { timeout: 15_000 });
  const output = await page.$eval('#output', (e) => (e.hidden ? '' : e.textContent));
  assert.equal(output, 'Ticket: Ada A. Lovelace to Kingsbury\n', "the form's ticket, under the screen");
  assert.deepEqual(errors, []);
});

test('on a touch screen the row of buttons types the keys the demo needs', async () => {
  const page = await session.browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  await cdp.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
  await page.goto(session.url('program=menu_in_terminal'));
  await page.waitForFunction(() => window.vitrine && window.vitrine.waiting, { timeout: 10_000 });
  assert.ok(await page.$eval('#touch-keys', (e) => getComputedStyle(e).display !== 'none'), 'the buttons show');
  const before = await snapshot(page);
  await page.tap('#touch-keys [data-token="down"]');
  await page.waitForFunction(() => window.vitrine.waits >= 2, { timeout: 10_000 });
  assert.equal(rowsRecoloured(before, await snapshot(page)).length, 2, 'the bar moved');
  await page.tap('#touch-keys [data-token="esc"]');
  await page.waitForFunction(() => window.vitrine.ended, { timeout: 10_000 });
  await page.close();
});

// Taps the middle of a cell (1-based) of the VGA's picture on the screen:
// 9 x 16 pixel cells inside a 16-pixel margin.
async function tapCell(page, row, col) {
  const { x, y, width } = await page.evaluate(
    ([row, col]) => {
      const c = document.getElementById('screen');
      const box = c.getBoundingClientRect();
      const px = 16 + (col - 0.5) * 9;
      const py = 16 + (row - 0.5) * 16;
      return { x: box.left + (px * box.width) / c.width, y: box.top + (py * box.height) / c.height, width: c.width };
    },
    [row, col],
  );
  assert.equal(width, 16 + 80 * 9 + 16, "the VGA's picture");
  await page.touchscreen.tap(x, y);
}

for (const [name, viewport] of [
  ['a desktop window', { width: 900, height: 700, hasTouch: true }],
  ['a phone', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
]) {
  test(`on ${name}, a tap on the main menu's second row opens the MakeMenu demo`, async () => {
    const { page, errors } = await openPage(session, '', viewport);
    const cdp = await page.createCDPSession();
    const runUntil = async (f) => {
      for (let waited = 0; ; waited += 500) {
        const now = await snapshot(page);
        if (now.waiting && f(now)) return;
        assert.ok(waited < 60_000, `not reached in 60 s of virtual time: ${f}`);
        await runFor(cdp, 500);
      }
    };
    await runUntil((s) => rowText(s, 5).includes('[ VITRIN30 DEMO ]'));
    await tapCell(page, 7, 40);  // "MakeMenu Demo"
    await runUntil((s) => rowText(s, 5).includes('[ MENU DEMO ]'));
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// The address's key script takes the mouse's tokens as the headless runner
// does: the demo's menus (their mouse on) take them, a menu without it
// does not.
test("keys= plays click:, press: and release: on the PC's mouse, where the program has it on", async () => {
  const cases = [
    { query: 'keys=click:7,40', shows: '[ MENU DEMO ]' },
    { query: 'keys=press:7,40+release:7,40', shows: '[ MENU DEMO ]' },
    { query: 'keys=press:9,40+press:7,40+release:7,40+esc', shows: '[ VITRIN30 DEMO ]', ended: true },
    { query: 'program=menu_in_terminal&keys=click:10,35+enter', output: 'You chose: Apples\n' },
  ];
  for (const { query, shows, ended = false, output } of cases) {
    const { page, errors } = await openPage(session, query);
    const cdp = await page.createCDPSession();
    for (let waited = 0; ; waited += 500) {
      const now = await snapshot(page);
      const done = output ? await page.evaluate(() => window.vitrine.ended)
        : ended ? !now.running : now.waiting && rowText(now, 5).includes(shows);
      if (done && (await page.evaluate(() => window.vitrine.keysLeft)) === 0) break;
      assert.ok(waited < 90_000, `${query}: not reached in 90 s of virtual time`);
      await runFor(cdp, 500);
    }
    if (output) assert.equal(await page.$eval('#output', (e) => e.textContent), output, query);
    assert.equal(await page.$eval('#status', (e) => e.textContent.includes('names no key')), false, query);
    assert.deepEqual(errors, [], query);
    await page.close();
  }
});

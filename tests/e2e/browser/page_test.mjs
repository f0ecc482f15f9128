// The page as people use it: on a phone, a desktop and zoomed, with the
// keyboard alone, with a screen reader, on a first visit.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openBrowser, openPage, pageNow, root, runnerShots } from './harness.mjs';
import { readPng } from './png.mjs';

const shots = process.env.VITRINE_SHOTS || join(root, 'build/web/shots');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1280, height: 800 };

let session;
let work;
before(async () => {
  session = await openBrowser();
  work = mkdtempSync(join(tmpdir(), 'vitrine-page-'));
});
after(async () => {
  await session?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// Where the screenshot `shot` of the canvas, whose top-left pixel is at
// `origin` in it, does not show the canvas' own pixels at `scale` device
// pixels per PC pixel, unsmoothed: each device pixel the colour of the PC
// pixel under its centre (at a fractional scale, of that one or one next
// to it, the edge's device pixels, which may take in the page around,
// apart). Null when it does.
function scaledDifference(shot, origin, canvas, scale) {
  const reach = Number.isInteger(scale) ? 0 : 1;
  const clamp = (v, most) => Math.min(most - 1, Math.max(0, v));
  const size = [Math.round(canvas.width * scale), Math.round(canvas.height * scale)];
  let wrong = 0;
  let first = null;
  for (let y = Math.max(0, origin.y + reach); y < Math.min(shot.height, origin.y + size[1] - reach); ++y) {
    for (let x = Math.max(0, origin.x + reach); x < Math.min(shot.width, origin.x + size[0] - reach); ++x) {
      const at = (y * shot.width + x) * 4;
      let found = false;
      for (let dy = -reach; dy <= reach && !found; ++dy) {
        for (let dx = -reach; dx <= reach && !found; ++dx) {
          const cx = clamp(Math.floor((x - origin.x + 0.5) / scale) + dx, canvas.width);
          const cy = clamp(Math.floor((y - origin.y + 0.5) / scale) + dy, canvas.height);
          const from = (cy * canvas.width + cx) * 4;
          found = [0, 1, 2].every((c) => shot.rgba[at + c] === canvas.rgba[from + c]);
        }
      }
      if (!found && wrong++ === 0) first = `(${x - origin.x}, ${y - origin.y})`;
    }
  }
  return wrong ? `${wrong} device pixels show no pixel of the canvas near them, the first at ${first}` : null;
}

// The menu example waiting in `viewport`: where the screen is, the room it
// had, and whether what shows of it in the window shows the canvas' pixels.
async function shownIn(viewport, query = 'program=menu_in_terminal') {
  const { page, errors } = await openPage(session, query, viewport);
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 10_000 });
  const { layout, rect, view, pictureWidth } = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {
      pictureWidth: document.getElementById('screen').width,
      layout: window.vitrine.layout,
      rect: { x: r.x, y: r.y, width: r.width, height: r.height },
      view: { width: innerWidth, height: innerHeight },
    };
  });
  // The part in the window, in whole CSS pixels.
  const clip = { x: Math.floor(rect.x), y: Math.floor(rect.y) };
  clip.width = Math.ceil(Math.min(rect.x + rect.width, view.width)) - clip.x;
  clip.height = Math.ceil(Math.min(rect.y + rect.height, view.height)) - clip.y;
  // The browser puts the canvas on a device pixel next to where its layout
  // has it.
  const near = { x: Math.round((rect.x - clip.x) * layout.ratio), y: Math.round((rect.y - clip.y) * layout.ratio) };
  const origins = [0, -1, 1].flatMap((dy) => [0, -1, 1].map((dx) => ({ x: near.x + dx, y: near.y + dy })));
  // The cursor blinks meanwhile: the screenshot shows the canvas as it was
  // read before it or after it, unless it blinked twice between.
  let pixels;
  for (let tries = 0; tries < 5 && pixels !== null; ++tries) {
    const before = (await pageNow(page)).canvas;
    const shot = readPng(Buffer.from(await page.screenshot({ clip, captureBeyondViewport: false })));
    const after = (await pageNow(page)).canvas;
    const differences = [before, after].flatMap((canvas) =>
      origins.map((origin) => scaledDifference(shot, origin, canvas, layout.scale)),
    );
    pixels = differences.includes(null) ? null : differences[0];
  }
  const device = rect.width * layout.ratio;
  if (Math.abs(device - Math.round(pictureWidth * layout.scale)) > 0.1) pixels = `${device} device pixels wide`;
  assert.deepEqual(errors, []);
  await page.close();
  return { rect, layout, device, pixels };
}

test('the screen fills the room it has, its pixels the canvas\' own at the scale it chose', async () => {
  const cases = [
    { what: 'a phone', viewport: PHONE, check: (s) => s.rect.width >= 0.95 * PHONE.width },
    { what: 'a phone on its side', viewport: { ...PHONE, width: 844, height: 390 }, check: (s) => s.rect.height < 390 },
    // Twice the picture's height does not fit below the controls here:
    // the screen fills the height instead.
    { what: 'a 1280x800 desktop', viewport: DESKTOP, check: (s) => s.rect.height >= 0.9 * s.layout.room.height },
    { what: 'a 1920x1200 desktop', viewport: { width: 1920, height: 1200 }, check: (s) => s.rect.height >= 2 * 432 },
    { what: 'a 1600x1100 desktop', viewport: { width: 1600, height: 1100 }, check: (s) => s.layout.scale === 2 },
    { what: 'a 1280x800 laptop of two device pixels a pixel', viewport: { ...DESKTOP, deviceScaleFactor: 2 } },
  ];
  for (const { what, viewport, check } of cases) {
    const shown = await shownIn(viewport);
    if (check) assert.ok(check(shown), `${what}: ${JSON.stringify(shown.rect)} in ${JSON.stringify(shown.layout)}`);
    assert.ok(shown.layout.scale >= 1, `${what}: no pixel of the PC lost`);
    assert.equal(shown.pixels, null, `${what}: at ${shown.layout.scale} device pixels a pixel`);
  }
  const cga = await shownIn(DESKTOP, 'program=menu_in_terminal&adapter=cga');
  assert.ok(cga.rect.height >= 0.9 * cga.layout.room.height, 'the CGA picture fills the height too');
  assert.equal(cga.pixels, null);
});

test('zooming the page enlarges the screen', async () => {
  // Browser zoom at 200%: half the CSS pixels, each two device pixels.
  const zoomed = (v) => ({ width: v.width / 2, height: v.height / 2, deviceScaleFactor: 2 });
  const low = { width: 1700, height: 500 };  // lower than the screen at its own size
  const [plain, twice] = [await shownIn(low), await shownIn(zoomed(low))];
  assert.equal(twice.device, 2 * plain.device, 'twice the size where the window has the room');
  assert.equal(twice.pixels, null);
  const [desktop, desktopZoomed] = [await shownIn(DESKTOP), await shownIn(zoomed(DESKTOP))];
  const grown = `${desktop.device} to ${desktopZoomed.device} device pixels`;
  assert.ok(desktopZoomed.device > desktop.device, `larger on a 1280x800 desktop: ${grown}`);
});

const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

test('with the keyboard alone, from the load, every control is reached and used and the screen left and found again', async () => {
  const { page, errors } = await openPage(session, 'program=menu_in_terminal');
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 10_000 });
  assert.equal(await focusedId(page), 'screen', 'the screen has the focus from the load');
  const help = await page.$eval('#keys-help', (e) => e.textContent);
  assert.match(help, /Ctrl\+M, then Tab or\s+Shift\+Tab/, 'the page says how to leave the screen');

  const press = async (key, modifier) => {
    if (modifier) await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    if (modifier) await page.keyboard.up(modifier);
  };
  await press('Tab');
  await page.waitForFunction(() => window.vitrine.waits >= 2, { timeout: 10_000 });
  assert.equal(await focusedId(page), 'screen', 'Tab went to the PC');

  // Out backwards by the way stated, through every control to the first.
  await press('m', 'Control');
  await press('Tab', 'Shift');
  const visited = [await focusedId(page)];
  while (visited.at(-1) !== 'program' && visited.length < 10) {
    await press('Tab', 'Shift');
    visited.push(await focusedId(page));
  }
  assert.deepEqual(visited, ['read', 'A', 'adapter', 'program'], 'Shift+Tab from the screen');
  for (const id of ['adapter', 'A', 'read', 'screen']) {
    await press('Tab');
    assert.equal(await focusedId(page), id, 'and Tab back to the screen');
  }

  // Once the program has ended, Tab alone leaves, to "Run again".
  await press('Escape');
  await page.waitForFunction(() => window.vitrine.ended, { timeout: 10_000 });
  await press('Tab', 'Shift');
  await press('Tab', 'Shift');
  assert.equal(await focusedId(page), 'again');
  await press('Enter');
  await page.waitForFunction(() => window.vitrine.runs === 2 && window.vitrine.waiting, { timeout: 10_000 });
  assert.equal(await focusedId(page), 'screen', 'the run again has the focus on the screen');

  // A choice made with the keys reloads the page on it.
  await page.focus('#adapter');
  await Promise.all([page.waitForNavigation(), press('ArrowDown')]);
  assert.match(page.url(), /adapter=ega/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a first visit: what the page is, a skip of the opening to the runner\'s own main menu, the bar told in words', async () => {
  writeFileSync(join(work, 'keys'), 'esc\n');
  const menu = runnerShots(join(work, 'keys'), join(work, 'runner')).find((shot) => shot.reason === 'key');
  const { page, errors } = await openPage(session, '', DESKTOP);
  const intro = await page.$eval('#intro', (e) => e.textContent);
  assert.match(intro, /arrow keys.*Enter.*Esc.*touch screen/is, 'which keys work');
  const readme = await page.$eval('#intro a', (a) => fetch(a.href).then((r) => r.text()));
  assert.match(readme, /^# Vitrine/, 'the link gives the README');
  await page.waitForFunction(() => !document.getElementById('skip').hidden, { timeout: 10_000 });
  assert.equal(await focusedId(page), 'skip', 'Enter skips, rather than waiting for the menu');
  assert.match(await page.$eval('#opening', (e) => e.textContent), /28 seconds/);

  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 60_000 });
  const at = await page.evaluate(() => window.vitrine.snapshot());
  assert.deepEqual(at.page, menu.page, 'the main menu, as the runner has it');
  assert.equal(at.border, Number(menu.border));
  assert.deepEqual(at.cursor, { row: Number(menu.cursor_row), col: Number(menu.cursor_col) });
  assert.equal(await page.$eval('#skip', (b) => b.hidden), true);
  assert.equal(await focusedId(page), 'screen');
  const spoken = () => page.$eval('#spoken', (e) => e.textContent);
  assert.match(await spoken(), /\[ VITRIN30 DEMO \]\nMakeWindow Demo\n(.+\n){4}MakeWindow Demo, 1 of 5$/);

  // The picture of the page in the README, without the focus outline.
  await page.evaluate(() => document.activeElement.blur());
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, 'page-main-menu.png') });
  await page.focus('#screen');

  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => window.vitrine.waits >= 2, { timeout: 10_000 });
  assert.equal(await spoken(), 'MakeMenu Demo, 2 of 5');
  await page.click('#read');
  const whole = await spoken();
  assert.match(whole, /Save and Restore Demo/, 'the whole screen on demand');
  assert.doesNotMatch(whole, /[\u2500-\u259f]/, 'no drawing characters');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the screen is in its place before the program draws, whatever the adapter, and the phosphor is chosen only for the MDA', async () => {
  for (const adapter of ['vga', 'ega', 'cga', 'mda']) {
    const { page, errors } = await openPage(session, `program=window_with_title&adapter=${adapter}`, DESKTOP);
    await page.waitForFunction(() => window.vitrine.waiting, { timeout: 10_000 });
    const shifted = await page.evaluate(
      () =>
        new Promise((resolve) => {
          let sum = 0;
          new PerformanceObserver((list) => list.getEntries().forEach((e) => (sum += e.value))).observe({
            type: 'layout-shift',
            buffered: true,
          });
          requestAnimationFrame(() => resolve(sum));
        }),
    );
    assert.equal(shifted, 0, `${adapter}: layout shift`);
    assert.equal(await page.$eval('#phosphor-choice', (e) => e.hidden), adapter !== 'mda', `${adapter}: the phosphor`);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('keys= with a token that names no key says so in one line and plays the keys before it', async () => {
  const cases = [
    { keys: 'bogus+enter', says: '"bogus" (key 1 of 2)', waits: 1 },
    { keys: 'down+F13+enter', says: '"F13" (key 2 of 3)', waits: 2 },
  ];
  for (const { keys, says, waits } of cases) {
    const { page, errors } = await openPage(session, `program=menu_in_terminal&keys=${keys}`);
    const played = (n) => window.vitrine.keysLeft === 0 && window.vitrine.waits >= n;
    await page.waitForFunction(played, { timeout: 15_000 }, waits);
    const status = await page.$eval('#status', (e) => e.textContent);
    assert.ok(status.includes(says) && !status.includes('\n'), `${keys}: ${status}`);
    assert.equal(await page.evaluate(() => window.vitrine.ended), false, `${keys}: the keys after it are not played`);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('a page hidden while the program waits for a key wakes when shown again, and takes keys', async () => {
  const { page, errors } = await openPage(session, 'program=menu_in_terminal');
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 10_000 });
  const cover = await session.browser.newPage();
  await cover.bringToFront();
  await page.waitForFunction(() => document.hidden, { timeout: 10_000 });
  const frame = await page.evaluate(() => window.vitrine.snapshot().frame);
  // Shown again, it wakes once, whatever timer its sleep had.
  await page.bringToFront();
  await page.waitForFunction((f) => window.vitrine.snapshot().frame > f, { timeout: 10_000 }, frame);
  await page.keyboard.press('ArrowDown');
  await page.waitForFunction(() => window.vitrine.waits >= 2, { timeout: 10_000 });
  assert.equal(await page.$eval('#spoken', (e) => e.textContent), 'Pears, 2 of 4');
  assert.deepEqual(errors, []);
  await cover.close();
  await page.close();
});

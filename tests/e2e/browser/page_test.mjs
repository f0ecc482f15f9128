// The page as people use it: on a phone, a desktop and zoomed, with the
// keyboard alone, with a screen reader, on a first visit.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openBrowser, openPage, pageNow, pictureDifference, root, runFor, runnerShots } from './harness.mjs';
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
  // The cursor blinks meanwhile, on the program's timer or the page's, and
  // a screenshot may come at either phase however quickly it is taken: the
  // canvas's looks over a blink are read first, and the screenshot shows
  // one of them (or the canvas as read just before or after it).
  const looks = [];
  for (const start = Date.now(); Date.now() - start < 800 && looks.length < 2; ) {
    const canvas = (await pageNow(page)).canvas;
    if (!looks.some((look) => pictureDifference(look, canvas) === null)) looks.push(canvas);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  let pixels;
  for (let tries = 0; tries < 5 && pixels !== null; ++tries) {
    const before = (await pageNow(page)).canvas;
    const shot = readPng(Buffer.from(await page.screenshot({ clip, captureBeyondViewport: false })));
    const after = (await pageNow(page)).canvas;
    const differences = [before, after, ...looks].flatMap((canvas) =>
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
  // Where the window's height bounds the screen, zoomed it grows; where
  // its width does, it stays as wide, less the margins that zoom too.
  const wide = { width: 1280, height: 720 };
  const [desktop, desktopZoomed] = [await shownIn(wide), await shownIn(zoomed(wide))];
  const grown = `${desktop.device} to ${desktopZoomed.device} device pixels`;
  assert.ok(desktopZoomed.device > desktop.device, `larger on a 1280x720 desktop: ${grown}`);
  const [full, fullZoomed] = [await shownIn(DESKTOP), await shownIn(zoomed(DESKTOP))];
  assert.ok(fullZoomed.device >= full.device - 4 * 8, `as wide on a 1280x800 desktop: ${full.device} to ${fullZoomed.device}`);
});

const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
// What Tab can reach, in the document's order, as focusedId names them.
const focusable = (page) =>
  page.$$eval('a[href], button, select, [tabindex]', (all) =>
    all
      .filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0)
      .filter((e) => getComputedStyle(e).visibility === 'visible')
      .map((e) => e.id || e.tagName),
  );

test('with the keyboard alone, from the load, every control is reached in the document\'s order, and the screen left and found again', async () => {
  const { page, errors } = await openPage(session, 'program=menu_in_terminal');
  await page.waitForFunction(() => window.vitrine.waiting, { timeout: 10_000 });
  const order = await focusable(page);
  assert.equal(order[0], 'screen', 'the screen comes first');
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

  // Out forwards by the way stated, through every control to the last,
  // then back.
  await press('m', 'Control');
  const visited = ['screen'];
  while (visited.length < order.length) {
    await press('Tab');
    visited.push(await focusedId(page));
  }
  assert.deepEqual(visited, order, 'Tab from the screen');
  assert.deepEqual(visited.slice(1), ['read', 'A', 'program', 'adapter']);
  for (const id of order.slice(0, -1).reverse()) {
    await press('Tab', 'Shift');
    assert.equal(await focusedId(page), id, 'and Shift+Tab back to the screen');
  }

  // Once the program has ended, Tab alone leaves, to "Run again" after it.
  await press('Escape');
  await page.waitForFunction(() => window.vitrine.ended, { timeout: 10_000 });
  await press('Tab');
  assert.equal(await focusedId(page), 'again');
  assert.deepEqual((await focusable(page)).slice(0, 3), ['screen', 'again', 'read']);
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
  await page.waitForFunction(() => !document.getElementById('skip').hidden, { timeout: 10_000 });
  assert.equal(await focusedId(page), 'skip', 'Enter skips, rather than waiting for the menu');
  assert.deepEqual((await focusable(page)).slice(0, 2), ['skip', 'screen'], 'the skip first, in the document too');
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

test('the README link gives a page to read, its pictures with it', async () => {
  const { page, errors } = await openPage(session, 'program=window_with_title');
  await Promise.all([page.waitForNavigation(), page.click('#intro a')]);
  const readme = await page.evaluate(() => ({
    title: document.querySelector('h1')?.textContent,
    tables: document.querySelectorAll('table').length,
    sections: Array.from(document.querySelectorAll('h2'), (h) => h.textContent),
    pictures: Array.from(document.images, (i) => ({ src: i.src, shown: i.complete && i.naturalWidth > 0 })),
    raw: /^#+ |\]\(/m.test(document.body.innerText),
  }));
  assert.equal(readme.title, 'Vitrine');
  assert.ok(readme.sections.includes('In the browser'), readme.sections.join(', '));
  assert.ok(readme.tables > 0, 'its tables are tables');
  assert.equal(readme.raw, false, 'no markdown left as text');
  assert.ok(readme.pictures.length > 0);
  for (const picture of readme.pictures) assert.ok(picture.shown, `${picture.src} is shown`);
  assert.deepEqual(errors, []);
  await page.close();
});

// The sum of every layout shift since the load (those after input too).
const shifted = (page) =>
  page.evaluate(
    () =>
      new Promise((resolve) => {
        let sum = 0;
        new PerformanceObserver((list) => list.getEntries().forEach((e) => (sum += e.value))).observe({
          type: 'layout-shift',
          buffered: true,
        });
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(sum)));
      }),
  );

test('the demo does not move as it loads, skips its opening and reaches the menu, on a desktop and a phone', async () => {
  for (const [what, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    const { page, errors } = await openPage(session, '', viewport);
    await page.waitForFunction(() => !document.getElementById('skip').hidden, { timeout: 10_000 });
    const skipAt = await page.$eval('#skip', (b) => b.getBoundingClientRect().toJSON());
    await page.click('#skip');
    await page.waitForFunction(() => window.vitrine.waiting, { timeout: 60_000 });
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction(() => window.vitrine.waits >= 2, { timeout: 10_000 });
    const shift = await shifted(page);
    assert.ok(shift < 0.05, `${what}: cumulative layout shift ${shift}`);
    assert.ok(skipAt.width > 0, `${what}: the skip was shown`);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('on a touch screen the screen comes first, under a one-line title, and on its side it is larger', async () => {
  const laidOut = async (viewport) => {
    const { page, errors } = await openPage(session, 'program=menu_in_terminal', viewport);
    await page.waitForFunction(() => window.vitrine.waiting, { timeout: 10_000 });
    const seen = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
      const line = parseFloat(getComputedStyle(document.querySelector('h1')).lineHeight) || 24;
      return {
        header: document.querySelector('header').getBoundingClientRect().toJSON(),
        line,
        screen: box('screen'),
        keys: box('touch-keys'),
        keysHelp: shown('keys-help'),
        turn: shown('turn'),
      };
    });
    assert.deepEqual(errors, []);
    await page.close();
    return seen;
  };
  const upright = await laidOut(PHONE);
  assert.ok(upright.header.height < 3 * upright.line, `one line of title: ${upright.header.height} px`);
  assert.ok(upright.screen.top <= upright.header.bottom + 8, `the screen next: at ${upright.screen.top}`);
  assert.equal(upright.keysHelp, false, 'no paragraph about the keyboard');
  assert.equal(upright.turn, true, 'a word that the phone may be turned');
  const side = await laidOut({ ...PHONE, width: 844, height: 390 });
  assert.equal(side.turn, false);
  assert.equal(side.keysHelp, false);
  assert.ok(side.keys.left >= side.screen.right, 'the keys beside the screen');
  assert.ok(side.screen.height <= 390, 'the screen within the window\'s height');
  assert.ok(side.screen.width >= 1.4 * upright.screen.width, `larger: ${upright.screen.width} to ${side.screen.width} px`);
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

test('a menu left waiting blinks its cursor with the program asleep, as the program drew it, and a key finds the canvas as the program left it', async () => {
  for (const adapter of ['vga', 'cga']) {
    const { page, errors } = await openPage(session, `program=menu_in_terminal&adapter=${adapter}`);
    const cdp = await page.createCDPSession();
    // Virtual time from here on: it moves only as the test says.
    const runUntil = async (what, check) => {
      for (let waited = 0; !(await page.evaluate(check)); waited += 200) {
        assert.ok(waited < 10_000, `${adapter}: ${what} within 10 s`);
        await runFor(cdp, 200);
      }
    };
    await runUntil('a key wait', () => window.vitrine.waiting);
    // What the canvas shows every 20 ms of virtual time for `ms`, the
    // pictures told apart, and the frames the program drew meanwhile.
    const watch = async (ms) => {
      const looks = [];
      const frames = new Set();
      for (let t = 0; t < ms; t += 20) {
        await runFor(cdp, 20);
        const { snapshot, canvas } = await pageNow(page);
        frames.add(snapshot.frame);
        if (!looks.some((look) => pictureDifference(look, canvas) === null)) looks.push(canvas);
      }
      return { looks, frames };
    };
    const drawn = await watch(1000);  // the program's own blinking
    assert.equal(drawn.looks.length, 2, `${adapter}: the program draws the cursor shown and hidden`);
    await runFor(cdp, 1500);
    const alone = await watch(1000);
    assert.equal(alone.frames.size, 1, `${adapter}: the program sleeps through the blink`);
    assert.equal(alone.looks.length, 2, `${adapter}: the cursor still blinks`);
    for (const look of alone.looks) {
      const same = drawn.looks.some((own) => pictureDifference(look, own) === null);
      assert.ok(same, `${adapter}: each look is one the program drew`);
    }
    await page.evaluate(() => window.vitrine.type('down'));
    await runUntil('the next key wait', () => window.vitrine.waits >= 2);
    const after = await watch(1000);
    assert.ok(after.frames.size > 1, `${adapter}: the program draws again`);
    assert.equal(await page.$eval('#spoken', (e) => e.textContent), 'Pears, 2 of 4');
    // The bar has moved, and only the cursor's cell blinks over it.
    assert.equal(after.looks.length, 2, `${adapter}: the picture after the key, the cursor shown and hidden`);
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

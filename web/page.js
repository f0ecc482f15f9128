// The page: runs one of the programs (each its own WebAssembly module made
// with createVitrine), gives it the browser's clock, sleeps and keys, shows
// its frames on the canvas as large as the page has room for, and tells a
// listener what changed on the screen.
import { scriptTokens, tokenFor } from './keys.js';
import { changeWords, screenOf, screenWords } from './screen_words.js';

const PROGRAMS = ['vitrine-demo', 'window_with_title', 'menu_in_terminal', 'save_restore_popup', 'ticket_form'];
const ADAPTERS = ['vga', 'ega', 'cga', 'mda'];
const PHOSPHORS = ['green', 'amber', 'white'];
// Each adapter's picture, cells and border, as the program draws it: the
// canvas has its size before the program runs.
const PICTURES = { vga: [752, 432], ega: [672, 382], cga: [672, 432], mda: [752, 382] };
// Between the keys of a key= script: slow enough to follow.
const SCRIPT_KEY_MS = 700;
// A screen that has not changed for this long is told to a listener.
const SETTLE_MS = 400;
// While the opening is skipped, the browser gets a turn this often.
const SKIP_SLICE_MS = 12;

const params = new URLSearchParams(location.search);
const chosen = (name, among, otherwise) => (among.includes(params.get(name)) ? params.get(name) : otherwise);
const program = chosen('program', PROGRAMS, PROGRAMS[0]);
const adapter = chosen('adapter', ADAPTERS, 'vga');
const phosphor = chosen('phosphor', PHOSPHORS, 'green');
const script = scriptTokens(params.get('keys') || '');

const element = (id) => document.getElementById(id);
const screen = element('screen');
const context = screen.getContext('2d', { alpha: false });
const statusLine = element('status');
const again = element('again');
const skip = element('skip');
const output = element('output');
const spoken = element('spoken');
const touchKeys = element('touch-keys');

// What tests read: the PC's state, whether it waits for a key, its end.
const state = {
  module: null,
  waiting: false,
  waits: 0,  // the key waits begun in this run
  ended: false,
  status: null,
  message: '',
  keysLeft: 0,
  runs: 0,
};
window.vitrine = {
  get waiting() { return state.waiting; },
  get waits() { return state.waits; },
  get ended() { return state.ended; },
  get status() { return state.status; },
  get message() { return state.message; },
  get runs() { return state.runs; },
  get keysLeft() { return state.keysLeft; },
  get skipping() { return clock.frozen !== null; },
  // The room the screen has and the device pixels per PC pixel it got.
  layout: null,
  // Milliseconds from each typed key to the first canvas drawn after it.
  keyToCanvasMs: [],
  program,
  adapter,
  phosphor,
  // Page 0's 4000 bytes, border, cursor (1-based; row 26 and over is off
  // the screen), emulated time, frame last shown, and the key wait.
  snapshot() {
    const m = state.module;
    if (!m) return null;
    const at = m._vitrine_snapshot();
    const n = new Float64Array(m.HEAPU8.buffer, at, 8);
    return {
      running: n[0] !== 0,
      timeMs: n[1],
      border: n[2],
      cursor: { row: n[3], col: n[4] },
      waiting: n[5] !== 0,
      waitingSinceMs: n[6],
      frame: n[7],
      page: Array.from(m.HEAPU8.subarray(at + 64, at + 64 + 4000)),
    };
  },
  // Types the keys of a key-script token ("down", "enter", "a", ...);
  // false when the token names no key.
  type(token) { return queueToken(token); },
};

// Keys typed and not yet taken by the program, as code | scan << 8.
const keys = [];
const KEYS_HELD = 16;  // the PC's keyboard buffer holds 15
const TIMER_LONGEST_MS = 2 ** 31 - 1;  // longer delays fire at once
let wake = null;  // ends the program's sleep, when it sleeps
let image = null;  // the picture as last drawn, the canvas' size
let typedAt = null;  // when the last key not yet seen on the canvas came
let sleepTimer = 0;

// The program's clock: the browser's, moved on by what a skip ran ahead;
// while the opening is skipped, virtual time that moves only to each
// sleep's end, so the PC runs as it would, as fast as it can.
const clock = { offset: 0, frozen: null, turn: 0 };
const now = () => clock.frozen ?? performance.now() + clock.offset;

function stopSkipping() {
  if (clock.frozen === null) return;
  clock.offset = clock.frozen - performance.now();
  clock.frozen = null;
}

function skipOpening() {
  const m = state.module;
  if (!m || state.ended || state.waits > 0 || clock.frozen !== null) return;
  // Keys typed meanwhile would pass the menu by.
  keys.length = 0;
  pointers.length = 0;
  m._vitrine_drop_keys();
  clock.frozen = now();
  clock.turn = performance.now();
  forgetSettling();
  wakeProgram(0);
}

// A key wait that has gone on for a while with nothing changing on the
// screen but one rectangle between two looks at a steady pace (the
// cursor's blink) is blinked by the page itself, with the program asleep
// until a key: each phase costs a timer and the rows that differ, not a
// wake of the program. Woken, the program finds the canvas as it left it.
const BLINK_ALONE_AFTER_MS = 2000;
const blink = { draws: [], since: 0, looks: null, rect: null, timer: 0, interval: 0, deadline: 0 };

const sameRect = (a, b) => a.x === b.x && a.y === b.y && a.w === b.w && a.h === b.h;
const samePixels = (a, b) => a.data.every((v, i) => v === b.data[i]);

// The draws of this key wait: when (the end of the sleep before it, where
// the program's frame is, however late the timer), where and what, the
// last three.
function noteDraw(changed) {
  if (!state.waiting) return;
  const { x, y, w, h } = changed;
  const pixels = new ImageData(w, h);
  for (let row = 0; row < h; ++row) {
    const from = ((y + row) * image.width + x) * 4;
    pixels.data.set(image.data.subarray(from, from + w * 4), row * w * 4);
  }
  const draw = { at: blink.deadline, x, y, w, h, pixels };
  // The two seconds count from the last draw that was not the blink's
  // next look: a program that changes its screen by itself while it polls
  // for a key keeps drawing it.
  const [before, last] = [blink.draws.at(-2), blink.draws.at(-1)];
  if (!before || !sameRect(draw, last) || !sameRect(draw, before) || !samePixels(pixels, before.pixels)) {
    blink.since = draw.at;
  }
  blink.draws.push(draw);
  if (blink.draws.length > 3) blink.draws.shift();
}

// The two looks of the blink and its period, when the last draws show one
// that the sleep to `deadlineMs` continues; else null.
function blinkSeen(deadlineMs) {
  const [a, b, c] = blink.draws;
  if (!c || now() - blink.since < BLINK_ALONE_AFTER_MS) return null;
  if (!sameRect(a, b) || !sameRect(b, c) || !samePixels(a.pixels, c.pixels) || samePixels(a.pixels, b.pixels)) return null;
  const period = c.at - b.at;
  const steady = (gap) => Math.abs(gap - period) < 0.5;
  if (!(period > 0) || !steady(b.at - a.at) || !steady(deadlineMs - c.at)) return null;
  // Only the rows that differ are put on the canvas.
  const row = (n) => (look) => look.data.subarray(n * c.w * 4, (n + 1) * c.w * 4);
  const rows = [...Array(c.h).keys()].filter((n) => !row(n)(b.pixels).every((v, i) => v === row(n)(c.pixels)[i]));
  const [top, bottom] = [rows[0], rows.at(-1)];
  const part = (look) => new ImageData(look.data.slice(top * c.w * 4, (bottom + 1) * c.w * 4), c.w, bottom - top + 1);
  return { rect: { x: c.x, y: c.y + top }, looks: [part(b.pixels), part(c.pixels)], period };
}

// Blinks on the page's timer from `deadlineMs` on, the program asleep.
function blinkAlone(seen, deadlineMs, wakeUp) {
  wake = wakeUp;
  blink.rect = seen.rect;
  blink.looks = seen.looks;
  let shown = 0;
  const phase = () => {
    context.putImageData(blink.looks[shown], blink.rect.x, blink.rect.y);
    shown ^= 1;
  };
  blink.timer = setTimeout(() => {
    phase();
    blink.interval = setInterval(phase, seen.period);
  }, Math.max(0, deadlineMs - now()));
}

// Back to the program's own drawing: the canvas as it last drew it.
function stopBlinking() {
  if (blink.looks) {
    clearTimeout(blink.timer);
    clearInterval(blink.interval);
    const { x, y } = blink.rect;
    const { width, height } = blink.looks[0];
    context.putImageData(image, 0, 0, x, y, width, height);
    blink.looks = null;
  }
  blink.draws.length = 0;
}

// Ends the program's sleep, when it sleeps: 1 says a key or a press waits.
function wakeProgram(key) {
  if (!wake) return;
  stopBlinking();
  clearTimeout(sleepTimer);
  const w = wake;
  wake = null;
  w(key);
}

// Runs `then` after the browser has had a turn (no timer's clamping).
const turns = new MessageChannel();
let afterTurn = null;
turns.port1.onmessage = () => afterTurn();
function giveTurn(then) {
  afterTurn = then;
  turns.port2.postMessage(0);
}

// The key a token names, as code | scan << 8, or -1. Called while the
// program sleeps, so straight into the module (a ccall would wait for the
// program to wake).
function keyFor(m, token) {
  const buffer = tokenIn(m, token);
  return buffer === null ? -1 : m._vitrine_key(buffer);
}

// The module's token buffer holding `token`, or null for one it cannot hold.
function tokenIn(m, token) {
  const bytes = new TextEncoder().encode(token);
  const buffer = m._vitrine_token_buffer();
  if (bytes.length >= m._vitrine_token_buffer_size() || bytes.includes(0)) return null;
  m.HEAPU8.set(bytes, buffer);
  m.HEAPU8[buffer + bytes.length] = 0;
  return buffer;
}

// `at`: when the key was typed, on the page's clock.
function queueToken(token, at = performance.now()) {
  const m = state.module;
  if (!m || state.ended || clock.frozen !== null) return false;
  const key = keyFor(m, token);
  if (key < 0) return false;
  if (keys.length < KEYS_HELD) keys.push(key);
  if (typedAt === null) typedAt = at;
  wakeProgram(1);
  return true;
}

// Presses (1) and releases (2) of the left button or a finger on the
// screen, for the PC's mouse driver, as kind << 16 | row << 8 | column.
const pointers = [];
function queuePointer(kind, event) {
  const m = state.module;
  if (!m || state.ended || clock.frozen !== null) return;
  const box = screen.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left) * screen.width) / box.width);
  const y = Math.floor(((event.clientY - box.top) * screen.height) / box.height);
  const cell = m._vitrine_cell_at(x, y);
  if (cell < 0) return;
  if (pointers.length < KEYS_HELD) pointers.push((kind << 16) | cell);
  wakeProgram(1);
}

// As large as the room below the title, above the keys and the row under
// the screen (a phone's width, a desktop's height), in whole device pixels
// per PC pixel when they fill at least nine tenths of that, else filling it
// at a fractional scale, drawn without smoothing. Never below one CSS pixel
// per PC pixel unless the page is narrower, so that zooming the page
// enlarges it; a touch screen, which zooms by pinching, keeps it within
// the window's height too. A phone on its side has the keys and the row
// beside the screen.
const WHOLE_ENOUGH = 0.9;
const touchScreen = window.matchMedia('(pointer: coarse)');
const onItsSide = window.matchMedia('(pointer: coarse) and (orientation: landscape)');
function fit() {
  const [width, height] = [screen.width, screen.height];
  const ratio = window.devicePixelRatio || 1;
  const stage = screen.parentElement;
  const touch = document.body.classList.contains('touch');
  const under = element('under');
  const below = onItsSide.matches ? 8 : (touch ? touchKeys.offsetHeight + 8 : 0) + under.offsetHeight + 12;
  const top = stage.getBoundingClientRect().top + window.scrollY;
  const room = { width: stage.clientWidth, height: window.innerHeight - top - below };
  const fill = Math.max(0, Math.min(room.width / width, room.height / height));
  const least = Math.min(1, room.width / width, touch ? (window.innerHeight - below) / height : Infinity);
  const device = Math.max(fill, least) * ratio;
  // Whole pixels only where the browser can lay the size out exactly (in
  // sixty-fourths of a CSS pixel): otherwise it would round one away.
  const whole = Math.floor(device);
  const exact = [width, height].every((side) => Number.isInteger(((side * whole) / ratio) * 64));
  const scale = whole >= 1 && whole >= device * WHOLE_ENOUGH && exact ? whole : device;
  // Whole device pixels (the browser puts the canvas on the nearest).
  const across = Math.round(width * scale);
  screen.style.width = across / ratio + 'px';
  screen.style.height = Math.round(height * scale) / ratio + 'px';
  screen.style.marginLeft = Math.max(0, (room.width - across / ratio) / 2) + 'px';
  window.vitrine.layout = { room, scale, ratio };
}
window.addEventListener('resize', fit);
// The title's line keeps its height; the fonts can still change it.
const above = new ResizeObserver(fit);

// What a listener has been told of the screen, and a check for when it
// settles while the program runs.
const told = { screen: null, page: null, timer: 0 };

function pageBytes(m) {
  const at = m._vitrine_snapshot() + 64;
  return m.HEAPU8.slice(at, at + 4000);
}
function screenNow() {
  const m = state.module;
  return screenOf(pageBytes(m), m.UTF8ToString(m._vitrine_screen_text()));
}
function tell(lines) {
  spoken.textContent = lines.join('\n');
}
function tellChanges() {
  forgetSettling();
  const seen = screenNow();
  const lines = changeWords(told.screen, seen);
  told.screen = seen;
  if (lines) tell(lines);
}
function forgetSettling() {
  clearTimeout(told.timer);
  told.timer = 0;
  told.page = null;
}
// Called as frames are drawn while the program runs: tells what changed
// once the screen has stayed the same for a while.
function watchForSettling() {
  if (told.timer || state.waiting || clock.frozen !== null) return;
  told.timer = setTimeout(function settled() {
    const page = pageBytes(state.module);
    const same = told.page && page.every((b, i) => b === told.page[i]);
    told.page = page;
    told.timer = same ? 0 : setTimeout(settled, SETTLE_MS);
    if (same) tellChanges();
  }, SETTLE_MS);
}

// The script's steps, one to each key wait as the headless runner plays
// them: keys as code | scan << 8, the left button's presses and releases
// as the page's own taps (which the program takes with its mouse on).
let scriptTimer = 0;
let scriptSteps = [];
function playScript() {
  if (state.keysLeft === 0 || scriptTimer) return;
  scriptTimer = setTimeout(() => {
    scriptTimer = 0;
    if (!state.waiting || state.ended) return;
    const step = scriptSteps[scriptSteps.length - state.keysLeft];
    state.keysLeft -= 1;
    queueStep(step);
    // A pointer's event may be answered, or passed over, without the
    // program leaving its wait: the next step comes all the same.
    if (step >> 16 !== 0) playScript();
  }, SCRIPT_KEY_MS);
}

// The steps a token names, or null when it names none.
function stepsFor(m, token) {
  const buffer = tokenIn(m, token);
  const count = buffer === null ? -1 : m._vitrine_script_steps(buffer);
  if (count < 0) return null;
  return Array.from(new Int32Array(m.HEAPU8.buffer, m._vitrine_script_step_buffer(), count));
}

function queueStep(step) {
  if (!state.module || state.ended || clock.frozen !== null) return;
  if (step >> 16 === 0) {
    if (keys.length < KEYS_HELD) keys.push(step);
    if (typedAt === null) typedAt = performance.now();
  } else if (pointers.length < KEYS_HELD) {
    pointers.push(step);
  }
  wakeProgram(1);
}

// The script's steps up to the first token that names none, which the
// status line reports.
function checkScript(m) {
  scriptSteps = [];
  for (const [at, token] of script.entries()) {
    const steps = stepsFor(m, token);
    if (!steps) {
      statusLine.textContent =
        `keys=: "${token}" (key ${at + 1} of ${script.length}) names no key; the script stops before it.`;
      break;
    }
    scriptSteps.push(...steps);
  }
  return scriptSteps.length;
}

// The calls the program makes (vitrine/browser/browser_port.js).
function pageFor(run) {
  const current = () => run === state.runs;
  return {
    adapter,
    phosphor,
    clock: now,
    wait(deadlineMs, wakeUp) {
      if (!current()) return;  // an old run: leave it asleep
      blink.deadline = deadlineMs;
      if (keys.length > 0 || pointers.length > 0) return wakeUp(1);
      if (clock.frozen !== null && Number.isFinite(deadlineMs)) {
        clock.frozen = Math.max(clock.frozen, deadlineMs);
        if (performance.now() - clock.turn < SKIP_SLICE_MS) return wakeUp(0);
        return giveTurn(() => {
          clock.turn = performance.now();
          wakeUp(0);
        });
      }
      stopSkipping();
      // A hidden page's screen need not change while the program waits
      // for a key: it sleeps until a key or until it is shown.
      if (state.waiting && document.hidden) {
        wake = wakeUp;
        return;
      }
      const delay = deadlineMs - now();
      if (delay <= 0) return wakeUp(0);
      if (state.waiting) {
        const seen = blinkSeen(deadlineMs);
        if (seen) return blinkAlone(seen, deadlineMs, wakeUp);
      }
      // A sleep with no end (or beyond what a timer takes) ends at a key
      // or wakes early and sleeps again.
      wake = wakeUp;
      sleepTimer = setTimeout(() => {
        wake = null;
        wakeUp(0);
      }, Math.min(delay, TIMER_LONGEST_MS));
    },
    takeKey() {
      return current() && keys.length > 0 ? keys.shift() : -1;
    },
    takePointer() {
      return current() && pointers.length > 0 ? pointers.shift() : -1;
    },
    // The picture's part `changed` is new: copied into the page's image
    // row by row, and only that part put on the canvas.
    draw(rgba, width, height, changed) {
      if (!current()) return;
      if (screen.width !== width || screen.height !== height || !image) {
        if (screen.width !== width || screen.height !== height) {
          screen.width = width;
          screen.height = height;
          fit();
        }
        image = new ImageData(width, height);
      }
      for (let y = changed.y; y < changed.y + changed.h; ++y) {
        const from = (y * width + changed.x) * 4;
        image.data.set(rgba.subarray(from, from + changed.w * 4), from);
      }
      context.putImageData(image, 0, 0, changed.x, changed.y, changed.w, changed.h);
      noteDraw(changed);
      if (typedAt !== null) {
        window.vitrine.keyToCanvasMs.push(performance.now() - typedAt);
        typedAt = null;
      }
      watchForSettling();
    },
    waiting(nowWaiting) {
      if (!current()) return;
      state.waiting = nowWaiting;
      stopBlinking();
      blink.since = now();
      if (nowWaiting) {
        stopSkipping();
        if (state.waits++ === 0) openingOver();
        tellChanges();
        playScript();
      }
    },
    ended(status, message) {
      if (!current()) return;
      stopSkipping();
      state.ended = true;
      state.waiting = false;
      state.status = status;
      state.message = message;
      openingOver();
      tellChanges();
      statusLine.textContent = status === 0 ? 'The program has ended.' : message || 'The program failed.';
      again.hidden = false;
    },
  };
}

// The skip goes with the opening, and the focus to the screen.
function openingOver() {
  const focused = document.activeElement === skip;
  skip.hidden = true;
  element('opening').hidden = true;
  if (focused) screen.focus({ preventScroll: true });
}

async function start() {
  state.runs += 1;
  state.ended = false;
  state.waiting = false;
  state.waits = 0;
  state.status = null;
  state.message = '';
  keys.length = 0;
  pointers.length = 0;
  stopSkipping();
  stopBlinking();
  forgetSettling();
  told.screen = null;
  statusLine.textContent = '';
  output.textContent = '';
  output.hidden = true;
  again.hidden = true;
  state.module = await window.createVitrine({
    vitrinePage: pageFor(state.runs),
    print: (text) => {
      output.textContent += text + '\n';
      output.hidden = false;
    },
    printErr: (text) => console.error(text),
  });
  state.keysLeft = checkScript(state.module);
  // The demo opens with a long title sequence, which a visitor may skip.
  const opening = program === 'vitrine-demo' && state.waits === 0 && !state.ended;
  skip.hidden = !opening;
  element('opening').hidden = !opening;
  // The focus goes there unless the visitor has put it elsewhere.
  const focused = document.activeElement;
  if (!focused || focused === document.body || focused === again) {
    (opening ? skip : screen).focus({ preventScroll: true });
  }
}

// Every key the PC takes goes to it while the screen has the focus, Tab
// included; Ctrl+M lets the next Tab or Shift+Tab move out of the screen,
// as Tab does whenever no program runs.
let tabLeaves = false;
const MODIFIERS = ['Shift', 'Control', 'Alt', 'Meta'];
screen.addEventListener('keydown', (event) => {
  if (MODIFIERS.includes(event.key)) return;  // as Shift is pressed for Shift+Tab
  const leave = tabLeaves;
  tabLeaves = false;
  if (event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'm') {
    event.preventDefault();
    tabLeaves = true;
    return;
  }
  if (event.key === 'Tab' && (leave || !state.module || state.ended)) return;
  const token = tokenFor(event);
  if (token !== null && queueToken(token, event.timeStamp)) event.preventDefault();
});
screen.addEventListener('blur', () => (tabLeaves = false));
screen.addEventListener('click', () => screen.focus({ preventScroll: true }));

for (const button of touchKeys.querySelectorAll('button')) {
  button.addEventListener('click', () => {
    queueToken(button.dataset.token);
    screen.focus({ preventScroll: true });
  });
}
if (touchScreen.matches) document.body.classList.add('touch');

// A hidden page sleeps through a key wait; shown again, its screen catches up.
document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    clearTimeout(blink.timer);
    clearInterval(blink.interval);
  }
  if (!document.hidden && state.waiting) wakeProgram(0);
});

// The choices reload the page with them in the address, so it can be shared.
function choose(name, value) {
  const next = new URLSearchParams(location.search);
  next.set(name, value);
  next.delete('keys');
  location.search = next.toString();
}
for (const [id, value] of [['program', program], ['adapter', adapter], ['phosphor', phosphor]]) {
  const select = element(id);
  select.value = value;
  select.addEventListener('change', () => choose(id, select.value));
}
element('phosphor-choice').hidden = adapter !== 'mda';
again.addEventListener('click', start);
// A tap is a press and a release at its cell; the program takes them when
// it has its mouse driver on (the demo's menus do).
screen.addEventListener('pointerdown', (event) => {
  if (event.button !== 0) return;
  event.preventDefault();
  screen.focus({ preventScroll: true });
  queuePointer(1, event);
});
screen.addEventListener('pointerup', (event) => {
  if (event.button === 0) queuePointer(2, event);
});
skip.addEventListener('click', skipOpening);
element('read').addEventListener('click', () => {
  if (state.module) tell(screenWords(screenNow()));
});

[screen.width, screen.height] = PICTURES[adapter];
fit();
above.observe(document.querySelector('header'));
document.body.classList.add('laid-out');

const loader = document.createElement('script');
loader.src = program + '.js';
loader.onload = start;
loader.onerror = () => {
  statusLine.textContent = 'Cannot load ' + program + '.js.';
};
document.head.appendChild(loader);

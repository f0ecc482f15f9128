// The page: runs one of the programs (each its own WebAssembly module made
// with createVitrine), gives it the browser's clock, sleeps and keys, and
// shows its frames on the canvas in whole device pixels.
import { scriptTokens, tokenFor } from './keys.js';

const PROGRAMS = ['vitrine-demo', 'window_with_title', 'menu_in_terminal', 'save_restore_popup'];
const ADAPTERS = ['vga', 'ega', 'cga', 'mda'];
// Between the keys of a key= script: slow enough to follow.
const SCRIPT_KEY_MS = 700;

const params = new URLSearchParams(location.search);
const program = PROGRAMS.includes(params.get('program')) ? params.get('program') : PROGRAMS[0];
const adapter = ADAPTERS.includes(params.get('adapter')) ? params.get('adapter') : 'vga';
const PHOSPHORS = ['green', 'amber', 'white'];
const phosphor = PHOSPHORS.includes(params.get('phosphor')) ? params.get('phosphor') : 'green';
const script = scriptTokens(params.get('keys') || '');

const screen = document.getElementById('screen');
const canvas = document.getElementById('canvas');
const context = canvas.getContext('2d', { alpha: false });
const statusLine = document.getElementById('status');
const again = document.getElementById('again');
const screenText = document.getElementById('screen-text');

// What tests read: the PC's state, whether it waits for a key, its end.
const state = {
  module: null,
  waiting: false,
  waits: 0,  // the key waits begun in this run
  ended: false,
  status: null,
  message: '',
  keysLeft: script.length,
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
const KEYS_HELD = 16;
const TIMER_LONGEST_MS = 2 ** 31 - 1;  // longer delays fire at once  // the PC's keyboard buffer holds 15
let wake = null;  // ends the program's sleep, when it sleeps
let image = null;  // the picture as last drawn, the canvas' size
let typedAt = null;  // when the last key not yet seen on the canvas came
let sleepTimer = 0;

// The key a token names, as code | scan << 8, or -1. Called while the
// program sleeps, so straight into the module (a ccall would wait for the
// program to wake).
function keyFor(m, token) {
  const bytes = new TextEncoder().encode(token);
  const buffer = m._vitrine_token_buffer();
  if (bytes.length >= m._vitrine_token_buffer_size() || bytes.includes(0)) return -1;
  m.HEAPU8.set(bytes, buffer);
  m.HEAPU8[buffer + bytes.length] = 0;
  return m._vitrine_key(buffer);
}

// `at`: when the key was typed, on the page's clock.
function queueToken(token, at = performance.now()) {
  const m = state.module;
  if (!m || state.ended) return false;
  const key = keyFor(m, token);
  if (key < 0) return false;
  if (keys.length < KEYS_HELD) keys.push(key);
  if (typedAt === null) typedAt = at;
  wakeProgram();
  return true;
}

function wakeProgram() {
  if (!wake) return;
  clearTimeout(sleepTimer);
  const w = wake;
  wake = null;
  w(1);
}

// Presses (1) and releases (2) of the left button or a finger on the
// canvas, for the PC's mouse driver, as kind << 16 | row << 8 | column.
const pointers = [];
function queuePointer(kind, event) {
  const m = state.module;
  if (!m || state.ended) return;
  const box = canvas.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
  const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
  const cell = m._vitrine_cell_at(x, y);
  if (cell < 0) return;
  if (pointers.length < KEYS_HELD) pointers.push((kind << 16) | cell);
  wakeProgram();
}

// Whole device pixels: the largest integer scale that fits the window.
function fit() {
  const ratio = window.devicePixelRatio || 1;
  const room = { w: document.documentElement.clientWidth - 16, h: window.innerHeight - screen.offsetTop - 96 };
  const scale = Math.max(1, Math.floor(Math.min((room.w * ratio) / canvas.width, (room.h * ratio) / canvas.height)));
  canvas.style.width = (canvas.width * scale) / ratio + 'px';
  canvas.style.height = (canvas.height * scale) / ratio + 'px';
}
window.addEventListener('resize', fit);

function showScreenText() {
  const m = state.module;
  if (m) screenText.textContent = m.UTF8ToString(m._vitrine_screen_text());
}

let scriptTimer = 0;
function playScript() {
  if (state.keysLeft === 0 || scriptTimer) return;
  scriptTimer = setTimeout(() => {
    scriptTimer = 0;
    if (!state.waiting || state.ended) return;
    const token = script[script.length - state.keysLeft];
    state.keysLeft -= 1;
    queueToken(token);
  }, SCRIPT_KEY_MS);
}

// The calls the program makes (vitrine/browser/browser_port.js).
function pageFor(run) {
  const current = () => run === state.runs;
  return {
    adapter,
    phosphor,
    wait(deadlineMs, wakeUp) {
      if (!current()) return;  // an old run: leave it asleep
      if (keys.length > 0 || pointers.length > 0) return wakeUp(1);
      const delay = deadlineMs - performance.now();
      if (delay <= 0) return wakeUp(0);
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
      if (canvas.width !== width || canvas.height !== height || !image) {
        canvas.width = width;
        canvas.height = height;
        image = new ImageData(width, height);
        fit();
      }
      for (let y = changed.y; y < changed.y + changed.h; ++y) {
        const from = (y * width + changed.x) * 4;
        image.data.set(rgba.subarray(from, from + changed.w * 4), from);
      }
      context.putImageData(image, 0, 0, changed.x, changed.y, changed.w, changed.h);
      if (typedAt !== null) {
        window.vitrine.keyToCanvasMs.push(performance.now() - typedAt);
        typedAt = null;
      }
    },
    waiting(now) {
      if (!current()) return;
      state.waiting = now;
      if (now) {
        state.waits += 1;
        showScreenText();
        playScript();
      }
    },
    ended(status, message) {
      if (!current()) return;
      state.ended = true;
      state.waiting = false;
      state.status = status;
      state.message = message;
      showScreenText();
      statusLine.textContent = status === 0 ? 'The program has ended.' : message || 'The program failed.';
      again.hidden = false;
    },
  };
}

async function start() {
  state.runs += 1;
  state.ended = false;
  state.waiting = false;
  state.waits = 0;
  state.status = null;
  state.message = '';
  state.keysLeft = script.length;
  keys.length = 0;
  pointers.length = 0;
  statusLine.textContent = '';
  again.hidden = true;
  state.module = await window.createVitrine({
    vitrinePage: pageFor(state.runs),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
  screen.focus();
}

// Keys go to the PC while the screen (or nothing else) has the focus.
document.addEventListener('keydown', (event) => {
  const target = document.activeElement;
  if (target !== screen && target !== document.body && target !== null) return;
  const token = tokenFor(event);
  if (token === null) return;
  event.preventDefault();
  queueToken(token, event.timeStamp);
});

for (const button of document.querySelectorAll('#touch-keys button')) {
  button.addEventListener('click', () => {
    queueToken(button.dataset.token);
    screen.focus();
  });
}
if (window.matchMedia('(pointer: coarse)').matches) document.body.classList.add('touch');

// The choices reload the page with them in the address, so it can be shared.
function choose(name, value) {
  const next = new URLSearchParams(location.search);
  next.set(name, value);
  next.delete('keys');
  location.search = next.toString();
}
for (const [id, value] of [['program', program], ['adapter', adapter], ['phosphor', phosphor]]) {
  const select = document.getElementById(id);
  select.value = value;
  select.addEventListener('change', () => choose(id, select.value));
}
again.addEventListener('click', start);
// A tap is a press and a release at its cell; the program takes them when
// it has its mouse driver on (the demo's menus do).
canvas.addEventListener('pointerdown', (event) => {
  if (event.button !== 0) return;
  event.preventDefault();
  screen.focus();
  queuePointer(1, event);
});
canvas.addEventListener('pointerup', (event) => {
  if (event.button === 0) queuePointer(2, event);
});
screen.addEventListener('click', () => screen.focus());

const loader = document.createElement('script');
loader.src = program + '.js';
loader.onload = start;
loader.onerror = () => {
  statusLine.textContent = 'Cannot load ' + program + '.js.';
};
document.head.appendChild(loader);
fit();

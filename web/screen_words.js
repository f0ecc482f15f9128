// What a listener is told of the PC's screen: its text in words, without
// the frames, shades, blanks and rows of stars that draw it, words broken
// at a line's end joined again, and where a menu's bar is ("MakeMenu
// Demo, 2 of 5").
//
// A screen is { codes, attrs, glyphs }: 2000 cells each, row by row, the
// character codes, the attribute bytes and each code's character.
export const ROWS = 25;
export const COLS = 80;

// The page's snapshot (4000 bytes of page 0) and its text (25 lines of 80
// characters) as a screen.
export function screenOf(page, text) {
  const codes = new Uint8Array(ROWS * COLS);
  const attrs = new Uint8Array(ROWS * COLS);
  for (let cell = 0; cell < ROWS * COLS; ++cell) {
    codes[cell] = page[cell * 2];
    attrs[cell] = page[cell * 2 + 1];
  }
  const glyphs = text.split('\n').slice(0, ROWS).flatMap((line) => Array.from(line).slice(0, COLS));
  return { codes, attrs, glyphs };
}

// Blanks, and the shades, blocks and lines of frames (B0h-DFh).
const unspoken = (code) => code === 0 || code === 32 || code === 255 || (code >= 0xb0 && code <= 0xdf);
const VERTICAL = new Set([0xb3, 0xba]);
const TOP_LEFT = new Set([0xda, 0xc9, 0xd5, 0xd6, 0xc3, 0xcc, 0xc6, 0xc7]);
const BOTTOM_LEFT = new Set([0xc0, 0xc8, 0xd4, 0xd3, 0xc3, 0xcc, 0xc6, 0xc7]);

const at = (row, col) => row * COLS + col;

// Letters spaced out for show ("V I T R I N E") are read as one word.
const joinSpaced = (text) => text.replace(/(?<!\S)\p{L}(?: \p{L}){2,}(?!\S)/gu, (word) => word.replaceAll(' ', ''));

// Decoration: a phrase with no letter or digit (" * * * * "), and a run of
// one sign repeated at either end of one that has words ("*** Tools ***").
const hasWords = (phrase) => /[\p{L}\p{N}]/u.test(phrase);
const ORNAMENTS = /^([^\p{L}\p{N}\s])\1+\s*|\s*([^\p{L}\p{N}\s])\2+$/gu;
const withoutOrnaments = (phrase) => phrase.replace(ORNAMENTS, '');

// The phrases of a row between two columns (0-based, inclusive): text that
// frames and shades, or three blanks, keep apart.
function phrases(screen, row, from, to) {
  const found = [];
  let text = '';
  let blanks = 0;
  const end = () => {
    const phrase = withoutOrnaments(joinSpaced(text.trim().replace(/ +/g, ' ')));
    if (hasWords(phrase)) found.push(phrase);
    text = '';
    blanks = 0;
  };
  for (let col = from; col <= to; ++col) {
    const code = screen.codes[at(row, col)];
    if (code >= 0xb0 && code <= 0xdf) {
      end();
    } else if (unspoken(code)) {
      if (++blanks === 3) end();
      else text += ' ';
    } else {
      if (blanks >= 3) end();
      blanks = 0;
      text += screen.glyphs[at(row, col)];
    }
  }
  end();
  return found;
}

function linesOf(screen, top, bottom, left, right) {
  const lines = [];
  for (let row = top; row <= bottom; ++row) lines.push(...phrases(screen, row, left, right));
  return joinBroken(lines);
}

// A word broken at a line's end ("power-" over "ful 'toolbox'") is said
// whole, on the first line.
function joinBroken(lines) {
  for (let i = 0; i + 1 < lines.length; ++i) {
    const rest = /^(\p{Ll}\S*)\s*(.*)$/u.exec(lines[i + 1]);
    if (!/\p{L}-$/u.test(lines[i]) || !rest) continue;
    lines[i] = lines[i].slice(0, -1) + rest[1];
    if (rest[2]) lines[i + 1] = rest[2];
    else lines.splice(i + 1, 1);
  }
  return lines;
}

// The attribute of columns from-to of a row, or -1 when they differ.
function rowAttr(screen, row, from, to) {
  const a = screen.attrs[at(row, from)];
  for (let col = from + 1; col <= to; ++col) if (screen.attrs[at(row, col)] !== a) return -1;
  return a;
}

// A menu's bar on one of `rows`: a row of a framed box whose whole
// interior is in one colour that no other row of the box has, all the
// others sharing one. { text, index, count } or null.
export function barOn(screen, rows) {
  for (const row of rows) {
    if (row < 1 || row > ROWS - 2) continue;
    for (let left = 0; left < COLS - 2; ++left) {
      if (!VERTICAL.has(screen.codes[at(row, left)])) continue;
      let right = left + 2;
      while (right < COLS && !VERTICAL.has(screen.codes[at(row, right)])) ++right;
      if (right >= COLS) break;
      const bar = barIn(screen, row, left, right);
      if (bar) return bar;
      left = right - 1;
    }
  }
  return null;
}

function barIn(screen, row, left, right) {
  const barAttr = rowAttr(screen, row, left + 1, right - 1);
  if (barAttr < 0) return null;
  let top = row - 1;
  while (top >= 0 && VERTICAL.has(screen.codes[at(top, left)])) --top;
  let bottom = row + 1;
  while (bottom < ROWS && VERTICAL.has(screen.codes[at(bottom, left)])) ++bottom;
  if (top < 0 || bottom >= ROWS) return null;
  if (!TOP_LEFT.has(screen.codes[at(top, left)]) || !BOTTOM_LEFT.has(screen.codes[at(bottom, left)])) return null;
  let others = null;
  for (let r = top + 1; r < bottom; ++r) {
    if (r === row) continue;
    const a = rowAttr(screen, r, left + 1, right - 1);
    if (a < 0 || a === barAttr || (others !== null && a !== others)) return null;
    others = a;
  }
  if (others === null) return null;  // a box of one row has no bar to tell apart
  const text = phrases(screen, row, left + 1, right - 1).join(' ') || 'blank';
  return { text, index: row - top, count: bottom - top - 1 };
}

const barLine = (bar) => `${bar.text}, ${bar.index} of ${bar.count}`;

// The whole screen in words: its phrases row by row, then the bar.
export function screenWords(screen) {
  const lines = linesOf(screen, 0, ROWS - 1, 0, COLS - 1);
  const bar = barOn(screen, [...Array(ROWS).keys()]);
  if (bar) lines.push(barLine(bar));
  return lines.length ? lines : ['The screen is blank.'];
}

// What a listener needs told of the change from `before` (null: nothing
// told yet) to `after`, as lines; null when nothing is worth saying. New
// text is read in the rectangle that holds it; a change of colours alone
// says only where a menu's bar has gone.
export function changeWords(before, after) {
  if (!before) return screenWords(after);
  let top = ROWS;
  let bottom = -1;
  let left = COLS;
  let right = -1;
  const changedRows = new Set();
  for (let row = 0; row < ROWS; ++row) {
    for (let col = 0; col < COLS; ++col) {
      const cell = at(row, col);
      if (before.codes[cell] !== after.codes[cell]) {
        top = Math.min(top, row);
        bottom = Math.max(bottom, row);
        left = Math.min(left, col);
        right = Math.max(right, col);
      } else if (before.attrs[cell] !== after.attrs[cell]) {
        changedRows.add(row);
      }
    }
  }
  const lines = bottom < 0 ? [] : linesOf(after, top, bottom, left, right);
  for (let row = top; row <= bottom; ++row) changedRows.add(row);
  const bar = barOn(after, [...changedRows].sort((a, b) => a - b));
  if (bar) lines.push(barLine(bar));
  return lines.length ? lines : null;
}

// What the page tells a listener of the screen, from screens written as
// rows of text and rectangles of colour.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { changeWords, COLS, ROWS, screenWords } from '../../../web/screen_words.js';

// The codes of the drawing characters these screens use.
const CODES = { '░': 0xb0, '▒': 0xb1, '│': 0xb3, '║': 0xba, '╗': 0xbb, '╝': 0xbc, '┐': 0xbf, '└': 0xc0 };
Object.assign(CODES, { '─': 0xc4, '╚': 0xc8, '╔': 0xc9, '═': 0xcd, '┘': 0xd9, '┌': 0xda, '█': 0xdb });

// A screen of `background` with `texts` ([row, col, text], 1-based) over
// it and `colours` ([top, left, bottom, right, attr], 1-based, inclusive)
// painted in order.
function screen({ background = ' ', attr = 0x70, texts = [], colours = [] }) {
  const glyphs = Array(ROWS * COLS).fill(background);
  const attrs = new Uint8Array(ROWS * COLS).fill(attr);
  for (const [row, col, text] of texts) {
    Array.from(text).forEach((ch, i) => (glyphs[(row - 1) * COLS + col - 1 + i] = ch));
  }
  for (const [top, left, bottom, right, a] of colours) {
    for (let r = top; r <= bottom; ++r) for (let c = left; c <= right; ++c) attrs[(r - 1) * COLS + c - 1] = a;
  }
  const codes = Uint8Array.from(glyphs, (ch) => CODES[ch] ?? ch.charCodeAt(0));
  return { codes, attrs, glyphs };
}

// A framed box (double lines) from (top, left) of `width` columns holding
// `items`, its title centred in the top row.
function box(top, left, width, title, items) {
  const inner = width - 2;
  const centre = (t, fill) => {
    const before = Math.floor((inner - t.length) / 2);
    return fill.repeat(before) + t + fill.repeat(inner - before - t.length);
  };
  return [
    [top, left, '╔' + centre(title, '═') + '╗'],
    ...items.map((item, i) => [top + 1 + i, left, '║' + centre(item, ' ') + '║']),
    [top + items.length + 1, left, '╚' + '═'.repeat(inner) + '╝'],
  ];
}

const ITEMS = ['MakeWindow Demo', 'MakeMenu Demo', 'Save and Restore Demo', 'Miscellaneous Utilities', 'Exit'];
// The main menu with its bar on item `n`.
const mainMenu = (n) =>
  screen({
    texts: box(5, 20, 40, '[ VITRIN30 DEMO ]', ITEMS),
    colours: [
      [5, 20, 11, 59, 0x1f],
      [5 + n, 21, 5 + n, 58, 0x70],
      [6, 60, 11, 61, 0x00],
    ],
  });

test('the whole screen is its text, frames and blanks left out, then where the bar is', () => {
  assert.deepEqual(screenWords(mainMenu(1)), ['[ VITRIN30 DEMO ]', ...ITEMS, 'MakeWindow Demo, 1 of 5']);
  assert.deepEqual(screenWords(screen({ background: '░' })), ['The screen is blank.']);
});

test('a change is told once, in words', () => {
  const help = [23, 17, ' Arrows move the bar, Enter chooses, Esc leaves '];
  const shaded = screen({ background: '░', attr: 0x17, texts: [help] });
  const fruit = (n) =>
    screen({
      background: '░',
      attr: 0x17,
      texts: [help, ...box(8, 30, 20, '[ FRUIT ]', ['Apples', 'Pears', 'Plums', 'Cherries'])],
      colours: [
        [8, 30, 13, 49, 0x1f],
        [8 + n, 31, 8 + n, 48, 0x70],
      ],
    });
  const closing = screen({
    attr: 0x11,
    texts: [[10, 30, 'V I T R I N E'], [12, 33, '3.0'], [14, 30, 'by:  Tobin Paneworth']],
  });
  const cases = [
    { what: 'the bar moves down', before: mainMenu(1), after: mainMenu(2), want: ['MakeMenu Demo, 2 of 5'] },
    { what: 'the bar wraps to the top', before: mainMenu(5), after: mainMenu(1), want: ['MakeWindow Demo, 1 of 5'] },
    { what: 'a key that changes nothing', before: mainMenu(3), after: mainMenu(3), want: null },
    {
      what: 'a menu opens over shades',
      before: shaded,
      after: fruit(1),
      want: ['[ FRUIT ]', 'Apples', 'Pears', 'Plums', 'Cherries', 'Apples, 1 of 4'],
    },
    {
      what: 'the closing screen',
      before: mainMenu(5),
      after: closing,
      want: ['VITRINE', '3.0', 'by: Tobin Paneworth'],
    },
    {
      what: 'a row of stars and a title between stars',
      before: mainMenu(1),
      after: screen({
        texts: [
          [7, 28, ' * * * * * * * * * * * * * '],
          [9, 30, '*** Window Tools ***'],
          [11, 28, '-----'],
          [13, 28, '== 3.0 =='],
        ],
      }),
      want: ['Window Tools', '3.0'],
    },
    {
      what: 'a word broken at the end of a line',
      before: mainMenu(1),
      after: screen({
        texts: [
          [11, 18, 'give you all you  need to create some power-'],
          [12, 18, "ful 'toolbox' modules to integrate into your"],
          [13, 18, 'programs.'],
          [18, 18, 'Pre-'],
          [19, 18, 'Release'],
        ],
      }),
      want: [
        'give you all you need to create some powerful',
        "'toolbox' modules to integrate into your",
        'programs.',
        'Pre-',
        'Release',
      ],
    },
    {
      what: 'the screen recoloured, text and all',
      before: mainMenu(1),
      after: { ...mainMenu(1), attrs: new Uint8Array(ROWS * COLS).fill(0x4e) },
      want: null,
    },
  ];
  for (const { what, before, after, want } of cases) {
    const got = changeWords(before, after);
    assert.deepEqual(got, want, what);
    for (const line of got ?? []) assert.doesNotMatch(line, /[\u2500-\u259f]/, `${what}: no drawing characters`);
  }
});

test('text kept apart on the screen is told apart; a highlight that is no menu bar is only text', () => {
  const before = screen({ attr: 0x17 });
  const after = screen({
    attr: 0x17,
    texts: [
      [3, 5, '┌──────────┐  ┌──────────┐'],
      [4, 5, '│ left one │  │ right    │'],
      [5, 5, '│          │  │ two      │'],
      [6, 5, '└──────────┘  └──────────┘'],
      [10, 5, 'Name:    Value'],
    ],
    colours: [[4, 7, 4, 10, 0x0e]],
  });
  assert.deepEqual(changeWords(before, after), ['left one', 'right', 'two', 'Name:', 'Value']);
});

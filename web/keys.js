// The keys the page passes to the PC, as key-script tokens (the headless
// runner's names), which the program turns into the PC's codes.
const NAMED = {
  ArrowUp: 'up',
  ArrowDown: 'down',
  ArrowLeft: 'left',
  ArrowRight: 'right',
  Home: 'home',
  End: 'end',
  PageUp: 'pgup',
  PageDown: 'pgdn',
  Insert: 'ins',
  Delete: 'del',
  Enter: 'enter',
  Escape: 'esc',
  Tab: 'tab',
  Backspace: 'backspace',
  ' ': 'space',
};

const CTRL_ARROWS = { ArrowLeft: 'scan:115', ArrowRight: 'scan:116' };

// The token for a key event, or null for a key the PC is not given.
export function tokenFor(event) {
  // Ctrl-Left and Ctrl-Right move by words in an input line, as on the PC.
  if (event.ctrlKey && !event.altKey && !event.metaKey && event.key in CTRL_ARROWS) return CTRL_ARROWS[event.key];
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  if (event.key === 'Tab' && event.shiftKey) return 'scan:15';  // back tab
  if (event.key in NAMED) return NAMED[event.key];
  const f = /^F([1-9]|10)$/.exec(event.key);
  if (f) return 'f' + f[1];
  if (event.key.length === 1) {
    const c = event.key.charCodeAt(0);
    if (c > 32 && c < 127) return event.key;
  }
  return null;
}

// The keys of a key script, for the touch buttons and the keys= parameter:
// whitespace-separated tokens.
export function scriptTokens(script) {
  return script.split(/\s+/).filter((t) => t !== '');
}

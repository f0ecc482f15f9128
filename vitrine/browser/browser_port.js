// The page's side of BrowserInput and BrowserHost, linked into the program
// with --js-library. Each call goes to the page object given to the
// module as `vitrinePage` (see web/page.js).
mergeInto(LibraryManager.library, {
  vitrine_page_clock_ms: function () {
    return Module.vitrinePage.clock();
  },

  // Suspends the program (ASYNCIFY) until the deadline or a key.
  vitrine_page_wait: function (deadlineMs) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.vitrinePage.wait(deadlineMs, wakeUp);
    });
  },

  vitrine_page_take_key: function () {
    return Module.vitrinePage.takeKey();
  },

  vitrine_page_take_pointer: function () {
    return Module.vitrinePage.takePointer();
  },

  vitrine_page_draw: function (rgba, width, height, x, y, w, h) {
    Module.vitrinePage.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, { x, y, w, h });
  },

  vitrine_page_waiting: function (waiting) {
    Module.vitrinePage.waiting(waiting !== 0);
  },

  vitrine_page_adapter: function (name, size) {
    stringToUTF8(Module.vitrinePage.adapter || 'vga', name, size);
  },

  vitrine_page_phosphor: function (name, size) {
    stringToUTF8(Module.vitrinePage.phosphor || 'green', name, size);
  },

  vitrine_page_ended: function (status, message) {
    Module.vitrinePage.ended(status, UTF8ToString(message));
  },
});

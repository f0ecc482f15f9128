#pragma once

#include "vitrine/video/screen_image.hpp"

namespace vitrine {

class Machine;

// SAVESCRN and RESTSCRN as a scope: page 0 is saved when one is made and
// restored when it ends, by an exception too, so that a pop-up drawn over
// the screen in its scope is gone again afterwards:
//
//   {
//     const vitrine::SavedScreen underneath;
//     MAKEWINDOW(8, 20, 9, 40, 79, 1, 1, 1);
//     ...
//   }  // the screen is as it was
//
// Movable, not copyable: the screen is restored once, by whichever holds it
// last; a moved-from one restores nothing. Made while a PC is current; it
// restores nothing when, at its end, that PC is no longer the current one,
// and does not pass on an error of the host while it restores.
class SavedScreen {
 public:
  SavedScreen();
  ~SavedScreen();
  SavedScreen(SavedScreen&& other) noexcept;
  // Restores the screen this one holds, then holds the other's.
  SavedScreen& operator=(SavedScreen&& other) noexcept;
  SavedScreen(const SavedScreen&) = delete;
  SavedScreen& operator=(const SavedScreen&) = delete;

 private:
  void restore() noexcept;

  ScreenImage image_;
  const Machine* pc_;  // null once restored or moved from
};

}  // namespace vitrine

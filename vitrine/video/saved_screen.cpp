#include "vitrine/video/saved_screen.hpp"

#include <utility>

#include "vitrine/machine/current_pc.hpp"

namespace vitrine {

SavedScreen::SavedScreen() : pc_(&current_pc()) { SAVESCRN(image_); }

SavedScreen::~SavedScreen() { restore(); }

SavedScreen::SavedScreen(SavedScreen&& other) noexcept : image_(other.image_), pc_(std::exchange(other.pc_, nullptr)) {}

SavedScreen& SavedScreen::operator=(SavedScreen&& other) noexcept {
  if (this != &other) {
    restore();
    image_ = other.image_;
    pc_ = std::exchange(other.pc_, nullptr);
  }
  return *this;
}

void SavedScreen::restore() noexcept {
  const Machine* saved_on = std::exchange(pc_, nullptr);
  if (saved_on == nullptr || !has_current_pc() || &current_pc() != saved_on) return;
  // A host that fails meanwhile (a recording that cannot be written) loses
  // its error here: thrown from a destructor it would end the program with
  // the terminal unrestored.
  try {
    RESTSCRN(image_);
  } catch (...) {
  }
}

}  // namespace vitrine

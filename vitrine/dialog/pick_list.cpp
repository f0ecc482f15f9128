/*
 * Runs a list held as a value through MAKELIST. The fields are checked before any of them reaches
 * the program-wide list block, which then carries the input to MAKELIST and the chosen item back.
 */
#include "vitrine/dialog/pick_list.hpp"

#include <cstdint>
#include <stdexcept>

#include "vitrine/dialog/internal/window_fit.hpp"
#include "vitrine/dialog/list_block.hpp"
#include "vitrine/dialog/make_list.hpp"

namespace vitrine {

void PickList::fill_block() const {
  const auto refuse = [](const std::string& why) { throw std::invalid_argument("vitrine::PickList: " + why); };
  if (items.empty() || items.size() > static_cast<size_t>(INT16_MAX)) {
    refuse(std::to_string(items.size()) + " items; a list holds 1 to 32767");
  }
  if (default_item < 0 || static_cast<size_t>(default_item) > items.size()) {
    refuse("default_item " + std::to_string(default_item) + " is not one of the " + std::to_string(items.size()) +
           " items");
  }
  if (rows < 3 || width < 5) {
    refuse("a window of " + std::to_string(rows) + " rows by " + std::to_string(width) +
           " columns has no room for an item (3 by 5 at least)");
  }
  if (const std::string why = dialog::window_misfit(row, col, rows, width, shadow); !why.empty()) refuse(why);
  // This stores a view, not a copy, so changing or destroying the vector while the block is in use
  // would leave LISTITEMS dangling.
  LISTITEMS = items;
  LISTCOUNT = static_cast<int16_t>(items.size());
  LISTTITLE = title;
  LISTROW = row;
  LISTCOL = col;
  LISTROWS = rows;
  LISTWIDTH = width;
  LISTATTR = attr;
  LISTBORDER = border;
  LISTSHADOW = shadow;
  LISTZOOM = zoom;
  LISTDEFAULT = default_item;
  LISTMOUSE = mouse;
}

int PickList::run() const {
  fill_block();
  // Declared after fill_block, so a refused list leaves an earlier LISTITEMS in place.
  struct Forget {
    ~Forget() { LISTITEMS = {}; }  // the items are this value's, not the block's
  } forget;
  // MAKELIST prefers a nonzero LISTCHOICE to LISTDEFAULT, so a choice left from an earlier list
  // would override default_item.
  LISTCHOICE = 0;
  MAKELIST();
  return LISTCHOICE;
}

}  // namespace vitrine

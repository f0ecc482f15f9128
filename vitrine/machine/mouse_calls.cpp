/*
 * Passes the program's mouse calls to the driver of the PC that is current at the time of the
 * call, and turns the 0-based cells it answers with into 1-based ones.
 */
#include "vitrine/machine/mouse_calls.hpp"

#include "vitrine/machine/current_pc.hpp"

namespace vitrine {
namespace {

MouseDriver& driver() { return current_pc().mouse(); }

MouseCell cell(PointerCell c) { return pc_cell(c); }

// With nothing counted since the reset, this gives 0 at row 1, column 1.
MouseCount count(ButtonCount c) { return {c.count, cell(c.at)}; }

}  // namespace

int mouse_reset() { return driver().reset(); }

void mouse_show() { driver().show(); }

void mouse_hide() { driver().hide(); }

void mouse_off() { driver().turn_off(); }

MouseCell mouse_position() { return cell(driver().position()); }

int mouse_buttons() { return driver().buttons_down(); }

MouseCount mouse_presses(int button) { return count(driver().presses(button)); }

MouseCount mouse_releases(int button) { return count(driver().releases(button)); }

}  // namespace vitrine

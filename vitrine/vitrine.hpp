#pragma once

// Vitrine: text-mode window routines on an emulated IBM PC text screen.
// The toolkit alone; a host (vitrine/terminal/run_in_terminal.hpp) is a
// component of its own.

#include "vitrine/menu/make_menu.hpp"
#include "vitrine/menu/menu.hpp"
#include "vitrine/menu/menu_block.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/display_profile.hpp"
#include "vitrine/machine/keyboard.hpp"
#include "vitrine/machine/machine.hpp"
#include "vitrine/machine/mouse.hpp"
#include "vitrine/machine/mouse_calls.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/machine/text_screen.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/machine/virtual_pc.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/saved_screen.hpp"
#include "vitrine/video/screen_image.hpp"
#include "vitrine/video/scroll.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/frame_window.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"
#include "vitrine/window/window_record.hpp"
#include "vitrine/window/zoom.hpp"

/*
 * Returns the globals that outlive a run to zero, empty or off. The mouse flag is among them, so a
 * host that wants the mouse must set it after this call and before run_demo.
 */
#include "demo/program_state.hpp"

#include "demo/demo.hpp"

#include "vitrine/menu/menu_block.hpp"
#include "vitrine/window/window_record.hpp"

namespace vitrine::demo {

void reset_program_state() {
  ITEMCOUNT = 0;
  for (std::string& item : MENUITEMS) item.clear();
  MENUTITLE.clear();
  MENUROW = MENUCOL = MENUWIDTH = MENUATTR = 0;
  MENUBORDER = MENUSHADOW = MENUZOOM = 0;
  DEFAULTITEM = 0;
  MENUMOUSE = 0;
  menus_take_mouse = false;
  CHOICE = 0;
  MENUINDEX = 0;
  MENUKEY.clear();
  WROW = WCOL = WROWS = WCOLS = WATTR = 0;
  FIRSTSAVE.fill(0);
  SECONDSAVE.fill(0);
  THIRDSAVE.fill(0);
}

}  // namespace vitrine::demo

// MAKEMENU and the mouse: presses and releases on the menu's rows, frame
// and outside, with MENUMOUSE 1 and with it 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vitrine/headless/headless_runner.hpp"
#include "vitrine/headless/key_script.hpp"
#include "vitrine/menu/menu.hpp"
#include "vitrine/vitrine.hpp"

namespace vitrine::headless {
namespace {

// The main menu's block: window rows 5-11, columns 20-59, items on rows 6
// to 10, the bar over columns 21-58, a shadow to the right.
void fill_menu_block(int16_t mouse, int16_t zoom = 0) {
  Menu{.items = {"MakeWindow Demo", "MakeMenu Demo", "Save and Restore Demo", "Miscellaneous Utilities", "Exit"},
       .title = "[ VITRIN30 DEMO ]",
       .zoom = zoom,
       .mouse = mouse}
      .fill_block();
  CHOICE = 0;
}

// The item under the bar in a snapshot, 0 for none.
int bar_item(const Snapshot& s) {
  for (int item = 1; item <= 5; ++item) {
    if (s.attr_at(5 + item, 21) == 112 && s.attr_at(5 + item, 58) == 112) return item;
  }
  return 0;
}

struct MenuRun {
  int16_t choice = -1;
  std::string key;
  std::vector<int> bars;  // at every wait for input
  std::vector<Snapshot> snapshots;
  Nanos time = 0;
};

MenuRun run_menu(std::vector<ScriptInput> script, int16_t mouse, int16_t zoom = 0) {
  SnapshotRecorder recorder;
  ScriptedPC pc(kVga, std::move(script), recorder);
  fill_menu_block(mouse, zoom);
  MENUKEY.clear();
  QFILL(1, 1, 25, 80, 32, 112);
  const RunResult r = pc.run(MAKEMENU);
  EXPECT_EQ(r.end, RunEnd::kEnded);
  MenuRun run{CHOICE, MENUKEY, {}, recorder.snapshots, r.time};
  for (const Snapshot& s : recorder.snapshots) run.bars.push_back(bar_item(s));
  return run;
}

MenuRun run_menu(const std::string& script, int16_t mouse) { return run_menu(parse_key_script(script), mouse); }

// The pointer's steps of a script alone, then Esc.
std::vector<ScriptInput> pointer_then_esc(const std::string& script) {
  std::vector<ScriptInput> steps;
  for (const ScriptInput step : parse_key_script(script)) {
    if (step.kind() != ScriptInput::kKey) steps.push_back(step);
  }
  steps.push_back(Key::ordinary(27));
  return steps;
}

TEST(MenuPointer, PressesMoveTheBarReleasesChooseAndOutsideIsEsc) {
  struct Case {
    const char* name;
    std::string script;
    int16_t choice;
    std::vector<int> bars;  // the bar's item at each wait, then none on return
    // Keys that draw the bar as often, and so take the same emulated time.
    std::string same_time_keys;
  };
  const Case cases[] = {
      {"a click on the second row", "click:7,30", 2, {1, 2, 0}, "down enter"},
      {"a click on the bar's own row", "click:6,40", 1, {1, 1, 0}, "enter"},
      {"the bar's first column", "click:10,21", 5, {1, 5, 0}, "down enter"},
      {"the bar's last column", "click:8,58", 3, {1, 3, 0}, "down enter"},
      {"press, then release on another row", "press:8,40 release:9,40 esc", 0, {1, 3, 3, 0}, "down esc"},
      {"a second press while down counts nothing, so the release is on another row",
       "press:8,40 press:9,40 release:9,40 esc",
       0,
       {1, 3, 3, 3, 0},
       "down esc"},
      {"a press, then the keys", "press:8,40 down enter", 4, {1, 3, 4, 0}, "down down enter"},
      {"a release with no press", "release:7,30 esc", 0, {1, 1, 0}, "esc"},
      {"the title row", "click:5,40 esc", 0, {1, 1, 1, 0}, "esc"},
      {"the left frame", "click:7,20 esc", 0, {1, 1, 1, 0}, "esc"},
      {"the right frame", "click:7,59 esc", 0, {1, 1, 1, 0}, "esc"},
      {"the bottom frame", "click:11,40 esc", 0, {1, 1, 1, 0}, "esc"},
      {"above the window", "click:4,40", 0, {1, 0}, "esc"},
      {"the top left of the screen", "press:1,1", 0, {1, 0}, "esc"},
      {"on the shadow", "click:12,50", 0, {1, 0}, "esc"},
      {"beside the window", "press:7,60 release:7,60", 0, {1, 0}, "esc"},
  };
  const MenuRun bare = run_menu("esc", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MenuRun on = run_menu(c.script, 1);
    EXPECT_EQ(on.choice, c.choice);
    EXPECT_EQ(on.key, c.choice != 0 ? "\r" : "\x1b");
    EXPECT_EQ(on.bars, c.bars);
    const MenuRun keys = run_menu(c.same_time_keys, 1);
    EXPECT_EQ(on.time, keys.time);
    EXPECT_EQ(on.snapshots.back().page, keys.snapshots.back().page) << "the menu left without its bar";

    // With MENUMOUSE 0 the pointer changes nothing: Esc ends the menu as if
    // nothing had come before it.
    const std::vector<ScriptInput> pointer_only = pointer_then_esc(c.script);
    const MenuRun off = run_menu(pointer_only, 0);
    EXPECT_EQ(off.choice, 0);
    EXPECT_EQ(off.time, bare.time);
    ASSERT_EQ(off.snapshots.size(), pointer_only.size() + 1);
    for (size_t i = 0; i + 1 < off.snapshots.size(); ++i) EXPECT_EQ(off.snapshots[i].page, bare.snapshots[0].page);
    EXPECT_EQ(off.snapshots.back().page, bare.snapshots.back().page);
  }
}

// Clicks the second row as the first frame of the menu's zoom ends.
class ClickWhileZooming : public ScriptedPC {
 public:
  using ScriptedPC::ScriptedPC;

 protected:
  Nanos frame_ended(Machine& pc, int64_t frame, Nanos at) override {
    if (!clicked_) {
      pc.mouse().press(kLeftButton, 6, 29);
      pc.mouse().release(kLeftButton, 6, 29);
      clicked_ = true;
    }
    return ScriptedPC::frame_ended(pc, frame, at);
  }

 private:
  bool clicked_ = false;
};

TEST(MenuPointer, AClickWhileTheWindowZoomsOpenChoosesOnceItIsOpen) {
  for (const int16_t mouse : {1, 0}) {
    SCOPED_TRACE(mouse);
    SnapshotRecorder recorder;
    ClickWhileZooming pc(kVga, parse_key_script("esc"), recorder);
    fill_menu_block(mouse, 1);
    const RunResult r = pc.run(MAKEMENU);
    ASSERT_EQ(r.end, RunEnd::kEnded);
    EXPECT_EQ(CHOICE, mouse ? 2 : 0);
    // Chosen before any wait: the only snapshot is the menu as it ends.
    EXPECT_EQ(recorder.snapshots.size(), mouse ? 1u : 2u);
    EXPECT_EQ(bar_item(recorder.snapshots.back()), 0);
    EXPECT_FALSE(pc.machine().mouse().shown_at()) << "the pointer is hidden again";
  }
}

TEST(MenuPointer, ThePointerShowsWhileTheMenuWaitsAndNeverInVideoMemory) {
  struct Watch : SnapshotSink {
    ScriptedPC* pc = nullptr;
    std::vector<std::optional<PointerCell>> shown;
    std::vector<uint8_t> attrs;  // of the pointer's cell in the snapshot
    void take(const Snapshot& s) override {
      const std::optional<PointerCell> at = pc->machine().mouse().shown_at();
      shown.push_back(at);
      if (at) attrs.push_back(s.attr_at(at->row + 1, at->col + 1));
    }
  } watch;
  ScriptedPC pc(kVga, parse_key_script("press:8,40 enter"), watch);
  watch.pc = &pc;
  fill_menu_block(1);
  QFILL(1, 1, 25, 80, 32, 112);
  pc.run(MAKEMENU);
  EXPECT_EQ(CHOICE, 3);
  const std::vector<std::optional<PointerCell>> shown = {std::nullopt, PointerCell{7, 39}, std::nullopt};
  EXPECT_EQ(watch.shown, shown) << "not drawn before the first press, then where it was; hidden on return";
  EXPECT_EQ(watch.attrs, (std::vector<uint8_t>{112})) << "the bar's attribute, as it is";
}

}  // namespace
}  // namespace vitrine::headless

// A small form: a name typed into an input line, a town chosen from a list
// of three hundred, and a message box to confirm them. The ticket is
// printed once the terminal is given back.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "examples/run_example.hpp"
#include "vitrine/dialog/input_line.hpp"
#include "vitrine/dialog/message_box.hpp"
#include "vitrine/dialog/pick_list.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/machine/video_addresses.hpp"
#include "vitrine/video/attribute.hpp"
#include "vitrine/video/rectangle.hpp"
#include "vitrine/video/saved_screen.hpp"
#include "vitrine/video/string_write.hpp"
#include "vitrine/window/make_window.hpp"
#include "vitrine/window/title_window.hpp"

namespace {

using namespace vitrine;

// Three hundred towns, in alphabetical order, so that a letter finds them.
std::vector<std::string> towns() {
  // Each of the 20 beginnings is joined to each of the 15 endings, which gives the 300 towns,
  // "Ashbridge" first and "Woodwick" last.
  const char* const starts[] = {"Ash",   "Bram", "Brook", "Cold",  "Dun", "East", "Fair",  "Glen",  "Hart", "Holm",
                                "Kings", "Lang", "Mill",  "North", "Oak", "Red",  "Stone", "Thorn", "West", "Wood"};
  const char* const ends[] = {"bridge", "bury", "by",    "cliff", "dale", "field", "ford", "ham",
                              "hill",   "ley",  "mouth", "stead", "ton",  "well",  "wick"};
  std::vector<std::string> out;
  for (const char* s : starts)
    for (const char* e : ends) out.push_back(std::string(s) + e);
  // The order no longer depends on how the two tables are arranged, so a beginning or an ending
  // can be added anywhere in them.
  std::sort(out.begin(), out.end());
  return out;
}

// Built once, before main runs, and never changed, so a reference to one of its towns stays good
// for the whole run.
const std::vector<std::string> kTowns = towns();

constexpr int16_t kForm = FNATTR(15, 1);  // the form's window
constexpr int16_t kField = FNATTR(0, 3);  // its fields
// The fields cover columns 28-61, clear of the labels that start at column 16 and inside the
// window's columns 14-65.
constexpr int16_t kFieldCol = 28;
constexpr int16_t kFieldWidth = 34;

// Both are set together, and only after a Yes. A blank name is turned away before that, so an
// empty passenger tells main that nothing was booked.
std::string passenger, destination;  // what the form was filled with, if it was

// Row 25 is blanked first, so that a short hint leaves no end of a longer one beside it. The
// form's own background stops at row 24 and leaves this row to the hints.
void help(std::string_view text) {
  QFILL(25, 1, 1, 80, 32, FNATTR(0, 7));
  QPRINTC(25, 1, 80, text, FNATTR(0, 7));
}

void show_town(std::string_view town) {
  QFILL(9, kFieldCol, 1, kFieldWidth, 32, kField);
  QPRINT(9, kFieldCol, town, kField);
}

// Each pass of the loop asks for the name, then the town, then a confirmation. Esc in the list, or
// any answer but Yes, starts another pass; Esc at the name is the only way out without a ticket.
void fill_in_the_form() {
  PORTOUT(kColourSelectPort, 1);
  QFILL(1, 1, 24, 80, 176, FNATTR(1, 7));
  MAKEWINDOW(4, 14, 9, 52, kForm, 2, 2, 1);
  TITLEWINDOW(2, "[ A RAILWAY TICKET ]");
  QPRINT(7, 16, "Passenger:", kForm);
  QPRINT(9, 16, "Travel to:", kForm);
  QFILL(7, kFieldCol, 1, kFieldWidth, 32, kField);
  show_town("");
  // Kept outside the loop, so that a later pass offers the name already typed for editing.
  std::string name;
  for (;;) {
    help(" Type your name, then Enter.  Esc leaves the form. ");
    const std::optional<std::string> typed = InputLine{.row = 7,
                                                       .col = kFieldCol,
                                                       .width = kFieldWidth,
                                                       .max_length = 60,
                                                       .attr = kField,
                                                       .text = name,
                                                       .mouse = 1}
                                                 .run();
    if (!typed) break;
    name = *typed;
    // True for an empty name as well as for one made of spaces alone.
    if (name.find_first_not_of(' ') == std::string::npos) {
      MessageBox{.title = "[ PASSENGER ]", .text = "A ticket needs a name."}.run();
      continue;
    }
    help(" Arrows, PgUp, PgDn or a town's first letter; Enter chooses, Esc goes back. ");
    int chosen = 0;
    {
      // The inner block ends the life of the saved screen before show_town draws. Were it still
      // alive then, its restoring would come later and wipe out the newly shown town.
      const SavedScreen form;  // the list is gone again once chosen
      chosen =
          PickList{.items = kTowns, .title = "[ TRAVEL TO ]", .row = 3, .col = 45, .rows = 20, .width = 26, .mouse = 1}
              .run();
    }
    // Must come before the subtraction below: 0 - 1 turned into a size_t would be a huge index.
    if (chosen == 0) continue;
    // Choices count from 1, the vector from 0: "Kingsbury" is choice 152 and kTowns[151].
    const std::string& town = kTowns[static_cast<size_t>(chosen - 1)];
    show_town(town);
    help(" Y, N, or the arrows and Enter. ");
    const int answer = MessageBox{.title = "[ CONFIRM ]",
                                  .text = "A ticket to " + town + "\nfor " + name + "?",
                                  .buttons = {"Yes", "No"},
                                  .mouse = 1}
                           .run();
    if (answer == 1) {
      passenger = name;
      destination = town;
      QPRINTC(11, 14, 66, "Booked. Have a good journey!", kForm);
      help(" The ticket is booked. ");
      return;
    }
    // Not confirmed: the town is dropped from the form, while the name stays for the next pass.
    show_town("");
  }
  // Reached only by the break at the name; a booking returns from inside the loop.
  help(" No ticket was booked. ");
}

// One key for each thing the form waits for: the name and its Enter, a letter, an arrow and Enter
// in the list, then Y for the message box. A new question in the form needs its key here too, or
// the headless run ends waiting.
std::vector<Key> headless_keys() {
  // Ada Lovelace to the second town starting with K.
  std::vector<Key> keys;
  for (const char c : std::string("Ada Lovelace")) keys.push_back(Key::ordinary(static_cast<uint8_t>(c)));
  keys.insert(keys.end(), {keys::kEnter, Key::ordinary('k'), keys::kDown, keys::kEnter, Key::ordinary('y')});
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  // A failed run, or a request for usage that went wrong, prints no ticket: its status is passed
  // on first.
  const int status = example::run_example(argc, argv, "ticket_form", fill_in_the_form, headless_keys());
  if (status != 0) return status;
  if (passenger.empty()) {
    std::puts("No ticket.");
  } else {
    std::printf("Ticket: %s to %s\n", passenger.c_str(), destination.c_str());
  }
  return 0;
}

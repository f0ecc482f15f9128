// The form example in a real terminal (a tmux pane): a name typed and
// edited by words, a town found in the list by its letter, a Yes, and the
// ticket printed below the last screen once the terminal is given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_checks.hpp"
#include "pane_screen.hpp"
#include "tmux_pane.hpp"

namespace vitrine::test {
namespace {

const std::vector<std::string> kForm{VITRINE_FORM_EXAMPLE};

TEST(FormInTmux, ANameATownAndAYesPrintTheTicket) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  TmuxPane pane(80, 25, kForm);
  ASSERT_TRUE(comes_to_show(pane, "Type your name")) << pane.text();
  pane.send_text("Ada Lovelace");
  ASSERT_TRUE(comes_to_show(pane, "Ada Lovelace")) << pane.text();
  pane.send_keys("C-Left");  // to the start of "Lovelace"
  pane.send_text("A. ");
  ASSERT_TRUE(comes_to_show(pane, "Ada A. Lovelace")) << pane.text();
  pane.send_keys("Enter");
  ASSERT_TRUE(comes_to_show(pane, "[ TRAVEL TO ]")) << pane.text();
  pane.send_keys("k");
  ASSERT_TRUE(comes_to_show(pane, "Kingsbridge")) << pane.text();
  pane.send_keys("Down");
  pane.send_keys("Enter");
  ASSERT_TRUE(comes_to_show(pane, "[ CONFIRM ]")) << pane.text();
  EXPECT_TRUE(shows(pane, "A ticket to Kingsbury")) << pane.text();
  pane.send_keys("y");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();

  const PaneScreen screen = PaneScreen::parse(pane.capture(true));
  const int ticket = screen.find_row("Ticket: Ada A. Lovelace to Kingsbury");
  ASSERT_GE(ticket, 25) << pane.text();
  EXPECT_EQ(screen.row_text(ticket + 1), "[exit 0]");
  // The last screen stands above it, the box gone and the form filled in.
  const int top = ticket - 25;  // the last screen's first row
  EXPECT_NE(screen.row_text(top + 6).find("Passenger:  Ada A. Lovelace"), std::string::npos) << pane.text();
  EXPECT_NE(screen.row_text(top + 10).find("Booked. Have a good journey!"), std::string::npos) << pane.text();
  EXPECT_EQ(pane.text().find("[ CONFIRM ]"), std::string::npos) << pane.text();
  EXPECT_EQ(terminal_not_restored(pane), "");
}

TEST(FormInTmux, APastedNameLongerThanTheKeyboardBufferArrivesWhole) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  TmuxPane pane(80, 25, kForm);
  ASSERT_TRUE(comes_to_show(pane, "Type your name")) << pane.text();
  const std::string name = "Augusta Ada King, Countess of Lovelace";  // 38 keys: the PC holds 15
  pane.send_text(name);
  ASSERT_TRUE(comes_to_show(pane, "Ada King, Countess of Lovelace")) << pane.text();
  pane.send_keys("Enter");
  ASSERT_TRUE(comes_to_show(pane, "[ TRAVEL TO ]")) << pane.text();
  pane.send_keys("k");
  pane.send_keys("Enter");
  ASSERT_TRUE(comes_to_show(pane, "[ CONFIRM ]")) << pane.text();
  pane.send_keys("y");
  ASSERT_TRUE(comes_to_show(pane, "[done]")) << pane.text();
  EXPECT_TRUE(shows(pane, "Ticket: " + name + " to Kingsbridge")) << pane.text();
}

}  // namespace
}  // namespace vitrine::test

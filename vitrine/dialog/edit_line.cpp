#include "vitrine/dialog/edit_line.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "vitrine/dialog/internal/dialog_keys.hpp"
#include "vitrine/machine/console.hpp"
#include "vitrine/machine/current_pc.hpp"
#include "vitrine/machine/scan_codes.hpp"
#include "vitrine/video/string_write.hpp"

namespace vitrine {
namespace {

using namespace dialog;

bool is_space(char c) { return c == ' '; }

// The start of the word before `pos`, or of the text.
size_t word_before(const std::string& text, size_t pos) {
  while (pos > 0 && is_space(text[pos - 1])) --pos;
  while (pos > 0 && !is_space(text[pos - 1])) --pos;
  return pos;
}

// The start of the word after the one at `pos`, or the end of the text.
size_t word_after(const std::string& text, size_t pos) {
  while (pos < text.size() && !is_space(text[pos])) ++pos;
  while (pos < text.size() && is_space(text[pos])) ++pos;
  return pos;
}

// The field as EDITLINE keeps it while it runs.
class Field {
 public:
  Field(std::string text, size_t width, size_t max)
      : text_(std::move(text)), width_(width), max_(max), pos_(text_.size()) {
    scroll();
  }

  const std::string& text() const { return text_; }
  size_t pos() const { return pos_; }
  size_t first() const { return first_; }

  // The field's cells as they should read now.
  std::string cells() const {
    std::string out = first_ < text_.size() ? text_.substr(first_, width_) : std::string();
    out.resize(width_, ' ');
    return out;
  }

  void move_to(size_t pos) {
    pos_ = std::min(pos, text_.size());
    scroll();
  }
  void type(char ch, bool insert) {
    if (!insert && pos_ < text_.size()) {
      text_[pos_] = ch;
    } else if (text_.size() < max_) {
      text_.insert(pos_, 1, ch);
    } else {
      return;  // full: the character is not taken
    }
    move_to(pos_ + 1);
  }
  void erase_before() {
    if (pos_ == 0) return;
    text_.erase(pos_ - 1, 1);
    move_to(pos_ - 1);
  }
  void erase_at() {
    if (pos_ < text_.size()) text_.erase(pos_, 1);
    scroll();
  }
  void replace(std::string text) {
    text_ = std::move(text);
    move_to(text_.size());
  }
  // The text's place of a cell of the field (0 for its first cell).
  void click(size_t cell) { move_to(first_ + cell); }

 private:
  // Keeps the cursor's cell in the field, and no more of the field blank
  // than the cursor's own cell while text lies hidden to the left.
  void scroll() {
    if (width_ == 0) return;
    if (pos_ < first_) first_ = pos_;
    if (pos_ >= first_ + width_) first_ = pos_ - width_ + 1;
    if (text_.size() + 1 < first_ + width_) first_ = text_.size() + 1 > width_ ? text_.size() + 1 - width_ : 0;
  }

  std::string text_;
  size_t width_;
  size_t max_;
  size_t pos_;
  size_t first_ = 0;
};

void put_cursor(const Field& f) {
  if (EDITWIDTH < 1) return;
  CURSORTO(EDITROW, w16(EDITCOL + static_cast<int>(f.pos() - f.first())));
}

// The BIOS cursor of the active page as EDITLINE found it (INT 10h
// function 03h), its place and its lines put back exactly on return (01h
// and 02h), even off the screen or hidden.
class CursorKept {
 public:
  CursorKept() : pc_(current_pc()) {
    Registers r;
    r.ah = 0x03;
    r.bh = pc_.bios.active_page;
    pc_.int10(r);
    found_ = r;
  }
  ~CursorKept() {
    set_lines(found_.ch, found_.cl);
    Registers r;
    r.ah = 0x02;
    r.bh = found_.bh;
    r.dh = found_.dh;
    r.dl = found_.dl;
    pc_.int10(r);
  }
  CursorKept(const CursorKept&) = delete;
  CursorKept& operator=(const CursorKept&) = delete;

  // Inserting, the cursor as it was found (the BIOS's underline, unless
  // the program chose another); overtyping, a block over the lower half
  // of the cell down to the same last line.
  void show_mode(bool insert) {
    if (std::exchange(insert_shown_, insert ? 1 : 0) == (insert ? 1 : 0)) return;
    const uint8_t last = found_.cl;
    set_lines(insert ? found_.ch & 0x1F : static_cast<uint8_t>((last + 1) / 2), last);
  }

 private:
  void set_lines(uint8_t first, uint8_t last) {
    Registers r;
    r.ah = 0x01;
    r.ch = first;
    r.cl = last;
    pc_.int10(r);
  }

  Machine& pc_;
  Registers found_;
  int insert_shown_ = -1;  // what the cursor's lines show: 1 inserting, 0 overtyping
};

}  // namespace

void EDITLINE() {
  CursorKept cursor;
  const size_t width = static_cast<size_t>(std::max<int>(EDITWIDTH, 0));
  const size_t max = static_cast<size_t>(std::max<int>(EDITMAX, 0));
  const std::string original = EDITTEXT;
  // A press made while the field is drawn counts; one made before does not.
  const bool with_mouse = EDITMOUSE == 1 && mouse_reset() > 0;
  PressRelease pointer(
      [width](MouseCell c) {
        return c.row == EDITROW && c.col >= EDITCOL && c.col < EDITCOL + static_cast<int>(width) ? c.col - EDITCOL + 1
                                                                                                 : 0;
      },
      [](MouseCell) { return true; });  // a press elsewhere leaves the field alone
  if (with_mouse) mouse_show();

  Field field(original.substr(0, max), width, max);
  std::string shown = field.cells();
  QPRINT(EDITROW, EDITCOL, shown, EDITATTR);
  auto leave = [&](char key) {
    EDITKEY.assign(1, key);
    EDITPOS = w16(static_cast<int>(field.pos()));
    EDITFIRST = w16(static_cast<int>(field.first()));
    if (with_mouse) mouse_hide();
  };
  for (;;) {
    EDITPOS = w16(static_cast<int>(field.pos()));
    EDITFIRST = w16(static_cast<int>(field.first()));
    put_cursor(field);
    cursor.show_mode(EDITINSERT != 0);
    PointerAct act;
    if (!wait_for_input(with_mouse ? &pointer : nullptr, act)) {
      if (act.kind == PointerAct::kPress) field.click(static_cast<size_t>(act.target - 1));
    } else {
      const ReadKey k = key_of(READKEY());
      if (k.is(kEnter)) {
        EDITTEXT = field.text();
        return leave(kEnter);
      }
      if (k.is(kEsc)) {
        field.replace(original.substr(0, max));
        field.move_to(0);
        write_changes(EDITROW, EDITCOL, shown, field.cells(), EDITATTR);
        EDITTEXT = original;
        return leave(kEsc);
      }
      if (k.printable()) {
        field.type(static_cast<char>(k.code), EDITINSERT != 0);
      } else if (k.is(kBackspace)) {
        field.erase_before();
      } else if (k.is_scan(scan::kLeft)) {
        if (field.pos() > 0) field.move_to(field.pos() - 1);
      } else if (k.is_scan(scan::kRight)) {
        field.move_to(field.pos() + 1);
      } else if (k.is_scan(scan::kHome)) {
        field.move_to(0);
      } else if (k.is_scan(scan::kEnd)) {
        field.move_to(field.text().size());
      } else if (k.is_scan(scan::kCtrlLeft)) {
        field.move_to(word_before(field.text(), field.pos()));
      } else if (k.is_scan(scan::kCtrlRight)) {
        field.move_to(word_after(field.text(), field.pos()));
      } else if (k.is_scan(scan::kDelete)) {
        field.erase_at();
      } else if (k.is_scan(scan::kInsert)) {
        EDITINSERT = EDITINSERT != 0 ? 0 : 1;
      }
    }
    write_changes(EDITROW, EDITCOL, shown, field.cells(), EDITATTR);
  }
}

}  // namespace vitrine

#pragma once

#include <cstdint>
#include <string>

namespace vitrine {

// The edit block: program-wide variables through which a caller describes
// an input line to EDITLINE and receives its text. One input line at a time.

inline int16_t EDITROW = 0;    // the field's row
inline int16_t EDITCOL = 0;    // its first column
inline int16_t EDITWIDTH = 0;  // cells of the field; a longer text scrolls sideways in it
inline int16_t EDITMAX = 0;    // the most characters the text may hold
inline int16_t EDITATTR = 0;   // attribute of the field, text and blanks alike
// 1: typed characters are inserted, 0: they overtype. Insert changes it;
// it is kept between calls, as the keyboard's Insert state is.
inline int16_t EDITINSERT = 1;
// 1: a press of the mouse's left button in the field, when a mouse is
// present, puts the cursor on the character pressed; any other value leaves
// the field to the keys alone.
inline int16_t EDITMOUSE = 0;
// In: the text the field starts with. Out: the text as edited after Enter,
// or as it was on entry after Esc.
inline std::string EDITTEXT;

// Working variables of EDITLINE; callers neither set nor read them.
inline int16_t EDITPOS = 0;    // the cursor's place in the text, 0 before the first character
inline int16_t EDITFIRST = 0;  // the first character shown in the field, from 0
// The key that ended the edit, as READKEY gave it: the character of Enter
// (13) or of Esc (27).
inline std::string EDITKEY;

}  // namespace vitrine

# Copies a script for the page without its whole-line // comments: the
# visitor downloads the code, the repository keeps the words (a third of
# the scripts' bytes on the wire).
# Run as: cmake -DIN=file.js -DOUT=file.js -P strip_line_comments.cmake
file(READ ${IN} text)
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
string(REGEX REPLACE "^\n" "" text "${text}")
file(WRITE ${OUT} "${text}")

# Turns a console font file into a C++ source holding its bytes:
# vitrine::baked::ID, a std::span<const uint8_t>.
# Run as: cmake -DFONT=file.psf -DOUT=file.cpp -DID=name -P bake_font.cmake
file(READ ${FONT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Made from ${FONT} by cmake/bake_font.cmake.
#include <cstdint>
#include <span>

namespace vitrine::baked {
namespace {
const uint8_t bytes[${size}] = {
${bytes}
};
}  // namespace
extern const std::span<const uint8_t> ${ID};
const std::span<const uint8_t> ${ID}(bytes, ${size});
}  // namespace vitrine::baked
")

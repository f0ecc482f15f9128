# Turns a gzip-compressed console font into a C++ source holding its
# bytes, uncompressed: vitrine::baked::ID, a std::span<const uint8_t>.
# Run as: cmake -DPACKED=file.psf.gz -DOUT=file.cpp -DID=name -P bake_font.cmake
find_program(GZIP gzip REQUIRED)
set(raw ${OUT}.psf)
execute_process(COMMAND ${GZIP} -dc ${PACKED} OUTPUT_FILE ${raw} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot uncompress ${PACKED}")
endif()
file(READ ${raw} hex HEX)
file(REMOVE ${raw})
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Made from ${PACKED} by cmake/bake_font.cmake.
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

# vitrine_library(NAME SOURCES file... [PUBLIC target...] [PRIVATE target...])
# One layer of Vitrine: the library vitrine_NAME, known as vitrine::NAME,
# its headers under the repository root (include/ once installed), C++20,
# built with the project's warnings, linked to the layers it names.
function(vitrine_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(vitrine_${name} ${arg_SOURCES})
  add_library(vitrine::${name} ALIAS vitrine_${name})
  target_include_directories(vitrine_${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include>)
  target_link_libraries(vitrine_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE} $<BUILD_INTERFACE:vitrine_warnings>)
  target_compile_features(vitrine_${name} PUBLIC cxx_std_20)
endfunction()

# vitrine_gtests(TARGET [gtest_discover_tests options...]): TARGET's
# GoogleTest cases as CTest tests. Natively (and under node) each case is a
# test of its own; under wine the binary is one test, so that wine starts
# once per binary rather than once per case.
function(vitrine_gtests target)
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
      set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine_prefix)
    endif()
  else()
    gtest_discover_tests(${target} ${ARGN})
  endif()
endfunction()

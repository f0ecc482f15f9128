# The Windows build's programs run here under wine64 (Debian keeps it in
# /usr/lib/wine), quietly, in a wine prefix of this build's own: the test
# wine_prefix makes it afresh first (nothing an earlier run left in it
# counts), since tests started side by side would each try to make a
# missing one.
find_program(VITRINE_WINE wine64 PATHS /usr/lib/wine)
if(VITRINE_WINE)
  set(VITRINE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${VITRINE_WINE_PREFIX} WINEDEBUG=-all ${VITRINE_WINE})
else()
  message(WARNING "wine64 not found (scripts/setup windows installs it): the Windows tests will not run")
endif()

# vitrine_wine_prefix_test(): the test that makes the prefix, once per run.
function(vitrine_wine_prefix_test)
  if(NOT VITRINE_WINE)
    return()
  endif()
  add_test(NAME wine_prefix COMMAND sh -c "rm -rf \"$0\" && \"$@\"" ${VITRINE_WINE_PREFIX}
                                    ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot.exe --init)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix)
endfunction()

# vitrine_need_wine_prefix(): every test of the calling folder so far runs
# once the prefix is made.
function(vitrine_need_wine_prefix)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests AND VITRINE_WINE)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
endfunction()

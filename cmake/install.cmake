# Installs the toolkit, the display layer, the headless runner and the
# screen picture (standard library only), the recordings as the component
# "record" (libpng, zlib, giflib, libwebpmux) and the terminal host as the
# component "terminal" (ncursesw), their headers (not internal/ ones), a
# CMake package and pkg-config files.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(vitrine_layers vitrine_machine vitrine_video vitrine_window vitrine_menu vitrine_dialog vitrine_display vitrine_headless
                   vitrine_ansi vitrine_font vitrine_picture)
# The console font files (zlib) that the recordings and the terminal host read.
if(TARGET vitrine_font_files)
  list(APPEND vitrine_layers vitrine_font_files)
endif()
# Each opt-in component: its target, export set and header folder.
set(vitrine_components record terminal)
foreach(layer IN LISTS vitrine_layers ITEMS vitrine_record vitrine_terminal)
  if(TARGET ${layer})
    string(REPLACE "vitrine_" "" name ${layer})
    set_target_properties(${layer} PROPERTIES EXPORT_NAME ${name})
  endif()
endforeach()

install(TARGETS ${vitrine_layers} vitrine EXPORT vitrineTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT vitrineTargets NAMESPACE vitrine:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)
install(FILES vitrine/vitrine.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vitrine)
set(vitrine_header_dirs machine video window menu dialog display ansi headless font picture)

foreach(component IN LISTS vitrine_components)
  if(TARGET vitrine_${component})
    install(TARGETS vitrine_${component} EXPORT vitrine_${component}Targets
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(EXPORT vitrine_${component}Targets NAMESPACE vitrine:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)
    list(APPEND vitrine_header_dirs ${component})
  endif()
endforeach()
foreach(dir IN LISTS vitrine_header_dirs)
  install(DIRECTORY vitrine/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vitrine/${dir}
          FILES_MATCHING PATTERN "*.hpp" PATTERN "internal" EXCLUDE)
endforeach()

configure_package_config_file(cmake/vitrineConfig.cmake.in ${PROJECT_BINARY_DIR}/vitrineConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vitrineConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vitrineConfig.cmake ${PROJECT_BINARY_DIR}/vitrineConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)

# pkg-config: "vitrine" is the toolkit, "vitrine-headless" adds the
# headless runner, "vitrine-record" the recordings, "vitrine-terminal" the
# host. Relative to the .pc file, so the package works wherever it is
# installed. The libraries are static archives by default, so each file's
# Requires and Libs name everything a program must link, its own libraries'
# dependencies too: `pkg-config --libs` links as `--libs --static` does,
# from a shared build as well, and nothing is left to the .private fields.
file(RELATIVE_PATH VITRINE_PC_UP "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
foreach(pc IN ITEMS vitrine vitrine-headless vitrine-record vitrine-terminal)
  string(REPLACE "vitrine-" "vitrine_" target ${pc})
  if(pc STREQUAL "vitrine" OR TARGET ${target})
    configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endforeach()

# Each program with its manual page, the version filled in.
foreach(program vitrine-demo vitrine-headless)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    configure_file(docs/man/${program}.1 ${PROJECT_BINARY_DIR}/man/${program}.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

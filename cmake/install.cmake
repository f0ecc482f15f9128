# Installs the toolkit and the display layer, the terminal host as the
# component "terminal", their headers (not internal/ ones), a CMake package
# and pkg-config files.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(vitrine_layers vitrine_screen vitrine_video vitrine_window vitrine_menu vitrine_display)
foreach(layer IN LISTS vitrine_layers ITEMS vitrine_terminal vitrine_picture vitrine_font_files)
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
set(vitrine_header_dirs screen video window menu display)

if(TARGET vitrine_terminal)
  # The host draws the PC's pixels with the picture library.
  install(TARGETS vitrine_terminal vitrine_picture vitrine_font_files EXPORT vitrineTerminalTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT vitrineTerminalTargets NAMESPACE vitrine:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)
  list(APPEND vitrine_header_dirs terminal)
endif()
foreach(dir IN LISTS vitrine_header_dirs)
  install(DIRECTORY vitrine/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vitrine/${dir}
          FILES_MATCHING PATTERN "*.hpp" PATTERN "internal" EXCLUDE)
endforeach()

configure_package_config_file(cmake/vitrineConfig.cmake.in ${PROJECT_BINARY_DIR}/vitrineConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vitrineConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vitrineConfig.cmake ${PROJECT_BINARY_DIR}/vitrineConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)

# pkg-config: "vitrine" is the toolkit, "vitrine-terminal" adds the host.
# Relative to the .pc file, so the package works wherever it is installed.
file(RELATIVE_PATH VITRINE_PC_UP "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
configure_file(cmake/vitrine.pc.in ${PROJECT_BINARY_DIR}/vitrine.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vitrine.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(TARGET vitrine_terminal)
  configure_file(cmake/vitrine-terminal.pc.in ${PROJECT_BINARY_DIR}/vitrine-terminal.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/vitrine-terminal.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

# Each program with its manual page, the version filled in.
foreach(program vitrine-demo vitrine-headless)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    configure_file(docs/man/${program}.1 ${PROJECT_BINARY_DIR}/man/${program}.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

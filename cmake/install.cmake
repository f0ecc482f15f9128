# Installs the library, its headers, a CMake package and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(vitrine_layers vitrine_screen vitrine_video vitrine_window vitrine_menu)
if(TARGET vitrine_terminal)
  list(APPEND vitrine_layers vitrine_terminal)
  set(VITRINE_HAS_TERMINAL ON)
endif()
foreach(layer IN LISTS vitrine_layers)
  string(REPLACE "vitrine_" "" name ${layer})
  set_target_properties(${layer} PROPERTIES EXPORT_NAME ${name})
endforeach()

install(TARGETS ${vitrine_layers} vitrine EXPORT vitrineTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY vitrine/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vitrine
        FILES_MATCHING PATTERN "*.hpp")
install(EXPORT vitrineTargets NAMESPACE vitrine:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)

configure_package_config_file(cmake/vitrineConfig.cmake.in ${PROJECT_BINARY_DIR}/vitrineConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vitrineConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vitrineConfig.cmake ${PROJECT_BINARY_DIR}/vitrineConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vitrine)

# Link order: each layer before the one it builds on.
set(VITRINE_PC_LIBS "")
set(VITRINE_PC_REQUIRES "")
if(VITRINE_HAS_TERMINAL)
  string(APPEND VITRINE_PC_LIBS " -lvitrine_terminal")
  set(VITRINE_PC_REQUIRES "ncursesw")
endif()
string(APPEND VITRINE_PC_LIBS " -lvitrine_menu -lvitrine_window -lvitrine_video -lvitrine_screen")
# Relative to the .pc file, so the package works wherever it is installed.
file(RELATIVE_PATH VITRINE_PC_UP "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
configure_file(cmake/vitrine.pc.in ${PROJECT_BINARY_DIR}/vitrine.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vitrine.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

foreach(program vitrine-demo vitrine-headless)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

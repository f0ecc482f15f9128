# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model, for std::thread and std::mutex), linked statically so that the
# programs need no DLL beside them. Tests run under wine64 (see
# cmake/windows_tests.cmake). Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(vitrine_mingw x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${vitrine_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${vitrine_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${vitrine_mingw}-windres)

# Libraries and headers from the cross root only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${vitrine_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib's static archive, not its DLL's import library.
set(ZLIB_LIBRARY /usr/${vitrine_mingw}/lib/libz.a CACHE FILEPATH "zlib for Windows, linked statically")
# The host's pkg-config would hand out Linux's libraries.
set(PKG_CONFIG_EXECUTABLE "" CACHE FILEPATH "no pkg-config for the Windows build")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

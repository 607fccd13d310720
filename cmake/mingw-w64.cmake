# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix:
# the POSIX thread model, which std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
# Programs (Python for the generated tables) come from the build machine; libraries and
# headers only from the MinGW tree, so that /usr/include never mixes in.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the cross-built test programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Qt for Windows, for the window (scripts/build-qt-windows.sh builds it): its libraries
# from its own folder, its tools (moc, rcc, uic) from the build machine's Qt.
if(VORLEN_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VORLEN_QT_WINDOWS})
  set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, whose tools the build runs")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
      "The CMake files of the build machine's Qt")
endif()

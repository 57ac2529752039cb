# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with mingw-w64 on Debian; the results
# run under Wine through scripts/wine-emulator.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARNWICK_MINGW_PREFIX x86_64-w64-mingw32)
# The -posix variants: the default win32 thread model has no std::thread
# and no std::mutex.
set(CMAKE_C_COMPILER ${TARNWICK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARNWICK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TARNWICK_MINGW_PREFIX}-windres)

# A Qt for Windows (scripts/build-qt-windows.sh) is found in its own prefix:
# -DTARNWICK_QT_WINDOWS_PREFIX=... (try_compile projects get it passed on).
set(CMAKE_FIND_ROOT_PATH /usr/${TARNWICK_MINGW_PREFIX})
if(TARNWICK_QT_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TARNWICK_QT_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TARNWICK_QT_WINDOWS_PREFIX})
endif()
# libsodium for Windows (scripts/build-libsodium-windows.sh), the same way.
if(TARNWICK_SODIUM_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TARNWICK_SODIUM_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TARNWICK_SODIUM_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARNWICK_QT_WINDOWS_PREFIX TARNWICK_SODIUM_WINDOWS_PREFIX
  TARNWICK_SHARED_RUNTIME)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Win32 layer's test programs link the runtime statically: without it
# they need libwinpthread-1.dll and the C++ runtime DLLs next to them, and
# under Wine they just exit silently. The program itself links it shared
# (-DTARNWICK_SHARED_RUNTIME=ON), like the Qt DLLs it sits on, so there is
# one C++ runtime in the process; its deploy folder carries those DLLs.
if(NOT TARNWICK_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-emulator.sh)

# SPDX-License-Identifier: MIT
# What tarnwick.exe needs next to it on a clean Windows, installed into one
# folder (cmake --install BUILD --prefix BUILD/deploy) and zipped by CPack as
# tarnwick-<version>-windows-x64.zip. Qt is a shared build, so its DLLs and
# the plugins the program loads come along, and with them the mingw-w64 C++
# runtime they were linked against.

install(TARGETS tarnwick RUNTIME DESTINATION .)

install(FILES $<TARGET_FILE:Qt5::Core> $<TARGET_FILE:Qt5::Gui> $<TARGET_FILE:Qt5::Widgets>
  $<TARGET_FILE:Qt5::Network> DESTINATION .)
# The platform plugin is the one Qt cannot run without; the Vista style is
# the native look of the settings window's standard widgets; the icon format
# reads icon.ico for the tray and the windows.
install(FILES $<TARGET_FILE:Qt5::QWindowsIntegrationPlugin> DESTINATION platforms)
if(TARGET Qt5::QWindowsVistaStylePlugin)
  install(FILES $<TARGET_FILE:Qt5::QWindowsVistaStylePlugin> DESTINATION styles)
endif()
if(TARGET Qt5::QICOPlugin)
  install(FILES $<TARGET_FILE:Qt5::QICOPlugin> DESTINATION imageformats)
endif()
# Qt's network access asks the bearer plugins whether the machine is online.
if(TARGET Qt5::QGenericEnginePlugin)
  install(FILES $<TARGET_FILE:Qt5::QGenericEnginePlugin> DESTINATION bearer)
endif()

if(TARNWICK_SHARED_RUNTIME)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      message(FATAL_ERROR "The mingw-w64 runtime ${dll} was not found (${found})")
    endif()
    get_filename_component(found "${found}" REALPATH)
    # Debian's runtime DLLs carry their debugging sections (libstdc++ is
    # 23 MB with them, 4 MB without); the deploy folder gets stripped copies.
    set(stripped ${PROJECT_BINARY_DIR}/runtime/${dll})
    add_custom_command(OUTPUT ${stripped} DEPENDS "${found}"
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/runtime
      COMMAND ${CMAKE_STRIP} --strip-debug -o ${stripped} "${found}")
    list(APPEND stripped_runtime ${stripped})
  endforeach()
  add_custom_target(stripped_runtime ALL DEPENDS ${stripped_runtime})
  install(FILES ${stripped_runtime} DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${TARNWICK_VERSION})
set(CPACK_PACKAGE_FILE_NAME tarnwick-${TARNWICK_VERSION}-windows-x64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)

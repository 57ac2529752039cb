# SPDX-License-Identifier: MIT
# Installing on a Linux desktop (cmake --install) and the Debian package
# (cpack, in the build directory). Included for builds that are not for
# Windows.
include(GNUInstallDirs)

option(TARNWICK_INSTALL_AUTOSTART
  "Also install an XDG autostart entry that starts the program for every user" OFF)

set(_linux ${PROJECT_SOURCE_DIR}/packaging/linux)
install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_linux}/tarnwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/hicolor/${size}x${size}/tarnwick.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/src/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tarnwick.svg)
if(TARNWICK_INSTALL_AUTOSTART)
  install(FILES ${_linux}/tarnwick-autostart.desktop
    DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart RENAME tarnwick.desktop)
endif()

# The manual page and the changelog are installed compressed, without a
# time stamp in the gzip header, so the package is the same on every build.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(file tarnwick.1 changelog)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${file}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND ${GZIP_PROGRAM} -9nc ${_linux}/${file} > ${PROJECT_BINARY_DIR}/packaging/${file}.gz
    DEPENDS ${_linux}/${file} VERBATIM)
endforeach()
add_custom_target(tarnwick_docs ALL DEPENDS
  ${PROJECT_BINARY_DIR}/packaging/tarnwick.1.gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/tarnwick.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_linux}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)

# cpack -G DEB: tarnwick_<version>_<arch>.deb, its library dependencies
# found by dpkg-shlibdeps from the binary itself.
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${TARNWICK_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tarnwick contributors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clocks on the taskbar corners of the other screens")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarnwick contributors <tarnwick@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARNWICK_HOME_PAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens the web pages of the settings window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# CPack writes the summary as the synopsis line and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tarnwick puts a clock at the taskbar corner of every screen except the
primary one, so that every screen shows the time, and optionally the
weekday and the date, in the desktop's formats and colours. It keeps out
of the way of full-screen windows, has a tray icon with a menu and a
settings window, and speaks the languages of its translators.")
include(CPack)

# SPDX-License-Identifier: MIT
# The translations: each translations/tarnwick_<code>.ts is compiled into
# a .qm by the build machine's own lrelease (a .qm file is the same for
# every system, so the Windows cross-build uses it as well) and stored,
# uncompressed, in the resources under :/translations/.
#
# tarnwick_add_translations(TARGET) adds them to TARGET.
# On Debian it is in qttools5-dev-tools; with the official Qt on Windows it
# stands beside the Qt found.
find_program(TARNWICK_LRELEASE NAMES lrelease lrelease-qt5 HINTS /usr/lib/qt5/bin ${Qt5_DIR}/../../../bin
  NO_CMAKE_FIND_ROOT_PATH DOC "Qt 5's lrelease of the build machine")
if(NOT TARNWICK_LRELEASE)
  message(FATAL_ERROR "lrelease not found: install Debian's qttools5-dev-tools (scripts/install-deps.sh does)")
endif()

function(tarnwick_add_translations target)
  file(GLOB ts_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/tarnwick_*.ts)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/translations)
  set(qm_files)
  set(qrc_entries)
  foreach(ts ${ts_files})
    get_filename_component(name ${ts} NAME_WE)
    set(qm ${out}/${name}.qm)
    # Unfinished entries stay out: their English text shows.
    add_custom_command(OUTPUT ${qm}
      COMMAND ${TARNWICK_LRELEASE} -silent -nounfinished ${ts} -qm ${qm}
      DEPENDS ${ts} VERBATIM)
    list(APPEND qm_files ${qm})
    string(APPEND qrc_entries "    <file alias=\"translations/${name}.qm\">${qm}</file>\n")
  endforeach()

  # Rewritten only when the list of languages changes.
  set(qrc ${out}/translations.qrc)
  file(WRITE ${qrc}.new "<RCC>\n  <qresource prefix=\"/\">\n${qrc_entries}  </qresource>\n</RCC>\n")
  configure_file(${qrc}.new ${qrc} COPYONLY)

  set(cpp ${out}/qrc_translations.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt5::rcc --name translations --no-compress ${qrc} -o ${cpp}
    DEPENDS ${qrc} ${qm_files} VERBATIM)
  set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
  target_sources(${target} PRIVATE ${cpp})
endfunction()

# `cmake --build <dir> --target update-translations` refreshes the
# translation files from the code (scripts/update-translations.sh).
if(NOT TARGET update-translations)
  add_custom_target(update-translations
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/update-translations.sh
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} USES_TERMINAL VERBATIM)
endif()

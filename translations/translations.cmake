# The window's translations: each .ts file here (English is the source text) made into a
# .qm file by lrelease, and built into vlm_window beside Qt's own translations of its
# standard buttons and menus (Debian's qt6-translations-l10n, the same Qt version as the
# Windows build's), so that the .deb, the zip and the setup carry them without a file of
# their own. Included by src/CMakeLists.txt, where vlm_window is made.
set(VLM_LANGUAGES de fr)
find_program(VLM_LRELEASE NAMES lrelease lrelease-qt6 HINTS /usr/lib/qt6/bin NO_CMAKE_FIND_ROOT_PATH)
if(NOT VLM_LRELEASE)
  message(FATAL_ERROR "lrelease not found: install qt6-l10n-tools (scripts/bootstrap does)")
endif()
set(VLM_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
  "The folder of Qt's own translations (qtbase_de.qm, ...)")

set(vlm_qm_dir ${CMAKE_BINARY_DIR}/translations)
file(MAKE_DIRECTORY ${vlm_qm_dir})
set(vlm_qrc "<RCC><qresource prefix=\"/translations\">\n")
set(vlm_qm_files)
foreach(language ${VLM_LANGUAGES})
  set(ts ${CMAKE_CURRENT_LIST_DIR}/vellamund_${language}.ts)
  set(qm ${vlm_qm_dir}/vellamund_${language}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${VLM_LRELEASE} -silent -nounfinished ${ts} -qm ${qm}
    DEPENDS ${ts} VERBATIM)
  set(qt_qm ${VLM_QT_TRANSLATIONS}/qtbase_${language}.qm)
  if(NOT EXISTS ${qt_qm})
    message(FATAL_ERROR "${qt_qm} is missing: install qt6-translations-l10n (scripts/bootstrap does)")
  endif()
  configure_file(${qt_qm} ${vlm_qm_dir}/qtbase_${language}.qm COPYONLY)
  string(APPEND vlm_qrc "  <file>vellamund_${language}.qm</file>\n"
                        "  <file>qtbase_${language}.qm</file>\n")
  list(APPEND vlm_qm_files ${qm})
endforeach()
string(APPEND vlm_qrc "</qresource></RCC>\n")
file(CONFIGURE OUTPUT ${vlm_qm_dir}/vlm_translations.qrc CONTENT "${vlm_qrc}")
# The .qm files lrelease makes are the resource's: rcc runs again when one changes. Its
# first format records no file times, which would tie the program's bytes to when lrelease
# ran (two builds of one commit must give the same packages).
qt6_add_resources(vlm_translation_sources ${vlm_qm_dir}/vlm_translations.qrc
  OPTIONS --no-zstd --format-version 1)
set_source_files_properties(${vlm_translation_sources} PROPERTIES OBJECT_DEPENDS "${vlm_qm_files}")
target_sources(vlm_window PRIVATE ${vlm_translation_sources} ${vlm_qm_files})

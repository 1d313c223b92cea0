# What a Linux desktop lends the program and Windows does not have, built
# into the program itself: Comic Neue (Debian's fonts-comic-neue) for the
# board's symbols and the captions, and Qt's Italian catalogue (Debian's
# qt6-translations-l10n) for the platform's dialogs. An embedded qt.conf
# points Qt's translations folder at the latter, so the program looks them
# up as it does on Linux.
set(LAMPO_FONT_COMIC_DIR /usr/share/fonts/opentype/comic-neue CACHE PATH "Comic Neue's folder")
set(LAMPO_TRADUZIONI_QT_DIR /usr/share/qt6/translations CACHE PATH "Qt's translations (qtbase_*.qm)")

function(lampo_risorse_windows bersaglio)
  set(file)
  foreach(font ComicNeue-Regular.otf ComicNeue-Bold.otf)
    set(percorso ${LAMPO_FONT_COMIC_DIR}/${font})
    if(NOT EXISTS ${percorso})
      message(FATAL_ERROR "${percorso} is missing (Debian package fonts-comic-neue)")
    endif()
    set_source_files_properties(${percorso} PROPERTIES QT_RESOURCE_ALIAS lampo/font/${font})
    list(APPEND file ${percorso})
  endforeach()
  set(qm ${LAMPO_TRADUZIONI_QT_DIR}/qtbase_it.qm)
  if(NOT EXISTS ${qm})
    message(FATAL_ERROR "${qm} is missing (Debian package qt6-translations-l10n)")
  endif()
  set_source_files_properties(${qm} PROPERTIES QT_RESOURCE_ALIAS qt/translations/qtbase_it.qm)
  set(conf ${PROJECT_SOURCE_DIR}/data/windows/qt.conf)
  set_source_files_properties(${conf} PROPERTIES QT_RESOURCE_ALIAS qt/etc/qt.conf)
  qt_add_resources(${bersaglio} lampo_windows PREFIX / FILES ${file} ${qm} ${conf})
endfunction()

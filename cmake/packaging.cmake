# Desktop integration (menu entry, AppStream component, file type, theme
# icons, manual pages) and the Debian package.
include(GNUInstallDirs)

set(LAMPO_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(LAMPO_ICON_SIZES 32 48 64 128 256)
# The reverse-DNS name of the program, from the project's domain
# lampo5.example.org: the desktop entry, the AppStream component and the
# MIME package are all named after it.
set(LAMPO_ID org.example.lampo5)

install(FILES ${LAMPO_DATA_DIR}/${LAMPO_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LAMPO_DATA_DIR}/${LAMPO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LAMPO_DATA_DIR}/${LAMPO_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${LAMPO_DATA_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages and the changelog go compressed as Debian wants them:
# gzip -9 without a name or a time stamp, so that builds are reproducible.
set(LAMPO_GZ_DIR ${CMAKE_CURRENT_BINARY_DIR}/compressi)
set(LAMPO_GZ_FILES)
# lampo_gzip(<source> <name in the build> <install folder>)
function(lampo_gzip sorgente nome cartella)
  set(uscita ${LAMPO_GZ_DIR}/${nome})
  get_filename_component(dentro ${uscita} DIRECTORY)
  add_custom_command(
    OUTPUT ${uscita}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dentro}
    COMMAND ${CMAKE_COMMAND} -E copy ${sorgente} ${uscita}
    COMMAND gzip -9nf ${uscita}
    DEPENDS ${sorgente}
    VERBATIM)
  set(LAMPO_GZ_FILES ${LAMPO_GZ_FILES} ${uscita}.gz PARENT_SCOPE)
  get_filename_component(base ${nome} NAME)
  install(FILES ${uscita}.gz DESTINATION ${cartella} RENAME ${base}.gz)
endfunction()
lampo_gzip(${LAMPO_DATA_DIR}/man/lampo5.6 lampo5.6 ${CMAKE_INSTALL_MANDIR}/man6)
lampo_gzip(${LAMPO_DATA_DIR}/man/lampo5.it.6 it/lampo5.6 ${CMAKE_INSTALL_MANDIR}/it/man6)
lampo_gzip(${LAMPO_DATA_DIR}/changelog changelog ${CMAKE_INSTALL_DOCDIR})
# Every program in games/ needs a page of its own.
if(TARGET lampo5-anteprima)
  lampo_gzip(${LAMPO_DATA_DIR}/man/lampo5-anteprima.1 lampo5-anteprima.1 ${CMAKE_INSTALL_MANDIR}/man1)
endif()
add_custom_target(lampo5_compressi ALL DEPENDS ${LAMPO_GZ_FILES})

if(LAMPO_BUILD_UI)
  # The theme icons are drawn at build time by the program's own icon code,
  # so the desktop shows the same lightning as the title bar.
  add_executable(lampo5_icone ${LAMPO_DATA_DIR}/icone.cpp)
  target_link_libraries(lampo5_icone PRIVATE lampo_ui)
  lampo_warnings(lampo5_icone)

  set(LAMPO_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icone)
  set(LAMPO_ICON_FILES)
  foreach(lato IN LISTS LAMPO_ICON_SIZES)
    list(APPEND LAMPO_ICON_FILES ${LAMPO_ICON_DIR}/lampo5-${lato}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${LAMPO_ICON_FILES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:lampo5_icone> ${LAMPO_ICON_DIR} ${LAMPO_ICON_SIZES}
    DEPENDS lampo5_icone
    COMMENT "Drawing the theme icons"
    VERBATIM)
  add_custom_target(lampo5_icone_png ALL DEPENDS ${LAMPO_ICON_FILES})

  foreach(lato IN LISTS LAMPO_ICON_SIZES)
    install(FILES ${LAMPO_ICON_DIR}/lampo5-${lato}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lato}x${lato}/apps
            RENAME lampo5.png)
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lampo5)
set(CPACK_PACKAGE_VENDOR "Lampo 5 team")
set(CPACK_PACKAGE_CONTACT "Lampo 5 team <info@lampo5.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Five in a row for two players, with an Italian interface")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lampo 5 team <info@lampo5.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Two players share one computer and drop X and O into the columns of a\n10 by 15 board; the first to line up five symbols wins. Games can be\nsaved and opened again.")
# The libraries the program links are found by dpkg-shlibdeps. The program
# runs without either recommendation: the font the board asks for falls back
# to Comic Neue, and Qt's translations put its dialogs in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lampo5.example.org/)
# Whatever the umask of the build, folders go as Debian expects them.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(LAMPO_BUILD_UI AND LAMPO_BUILD_TESTS)
  add_test(NAME installazione
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/installazione.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_VERSION} ${LAMPO_ICON_SIZES})
  set_tests_properties(installazione PROPERTIES LABELS installazione TIMEOUT 120)
  add_test(NAME pacchetto_lintian
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/pacchetto.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(pacchetto_lintian PROPERTIES LABELS installazione TIMEOUT 300)
endif()

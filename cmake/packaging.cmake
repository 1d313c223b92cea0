# Desktop integration (menu entry, theme icons) and the Debian package.
include(GNUInstallDirs)

set(LAMPO_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(LAMPO_ICON_SIZES 32 48 64 128 256)

install(FILES ${LAMPO_DATA_DIR}/lampo5.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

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
# The libraries the program links are found by dpkg-shlibdeps; the font the
# board asks for falls back to Comic Neue, which the program runs without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-comic-neue)
include(CPack)

if(LAMPO_BUILD_UI AND LAMPO_BUILD_TESTS)
  add_test(NAME installazione
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/installazione.sh
                   ${CMAKE_BINARY_DIR} ${LAMPO_ICON_SIZES})
  set_tests_properties(installazione PROPERTIES LABELS installazione TIMEOUT 120)
endif()

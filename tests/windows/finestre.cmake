# Included by tests/ui on Windows: each window test runs under Wine on an X
# server and a Wine desktop of its own (cmake/wine-finestre.sh), so that
# they can run side by side. The cases that cannot run there are left out,
# each for its reason; README.md keeps the same list.
set(LAMPO_NON_SOTTO_WINE_test_dialoghi_qt
    # Windows' file names are UTF-16: no name holds bytes that are not text.
    "percorsi:a byte 0xE9" "percorsi:a stray continuation byte"
    # The home folder comes from the Windows profile, not from HOME.
    "cartellaDiPartenza:no saved-game folder yet: the home folder"
    "cartellaDiPartenza:the last choice's folder gone: the home folder")
set(LAMPO_NON_SOTTO_WINE_test_traduzioni
    # The program carries Qt's Italian catalogue alone (the desktops of its
    # players speak Italian); on Linux Qt's German is Debian's.
    "dialoghiNellaLinguaDelDesktop:tedesco")
set(LAMPO_NON_SOTTO_WINE_test_griglia_widget
    # Under Wine the 16-pixel symbols come out a little thinner than on
    # Linux, even with Qt's own FreeType: fewer than 10 of their pixels are
    # below the test's darkness threshold.
    disegno coloriAncheDisabilitata)
set(LAMPO_NON_SOTTO_WINE_test_lampo1
    # Qt Test's mouse moves reach no hover under Wine.
    mossaDelMouseSullImmagine)
set(LAMPO_NON_SOTTO_WINE_test_finestre
    vittoria_mouse_sul_quadro_e_non_sulle_scritte)

foreach(sorgente IN LISTS LAMPO_UI_TESTS)
  get_filename_component(nome ${sorgente} NAME_WE)
  list(JOIN LAMPO_NON_SOTTO_WINE_${nome} "|" salta)
  if(salta STREQUAL "")
    set(salta -)
  endif()
  set_property(TARGET ${nome} PROPERTY CROSSCOMPILING_EMULATOR
               ${PROJECT_SOURCE_DIR}/cmake/wine-finestre.sh ${CMAKE_BINARY_DIR}/wine-finestre ${nome}
               --qtest "${salta}")
  set_property(TEST ui.${nome} APPEND PROPERTY LABELS wine)
endforeach()

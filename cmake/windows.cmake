# The Windows program's own parts: its icon and version information, and
# the installer that cpack builds with NSIS (Debian's nsis package).
if(LAMPO_BUILD_UI)
  # The icon is drawn at build time by the program's own icon code, under
  # the cross build's emulator, as on Linux for the desktop's theme.
  add_executable(lampo5_icone ${PROJECT_SOURCE_DIR}/data/icone.cpp)
  target_link_libraries(lampo5_icone PRIVATE lampo_ui)
  lampo_warnings(lampo5_icone)
  set(LAMPO_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icone)
  set(LAMPO_ICO_SIZES 16 24 32 48 64 128 256)
  set(LAMPO_ICON_FILES)
  foreach(lato IN LISTS LAMPO_ICO_SIZES)
    list(APPEND LAMPO_ICON_FILES ${LAMPO_ICON_DIR}/lampo5-${lato}.png)
  endforeach()
  set(LAMPO_ICO ${CMAKE_CURRENT_BINARY_DIR}/lampo5.ico)
  find_program(LAMPO_PYTHON3 python3 REQUIRED)
  add_custom_command(
    OUTPUT ${LAMPO_ICO}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=${LAMPO_STRUMENTO_QPA}
            ${LAMPO_STRUMENTO} $<TARGET_FILE:lampo5_icone> ${LAMPO_ICON_DIR} ${LAMPO_ICO_SIZES}
    COMMAND ${LAMPO_PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/ico.py ${LAMPO_ICO} ${LAMPO_ICON_FILES}
    DEPENDS lampo5_icone ${PROJECT_SOURCE_DIR}/cmake/ico.py
    COMMENT "Drawing the program's icon"
    VERBATIM)
  add_custom_target(lampo5_ico DEPENDS ${LAMPO_ICO})

  set(LAMPO_RC ${CMAKE_CURRENT_BINARY_DIR}/lampo5.rc)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/lampo5.rc.in ${LAMPO_RC} @ONLY)
  set_source_files_properties(${LAMPO_RC} PROPERTIES OBJECT_DEPENDS ${LAMPO_ICO})
  target_sources(lampo5 PRIVATE ${LAMPO_RC})
  add_dependencies(lampo5 lampo5_ico)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

# The installer: Program Files\Lampo 5, a Start menu entry, the .lmp file
# type, and an uninstaller that takes all of it away again. The saved games
# (c:\Lampo_5) are the user's and stay.
set(CPACK_GENERATOR NSIS64)
# The NSIS lines below go into the script as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME lampo5)
set(CPACK_PACKAGE_VENDOR "Lampo 5 team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Five in a row for two players, with an Italian interface")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Lampo 5")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Lampo 5")
set(CPACK_PACKAGE_FILE_NAME lampo5-${PROJECT_VERSION}-win64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_EXECUTABLES lampo5 "Lampo 5")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME "Lampo 5")
set(CPACK_NSIS_DISPLAY_NAME "Lampo 5")
set(CPACK_NSIS_INSTALLED_ICON_NAME lampo5.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer and uninstaller (Debian's nsis has the stubs): the
# program is 64-bit anyway, and a 32-bit one would need a 32-bit Wine to be
# checked.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
if(LAMPO_BUILD_UI)
  set(CPACK_NSIS_MUI_ICON ${LAMPO_ICO})
  set(CPACK_NSIS_MUI_UNIICON ${LAMPO_ICO})
endif()
# The file type, for every user; the uninstaller takes it away only while it
# is still Lampo 5's, and with it the vendor's key the template leaves.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegStr HKCR ".lmp" "" "Lampo5.Partita"
  WriteRegStr HKCR "Lampo5.Partita" "" "Partita di Lampo 5"
  WriteRegStr HKCR "Lampo5.Partita\DefaultIcon" "" "$INSTDIR\lampo5.exe,0"
  WriteRegStr HKCR "Lampo5.Partita\shell\open\command" "" '"$INSTDIR\lampo5.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  ReadRegStr $0 HKCR ".lmp" ""
  StrCmp $0 "Lampo5.Partita" 0 +2
    DeleteRegKey HKCR ".lmp"
  DeleteRegKey HKCR "Lampo5.Partita"
  DeleteRegKey SHCTX "Software\Lampo 5 team"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
include(CPack)

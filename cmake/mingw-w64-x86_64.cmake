# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, package g++-mingw-w64-x86-64-posix). The test programs run under
# Wine, each build folder with a Wine prefix of its own:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLAMPO_WERROR=ON
#   cmake --build build-windows && (cd build-windows && ctest)
# There is no Qt for Windows on Debian, so the build holds the floors
# without Qt and their tests (LAMPO_BUILD_UI defaults to OFF here).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LAMPO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LAMPO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LAMPO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LAMPO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LAMPO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: every .exe runs on its own,
# with no MinGW DLL to find beside it or on the PATH.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine in a prefix under the build folder, made on first use.
find_program(LAMPO_WINE NAMES wine wine64 wine-stable)
if(LAMPO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/wine-esegui.sh ${CMAKE_BINARY_DIR}/wine)
endif()

#!/bin/sh
# Runs one Windows program of the cross build under Wine:
#   wine-esegui.sh FOLDER PROGRAM.exe [ARGUMENTS...]
# FOLDER holds the build's own Wine prefix, made on first use: the user's
# ~/.wine is never touched, no display is needed, and Wine's own messages
# stay quiet so the program's output is the test's output.
set -eu
cartella=$1
shift

export WINEPREFIX="$cartella/prefix"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$cartella"
if [ ! -f "$WINEPREFIX/.lampo-pronto" ]; then
  # One first boot, however many tests start at once.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.lampo-pronto" ]; then
      wineboot --init >"$cartella/wineboot.log" 2>&1
      wineserver --wait
      touch "$WINEPREFIX/.lampo-pronto"
    fi
  ) 9>"$cartella/prefix.lock"
fi
exec wine "$@"

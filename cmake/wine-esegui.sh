#!/bin/sh
# Runs one Windows program of the cross build under Wine:
#   wine-esegui.sh FOLDER PROGRAM.exe [ARGUMENTS...]
# FOLDER holds the build's own Wine prefix, made on first use: the user's
# ~/.wine is never touched, no display is needed, and Wine's own messages
# stay quiet so the program's output is the test's output.
set -eu
mkdir -p "$1"
cartella=$(cd "$1" && pwd)  # Wine takes an absolute prefix only
shift

export WINEPREFIX="$cartella/prefix"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY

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
# A server that outlives each test by a few seconds: the next test finds it
# up, rather than racing a server on its way out, and does not pay for the
# start of Wine's own services again.
wineserver -p10 2>/dev/null || true
exec wine "$@"

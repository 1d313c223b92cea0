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
      wineboot --init 9>&- </dev/null >"$cartella/wineboot.log" 2>&1
      wineserver --wait 9>&-
      touch "$WINEPREFIX/.lampo-pronto"
    fi
  ) 9>"$cartella/prefix.lock"
fi
# A server that outlives each test by a minute, so the next test finds it
# up rather than racing one on its way out. Wine's own services start
# with a new server, and would inherit the output of whichever program
# started them: CTest would then wait for them to end before it saw the
# test end. So they are started here, with no output to hold.
# Neither may keep the lock's descriptor.
(
  flock 9
  if wineserver -p60 9>&- 2>/dev/null; then
    wine wineboot 9>&- </dev/null >/dev/null 2>&1 || true
  fi
) 9>"$cartella/server.lock"
exec wine "$@"

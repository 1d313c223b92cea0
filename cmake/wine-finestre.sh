#!/bin/sh
# Runs one Windows program with windows under Wine, on an X server and a
# Wine desktop of its own, so that such programs can run side by side:
#   wine-finestre.sh FOLDER NAME PROGRAM.exe [ARGUMENTS...]
#   wine-finestre.sh FOLDER NAME -- COMMAND [ARGUMENTS...]
#   wine-finestre.sh FOLDER NAME --qtest SKIP PROGRAM.exe [ARGUMENTS...]
# The second runs a command of this system instead (a test that drives
# Windows programs), with DISPLAY and WINEPREFIX set for it. The third runs
# a Qt Test program, whose report under Wine reaches no standard output: it
# writes it to a file, shown when it ends. SKIP names the cases that cannot
# run under Wine, "function" or "function:data tag", separated by "|" (or
# "-" for none): every other case runs, named on the command line.
# FOLDER keeps a ready Wine prefix (made once, with a 1024x768 virtual
# desktop: outside one Wine hands keys and clicks to no dialog) of which
# NAME gets a copy of its own, linked rather than copied where Wine only
# reads. Its own prefix means its own wineserver: nothing it leaves behind
# outlives it. Status and output are the program's.
set -eu
mkdir -p "$1"
base=$(cd "$1" && pwd)
nome=$2
shift 2

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# With Qt's own font rasterizer, as the program itself (app/main.cpp).
export QT_QPA_PLATFORM=windows:fontengine=freetype
unset WAYLAND_DISPLAY

modello=$base/modello
if [ ! -f "$modello/.lampo-pronto" ]; then
  (
    flock 9
    if [ ! -f "$modello/.lampo-pronto" ]; then
      rm -rf "$modello"
      (
        unset DISPLAY
        export WINEPREFIX="$modello"
        wineboot --init </dev/null >"$base/wineboot.log" 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >>"$base/wineboot.log" 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >>"$base/wineboot.log" 2>&1
        wineserver --wait
      ) 9>&-
      touch "$modello/.lampo-pronto"
    fi
  ) 9>"$base/modello.lock"
fi

export WINEPREFIX="$base/$nome"
rm -rf "$WINEPREFIX"
cp -al "$modello" "$WINEPREFIX"
# The registry is written anew by each server: each prefix its own copy.
for reg in "$modello"/*.reg; do
  rm -f "$WINEPREFIX/${reg##*/}"
  cp "$reg" "$WINEPREFIX/"
done

xvfb=
pulisci() {
  WINEPREFIX="$base/$nome" wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap pulisci EXIT
trap 'exit 1' INT TERM

# The server picks a free display and says which.
fifo=$base/$nome.displayfd
rm -f "$fifo"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" </dev/null >"$base/$nome.xvfb.log" 2>&1 &
xvfb=$!
read -r numero <"$fifo"
rm -f "$fifo"
export DISPLAY=":$numero"

stato=0
if [ "$1" = -- ]; then
  shift
  "$@" || stato=$?
elif [ "$1" = --qtest ]; then
  salta=$2
  programma=$3
  shift 3
  if [ "$salta" != - ]; then
    # "Class function" or "Class function tag", one a line.
    casi=$base/$nome.casi
    wine "$programma" -datatags | tr -d '\r' | awk -v salta="$salta" '
      BEGIN { n = split(salta, s, "|"); for (i = 1; i <= n; i++) via[s[i]] = 1 }
      {
        funzione = $2
        caso = funzione
        if (NF > 2) { sub(/^[^ ]+ [^ ]+ /, ""); caso = funzione ":" $0 }
        if ((funzione in via) || (caso in via)) { print "not under Wine: " caso > "/dev/stderr"; next }
        print caso
      }' >"$casi"
    set --
    while IFS= read -r caso; do set -- "$@" "$caso"; done <"$casi"
  fi
  rapporto=$base/$nome.txt
  rm -f "$rapporto"
  wine "$programma" -o "$rapporto,txt" "$@" || stato=$?
  [ -f "$rapporto" ] && tr -d '\r' <"$rapporto"
else
  wine "$@" || stato=$?
fi
exit "$stato"

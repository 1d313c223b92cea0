#!/usr/bin/env bash
# Installs the built tree into a scratch root and checks that a desktop finds
# the program there: the binary, the menu entry and one icon of every size.
# Usage: installazione.sh <build folder> <sizes...>
set -euo pipefail

build=$1
shift
radice=$(mktemp -d)
trap 'rm -rf "$radice"' EXIT

DESTDIR=$radice cmake --install "$build" --prefix /usr >"$radice.log" 2>&1 || {
  cat "$radice.log" >&2; rm -f "$radice.log"; echo "cmake --install failed" >&2; exit 1; }
rm -f "$radice.log"

falliti=0
manca() { echo "missing or wrong: $1" >&2; falliti=1; }

[ -x "$radice/usr/bin/lampo5" ] || manca "usr/bin/lampo5 (executable)"

voce=$radice/usr/share/applications/lampo5.desktop
if [ -f "$voce" ]; then
  for riga in 'Type=Application' 'Name=Lampo 5' 'Exec=lampo5' 'Icon=lampo5' 'Categories=Game;BoardGame;'; do
    grep -qxF "$riga" "$voce" || manca "line '$riga' in lampo5.desktop"
  done
  grep -q '^Comment\[it\]=.' "$voce" || manca "an Italian Comment in lampo5.desktop"
  if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$voce" || manca "lampo5.desktop passing desktop-file-validate"
  fi
else
  manca "usr/share/applications/lampo5.desktop"
fi

# Width and height sit at bytes 16..23 of a PNG, big-endian, after the signature and IHDR.
for lato in "$@"; do
  png=$radice/usr/share/icons/hicolor/${lato}x${lato}/apps/lampo5.png
  if [ ! -f "$png" ]; then
    manca "${png#"$radice"/}"
    continue
  fi
  misure=$(python3 - "$png" <<'PY'
import struct, sys
with open(sys.argv[1], "rb") as f:
    testa = f.read(24)
if testa[:8] != b"\x89PNG\r\n\x1a\n" or testa[12:16] != b"IHDR":
    print("not-a-png")
else:
    print("%dx%d" % struct.unpack(">II", testa[16:24]))
PY
)
  [ "$misure" = "${lato}x${lato}" ] || manca "$png is $misure, not ${lato}x${lato}"
done

# The thumbnailer and its entry for file managers; the installed program draws a game.
anteprima=$radice/usr/share/thumbnailers/lampo5.thumbnailer
[ -x "$radice/usr/games/lampo5-anteprima" ] || manca "usr/games/lampo5-anteprima (executable)"
if [ -f "$anteprima" ]; then
  for riga in '[Thumbnailer Entry]' 'TryExec=lampo5-anteprima' 'Exec=lampo5-anteprima -s %s %i %o' \
      'MimeType=application/x-lampo5-partita;'; do
    grep -qxF "$riga" "$anteprima" || manca "line '$riga' in lampo5.thumbnailer"
  done
else
  manca "usr/share/thumbnailers/lampo5.thumbnailer"
fi
if [ -x "$radice/usr/games/lampo5-anteprima" ]; then
  head -c 664 /dev/zero >"$radice/partita.lmp"
  env -u DISPLAY -u WAYLAND_DISPLAY "$radice/usr/games/lampo5-anteprima" -s 128 "$radice/partita.lmp" \
    "$radice/partita.png" 2>/dev/null && [ -s "$radice/partita.png" ] ||
    manca "a thumbnail from the installed usr/games/lampo5-anteprima"
fi

[ "$falliti" -eq 0 ] && echo "installed tree complete"
exit "$falliti"

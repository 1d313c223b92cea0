#!/usr/bin/env bash
# Installs the built tree into a scratch root and checks what a Debian
# desktop finds there: the program in games/, the desktop entry, the
# AppStream component, the file type of saved games and the program that
# opens them, the manual pages, the icons, the copyright file and the
# changelog. The databases that dpkg's triggers would build (shared-mime-info,
# the desktop entries' MIME cache) are built inside the scratch root only.
# Usage: installazione.sh <build folder> <source folder> <version> <sizes...>
set -euo pipefail
# The tools below speak the caller's language, and in plain C some print "?"
# for what they would quote: their words are read here in one locale that
# every Debian system has, whatever the caller's is.
export LC_ALL=C.UTF-8
unset LANGUAGE

build=$1
sorgenti=$2
versione=$3
shift 3
id=org.example.lampo5
tipo=application/x-lampo5-partita
radice=$(mktemp -d)
trap 'rm -rf "$radice"' EXIT
# The saved game's record size, from the tests' one module of the layout.
record=$(python3 "$sorgenti/tests/support/tracciato.py" RECORD)

DESTDIR=$radice cmake --install "$build" --prefix /usr >"$radice.log" 2>&1 || {
  cat "$radice.log" >&2; rm -f "$radice.log"; echo "cmake --install failed" >&2; exit 1; }
rm -f "$radice.log"
usr=$radice/usr

falliti=0
manca() { echo "missing or wrong: $1" >&2; falliti=1; }
# Every tool below comes with the Debian packages that scripts/common.sh installs.
for strumento in desktop-file-validate update-desktop-database appstreamcli update-mime-database gio man groff; do
  command -v "$strumento" >/dev/null 2>&1 || manca "the tool $strumento (run scripts/test once to install it)"
done
[ "$falliti" -eq 0 ] || exit 1

# ---- the program
programma=$usr/games/lampo5
if [ -x "$programma" ]; then
  uscita=$("$programma" --version 2>/dev/null) || manca "usr/games/lampo5 --version ending with 0"
  [ "${uscita:-}" = "Lampo 5 $versione" ] || manca "usr/games/lampo5 --version printing 'Lampo 5 $versione', not '${uscita:-}'"
else
  manca "usr/games/lampo5 (executable)"
fi
[ ! -e "$usr/bin/lampo5" ] || manca "no usr/bin/lampo5: the program belongs in usr/games"

# ---- the desktop entry
voce=$usr/share/applications/$id.desktop
if [ -f "$voce" ]; then
  for riga in 'Type=Application' 'Name=Lampo 5' 'Exec=lampo5 %f' 'Icon=lampo5' 'Categories=Game;BoardGame;' \
              "MimeType=$tipo;"; do
    grep -qxF "$riga" "$voce" || manca "line '$riga' in $id.desktop"
  done
  grep -q '^Comment\[it\]=.' "$voce" || manca "an Italian Comment in $id.desktop"
  desktop-file-validate "$voce" || manca "$id.desktop passing desktop-file-validate"
else
  manca "usr/share/applications/$id.desktop"
fi

# ---- the AppStream component
componente=$usr/share/metainfo/$id.metainfo.xml
if [ -f "$componente" ]; then
  appstreamcli validate --no-net --pedantic "$componente" >"$radice/appstream.log" 2>&1 || {
    cat "$radice/appstream.log" >&2; manca "$id.metainfo.xml passing appstreamcli validate --no-net"; }
  for testo in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
               '<binary>lampo5</binary>' "<mediatype>$tipo</mediatype>" "<release version=\"$versione\"" \
               '<summary xml:lang="it">' '<p xml:lang="it">' '<content_rating type="oars-1.1"'; do
    grep -qF "$testo" "$componente" || manca "'$testo' in $id.metainfo.xml"
  done
else
  manca "usr/share/metainfo/$id.metainfo.xml"
fi

# ---- the file type, and the program a file manager would open it with
if [ -f "$usr/share/mime/packages/$id.xml" ]; then
  # They would warn that the scratch root is not on the search path: it is, below.
  update-mime-database "$usr/share/mime" >/dev/null 2>&1 || manca "update-mime-database on the scratch root"
  update-desktop-database "$usr/share/applications" >/dev/null 2>&1 || manca "update-desktop-database on the scratch root"
  definizione=$usr/share/mime/application/x-lampo5-partita.xml
  for testo in '<comment>Lampo 5 saved game</comment>' '<comment xml:lang="it">Partita salvata di Lampo 5</comment>' \
               '<icon name="lampo5"/>' '<glob pattern="*.lmp"/>'; do
    grep -qF "$testo" "$definizione" 2>/dev/null || manca "'$testo' in the compiled $tipo"
  done
  # A record of random bytes, and one named in capitals: the name decides, not the content.
  head -c "$record" /dev/urandom >"$radice/partita.lmp"
  head -c $((2 * record)) /dev/zero >"$radice/DUE RECORD.LMP"
  for file in "$radice/partita.lmp" "$radice/DUE RECORD.LMP"; do
    trovato=$(env PATH="$usr/games:$PATH" XDG_DATA_HOME="$usr/share" XDG_DATA_DIRS="$usr/share" \
              gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
    [ "$trovato" = "$tipo" ] || manca "'${file##*/}' of type $tipo, not '$trovato'"
  done
  apre=$(env PATH="$usr/games:$PATH" XDG_DATA_HOME="$usr/share" XDG_DATA_DIRS="$usr/share" gio mime "$tipo")
  # Its first line names the default application after its last ": ", in any language and quotes.
  [ "$(sed -n '1s/.*: //p' <<<"$apre")" = "$id.desktop" ] ||
    manca "$id.desktop as the application for $tipo (gio mime says: $apre)"
else
  manca "usr/share/mime/packages/$id.xml"
fi

# ---- previews: the thumbnailer entry names the installed thumbnailer, which
# draws a game with no display
voce=$usr/share/thumbnailers/lampo5.thumbnailer
if [ -f "$voce" ]; then
  for riga in '[Thumbnailer Entry]' 'TryExec=lampo5-anteprima' 'Exec=lampo5-anteprima -s %s %i %o' \
      "MimeType=$tipo;"; do
    grep -qxF "$riga" "$voce" || manca "line '$riga' in lampo5.thumbnailer"
  done
else
  manca "usr/share/thumbnailers/lampo5.thumbnailer"
fi
if [ -x "$usr/games/lampo5-anteprima" ]; then
  head -c "$record" /dev/zero >"$radice/partita.lmp"
  env -u DISPLAY -u WAYLAND_DISPLAY "$usr/games/lampo5-anteprima" -s 128 "$radice/partita.lmp" \
    "$radice/partita.png" 2>/dev/null && [ -s "$radice/partita.png" ] ||
    manca "a thumbnail from the installed usr/games/lampo5-anteprima"
else
  manca "usr/games/lampo5-anteprima (executable)"
fi

# ---- manual pages: every program in games/ has one, and man renders each
# without a warning; man finds the English page and, in Italian, the Italian one.
for eseguibile in "$usr"/games/*; do
  nome=${eseguibile##*/}
  compgen -G "$usr/share/man/man[16]/$nome.[16].gz" >/dev/null || manca "a manual page for games/$nome"
done
for pagina in "$usr"/share/man/man6/lampo5.6.gz "$usr"/share/man/it/man6/lampo5.6.gz "$usr"/share/man/man1/*.1.gz; do
  [ -e "$pagina" ] || { [[ $pagina == *man1/\** ]] || manca "${pagina#"$radice"/}"; continue; }
  avvisi=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$pagina" 2>&1 >/dev/null) ||
    manca "${pagina#"$radice"/} rendered by man"
  [ -z "$avvisi" ] || { echo "$avvisi" >&2; manca "${pagina#"$radice"/} rendered without warnings"; }
  avvisi=$(zcat "$pagina" | groff -ww -K utf8 -man -Tutf8 -z 2>&1) || manca "${pagina#"$radice"/} through groff"
  [ -z "$avvisi" ] || { echo "$avvisi" >&2; manca "${pagina#"$radice"/} through groff -ww without warnings"; }
  [ "$(head -c 10 "$pagina" | od -An -tx1 | tr -d ' \n')" = 1f8b0800000000000203 ] ||
    manca "${pagina#"$radice"/} compressed with gzip -9n (no name, no time stamp)"
done
[ "$(env MANPATH="$usr/share/man" man -w lampo5 2>/dev/null)" = "$usr/share/man/man6/lampo5.6.gz" ] ||
  manca "man -w lampo5 finding man6/lampo5.6.gz"
[ "$(env MANPATH="$usr/share/man" man -L it -w lampo5 2>/dev/null)" = "$usr/share/man/it/man6/lampo5.6.gz" ] ||
  manca "man -L it -w lampo5 finding it/man6/lampo5.6.gz"
# Whole outputs into variables first: grep -q on a pipe would end the writer
# early, and pipefail would count its SIGPIPE as a failure.
resa=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man6/lampo5.6.gz" 2>/dev/null || true)
grep -q 'lampo5 - five in a row' <<<"$resa" ||
  manca "the NAME line of lampo5(6)"

# ---- icons. Width and height sit at bytes 16..23 of a PNG, big-endian, after the signature and IHDR.
for lato in "$@"; do
  png=$usr/share/icons/hicolor/${lato}x${lato}/apps/lampo5.png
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

# ---- copyright and changelog, where Debian looks for them
documenti=$usr/share/doc/lampo5
if [ -f "$documenti/copyright" ]; then
  [ "$(sed -n 1p "$documenti/copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
    manca "the machine-readable Format line opening the copyright file"
  grep -qxF 'License: GPL-3+' "$documenti/copyright" || manca "License: GPL-3+ in the copyright file"
  grep -qF '/usr/share/common-licenses/GPL-3' "$documenti/copyright" ||
    manca "the copyright file pointing at /usr/share/common-licenses/GPL-3"
else
  manca "usr/share/doc/lampo5/copyright"
fi
if [ -f "$documenti/changelog.gz" ]; then
  prima=$(zcat "$documenti/changelog.gz" | sed -n 1p)
  grep -q "^lampo5 ($versione) " <<<"$prima" ||
    manca "the changelog's first entry for version $versione"
  [ "$(head -c 10 "$documenti/changelog.gz" | od -An -tx1 | tr -d ' \n')" = 1f8b0800000000000203 ] ||
    manca "changelog.gz compressed with gzip -9n"
else
  manca "usr/share/doc/lampo5/changelog.gz"
fi
cmp -s "$sorgenti/LICENSE" /usr/share/common-licenses/GPL-3 2>/dev/null ||
  [ ! -e /usr/share/common-licenses/GPL-3 ] || manca "LICENSE holding the text of the GPL version 3"

[ "$falliti" -eq 0 ] && echo "installed tree complete"
exit "$falliti"

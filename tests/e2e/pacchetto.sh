#!/usr/bin/env bash
# Builds the Debian package of the built tree with CPack into a scratch
# folder, checks what dpkg would see of it, and runs lintian on it: any
# error or warning fails (informational tags are printed, not counted).
# Usage: pacchetto.sh <build folder> <version>
set -euo pipefail

build=$1
versione=$2
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT

for strumento in cpack dpkg-deb lintian; do
  command -v "$strumento" >/dev/null 2>&1 || {
    echo "the tool $strumento is missing (run scripts/test once to install it)" >&2; exit 1; }
done

(cd "$cartella" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$cartella") >"$cartella/cpack.log" 2>&1 || {
  cat "$cartella/cpack.log" >&2; echo "cpack -G DEB failed" >&2; exit 1; }
deb=$(compgen -G "$cartella/lampo5_${versione}_*.deb" | head -n 1 || true)
[ -n "$deb" ] || { cat "$cartella/cpack.log" >&2; echo "no lampo5_${versione}_*.deb" >&2; exit 1; }

falliti=0
manca() { echo "missing or wrong: $1" >&2; falliti=1; }

[ "$(dpkg-deb -f "$deb" Section)" = games ] || manca "Section: games"
# Outputs into variables first: grep -q on a pipe and pipefail do not mix.
grep -q 'libqt6widgets6' <<<"$(dpkg-deb -f "$deb" Depends)" || manca "a dependency on libqt6widgets6"
grep -qx './md5sums' <<<"$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)" || manca "the md5sums control file"
contenuto=$(dpkg-deb -c "$deb")
for file in ./usr/games/lampo5 ./usr/share/doc/lampo5/copyright ./usr/share/doc/lampo5/changelog.gz \
            ./usr/share/man/man6/lampo5.6.gz ./usr/share/applications/org.example.lampo5.desktop; do
  grep -qE " $file\$" <<<"$contenuto" || manca "$file in the package"
done

# Root makes lintian say it would rather not; that line is not a finding.
rapporto=$(lintian --info --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$rapporto" ] || echo "$rapporto"
if grep -qE '^[EW]: ' <<<"$rapporto"; then
  manca "a package without lintian errors and warnings"
fi

[ "$falliti" -eq 0 ] && echo "$(basename "$deb"): lintian finds no error and no warning"
exit "$falliti"

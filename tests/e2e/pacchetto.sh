#!/usr/bin/env bash
# Builds the Debian package of the built tree with CPack into a scratch
# folder, checks what dpkg sees of it (its fields, that it installs and
# removes cleanly, that this machine meets its dependencies) and runs
# lintian on it: any error or warning fails (informational tags are printed,
# not counted).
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

# dpkg installs and removes it in a root of its own (the libraries there are
# missing, so their check is left to the next step), and nothing stays behind.
radice=$cartella/radice
mkdir -p "$radice/var/lib/dpkg/info" "$radice/var/lib/dpkg/updates"
: >"$radice/var/lib/dpkg/status"
dpkg --root="$radice" --log=/dev/null --force-depends --force-script-chrootless -i "$deb" >"$cartella/dpkg.log" 2>&1 &&
  [ -x "$radice/usr/games/lampo5" ] &&
  dpkg --root="$radice" --log=/dev/null -r lampo5 >>"$cartella/dpkg.log" 2>&1 || {
  cat "$cartella/dpkg.log" >&2; manca "dpkg installing and removing the package"; }
[ -z "$(find "$radice" -path "$radice/var" -prune -o ! -type d -print)" ] || manca "nothing left after dpkg -r"

# Every dependency is met by what this machine has installed, as on the
# Debian it was built on.
IFS=',' read -ra gruppi <<<"$(dpkg-deb -f "$deb" Depends)"
for gruppo in "${gruppi[@]}"; do
  soddisfatto=0
  IFS='|' read -ra alternative <<<"$gruppo"
  for alternativa in "${alternative[@]}"; do
    read -r nome vincolo <<<"${alternativa//[()]/}"
    installata=$(dpkg-query -W -f='${Status}|${Version}' "$nome" 2>/dev/null || true)
    [[ $installata == 'install ok installed|'* ]] || continue
    installata=${installata#*|}
    if [ -z "${vincolo:-}" ] || dpkg --compare-versions "$installata" ${vincolo}; then soddisfatto=1; fi
  done
  [ "$soddisfatto" -eq 1 ] || manca "the dependency '${gruppo# }' on this machine"
done

# Root makes lintian say it would rather not; that line is not a finding.
rapporto=$(lintian --info --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$rapporto" ] || echo "$rapporto"
if grep -qE '^[EW]: ' <<<"$rapporto"; then
  manca "a package without lintian errors and warnings"
fi

[ "$falliti" -eq 0 ] && echo "$(basename "$deb"): lintian finds no error and no warning"
exit "$falliti"

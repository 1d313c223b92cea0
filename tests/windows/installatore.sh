#!/usr/bin/env bash
# The installer under Wine, inside cmake/wine-finestre.sh (a prefix and an
# X server of its own): a silent install puts the program under Program
# Files with its Start menu entry and the .lmp file type; the installed
# program starts and quits; a silent uninstall takes all of it away and
# leaves the user's saved games.
#   installatore.sh INSTALLER.exe LAMPO5.exe FINESTRE_WINE.exe VERSION
set -euo pipefail
installatore=$1 programma=$2 finestre=$3 versione=$4

fallito() { echo "FAILED: $*" >&2; exit 1; }
[ -f "$installatore" ] || fallito "$installatore is missing: scripts/windows makes it"
[ "$installatore" -nt "$programma" ] || fallito "$installatore is older than $programma: run scripts/windows again"

c=$WINEPREFIX/drive_c
cartella="$c/Program Files/Lampo 5"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Lampo 5"
chiave() { wine reg query "$1" >/dev/null 2>&1; }
valore() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }

# A saved game of the user's, which the uninstaller must leave.
mkdir -p "$c/Lampo_5"
printf 'partita' >"$c/Lampo_5/mia.lmp"

wine "$installatore" /S
wineserver --wait
[ -f "$cartella/lampo5.exe" ] || fallito "no lampo5.exe in Program Files\\Lampo 5"
[ -f "$cartella/Uninstall.exe" ] || fallito "no uninstaller in Program Files\\Lampo 5"
ls "$menu"/*.lnk >/dev/null 2>&1 || fallito "no Start menu entry in $menu"
[ "$(valore 'HKCR\.lmp')" = Lampo5.Partita ] || fallito ".lmp is not Lampo 5's file type"
aperto=$(valore 'HKCR\Lampo5.Partita\shell\open\command')
[ "$aperto" = '"C:\Program Files\Lampo 5\lampo5.exe" "%1"' ] || fallito "a .lmp opens with: $aperto"
[ "$(valore 'HKCR\Lampo5.Partita\DefaultIcon')" = 'C:\Program Files\Lampo 5\lampo5.exe,0' ] ||
  fallito "a .lmp's icon is not the program's"
echo "installed: Program Files\\Lampo 5, the Start menu entry, the .lmp file type"

# The installed program: its version on the console, then its window,
# closed as a person would (Ctrl+X, Yes).
detto=$(wine "$cartella/lampo5.exe" --version | tr -d '\r')
[ "$detto" = "Lampo 5 $versione" ] || fallito "the installed lampo5.exe --version says: $detto"
wine "$cartella/lampo5.exe" &
lampo=$!
finestra() { wine "$finestre" | tr -d '\r' | awk -F'\t' '$5 == "Gioco Lampo 5"' | grep -q .; }
for _ in $(seq 1 300); do finestra && break; sleep 0.2; done
finestra || fallito "the installed program shows no main window"
desktop=$(xdotool search --name 'Wine desktop$' | head -n 1)
xdotool windowfocus --sync "$desktop" || true
xdotool key --delay 100 ctrl+x
sleep 1
xdotool key Return
for _ in $(seq 1 150); do kill -0 "$lampo" 2>/dev/null || break; sleep 0.2; done
! kill -0 "$lampo" 2>/dev/null || fallito "the installed program did not end after Ctrl+X and Yes"
wait "$lampo" || fallito "the installed program ended with status $?"
echo "started: the installed program showed its window and quit"

# The uninstaller copies itself away and returns at once: wait for the
# whole prefix to be idle.
wine "$cartella/Uninstall.exe" /S
wineserver --wait
[ ! -e "$cartella" ] || fallito "Program Files\\Lampo 5 is still there: $(ls -A "$cartella")"
[ ! -e "$menu" ] || fallito "the Start menu entry is still there"
for k in 'HKCR\.lmp' 'HKCR\Lampo5.Partita' 'HKLM\Software\Lampo 5 team' \
         'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lampo 5'; do
  ! chiave "$k" || fallito "the registry still holds $k"
done
[ "$(cat "$c/Lampo_5/mia.lmp")" = partita ] || fallito "the uninstaller touched the user's saved games"
echo "uninstalled: nothing left but C:\\Lampo_5"

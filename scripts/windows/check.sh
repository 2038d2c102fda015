#!/usr/bin/env bash
# Does under wine what a user does with the Windows installer (scripts/windows/installer.sh): silent
# install, the program run from the installed folder (the user's archives copied at the first start), a
# project saved under a name with accents and a character of no ANSI code page, silent uninstall, and
# checks that the program's folder is gone and the user's files are left. With brenvik.exe in the
# installer (the Qt build), the main window is started on Xvfb and a picture of the screen is kept.
# A developer's check, not part of the test run. Usage: bash scripts/windows/check.sh [PICTURES_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${PDC_WINDOWS_BUILD:-build-windows}
shots=${1:-$build/check}
mkdir -p "$shots"
setup=$(bash scripts/windows/installer.sh | tail -n1)

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY
wineboot --init >/dev/null 2>&1
wineserver -p >/dev/null 2>&1 || true

fail() { echo "FALLITO: $*" >&2; exit 1; }
winpath() { winepath -u "$1" 2>/dev/null; }
start=$(date +%s)

wine "$setup" /S
program=$(winpath 'C:\Program Files\Brenvik')
[ -f "$program/bin/brenvik-calcola.exe" ] || fail "programma non installato in $program"
[ -f "$program/share/brenvik/archivi_pdc/progetto_1.gen" ] || fail "dati non installati"
[ -f "$program/disinstalla.exe" ] || fail "manca il programma di disinstallazione"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brenvik' /v DisplayName |
  grep -q Brenvik || fail "non registrato in App e funzionalità"
if [ -f "$program/bin/brenvik.exe" ]; then
  wine reg query 'HKLM\Software\Classes\Brenvik.Progetto\shell\open\command' | grep -q brenvik.exe ||
    fail "i file .gen non si aprono con il programma"
fi
echo "installato in $program"

# The first start makes the user's archives and projects folders from the shipped data.
appdata=$(winpath "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
documents=$(winpath "$(wine cmd /c echo %USERPROFILE% | tr -d '\r')\\Documents")
wine "$program/bin/brenvik-calcola.exe" --non-salvare -o 'C:\tabulato.txt' >/dev/null
[ -f "$appdata/brenvik/archivi_pdc/materiali.csv" ] || fail "archivi dell'utente non creati in $appdata/brenvik"
# The projects folder is made by the desktop program's first start; the command line alone does not need it.
if [ -f "$program/bin/brenvik.exe" ]; then
  [ -d "$documents/brenvik" ] || fail "cartella dei progetti non creata in $documents/brenvik"
else
  mkdir -p "$documents/brenvik"
fi
grep -q "Bologna\|BOLOGNA" "$(winpath 'C:\tabulato.txt')" || fail "tabulato senza il comune dell'esempio 1"
echo "archivi dell'utente in $appdata/brenvik, progetti in $documents/brenvik"

# A project under a name with accents and a character of no code page, calculated and saved there.
name='Città — prova ✓.gen'
cp "$appdata/brenvik/archivi_pdc/progetto_1.gen" "$documents/brenvik/$name"
before=$(sha1sum < "$documents/brenvik/$name")
wine "$program/bin/brenvik-calcola.exe" -o 'C:\tabulato2.txt' "$(wine cmd /c echo %USERPROFILE% | tr -d '\r')\\Documents\\brenvik\\$name" >/dev/null
[ -f "$documents/brenvik/${name%.gen}.opz" ] || fail "progetto non salvato con il suo nome ($name)"
after=$(sha1sum < "$documents/brenvik/$name")
[ "$before" != "$after" ] || fail "il calcolo non ha salvato il progetto $name"
echo "progetto salvato come $name"

if [ -f "$program/bin/brenvik.exe" ]; then
  Xvfb :91 -screen 0 1280x800x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 2
  (DISPLAY=:91 wine "$program/bin/brenvik.exe" >/dev/null 2>&1 &)
  sleep 20
  DISPLAY=:91 xwd -root -silent | python3 -c 'import sys; open(sys.argv[1], "wb").write(sys.stdin.buffer.read())' \
    "$shots/finestra_principale.xwd" || true
  echo "schermata: $shots/finestra_principale.xwd"
  wineserver -k >/dev/null 2>&1 || true
fi

wine "$program/disinstalla.exe" /S
# The uninstaller goes on from a copy of itself after the call returns.
for _ in $(seq 60); do [ -e "$program/bin" ] || break; sleep 1; done
[ ! -e "$program/bin" ] || fail "il programma è ancora in $program"
[ -f "$documents/brenvik/$name" ] || fail "la disinstallazione ha tolto il progetto dell'utente"
[ -f "$appdata/brenvik/archivi_pdc/materiali.csv" ] || fail "la disinstallazione ha tolto gli archivi dell'utente"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brenvik' >/dev/null 2>&1 &&
  fail "la voce di App e funzionalità è rimasta"
echo "disinstallato: i file dell'utente restano"
echo "controllo riuscito in $(( $(date +%s) - start )) s"

#!/usr/bin/env bash
# The Debian package as a user gets it: built with cpack from this build, listed, unpacked into a scratch
# root, and run there as an ordinary user (nobody, when the tests run as root) with a home of his own.
# The programs must calculate, save only under that home, and leave the unpacked /usr untouched.
#
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
arch=$(dpkg --print-architecture)

work=$(mktemp -d "${TMPDIR:-/tmp}/brenvik_package.XXXXXX")
# Whatever happens, no program of the unpacked package outlives the test.
cleanup() {
  pkill -KILL -f "^$work/root/usr/bin/" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
has() { grep -qF -- "$2" "$1" || fail "$3"; }

# ---- the package --------------------------------------------------------------------------------------
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$work/out/brenvik_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no brenvik_${version}_${arch}.deb; cpack made: $(ls "$work/out")"

# What it holds: the programs, every shipped data file, the desktop entry, the icon in every size, the
# manual pages and the copyright file; all owned by root, nothing writable but by root.
dpkg-deb -c "$deb" >"$work/contents"
awk '{print $NF}' "$work/contents" | sed 's:/$::' | sort >"$work/paths"
expected=(./usr/bin/brenvik ./usr/bin/brenvik-calcola ./usr/lib/brenvik/moduli/libbrenvik_immagini.so
  ./usr/share/doc/brenvik/changelog.gz
  ./usr/share/brenvik/progetti_pdc
  ./usr/share/brenvik/pdc_documentazione/documentazione_brenvik.htm
  ./usr/share/applications/brenvik.desktop
  ./usr/share/icons/hicolor/scalable/apps/brenvik.svg
  ./usr/share/man/man1/brenvik-calcola.1.gz ./usr/share/man/man1/brenvik.1.gz
  ./usr/share/doc/brenvik/copyright)
for n in 16 22 24 32 48 64 128 256 512; do expected+=("./usr/share/icons/hicolor/${n}x${n}/apps/brenvik.png"); done
for f in "$source"/data/archivi_pdc/*; do expected+=("./usr/share/brenvik/archivi_pdc/$(basename "$f")"); done
for p in "${expected[@]}"; do grep -qxF -- "$p" "$work/paths" || fail "the package lacks $p"; done
grep -v -e '^\./usr/' -e '^\./usr$' -e '^\./$' -e '^\.$' "$work/paths" && fail "files outside /usr"
grep -E '/(test_[a-z_]*|pdc_bench|gui_screenshots)$' "$work/paths" && fail "a build tool or a test in the package"
awk '$2 != "root/root" {print; bad=1} END {exit bad}' "$work/contents" || fail "an entry not owned by root"
awk 'substr($1, 9, 1) == "w" || substr($1, 6, 1) == "w" {print; bad=1} END {exit bad}' "$work/contents" ||
  fail "an entry writable by others than root"
grep -E ' \./usr/bin/brenvik(-calcola)?$' "$work/contents" | awk '$1 != "-rwxr-xr-x" {print; bad=1} END {exit bad}' ||
  fail "a program that is not 0755"

# Lintian, Debian's package checker, finds no error and no warning (where it is installed: scripts/setup.sh
# installs it).
if command -v lintian >/dev/null 2>&1; then
  lintian --tag-display-limit 0 -I "$deb" >"$work/lintian" 2>"$work/lintian_err" || true
  if grep -E '^[EW]: ' "$work/lintian"; then fail "lintian finds errors or warnings"; fi
  # The programs carry the hardening of Debian's own builds (relro, bind now, fortified calls, PIE).
  if grep -E 'hardening-no-(relro|bindnow|fortify-functions|pie)' "$work/lintian"; then
    fail "a program is built without the hardening flags"
  fi
fi

# The control fields: dependencies computed from the binaries, plus the fonts, Qt's platform plugins and
# Qt's translations that the programs load by name.
dpkg-deb -f "$deb" Package Version Architecture Depends Section >"$work/control"
has "$work/control" "Package: brenvik" "package name"
has "$work/control" "Version: $version" "version"
has "$work/control" "Architecture: $arch" "architecture"
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-liberation \
  qt6-qpa-plugins qt6-translations-l10n; do
  re=$(printf '%s' "$dep" | sed 's/[+.]/\\&/g')
  grep -E "^Depends:.*(^|[ ,])$re( |,|$)" "$work/control" >/dev/null || fail "Depends lacks $dep: $(cat "$work/control")"
done
if command -v desktop-file-validate >/dev/null; then
  dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/applications/brenvik.desktop >"$work/brenvik.desktop"
  desktop-file-validate "$work/brenvik.desktop" || fail "desktop entry not valid"
fi

# ---- unpacked and run as an ordinary user ----------------------------------------------------------------
root="$work/root"
dpkg-deb -x "$deb" "$root"
chmod 755 "$root"
snapshot() { (cd "$root" && find . -printf '%p %m %U %s %T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
snapshot >"$work/before"

home="$work/home"
mkdir -p "$home"
as_user=()
if [ "$(id -u)" = 0 ]; then
  chown nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
# Runs a program of the unpacked package as the user, from a folder he may not write, with a bare
# environment; extra VAR=value words go before the program.
run() {
  (cd "$root" && exec "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@")
}
calcola="$root/usr/bin/brenvik-calcola"
user_archives="$home/.local/share/brenvik/archivi_pdc"

touch "$work/stamp"
sleep 1
run "$calcola" -o "$home/tabulato.txt" >"$work/out1" 2>"$work/err1" || { cat "$work/err1" >&2; fail "brenvik-calcola did not calculate stored example 1"; }
has "$home/tabulato.txt" "Dati files" "the report lacks the stored-projects summary"
has "$home/tabulato.txt" "progetto_1" "the report lacks the stored-projects summary"
# Everything written is under the home: the user's copies of the catalogues and stored projects, and the report.
find "$work" -newer "$work/stamp" -type f ! -path "$home/*" >"$work/outside"
grep -v -e "^$work/out1\$" -e "^$work/err1\$" -e "^$work/outside\$" "$work/outside" && fail "files written outside the home"
for f in materiali.csv paretip.csv semplificato_nuovo.csv onoffinverter.csv progetto_1.gen progetto_1.opz \
  progetto_5.sup; do
  [ -f "$user_archives/$f" ] || fail "first start did not copy $f into $user_archives"
done
for f in totaleW.txt daticlimaticicomuni.csv; do
  [ -e "$user_archives/$f" ] && fail "$f copied into the user's folder"
done
[ "$(stat -c %U "$user_archives/materiali.csv")" = "$(stat -c %U "$home")" ] || fail "the user's copies are not his"

# The calculation saves the project into the user's copy; --non-salvare leaves it as it was.
touch -d 2001-01-01 "$user_archives/progetto_1.gen"
run "$calcola" --non-salvare -o "$home/t2.txt" >/dev/null 2>"$work/err2" || { cat "$work/err2" >&2; fail "--non-salvare run"; }
[ "$(stat -c %Y "$user_archives/progetto_1.gen")" = "$(date -d 2001-01-01 +%s)" ] || fail "--non-salvare saved the project"
run "$calcola" -o "$home/t3.txt" >/dev/null 2>"$work/err3" || { cat "$work/err3" >&2; fail "second run"; }
[ "$(stat -c %Y "$user_archives/progetto_1.gen")" -gt "$(date -d 2001-01-02 +%s)" ] || fail "the calculation did not save the user's project"

# A project with a building sheet (stored example 5) calculates too, and a chart is drawn with Qt by the
# chart-image module, which brenvik-calcola loads from /usr/lib/brenvik/moduli (the program itself needs no
# Qt).
run "$calcola" --grafico 1 --png "$home/grafico1.png" -o "$home/t5.txt" "$user_archives/progetto_5.gen" >/dev/null 2>"$work/err5" ||
  { cat "$work/err5" >&2; fail "stored example 5 with its building sheet"; }
[ "$(head -c 8 "$home/grafico1.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no chart drawn"
case "$(readelf -d "$calcola")" in *"(NEEDED)"*libQt*) fail "brenvik-calcola loads Qt at start" ;; esac

# The heat-pump ranking and the check of declared data run in the installed layout too (the climate
# beside the program, the catalogues in the user's copies); --non-salvare is taken by every command.
run "$calcola" --classifica --non-salvare -o "$home/classifica.csv" >/dev/null 2>"$work/err7" ||
  { cat "$work/err7" >&2; fail "--classifica in the installed layout"; }
[ "$(grep -c ';' "$home/classifica.csv")" -gt 5 ] || fail "--classifica wrote no ranking"
run "$calcola" --verifica-scop "$root/usr/share/brenvik/archivi_pdc/dati_en14825.csv" --non-salvare -o "$home/verifica.csv" \
  >/dev/null 2>"$work/err8" || { cat "$work/err8" >&2; fail "--verifica-scop of the program's own declared data"; }
[ -s "$home/verifica.csv" ] || fail "--verifica-scop wrote nothing"

# A user folder that cannot be made is told in Italian, with exit status 1.
touch "$home/blocco"
if run XDG_DATA_HOME="$home/blocco/dati" "$calcola" --non-salvare >/dev/null 2>"$work/err6"; then fail "a blocked user folder was accepted"; fi
has "$work/err6" "Impossibile creare la cartella dei dati dell'utente $home/blocco/dati/brenvik/archivi_pdc/" "message of a blocked user folder: $(cat "$work/err6")"
has "$work/err6" "un elemento del percorso non è una cartella" "cause of a blocked user folder"

# The desktop program starts from the package and makes the user's projects folder in his documents.
# Started straight from this shell (not through run, whose own subshell would be the process ended below),
# so that $! is the program itself.
(cd "$root" && exec "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/brenvik") >"$work/gui_out" 2>&1 &
gui=$!
for _ in $(seq 1 60); do
  [ -d "$home/Documenti/brenvik" ] && break
  kill -0 "$gui" 2>/dev/null || break
  sleep 0.5
done
alive=yes
kill -0 "$gui" 2>/dev/null || alive=no
kill "$gui" 2>/dev/null || true
wait "$gui" 2>/dev/null || true
# No program of the package may outlive the test.
sleep 0.2
if pgrep -f "^$root/usr/bin/" >/dev/null; then
  pkill -KILL -f "^$root/usr/bin/" || true
  fail "a program of the package was still running after the test ended it"
fi
[ "$alive" = yes ] || { cat "$work/gui_out" >&2; fail "brenvik ended at start"; }
[ -d "$home/Documenti/brenvik" ] || fail "brenvik did not make the projects folder $home/Documenti/brenvik"

snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the unpacked package changed"
echo "package $(basename "$deb"): $(wc -l <"$work/paths") entries, calculated and saved as $(stat -c %U "$home") under a home of its own"

#!/usr/bin/env bash
# Opens the report files of a shipped example in LibreOffice, as a user would, and checks what LibreOffice
# makes of them: the RTF in Writer (A4 pages, a fixed-pitch font, every column of the band table ending at
# the same place on the page) and the spreadsheet form in Calc with Italian settings (";" separator,
# decimal comma: no number left as text). A developer's check, not part of the test run: it needs
# LibreOffice (apt-get install libreoffice-writer-nogui libreoffice-calc-nogui) and poppler-utils.
# Usage: bash scripts/check_office.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in soffice pdfinfo pdffonts pdftotext python3; do
    command -v "$tool" >/dev/null || { echo "manca $tool" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="file://$work/profilo"
"$build/bin/brenvik-calcola" --non-salvare -o "$work/tabulato.rtf" --dati "$build/bin" "$build/bin/archivi_pdc/progetto_1.gen"
"$build/bin/brenvik-calcola" --non-salvare -o "$work/tabulato.csv" --dati "$build/bin" "$build/bin/archivi_pdc/progetto_1.gen"
(cd "$work" && soffice -env:UserInstallation="$profile" --headless --convert-to pdf tabulato.rtf >/dev/null 2>&1)
(cd "$work" && soffice -env:UserInstallation="$profile" --headless --infilter="CSV:59,34,76,1,,1040" \
    --convert-to fods tabulato.csv >/dev/null 2>&1)

status=0
pdfinfo "$work/tabulato.pdf" | grep -q 'Page size:.*(A4)' && echo "RTF: pagine A4" || { echo "RTF: pagine non A4"; status=1; }
fonts=$(pdffonts "$work/tabulato.pdf" | tail -n +3 | awk '{print $1}')
if echo "$fonts" | grep -qivE 'mono|courier'; then echo "RTF: font non a passo fisso: $fonts"; status=1;
else echo "RTF: font a passo fisso ($(echo $fonts | tr '\n' ' '))"; fi
pdftotext -bbox "$work/tabulato.pdf" "$work/bbox.html"
python3 - "$work" <<'EOF' || status=1
import re, sys
work = sys.argv[1]
s = open(work + "/bbox.html", encoding="utf-8").read()
rows = {}
# Lines are told apart by page and height.
for page, body in enumerate(re.split(r'<page ', s)):
    words = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>', body)
    for x0, y0, x1, w in words:
        rows.setdefault((page, round(float(y0), 1)), []).append((float(x1), w))
# The band table's rows: two band limits, the hours and the percentage.
ends = {tuple(round(x, 1) for x, _ in r) for r in rows.values()
        if len(r) == 4 and re.fullmatch(r"-?\d+\.0", r[0][1]) and re.fullmatch(r"\d+\.\d", r[3][1])}
if len(ends) == 1:
    print("RTF: le colonne della tabella delle fasce finiscono tutte allo stesso punto")
else:
    print("RTF: colonne non allineate:", sorted(ends)); sys.exit(1)
f = open(work + "/tabulato.fods", encoding="utf-8").read()
numbers = len(re.findall(r'office:value-type="float"', f))
as_text = [t for a, t in re.findall(r'<table:table-cell([^>]*)>\s*<text:p>([^<]*)</text:p>', f)
           if 'value-type="string"' in a and re.fullmatch(r"\s*-?\d+([.,]\d+)?\s*", t)]
print(f"CSV in Calc (italiano): {numbers} numeri, {len(as_text)} numeri rimasti testo")
if as_text or numbers == 0:
    sys.exit(1)
EOF
exit $status

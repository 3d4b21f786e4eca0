#!/usr/bin/env bash
# Builds the project and runs every test headless. After ctest's summary it
# names every test that skipped itself, with the reason it gave. Ends with
# ctest's status.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
export QT_QPA_PLATFORM=offscreen
informe=$(mktemp "${TMPDIR:-/tmp}/zamolid-ctest-XXXXXX.xml")
trap 'rm -f "$informe"' EXIT
estado=0
ctest --test-dir build --output-on-failure --output-junit "$informe" -j"$(nproc)" "$@" || estado=$?
# The reason of a skip: from the line that says so (a test's "Skipped", a
# script's "SKIPPED:") to the test's own closing line, else its last lines.
awk '
  function texto(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
    gsub(/&amp;/, "\\&", s)
    return s
  }
  function razon(   i, desde, hasta) {
    desde = n > 10 ? n - 9 : 1
    hasta = n
    for (i = 1; i <= n; i++)
      if (l[i] ~ /Skipped$|^SKIPPED/) { desde = i; break }
    for (i = desde + 1; i <= n; i++)
      if (l[i] ~ /^\[  SKIPPED \]/) { hasta = i - 1; break }
    print "  " nombre ":"
    for (i = desde; i <= hasta && i < desde + 20; i++) print "      " texto(l[i])
  }
  /<testcase / { match($0, /name="[^"]*"/); nombre = texto(substr($0, RSTART + 6, RLENGTH - 7)); salto = 0; next }
  /<skipped/ { salto = 1; next }
  /<system-out>/ { dentro = 1; n = 0; sub(/.*<system-out>/, "") }
  dentro {
    fin = sub(/<\/system-out>.*/, "")
    if (!fin || $0 != "") l[++n] = $0
    if (fin) {
      dentro = 0
      if (salto) { if (!visto++) print "\nTests skipped, and why:"; razon() }
    }
  }
' "$informe" || true
exit "$estado"

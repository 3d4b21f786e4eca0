#!/usr/bin/env bash
# Builds the project and runs every benchmark once, briefly
# (ZAMOLID_BENCH_BREVE: one iteration each, at most 100,000 reports), headless,
# each in a fresh folder of its own that is removed afterwards. Ends with 1
# when a benchmark failed a check of what it measured (or did not end within
# ten minutes), naming them. Extra arguments go to every benchmark
# (e.g. --benchmark_filter=...). Without the brief mode (ZAMOLID_BENCH_BREVE
# unset) run the benchmarks in build/bin/ directly for the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
export ZAMOLID_BENCH_BREVE=1 QT_QPA_PLATFORM=offscreen
fallidos=()
for b in "$(pwd)"/build/bin/bench_*; do
  nombre=$(basename "$b")
  carpeta=$(mktemp -d "${TMPDIR:-/tmp}/zamolid-$nombre-XXXXXX")
  inicio=$SECONDS
  # A benchmark that sets no time of its own runs once too.
  if (cd "$carpeta" && TMPDIR="$carpeta" timeout 600 "$b" --benchmark_min_time=0.001 "$@"); then
    echo "$nombre: passed in $((SECONDS - inicio)) s"
  else
    echo "$nombre: FAILED (status $?) in $((SECONDS - inicio)) s"
    fallidos+=("$nombre")
  fi
  rm -rf "$carpeta"
done
if [ ${#fallidos[@]} -gt 0 ]; then
  echo "Benchmarks whose check failed: ${fallidos[*]}" >&2
  exit 1
fi
echo "Every benchmark's checks held."

#!/usr/bin/env bash
# The roller built for WebAssembly, run under Node, must print the native roller's bytes
# on both streams and exit alike: on the table of cases the Windows roller is held to
# (scripts/roller-cases), and on a list of a million rows.
#   web/tools/roller-check.sh NATIVE_ROLLER WASM_ROLLER_JS
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$(realpath "$1")
wasm=$(realpath "$2")
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
printf '0\n0.5\n0.999999\n0.25\n0.75\n0.1\n' >"$work/draws.txt"
cases="$work/cases"
scripts/roller-cases "$work/draws.txt" >"$cases"

# A million rows: every name distinct, some crit, frequencies of many sizes.
mkdir -p "$work/big"
awk 'BEGIN { for (i = 1; i <= 1000000; i++) {
  printf "Unit %07d%s,%d\n", (i * 7919) % 1000003, (i % 97 == 0 ? " (crit)" : ""), i % 13 + 1 } }' \
  >"$work/big/Million.txt"
for mode in "--seed 3 -g -n 1000000" "--seed 4 -n 1000" "--seed 5 -s -n 200000" "--odds -n 7" \
  "--table" "--check"; do
  echo "$work/big/Million.txt|$mode" >>"$cases"
done

# Node 20's fetch makes this Emscripten take Node for a browser when it loads its module.
node_run() { node --no-experimental-fetch "$wasm" "$@"; }

compare_case() {
  local line name options part
  line=$(sed -n "${1}p" "$cases")
  name=${line%%|*}
  options=${line#*|}
  # shellcheck disable=SC2086 # the options are words
  (cd data && "$native" $options "$name" <"$work/draws.txt" >"$work/$1.no" 2>"$work/$1.ne"
    echo $? >"$work/$1.ns")
  # shellcheck disable=SC2086
  (cd data && node_run $options "$name" <"$work/draws.txt" >"$work/$1.wo" 2>"$work/$1.we"
    echo $? >"$work/$1.ws")
  for part in o e s; do
    if ! cmp -s "$work/$1.n$part" "$work/$1.w$part"; then
      echo "DIFFERENT ($part): vellamund-roll $options '$name'"
      diff <(od -c "$work/$1.n$part" | head -n 20) <(od -c "$work/$1.w$part" | head -n 20) |
        head -n 10
      return 1
    fi
  done
}
export -f compare_case node_run
export cases work native wasm
total=$(wc -l <"$cases")
echo "== the roller under Node and the native one: $total cases"
if ! seq "$total" | xargs -P "$jobs" -I{} bash -c 'compare_case {}'; then
  echo "The WebAssembly roller's output differs from the native roller's" >&2
  exit 1
fi
echo "== roller comparison: $total of $total identical, $(($(date +%s) - start)) s"

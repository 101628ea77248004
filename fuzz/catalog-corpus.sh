#!/usr/bin/env bash
# Writes a seed corpus for fuzz_catalog from the sample catalog: each catalog file with
# the selector byte of its reader in front. Usage: fuzz/catalog-corpus.sh CATALOG_GEN OUT_DIR
set -euo pipefail
gen=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" --out "$work/app" > /dev/null
mkdir -p "$out"
seed() { { printf "$1"; cat "$2"; } > "$out/$3"; }
seed '\x00' "$work/app/content.json" content
seed '\x01' "$work/app/servers.json" servers
seed '\x02' "$work/app/wallpapers.json" wallpapers
seed '\x03' "$work/app/addonmaker.json" addonmaker
# Small hand-made ones: odd values, empty categories, a bare array.
printf '\x00{"9cuc-":{"A":{"k":{"ppj55a1":true,"s2n32zr":{"a":[1]},"b0av":["x",null,2],"lt2c5vyd2":1e3}}},"ftkp":{},"-easo":{},"9_jaxyhi":{},"5tr7f7bj0":{}}' > "$out/odd"
printf '\x01[{"u82qygu47g":"a","cxn":19132}]' > "$out/server"
echo "$out: $(ls "$out" | wc -l) seeds"

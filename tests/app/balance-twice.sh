#!/bin/sh
# `zandori balance` twice with one seed, once a career at a time: the same
# table byte for byte, a row a career with a coins column, and the picture.
set -eu
zandori="$1"
content="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$zandori" balance --runs 4 --minutes 10 --seed 3 --out "$out/a" --content "$content" > "$out/a.txt"
"$zandori" balance --runs 4 --minutes 10 --seed 3 --jobs 1 --out "$out/b" --content "$content" > /dev/null
cmp "$out/a/balance.csv" "$out/b/balance.csv"
test "$(wc -l < "$out/a/balance.csv")" -eq 5
head -n 1 "$out/a/balance.csv" | tr ',' '\n' | grep -qx coins
tail -n 1 "$out/a/balance.svg" | grep -qx '</svg>'
grep -q '^coins ' "$out/a.txt"
test -s "$out/a/careers/career-3.log"
echo "balance: 4 careers twice, the same table"

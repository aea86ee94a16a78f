#!/usr/bin/env bash
# With no display the program fails as GLUT reports it: one line on standard
# error, nothing on standard output, a non-zero exit status.
set -euo pipefail
app=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
env -u DISPLAY "$app" >"$out" 2>"$err" || status=$?
echo "exit status $status; standard error: $(cat "$err")"
[[ $status -ne 0 ]] || { echo "expected a failure"; exit 1; }
[[ ! -s $out ]] || { echo "printed on standard output: $(cat "$out")"; exit 1; }
[[ $(wc -l <"$err") -eq 1 ]] && grep -q 'display' "$err" || { echo "expected one line about the display"; exit 1; }

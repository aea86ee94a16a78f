#!/usr/bin/env bash
# The downloads' time stamp outside git, as in an unpacked source download:
# the newest changelog entry's date, whatever the day of the build; and a
# changelog with no date in it stops the build rather than giving today.
# Usage: source_date_epoch_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/packaging"
cp "$source_dir/packaging/changelog.in" "$work/tree/packaging/"
epoch() { env -u SOURCE_DATE_EPOCH "$source_dir/scripts/lib/source-date-epoch" "$work/tree"; }

newest=$(sed -n 's/^ -- .*  \(.*\)$/\1/p' "$work/tree/packaging/changelog.in" | head -n 1)
wanted=$(date -d "$newest" +%s)
got=$(epoch)
[[ $got == "$wanted" ]] || { echo "outside git the epoch is $got, not $wanted ($newest)"; exit 1; }
echo "outside git the epoch is the newest changelog entry's: $got ($newest)"

sed -i 's/^\( -- .*  \).*$/\1/' "$work/tree/packaging/changelog.in"
if got=$(epoch 2>"$work/error"); then
  echo "a changelog with no date gave the epoch $got"
  exit 1
fi
echo "a changelog with no date stops the build: $(cat "$work/error")"

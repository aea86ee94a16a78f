#!/usr/bin/env bash
# The downloads' time stamp: the newest changelog entry's date, whatever the
# day of the build, the same in an unpacked source download (no git) and in a
# git checkout whose last commit is of another day; and a changelog with no
# date in it stops the build rather than giving today.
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

git -C "$work/tree" init -q
git -C "$work/tree" add packaging
GIT_COMMITTER_DATE="@$((wanted + 86400))" git -C "$work/tree" -c user.name=test -c user.email=test@invalid \
  commit -q -m "a day after the changelog"
got=$(epoch)
[[ $got == "$wanted" ]] || { echo "in git the epoch is $got, not the changelog's $wanted"; exit 1; }
echo "in git, with the last commit a day later, the epoch is the same"
rm -rf "$work/tree/.git"

sed -i 's/^\( -- .*  \).*$/\1/' "$work/tree/packaging/changelog.in"
if got=$(epoch 2>"$work/error"); then
  echo "a changelog with no date gave the epoch $got"
  exit 1
fi
echo "a changelog with no date stops the build: $(cat "$work/error")"

#!/usr/bin/env bash
# The Windows program at the screen's density under Wine: with LogPixels at
# 144 (what Windows' 150% display scaling sets) the window is 720x360 with
# the disc across it in the program's own pixels, not stretched; told that
# it moved to a screen of 192 DPI (WM_DPICHANGED, which the stand-in
# opengl32.dll beside a copy of the program posts from inside the process,
# since Wine carries no such message across processes), it takes the
# rectangle offered, 960x480, and draws the disc across that; Esc ends it
# with status 0 and nothing printed.
# WINEPREFIX names a booted prefix (scripts/lib/test-windows makes one).
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"
proxy=$2
command -v wine >/dev/null || { echo "SKIPPED: Wine is not installed"; exit 77; }
export WINEDEBUG=-all
trap 'kill "$APP_PID" 2>/dev/null || true; wineserver -w; x_session_cleanup' EXIT

# A prefix of the test's own holding the shared one's registry, so that the
# density set here reaches no other test; the files of drive C are shared.
shared=$WINEPREFIX
WINEPREFIX=$X_WORK/prefix
mkdir "$WINEPREFIX"
cp -a "$shared/.update-timestamp" "$shared"/*.reg "$shared/dosdevices" "$WINEPREFIX/"
ln -s "$shared/drive_c" "$WINEPREFIX/drive_c"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
# The desktop process that reg started keeps the density it began with
# (Wine 10 reports it as the monitor's): the program starts with a new one.
wineserver -w

mkdir "$X_WORK/program"
cp "$app" "$proxy" "$X_WORK/program/"
DPI_CHANGE=$X_WORK/dpi-change
start_app WINEDLLOVERRIDES=opengl32=n,b TARVENIL_PROBE_DPI_CHANGE="$(winepath -w "$DPI_CHANGE")" \
  wine "$X_WORK/program/$(basename "$app")" -display DISPLAY

# disc_across WIDTH HEIGHT: the galaxy drawn across a window of that size,
# densest in its middle third.
disc_across() {
  local whole centre
  whole=$(lit_percent)
  centre=$(lit_percent "$(($1 / 3))x$(($2 / 3))+$(($1 / 3))+$(($2 / 3))")
  echo "lit ${whole}% (centre ${centre}%)"
  awk -v w="$whole" -v c="$centre" 'BEGIN { exit !(c > 1.5 * w && w > 2) }'
}

[[ $(window_size) == 720x360 ]] || fail "at 144 DPI the window is $(window_size), expected 720x360"
wait_for 30 window_has_lit_pixels || fail "no galaxy in the window"
wait_for 20 disc_across 720 360 >/dev/null || fail "no disc across the 720x360 window: $(disc_across 720 360)"
# The program's own pixels: white lines on black. A picture drawn smaller
# and stretched to the window (Wine 10 does so for a program that does not
# declare itself DPI aware) has greys at every line's edge.
import -window "$WINDOW" "$X_WORK/144.png"
colours=$(convert "$X_WORK/144.png" -format '%k' info:)
((colours == 2)) || fail "at 144 DPI the window shows $colours colours, not the program's black and white: stretched"
echo "144 DPI: a 720x360 window, $(disc_across 720 360), in black and white alone"

echo 192 >"$DPI_CHANGE.part"
mv "$DPI_CHANGE.part" "$DPI_CHANGE"
wait_for 30 eval '[[ $(window_size) == 960x480 ]]' ||
  fail "after a move to a 192-DPI screen the window is $(window_size), expected 960x480"
wait_for 20 disc_across 960 480 >/dev/null || fail "no disc across the 960x480 window: $(disc_across 960 480)"
echo "moved to 192 DPI: a 960x480 window, $(disc_across 960 480)"

focus_window
xdotool key Escape
wait_for_app_exit
((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc"
[[ ! -s "$X_WORK/stdout" && ! -s "$X_WORK/stderr" ]] || fail "printed: $(cat "$X_WORK/stdout" "$X_WORK/stderr")"
echo "Esc ended it with status 0; nothing printed"

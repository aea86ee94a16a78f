#!/usr/bin/env bash
# The real program with the real GLUT and GL in a virtual X server: one window
# of the right title, size and place, the galaxy drawn in it, nothing printed.
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"

# Arguments that GLUT does not know are left alone and change nothing.
start_app "$app" extra --words 42
windows=$(xdotool search --name '^Tarvenil$' | wc -l)
[[ $windows -eq 1 ]] || { echo "expected one Tarvenil window, found $windows"; exit 1; }
geometry=$(window_geometry)
[[ $geometry == "480x240+10+10" ]] || { echo "window geometry $geometry, expected 480x240+10+10"; exit 1; }

wait_for 20 window_has_lit_pixels
whole=$(lit_percent)
centre=$(lit_percent 160x80+160+80)
corners=("120x60+0+0" "120x60+360+0" "120x60+0+180" "120x60+360+180")
echo "lit pixels: ${whole}% of the window, ${centre}% of its centre"
awk -v w="$whole" -v c="$centre" 'BEGIN { exit !(c > 1.5 * w && w > 2) }' ||
  { echo "the stars are not densest near the centre"; exit 1; }
for corner in "${corners[@]}"; do
  awk -v p="$(lit_percent "$corner")" 'BEGIN { exit !(p > 0.5) }' ||
    { echo "no stars reach the corner $corner"; exit 1; }
done

focus_window
xdotool key Escape
wait_for_app_exit
[[ $APP_STATUS -eq 0 ]] || { echo "exit status $APP_STATUS after Esc"; exit 1; }
if [[ -s "$X_WORK/stdout" || -s "$X_WORK/stderr" ]]; then
  echo "a normal run printed:"; cat "$X_WORK/stdout" "$X_WORK/stderr"; exit 1
fi
echo "one 480x240 window at (10, 10), the galaxy in it, nothing printed, Esc ends with 0"

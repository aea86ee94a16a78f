#!/usr/bin/env bash
# The Windows program under Wine, in a virtual X server: one 480x240 window
# "Tarvenil" with the galaxy turning in it; space pauses (identical shots, no
# CPU); the arrows and a left drag change the paused picture; Esc ends it with
# status 0 as the shell that runs wine sees it; nothing is printed.
# WINEPREFIX names a booted prefix (scripts/lib/test-windows makes one).
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"
command -v wine >/dev/null || { echo "SKIPPED: Wine is not installed"; exit 77; }
export WINEDEBUG=-all
# Wine's processes must be gone before the X server, or they report a broken
# connection into the program's stderr.
trap 'kill "$APP_PID" 2>/dev/null || true; wineserver -w; x_session_cleanup' EXIT

# freeglut takes DISPLAY, which Wine passes on from Linux, for the name of a
# Windows display device; DISPLAY is the name of Windows' own screen.
start_app wine "$app" -display DISPLAY
windows=$(xdotool search --name '^Tarvenil$' | wc -l)
((windows == 1)) || fail "expected one Tarvenil window, found $windows"
# Without a window manager Wine places the client area where it likes, so
# only the size is checked.
size=$(window_size)
[[ $size == 480x240 ]] || fail "window size $size, expected 480x240"

wait_for 30 window_has_lit_pixels || fail "no galaxy in the window"
whole=$(lit_percent)
centre=$(lit_percent 160x80+160+80)
awk -v w="$whole" -v c="$centre" 'BEGIN { exit !(c > 1.5 * w && w > 2) }' ||
  fail "no disc: lit ${whole}% of the window, ${centre}% of its centre"
wait_for 20 window_changes || fail "the galaxy does not turn"
echo "one 480x240 window, lit ${whole}% (centre ${centre}%), turning"

focus_window
xdotool key space
wait_for 20 eval '! window_changes' || fail "space did not pause"
import -window "$WINDOW" "$X_WORK/paused.png"
cpu_before=$(app_cpu_ticks)
sleep 2
cpu_after=$(app_cpu_ticks)
window_differs_from "$X_WORK/paused.png" && fail "a frame was drawn while paused"
((cpu_after - cpu_before <= 5)) || fail "paused for 2 s but used $((cpu_after - cpu_before)) CPU ticks"
echo "paused: identical shots and $((cpu_after - cpu_before)) CPU ticks in 2 s"

# Each control redraws the paused galaxy differently.
for keys in Up Down Left Right; do
  import -window "$WINDOW" "$X_WORK/before.png"
  xdotool key --repeat 20 --delay 10 "$keys"
  wait_for 20 window_differs_from "$X_WORK/before.png" || fail "$keys did not change the paused picture"
done
import -window "$WINDOW" "$X_WORK/before.png"
xdotool mousemove --window "$WINDOW" --sync 240 60 mousedown 1 \
  mousemove --window "$WINDOW" --sync 240 150 mouseup 1
wait_for 20 window_differs_from "$X_WORK/before.png" || fail "a left drag did not change the paused picture"
echo "the arrows and a left drag redraw the paused galaxy"

xdotool key Escape
wait_for_app_exit
((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc"
[[ ! -s "$X_WORK/stdout" ]] || fail "printed on standard output: $(cat "$X_WORK/stdout")"
[[ ! -s "$X_WORK/stderr" ]] || fail "printed on standard error: $(cat "$X_WORK/stderr")"
echo "Esc ended it with status 0; nothing printed"

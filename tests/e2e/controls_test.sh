#!/usr/bin/env bash
# Real key presses and mouse drags from xdotool on the real program: space
# pauses (no frames, no CPU) and resumes, arrows and drags still redraw a
# paused galaxy, a left drag of 90 pixels down turns the disc edge-on, a right
# drag does nothing, and Esc ends the program with status 0 while paused.
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"
start_app "$app"
wait_for 20 window_has_lit_pixels
focus_window

wait_for 20 window_changes || fail "the galaxy does not turn"
xdotool key space
# The last frame drawn before the pause may still be arriving.
wait_for 60 window_still_for 2
import -window "$WINDOW" "$X_WORK/paused.png"
cpu_before=$(app_cpu_ticks)
sleep 2
cpu_after=$(app_cpu_ticks)
import -window "$WINDOW" "$X_WORK/still-paused.png"
cmp -s "$X_WORK/paused.png" "$X_WORK/still-paused.png" || fail "a frame was drawn while paused"
((cpu_after - cpu_before <= 5)) || fail "paused for 2 s but used $((cpu_after - cpu_before)) CPU ticks"
echo "paused: no frame and $((cpu_after - cpu_before)) CPU ticks in 2 s"

# A right-button drag changes nothing and draws nothing.
xdotool mousemove --window "$WINDOW" --sync 240 60 mousedown 3 \
  mousemove --window "$WINDOW" --sync 300 150 mouseup 3
sleep 0.5
import -window "$WINDOW" "$X_WORK/after-right-drag.png"
cmp -s "$X_WORK/paused.png" "$X_WORK/after-right-drag.png" || fail "a right drag changed the picture"

# Up zooms out while paused: the same stars, drawn smaller, light fewer
# pixels; as many Down presses bring the picture back exactly.
lit_before=$(lit_percent)
xdotool key --repeat 50 --delay 10 Up
wait_for 20 eval '[[ $(lit_percent) != "$lit_before" ]]'
lit_out=$(lit_percent)
awk -v a="$lit_out" -v b="$lit_before" 'BEGIN { exit !(a < b) }' ||
  fail "Up did not zoom out: lit $lit_before% -> $lit_out%"
xdotool key --repeat 50 --delay 10 Down
wait_for 20 eval '[[ $(lit_percent) == "$lit_before" ]]' || fail "Down did not bring the zoom back"
echo "zoom: lit $lit_before% -> $lit_out% after 50 Up, back after 50 Down"

# A left drag of 90 pixels straight down shows the disc edge-on: a thin
# horizontal band through the middle of the window.
xdotool mousemove --window "$WINDOW" --sync 240 60 mousedown 1 \
  mousemove --window "$WINDOW" --sync 240 150 mouseup 1
edge_on() {
  [[ $(lit_percent 480x105+0+0) == 0 && $(lit_percent 480x105+0+135) == 0 &&
     $(lit_percent 480x30+0+105) != 0 ]]
}
wait_for 20 edge_on || fail "not edge-on after a 90-pixel drag"
import -window "$WINDOW" "$X_WORK/edge-on.png"
echo "edge-on after the drag: lit rows only in the middle band"

xdotool key space
wait_for 20 window_changes || fail "space did not resume the animation"
xdotool key space
xdotool key Escape
wait_for_app_exit
[[ $APP_STATUS -eq 0 ]] || fail "exit status $APP_STATUS after Esc while paused"
[[ ! -s "$X_WORK/stdout" && ! -s "$X_WORK/stderr" ]] || fail "printed: $(cat "$X_WORK/stdout" "$X_WORK/stderr")"
echo "resumed, paused again, Esc ended it with status 0"

#!/usr/bin/env bash
# The vertices that the Windows program hands to OpenGL under Wine, frame by
# frame, against the digest table, as on Linux (tests/e2e/vertex_digests_test.sh):
# the first frame at the initial state, then, paused at tick 1, the frames
# after real presses that take the speed past 1.0 and back below zero. A
# stand-in opengl32.dll beside a copy of the program records them.
# WINEPREFIX names a booted prefix (scripts/test-windows makes one).
here=$(dirname "$0")
source "$here/../../scripts/x-session.sh"
source "$here/../e2e/vertex_digests.sh"
begin_x_test "$@"
proxy=$2
ROW_TOOL="wine $3"
command -v wine >/dev/null || { echo "SKIPPED: Wine is not installed"; exit 77; }
export WINEDEBUG=-all
trap 'kill "$APP_PID" 2>/dev/null || true; wineserver -w; x_session_cleanup' EXIT

mkdir "$X_WORK/program"
cp "$app" "$proxy" "$X_WORK/program/"
FRAMES=$X_WORK/frames
# Wine hands the environment on, with paths as Windows sees them.
start_app WINEDLLOVERRIDES=opengl32=n,b TARVENIL_PROBE_VERTICES="$(winepath -w "$FRAMES")" \
  TARVENIL_PROBE_HOLD="$(winepath -w "$X_WORK/release")" \
  wine "$X_WORK/program/$(basename "$app")" -display DISPLAY
wait_for 60 frames_recorded 1 || fail "the stand-in opengl32.dll recorded no frame"
focus_window
xdotool key space
touch "$X_WORK/release"
wait_for 30 frames_recorded 2

check_frame 1 "$(expected_frame 0 0 0)" "first frame"
[[ $(frame_line 1 | cut -d' ' -f4-) == "$INITIAL_TRANSFORM" ]] ||
  fail "first frame's transform: $(frame_line 1 | cut -d' ' -f4-)"
check_frame 2 "$(expected_frame 0 0 1)" "frame after the pause"

xdotool key --repeat 1000 --delay 1 Right
wait_for_last_frame "$(expected_frame 1000 0 1)" "after 1000 presses of Right"
xdotool key --repeat 1200 --delay 1 Left
wait_for_last_frame "$(expected_frame 1000 1200 1)" "after 1200 more of Left"

xdotool key Escape
wait_for_app_exit
((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc"
bad=$(awk '$3 != 0' "$FRAMES" | head -n 1)
[[ -z $bad ]] || fail "a frame has vertices off the plane z = 0: $bad"
echo "$(wc -l <"$FRAMES") frames; tick 0, then paused at tick 1 at speeds 0.1, past 1.0 and below zero, as the table says"

#!/usr/bin/env bash
# The vertices that the real program hands to the real GL, frame by frame,
# against the digest table: the first frame at the initial state (tick 0, zoom
# 1, no rotation), then, paused at tick 1, the frames after real presses that
# take the orbit speed past 1.0 and back below zero.
here=$(dirname "$0")
source "$here/../../scripts/x-session.sh"
source "$here/vertex_digests.sh"
begin_x_test "$@"
vertex_probe=$3
ROW_TOOL=$4
FRAMES=$X_WORK/frames

# The first frame's swap waits for the release file: space, sent meanwhile,
# pauses the clock right after the one idle call that follows it.
start_app "$(preload_with "$vertex_probe")" TARVENIL_PROBE_VERTICES="$FRAMES" \
  TARVENIL_PROBE_HOLD="$X_WORK/release" "$app"
wait_for 20 frames_recorded 1
focus_window
xdotool key space
touch "$X_WORK/release"
wait_for 20 frames_recorded 2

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
[[ $APP_STATUS -eq 0 ]] || fail "exit status $APP_STATUS after Esc"
bad=$(awk '$3 != 0' "$FRAMES" | head -n 1)
[[ -z $bad ]] || fail "a frame has vertices off the plane z = 0: $bad"
echo "$(wc -l <"$FRAMES") frames; tick 0, then paused at tick 1 at speeds 0.1, past 1.0 and below zero, as the table says"

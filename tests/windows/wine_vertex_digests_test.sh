#!/usr/bin/env bash
# The vertices that the Windows program hands to OpenGL under Wine, frame by
# frame, against the digest table, as on Linux (tests/e2e/vertex_digests_test.sh):
# the first frame at the initial state, then, paused at tick 1, the frames
# after real presses that take the speed past 1.0 and back below zero. A
# stand-in opengl32.dll beside a copy of the program records them.
# WINEPREFIX names a booted prefix (scripts/lib/test-windows makes one).
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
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
HOLD=$X_WORK/release
# Wine hands the environment on; the paths are given as Windows sees them.
start_app WINEDLLOVERRIDES=opengl32=n,b TARVENIL_PROBE_VERTICES="$(winepath -w "$FRAMES")" \
  TARVENIL_PROBE_HOLD="$(winepath -w "$HOLD")" wine "$X_WORK/program/$(basename "$app")" -display DISPLAY
check_frames_from_start

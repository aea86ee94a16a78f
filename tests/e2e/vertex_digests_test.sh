#!/usr/bin/env bash
# The vertices that the real program hands to the real GL, frame by frame,
# against the digest table: the first frame at the initial state (tick 0, zoom
# 1, no rotation), then, paused at tick 1, the frames after real presses that
# take the orbit speed past 1.0 and back below zero.
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/vertex_digests.sh"
begin_vertex_test "$@"

start_app "$(preload_with "$vertex_probe")" TARVENIL_PROBE_VERTICES="$FRAMES" TARVENIL_PROBE_HOLD="$HOLD" "$app"
check_frames_from_start

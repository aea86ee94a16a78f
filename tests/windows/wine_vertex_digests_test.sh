#!/usr/bin/env bash
# The vertices that the Windows program hands to OpenGL under Wine, frame by
# frame, against the digest table, as on Linux (tests/e2e/vertex_digests_test.sh):
# the first frame at the initial state, then, paused at tick 1, the frames
# after real presses that take the speed past 1.0 and back below zero. A
# stand-in opengl32.dll beside a copy of the program records them.
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/../e2e/vertex_digests.sh"
begin_wine_vertex_test "$@"
check_frames_from_start

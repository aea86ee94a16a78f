#!/usr/bin/env bash
# A GL error is reported, not acted on: with one glGetError made to report
# GL_INVALID_OPERATION, exactly one error line comes down a pipe while the
# program still runs, and frames go on.
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"

mkfifo "$X_WORK/pipe"
cat "$X_WORK/pipe" >"$X_WORK/piped" &
reader=$!
frames_file=$X_WORK/frames
APP_STDOUT=$X_WORK/pipe start_app "$(preload_with "$probe")" \
  TARVENIL_PROBE_ERROR_AT=5 TARVENIL_PROBE_FRAMES="$frames_file" "$app"

wait_for 20 grep -q 'GL Error' "$X_WORK/piped" || fail "no error line came down the pipe"
kill -0 "$APP_PID" || fail "the program ended after the error"
frames() { probe_frames "$frames_file"; }
seen=$(frames)
wait_for 60 eval '(( $(frames) >= seen + 32 ))' || fail "frames stopped after the error"
echo "error line arrived while running; frames went on from $seen to $(frames)"

focus_window
xdotool key Escape
wait_for_app_exit
wait "$reader"
[[ $APP_STATUS -eq 0 ]] || fail "exit status $APP_STATUS after Esc"
expected="GL Error invalid operation (0x502) at line 89"
[[ $(cat "$X_WORK/piped") == "$expected" ]] || fail "printed: $(cat "$X_WORK/piped")"
echo "exactly one line: $expected"

#!/usr/bin/env bash
# Absurd window sizes. Long thin windows (32768x1, 16384x16) are drawn into
# and the program comes back to normal at 480x240. At 65535x65535 OpenGL runs
# out of memory: the program reports it as it reports any GL error, and goes
# on to swap the buffers, where libX11's XPutImage, called by Mesa, crashes on
# the oversized image (a known limit in the README). The test holds the
# program to its own part: the error line, exactly once.
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"

frames_file=$X_WORK/frames
frames() { probe_frames "$frames_file"; }
start_app "$(preload_with "$probe")" TARVENIL_PROBE_FRAMES="$frames_file" "$app"
wait_for 20 window_has_lit_pixels

for size in "32768 1" "16384 16"; do
  xdotool windowsize --sync "$WINDOW" $size
  seen=$(frames)
  wait_for 60 eval '(( $(frames) >= seen + 32 ))' || fail "frames stopped at ${size/ /x}"
  kill -0 "$APP_PID" || fail "the program ended at ${size/ /x}"
  echo "drew $(( $(frames) - seen ))+ frames at ${size/ /x}"
done
xdotool windowsize --sync "$WINDOW" 480 240
wait_for 20 window_changes || fail "no frames after coming back to 480x240"
wait_for 20 window_has_lit_pixels || fail "no galaxy after coming back to 480x240"
[[ ! -s "$X_WORK/stdout" ]] || fail "printed: $(cat "$X_WORK/stdout")"
echo "back at 480x240 the galaxy turns again, nothing printed"

xdotool windowsize "$WINDOW" 65535 65535
expected="GL Error out of memory (0x505) at line 89"
wait_for 30 grep -qx "$expected" "$X_WORK/stdout" || fail "no out-of-memory line; printed: $(cat "$X_WORK/stdout")"
sleep 1
lines=$(wc -l <"$X_WORK/stdout")
((lines == 1)) || fail "expected one line, got: $(cat "$X_WORK/stdout")"
if kill -0 "$APP_PID" 2>/dev/null; then
  echo "at 65535x65535: '$expected', and the program still runs"
else
  wait_for_app_exit
  echo "at 65535x65535: '$expected', then libX11 ended it (status $APP_STATUS)"
fi

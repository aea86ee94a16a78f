#!/usr/bin/env bash
# The real GL calls of the real program, traced: every frame is one GL_LINES
# pair of 21,486 vertices, and after a resize the next frames use the new
# viewport.
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/trace.sh"
begin_x_test "$@"
start_traced_app "$app"
wait_for 20 window_has_lit_pixels

xdotool windowsize --sync "$WINDOW" 300 300
wait_for 20 test "$(xwininfo -id "$WINDOW" | awk '/Width:/ {print $NF}')" = 300
# Frames go on being drawn at the new size before the program is ended.
wait_for 20 window_changes
focus_window
xdotool key Escape
wait_for_app_exit
[[ $APP_STATUS -eq 0 ]] || { echo "exit status $APP_STATUS after Esc"; cat "$X_WORK/stderr"; exit 1; }

summary=$(frame_summary)
frames=$(wc -l <<<"$summary")
echo "$frames frames traced"
first=$(head -n 1 <<<"$summary")
[[ $first == "21486 1 GL_LINES 480,240" ]] || { echo "first frame: $first"; exit 1; }
bad=$(awk '!($1 == 21486 && $2 == 1 && $3 == "GL_LINES")' <<<"$summary" | head -n 3)
[[ -z $bad ]] || { echo "frames that are not one GL_LINES pair of 21486 vertices: $bad"; exit 1; }
last=$(tail -n 1 <<<"$summary")
[[ $last == "21486 1 GL_LINES 300,300" ]] || { echo "last frame after the resize: $last"; exit 1; }
aspects=$(apitrace dump --color=never "$TRACE" | grep -c 'glMultMatrixd(m = {\([^,]*\), 0, 0, 0, 0, \1,' || true)
[[ $aspects -ge 1 ]] || { echo "no square projection after the resize to 300x300"; exit 1; }
echo "every frame one GL_LINES pair of 21486 vertices; 480x240, then 300x300 after the resize"

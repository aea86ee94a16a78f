#!/usr/bin/env bash
# Real Right presses on the traced program: 100 of them double the orbit speed
# and lengthen the streaks, from 21,486 to 35,180 vertices per frame.
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/trace.sh"
begin_x_test "$@"
start_traced_app "$app"
wait_for 20 window_has_lit_pixels
focus_window
xdotool key --repeat 100 --delay 5 Right
wait_for 20 window_changes
xdotool key Escape
wait_for_app_exit
[[ $APP_STATUS -eq 0 ]] || { echo "exit status $APP_STATUS after Esc"; exit 1; }

summary=$(frame_summary)
vertices=$(awk '{ print $1 }' <<<"$summary" | uniq -c | awk '{ printf "%s%s x%s", sep, $2, $1; sep = ", " }')
echo "vertices per frame: $vertices"
awk '
  NR == 1 && $1 != 21486 { print "first frame has " $1 " vertices"; bad = 1 }
  { last = $1 }
  # Frames between the presses fall between the two counts, one step at a time.
  $1 < 21486 || $1 > 35180 { print "a frame has " $1 " vertices"; bad = 1 }
  END { if (last != 35180) { print "last frame has " last " vertices"; bad = 1 }; exit bad }' <<<"$summary"

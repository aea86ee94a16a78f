#!/usr/bin/env bash
# The window at the desktop's density, as a desktop announces it: Xft.dpi in
# the screen's resources (xrdb). With no setting, the 480x240 window at
# (10, 10) as always; at 144 and 192 DPI the same window in 96-DPI pixels,
# 720x360+15+15 and 960x480+20+20, its lines two pixels wide, a drag turning
# a degree per 96-DPI pixel, and at 192 the first frame's vertices those of
# the digest table. Then, beside it, a second server with no setting: the
# program given either by -display, while DISPLAY names the other, takes the
# density of the one it is given. Each run ends with Esc, status 0 and
# nothing printed.
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/vertex_digests.sh"
begin_vertex_test "$@"

# The rows of the window with any lit pixel, one number a line.
lit_rows() {
  import -window "$WINDOW" "$X_WORK/rows.png"
  convert "$X_WORK/rows.png" -colorspace gray -threshold 50% -scale '1x!' txt:- |
    awk -F'[,:]' '!/^#/ && !/gray\(0\)/ { print $2 }'
}

# The lit rows in a few words: how many, from which to which.
lit_rows_told() {
  lit_rows | awk 'NR == 1 { first = $1 } { last = $1; n++ } END { print n + 0 " lit rows, " first "-" last }'
}

# edge_on HEIGHT LINE_WIDTH: the disc seen edge-on, one line LINE_WIDTH rows
# thick through the middle of a window HEIGHT pixels high.
edge_on() {
  local rows
  rows=$(lit_rows)
  [[ -n $rows ]] && (($(wc -l <<<"$rows") == $2)) &&
    awk -v middle=$(($1 / 2)) '$1 < middle - 2 || $1 > middle + 1 { exit 1 }' <<<"$rows"
}

# end_with_escape WHERE: Esc ends the program with status 0 and nothing
# printed; WHERE says which run in a failure.
end_with_escape() {
  focus_window
  xdotool key Escape
  wait_for_app_exit
  ((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc $1"
  [[ ! -s "$X_WORK/stdout" && ! -s "$X_WORK/stderr" ]] || fail "printed $1: $(cat "$X_WORK/stdout" "$X_WORK/stderr")"
}

# check_density DPI GEOMETRY LINE_WIDTH: DPI empty for no setting.
check_density() {
  local dpi=$1 geometry=$2 line_width=$3 about=${1:-no} width height density
  [[ -z $dpi ]] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  if [[ $dpi == 192 ]]; then
    start_app "$(preload_with "$vertex_probe")" TARVENIL_PROBE_VERTICES="$FRAMES" TARVENIL_PROBE_HOLD="$HOLD" "$app"
    wait_for 60 frames_recorded 1 || fail "the probe recorded no frame"
    check_frame 1 "$(expected_frame 0 0 0)" "first frame at $dpi DPI"
    touch "$HOLD"
  else
    start_app "$app"
  fi
  [[ $(window_geometry) == "$geometry" ]] ||
    fail "with $about Xft.dpi the window is $(window_geometry), expected $geometry"
  width=${geometry%%x*}
  height=${geometry#*x}
  height=${height%%+*}
  density=${dpi:-96}

  wait_for 20 window_has_lit_pixels || fail "nothing drawn with $about Xft.dpi"
  local whole centre
  whole=$(lit_percent)
  centre=$(lit_percent "$((width / 3))x$((height / 3))+$((width / 3))+$((height / 3))")
  awk -v w="$whole" -v c="$centre" 'BEGIN { exit !(c > 1.5 * w && w > 2) }' ||
    fail "no disc with $about Xft.dpi: lit ${whole}% of the window, ${centre}% of its centre"

  # 90 96-DPI pixels straight down turn the disc edge-on.
  local x=$((width / 2)) from=$((height / 4)) to=$((height / 4 + 90 * density / 96))
  xdotool mousemove --window "$WINDOW" --sync "$x" "$from" mousedown 1 \
    mousemove --window "$WINDOW" --sync "$x" "$to" mouseup 1
  wait_for 20 edge_on "$height" "$line_width" ||
    fail "with $about Xft.dpi, not edge-on in lines $line_width pixels wide after a drag of $((to - from)) pixels: $(lit_rows_told)"

  end_with_escape "with $about Xft.dpi"
  echo "$about Xft.dpi: window $geometry, a disc lit ${whole}% (centre ${centre}%), edge-on in $line_width-pixel lines after $((to - from)) pixels down, Esc ends with 0"
}

# check_named_display VARIABLE NAMED GEOMETRY: the program started with
# DISPLAY=VARIABLE and -display NAMED opens its window on NAMED, at NAMED's
# density, as GEOMETRY; Esc ends it with 0 and nothing printed.
check_named_display() {
  local variable=$1 DISPLAY=$2 geometry=$3
  start_app DISPLAY="$variable" "$app" -display "$DISPLAY"
  [[ $(window_geometry) == "$geometry" ]] ||
    fail "given -display $DISPLAY while DISPLAY is $variable, the window is $(window_geometry), expected $geometry"
  end_with_escape "on the display given by -display"
  echo "-display $DISPLAY while DISPLAY is $variable: window $geometry, Esc ends with 0"
}

check_density "" 480x240+10+10 1
check_density 144 720x360+15+15 2
check_density 192 960x480+20+20 2

# A second virtual X server, with no Xft.dpi, beside the first, now at 192:
# the program given either by -display while DISPLAY names the other takes
# the density of the one it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$X_WORK/second-display" >"$X_WORK/second-xvfb.log" 2>&1 &
second_pid=$!
trap 'kill "$second_pid" 2>/dev/null; wait "$second_pid" 2>/dev/null; x_session_cleanup' EXIT
wait_for 20 grep -q '^[0-9]' "$X_WORK/second-display" ||
  fail "the second virtual X server did not start: $(cat "$X_WORK/second-xvfb.log")"
second=":$(head -n 1 "$X_WORK/second-display")"
check_named_display "$DISPLAY" "$second" 480x240+10+10
check_named_display "$second" "$DISPLAY" 960x480+20+20

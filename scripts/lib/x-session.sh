# Helpers for driving the real program in a virtual X server; sourced by
# scripts/run and the real-window tests. They set X_WORK, DISPLAY, APP_PID
# and WINDOW, and clean up after themselves on exit.

X_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tarvenil-x.XXXXXX")
XVFB_PID=""
APP_PID=""
WINDOW=""

x_session_cleanup() {
  local pid
  for pid in $APP_PID $XVFB_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$X_WORK"
}
trap x_session_cleanup EXIT

# The start of every real-window test: strict mode, the program (and the GL
# probe, if given) from the test's arguments as `app` and `probe`, and a
# virtual X server.
begin_x_test() {
  set -euo pipefail
  app=$1
  probe=${2:-}
  start_x_server
}

# Ends a test with its reason.
fail() {
  echo "$*"
  exit 1
}

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; fails after SECONDS.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "timed out waiting for: $*" >&2
      return 1
    fi
    sleep 0.05
  done
}

# Starts Xvfb on a free display (it picks the number itself) with key
# auto-repeat pushed out of reach, and points DISPLAY at it. It keeps its
# resources (xrdb) when its last client leaves, as a desktop's server does.
start_x_server() {
  if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed, so there is no X server to test in"
    exit 77
  fi
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -ardelay 60000 -arinterval 60000 \
    3>"$X_WORK/display" >"$X_WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  if ! wait_for 20 grep -q '^[0-9]' "$X_WORK/display"; then
    cat "$X_WORK/xvfb.log"
    echo "SKIPPED: the virtual X server did not start"
    exit 77
  fi
  DISPLAY=":$(head -n 1 "$X_WORK/display")"
  export DISPLAY
}

# The variable that preloads libraries into the program: LD_PRELOAD, or, for
# a program under an emulator, the one its launcher hands on to it as
# LD_PRELOAD (TARVENIL_PRELOAD_VARIABLE), which the host's programs ignore.
PRELOAD_VARIABLE=${TARVENIL_PRELOAD_VARIABLE:-LD_PRELOAD}

# start_app [ENV=VALUE...] PROGRAM [ARGS...]: starts the program with its
# output in $X_WORK/stdout (or APP_STDOUT) and $X_WORK/stderr and waits for
# its window. TARVENIL_PRELOAD, if set, is preloaded into the program alone (a
# sanitizer runtime must come first there, but not in the X tools).
start_app() {
  env ${TARVENIL_PRELOAD:+"$PRELOAD_VARIABLE=$TARVENIL_PRELOAD"} "$@" \
    >"${APP_STDOUT:-$X_WORK/stdout}" 2>"$X_WORK/stderr" &
  APP_PID=$!
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvenil$' | head -n 1)
  [[ -n "$WINDOW" ]] || { echo "no Tarvenil window appeared" >&2; cat "$X_WORK/stderr" >&2; return 1; }
}

# The preload setting for start_app that adds LIBRARY to TARVENIL_PRELOAD.
preload_with() {
  echo "$PRELOAD_VARIABLE=${TARVENIL_PRELOAD:+$TARVENIL_PRELOAD }$1"
}

# The window's size and place on the screen, as WIDTHxHEIGHT+X+Y.
window_geometry() {
  xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
}

# The window's size alone, as WIDTHxHEIGHT.
window_size() {
  local geometry
  geometry=$(window_geometry)
  echo "${geometry%%+*}"
}

# Lit pixels (brighter than mid grey) in the window or a region WxH+X+Y of it, in percent.
lit_percent() {
  local shot=$X_WORK/lit.png
  import -window "$WINDOW" "$shot"
  [[ -n "${1:-}" ]] && convert "$shot" -crop "$1" +repage "$shot"
  convert "$shot" -colorspace gray -threshold 50% -format '%[fx:100*mean]' info:
}

window_has_lit_pixels() {
  awk -v p="$(lit_percent)" 'BEGIN { exit !(p > 0) }'
}

# Succeeds when two screenshots taken one after the other differ: frames are
# being drawn.
window_changes() {
  import -window "$WINDOW" "$X_WORK/before.rgb"
  import -window "$WINDOW" "$X_WORK/after.rgb"
  ! cmp -s "$X_WORK/before.rgb" "$X_WORK/after.rgb"
}

# Succeeds when the window shows the same picture SECONDS apart: long enough
# for a frame to come even where frames are slow (an emulated program draws
# a few a second).
window_still_for() {
  import -window "$WINDOW" "$X_WORK/still.rgb"
  sleep "$1"
  ! window_differs_from "$X_WORK/still.rgb"
}

# Succeeds when the window no longer shows the picture saved in FILE.
window_differs_from() {
  import -window "$WINDOW" "$X_WORK/now.${1##*.}"
  ! cmp -s "$1" "$X_WORK/now.${1##*.}"
}

# Gives the window the keyboard; with no window manager nothing else will.
focus_window() {
  xdotool windowfocus --sync "$WINDOW"
}

# probe_frames FILE: the frames the GL probe has counted in FILE so far; 0
# before its first count.
probe_frames() {
  cat "$1" 2>/dev/null || echo 0
}

# The sizes of the icons in the window's _NET_WM_ICON, in order, one a line.
window_icon_sizes() {
  xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | tr -d , |
    awk '{ for (i = 3; i + 1 <= NF; i += 2 + $i * $(i + 1)) print $i }'
}

# window_icon_pixels SIZE: the window's icon of that size from _NET_WM_ICON,
# one 0xAARRGGBB word a line, in decimal; nothing if it has none.
window_icon_pixels() {
  xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | tr -d , | awk -v size="$1" '{
    for (i = 3; i + 1 <= NF; i += 2 + $i * $(i + 1))
      if ($i == size && $(i + 1) == size)
        for (p = i + 2; p < i + 2 + size * size; p++) print $p
  }'
}

# image_pixels IMAGE SIZE: IMAGE resized to SIZE pixels square as
# window_icon_pixels lists them.
image_pixels() {
  convert "$1" -resize "$2x$2" -depth 8 RGBA:- | od -An -v -tu1 -w4 |
    awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
}

# Waits for the program to end and sets APP_STATUS to its exit status.
wait_for_app_exit() {
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  APP_PID=""
}

# CPU time the program has used so far, in clock ticks (user + system).
app_cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$APP_PID/stat"
}

# Succeeds while the program sleeps, waiting for an event.
app_sleeps() {
  [[ $(awk '{ print $3 }' "/proc/$APP_PID/stat") == S ]]
}

# The headless path: a virtual X server, the program in it, and a few seconds
# (TARVENIL_RUN_SECONDS, default 3) of the galaxy turning.
run_headless() {
  start_x_server
  start_app "$@"
  wait_for 20 window_has_lit_pixels
  sleep "${TARVENIL_RUN_SECONDS:-3}"
}

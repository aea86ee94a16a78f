#!/usr/bin/env bash
# The Windows program under Wine at home on the desktop: its window wears the
# program's icon, which Wine hands to X as _NET_WM_ICON; minimized for 3 s it
# draws nothing and sleeps, and restored it draws on from the tick it stood
# at; paused, minimized and restored, it stays paused at the same tick. A
# stand-in opengl32.dll beside a copy of the program records its frames, and
# a small helper minimizes and restores it, as the taskbar would.
# WINEPREFIX names a booted prefix (scripts/lib/test-windows makes one).
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/../e2e/vertex_digests.sh"
begin_x_test "$@"
proxy=$2
ROW_TOOL="wine $3"
show_window="wine $4"
command -v wine >/dev/null || { echo "SKIPPED: Wine is not installed"; exit 77; }
export WINEDEBUG=-all
trap 'kill "$APP_PID" 2>/dev/null || true; wineserver -w; x_session_cleanup' EXIT

mkdir "$X_WORK/program"
cp "$app" "$proxy" "$X_WORK/program/"
FRAMES=$X_WORK/frames
HOLD=$X_WORK/release
start_app WINEDLLOVERRIDES=opengl32=n,b TARVENIL_PROBE_VERTICES="$(winepath -w "$FRAMES")" \
  TARVENIL_PROBE_HOLD="$(winepath -w "$HOLD")" wine "$X_WORK/program/$(basename "$app")" -display DISPLAY

icon_32() { [[ -n $(window_icon_pixels 32) ]]; }
wait_for 30 icon_32 || fail "the window has no 32-pixel icon; its sizes: $(window_icon_sizes | tr '\n' ' ')"
# The program's icon file, built beside it, holds 256, 48, 32 and 16 pixels.
cmp -s <(window_icon_pixels 32) <(image_pixels "$(dirname "$app")/tarvenil.ico[2]" 32) ||
  fail "the window's 32-pixel icon is not the program's"
echo "the window's icon is the program's, at $(window_icon_sizes | tr '\n' ' ')pixels"

# The first frame, at tick 0, is held while the window is minimized: the
# idle call after it takes the clock to tick 1, where it must stand.
wait_for 60 frames_recorded 1 || fail "the probe recorded no frame"
$show_window minimize
touch "$HOLD"
rests_hidden 3 "minimized"
$show_window restore
wait_for 30 frames_recorded 2 || fail "no frame after the window was restored"
check_frame 2 "$(expected_frame 0 0 1)" "restored after 3 s"
wait_for 30 frames_recorded 4 || fail "the clock did not go on once the window was restored"
echo "restored: it drew tick 1, where it stood, and went on"

focus_window
xdotool key space
wait_for 60 frames_stay_for 1 || fail "space did not pause"
paused=$(frame_digest '$')
frames=$(wc -l <"$FRAMES")
$show_window minimize
rests_hidden 2 "paused and minimized"
$show_window restore
wait_for 30 frames_recorded $((frames + 1)) || fail "no frame after the paused window was restored"
check_frame $((frames + 1)) "$paused" "paused, minimized and restored"
frames_stay_for 2 || fail "paused, minimized and restored, the clock ran"
echo "paused, minimized and restored: the same tick drawn again, and still paused"

focus_window
xdotool key Escape
wait_for_app_exit
((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc"

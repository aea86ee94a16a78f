#!/usr/bin/env bash
# The Windows program under Wine at home on the desktop: its window wears the
# program's icon, which Wine hands to X as _NET_WM_ICON; minimized for 3 s it
# draws nothing and sleeps, and restored it draws on from the tick it stood
# at; paused, minimized and restored, it stays paused at the same tick. A
# stand-in opengl32.dll beside a copy of the program records its frames, and
# a small helper minimizes and restores it, as the taskbar would.
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/../e2e/vertex_digests.sh"
begin_wine_vertex_test "$@"
show_window="wine $4"

icon_32() { [[ -n $(window_icon_pixels 32) ]]; }
wait_for 30 icon_32 || fail "the window has no 32-pixel icon; its sizes: $(window_icon_sizes | tr '\n' ' ')"
# The program's icon file, built beside it, holds 256, 48, 32 and 16 pixels.
cmp -s <(window_icon_pixels 32) <(image_pixels "$(dirname "$app")/tarvenil.ico[2]" 32) ||
  fail "the window's 32-pixel icon is not the program's"
echo "the window's icon is the program's, at $(window_icon_sizes | tr '\n' ' ')pixels"

check_hidden_from_start "$show_window minimize" "$show_window restore" "minimized"
check_paused_hidden "$show_window minimize" "$show_window restore" "minimized"

focus_window
xdotool key Escape
wait_for_app_exit
((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc"

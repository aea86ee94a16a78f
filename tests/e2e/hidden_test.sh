#!/usr/bin/env bash
# The real program at home on an X desktop: its window carries the class that
# the desktop entry names and the packaged icon at every size it lists; while
# unmapped it draws nothing and sleeps, and mapped again it draws on from the
# tick it stood at; paused, hidden and shown, it stays paused at the same
# tick, and space while hidden resumes it for when it shows.
here=$(dirname "$0")
source "$here/../../scripts/lib/x-session.sh"
source "$here/vertex_digests.sh"
begin_vertex_test "$@"
packaging=$here/../../packaging

start_app "$(preload_with "$vertex_probe")" TARVENIL_PROBE_VERTICES="$FRAMES" TARVENIL_PROBE_HOLD="$HOLD" "$app"

startup_class=$(sed -n 's/^StartupWMClass=//p' "$packaging/org.tarvenil.Tarvenil.desktop")
wm_class=$(xprop -id "$WINDOW" WM_CLASS)
[[ $wm_class == "WM_CLASS(STRING) = \"tarvenil\", \"$startup_class\"" ]] ||
  fail "the window's class is '$wm_class'; the desktop entry's StartupWMClass is '$startup_class'"
sizes=$(window_icon_sizes | tr '\n' ' ')
[[ $sizes == "16 32 48 64 128 " ]] || fail "the window's icon comes in the sizes '$sizes'"
for size in $sizes; do
  cmp -s <(window_icon_pixels "$size") <(image_pixels "$packaging/tarvenil.png" "$size") ||
    fail "the window's $size-pixel icon is not the packaged icon at that size"
done
echo "class tarvenil.$startup_class and the packaged icon at ${sizes% } pixels"

unmap="xdotool windowunmap --sync $WINDOW"
map="xdotool windowmap --sync $WINDOW"
check_hidden_from_start "$unmap" "$map" "unmapped"
check_paused_hidden "$unmap" "$map" "unmapped"

# Space reaches the unmapped window as an event sent to it, since an
# unmapped window has no keyboard focus.
frames=$(wc -l <"$FRAMES")
$unmap
xdotool key --window "$WINDOW" space
rests_hidden 2 "resumed while unmapped"
$map
wait_for 30 frames_recorded $((frames + 3)) || fail "resumed while hidden, it did not run once shown"
check_frame $((frames + 1)) "$PAUSED" "resumed while hidden, then shown"
echo "resumed while hidden: it went on once shown, from the tick it was paused at"

focus_window
xdotool key Escape
wait_for_app_exit
((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc"

#!/usr/bin/env bash
# Standard streams that careless users and hostile environments hand over:
# started with standard output closed, or standard error closed while Mesa
# has start-up lines to write, or with standard output a pipe whose reader
# has gone, the program keeps drawing through a real GL error, and Esc ends
# it with status 0. A closed descriptor must not be taken by the X
# connection, and a line nobody reads must not end the program.
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"

# run_case NAME CHECK REDIRECTIONS [ENV=VALUE...]: the program with a faked GL
# error at its CHECK-th error check and its streams redirected as given; once
# its window is up, AFTER_START runs. It must go on drawing, and end with
# status 0 on Esc.
AFTER_START=:
run_case() {
  local name=$1 check=$2 redirections=$3
  shift 3
  local frames_file=$X_WORK/frames-$name
  frames() { probe_frames "$frames_file"; }
  eval 'env "$(preload_with "$probe")" TARVENIL_PROBE_ERROR_AT="$check" TARVENIL_PROBE_FRAMES="$frames_file" \
    "$@" "$app" '"$redirections"' &'
  APP_PID=$!
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvenil$' | head -n 1 || true)
  [[ -n $WINDOW ]] || fail "$name: no window appeared"
  eval "$AFTER_START"
  # An emulated program draws a few frames a second.
  wait_for 120 eval "(( \$(frames) >= check + 64 ))" || fail "$name: frames stopped at $(frames)"
  timeout 20 xdotool windowfocus --sync "$WINDOW" key Escape || fail "$name: the window took no key"
  wait_for 20 eval '! kill -0 "$APP_PID" 2>/dev/null' || fail "$name: still running after Esc, at frame $(frames)"
  wait_for_app_exit
  ((APP_STATUS == 0)) || fail "$name: exit status $APP_STATUS after Esc"
  echo "$name: drew $(frames) frames through the error, Esc gave status 0"
}

run_case "stdout-closed" 5 '>&- 2>/dev/null'
run_case "stderr-closed" 5 '>/dev/null 2>&-' LIBGL_DEBUG=verbose

# The test holds the pipe's only reader until the window is up, then lets it
# go; the error comes after that.
mkfifo "$X_WORK/pipe"
exec 4<>"$X_WORK/pipe"
AFTER_START='exec 4<&-'
run_case "reader-gone" 200 '>"$X_WORK/pipe" 2>/dev/null 4<&-'

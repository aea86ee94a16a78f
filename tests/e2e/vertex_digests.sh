# The real program's frames against the digest table, as the probes record
# them (one line per frame, see tests/support/frame_probe.h); sourced by the
# Linux and Windows tests. Needs FRAMES (the probe's file), HOLD (the file the
# probe's first frame waits for) and ROW_TOOL (the frame_digest_row program,
# with any emulator in front of it).

# The start of a Wine test that records the Windows program's frames: the
# real-window test's start, and the program (PROGRAM GL_PROXY ROW_TOOL from
# the test's arguments) copied beside the stand-in opengl32.dll and started
# under Wine with the probe's two files.
# WINEPREFIX names a booted prefix (scripts/lib/test-windows makes one).
begin_wine_vertex_test() {
  begin_x_test "$@"
  ROW_TOOL="wine $3"
  command -v wine >/dev/null || { echo "SKIPPED: Wine is not installed"; exit 77; }
  export WINEDEBUG=-all
  trap 'kill "$APP_PID" 2>/dev/null || true; wineserver -w; x_session_cleanup' EXIT
  mkdir "$X_WORK/program"
  cp "$app" "$2" "$X_WORK/program/"
  FRAMES=$X_WORK/frames
  HOLD=$X_WORK/release
  # Wine hands the environment on; the paths are given as Windows sees them.
  start_app WINEDLLOVERRIDES=opengl32=n,b TARVENIL_PROBE_VERTICES="$(winepath -w "$FRAMES")" \
    TARVENIL_PROBE_HOLD="$(winepath -w "$HOLD")" wine "$X_WORK/program/$(basename "$app")" -display DISPLAY
}

# The start of a Linux test that records the program's frames: the real-window
# test's start, the vertex probe and the row tool from the test's arguments
# (PROGRAM GL_PROBE VERTEX_PROBE ROW_TOOL), and the probe's two files.
begin_vertex_test() {
  begin_x_test "$@"
  vertex_probe=$3
  ROW_TOOL=$4
  FRAMES=$X_WORK/frames
  HOLD=$X_WORK/release
}

# The transform of a frame at the initial scene state: zoom 1, no rotation.
INITIAL_TRANSFORM="scale 1 1 1 rotate 0 1 0 0 rotate 0 0 1 0"

# expected_frame RIGHT LEFT TICK: the table's "VERTICES HASH 0" for the frame.
expected_frame() {
  local row
  row=$($ROW_TOOL "$@" | tr -d '\r') || fail "no table row for $*"
  echo "$row 0"
}

# frame_line N: the probe's line for frame N (from 1), or "$" for the last.
frame_line() {
  if [[ $1 == '$' ]]; then tail -n 1 "$FRAMES"; else sed -n "${1}p" "$FRAMES"; fi
}

# The first three fields of a frame's line: vertices, hash, off-plane count.
frame_digest() { frame_line "$1" | awk '{ print $1, $2, $3 }'; }

frames_recorded() { [[ $(wc -l <"$FRAMES" 2>/dev/null || echo 0) -ge $1 ]]; }

last_frame_is() { [[ $(frame_digest '$') == "$1" ]]; }

# check_frame N EXPECTED WHAT: fails the test unless frame N has that digest.
check_frame() {
  local actual
  actual=$(frame_digest "$1")
  [[ $actual == "$2" ]] || fail "$3: frame $1 is '$actual', the table says '$2'"
}

# wait_for_last_frame EXPECTED WHAT: waits until the last frame drawn has that digest.
wait_for_last_frame() {
  wait_for "${WAIT_SECONDS:-120}" last_frame_is "$1" ||
    fail "$2: the last frame is '$(frame_digest '$')' ($(wc -l <"$FRAMES") frames), the table says '$1'"
}

# rests_hidden SECONDS WHAT: fails unless the program, once asleep, draws no
# frame and uses under 5% of a core for SECONDS.
clock_ticks=$(getconf CLK_TCK)
rests_hidden() {
  wait_for 30 app_sleeps || fail "$2: the program never slept"
  local frames cpu
  frames=$(wc -l <"$FRAMES")
  cpu=$(app_cpu_ticks)
  sleep "$1"
  cpu=$(($(app_cpu_ticks) - cpu))
  (($(wc -l <"$FRAMES") == frames)) || fail "$2: $(($(wc -l <"$FRAMES") - frames)) frames drawn while hidden"
  awk -v c="$cpu" -v s="$1" -v t="$clock_ticks" 'BEGIN { exit !(c < 0.05 * s * t) }' ||
    fail "$2: $cpu CPU ticks in $1 s while hidden"
  echo "$2: no frame and $cpu CPU ticks in $1 s"
}

# frames_stay_for SECONDS: succeeds when no frame is recorded for SECONDS.
frames_stay_for() {
  local frames
  frames=$(wc -l <"$FRAMES")
  sleep "$1"
  (($(wc -l <"$FRAMES") == frames))
}

# check_hidden_from_start HIDE SHOW HIDDEN: the first frame, at tick 0, held
# while the command HIDE hides the window (HIDDEN says how: "unmapped"): the
# idle call after it takes the clock to tick 1, where it must stand, asleep,
# for 3 s; after SHOW the window draws tick 1 and goes on.
check_hidden_from_start() {
  wait_for 60 frames_recorded 1 || fail "the probe recorded no frame"
  $1
  touch "$HOLD"
  rests_hidden 3 "$3"
  $2
  wait_for 30 frames_recorded 2 || fail "$3 and shown again: no frame"
  check_frame 1 "$(expected_frame 0 0 0)" "first frame"
  check_frame 2 "$(expected_frame 0 0 1)" "$3 for 3 s and shown again"
  wait_for 30 frames_recorded 4 || fail "$3 and shown again: the clock did not go on"
  echo "$3 for 3 s and shown again: it drew tick 1, where it stood, and went on"
}

# check_paused_hidden HIDE SHOW HIDDEN: paused with space, hidden and shown
# again, the window draws the paused tick (PAUSED, its digest) and stays
# paused.
check_paused_hidden() {
  focus_window
  xdotool key space
  wait_for 60 frames_stay_for 1 || fail "space did not pause"
  PAUSED=$(frame_digest '$')
  local frames
  frames=$(wc -l <"$FRAMES")
  $1
  rests_hidden 2 "paused and $3"
  $2
  wait_for 30 frames_recorded $((frames + 1)) || fail "paused, $3 and shown again: no frame"
  check_frame $((frames + 1)) "$PAUSED" "paused, $3 and shown again"
  frames_stay_for 2 || fail "paused, $3 and shown again, the clock ran"
  echo "paused, $3 and shown again: the same tick drawn again, and still paused"
}

# The whole check, once the program has started with the probe: the first
# frame at the initial state; space, queued while that frame is held, pauses
# the clock after the one idle call that follows, at tick 1; then real presses
# take the speed past 1.0 and below zero; Esc ends the program with status 0.
check_frames_from_start() {
  wait_for 60 frames_recorded 1 || fail "the probe recorded no frame"
  focus_window
  xdotool key space
  touch "$HOLD"
  wait_for 30 frames_recorded 2

  check_frame 1 "$(expected_frame 0 0 0)" "first frame"
  [[ $(frame_line 1 | cut -d' ' -f4-) == "$INITIAL_TRANSFORM" ]] ||
    fail "first frame's transform: $(frame_line 1 | cut -d' ' -f4-)"
  check_frame 2 "$(expected_frame 0 0 1)" "frame after the pause"

  xdotool key --repeat 1000 --delay 1 Right
  wait_for_last_frame "$(expected_frame 1000 0 1)" "after 1000 presses of Right"
  xdotool key --repeat 1200 --delay 1 Left
  wait_for_last_frame "$(expected_frame 1000 1200 1)" "after 1200 more of Left"

  xdotool key Escape
  wait_for_app_exit
  ((APP_STATUS == 0)) || fail "exit status $APP_STATUS after Esc"
  local bad
  bad=$(awk '$3 != 0' "$FRAMES" | head -n 1)
  [[ -z $bad ]] || fail "a frame has vertices off the plane z = 0: $bad"
  echo "$(wc -l <"$FRAMES") frames; tick 0, then paused at tick 1 at speeds 0.1, past 1.0 and below zero, as the table says"
}

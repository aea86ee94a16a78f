# The real program's frames against the digest table, as the probes record
# them (one line per frame, see tests/support/frame_probe.h); sourced by the
# Linux and Windows tests. Needs FRAMES (the probe's file) and ROW_TOOL (the
# frame_digest_row program, with any emulator in front of it).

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

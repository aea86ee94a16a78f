# Helpers for reading a GL trace of the real program (apitrace's GLX
# wrapper, preloaded into it); sourced by the real-window tests.

GLX_TRACER=$(dpkg -L apitrace-tracers 2>/dev/null | grep '/wrappers/glxtrace.so$' | head -n 1)
TRACE=$X_WORK/frames.trace

# start_traced_app PROGRAM [ARGS...]: start_app with every GL call recorded.
start_traced_app() {
  [[ -n "$GLX_TRACER" ]] || { echo "apitrace's GLX tracer is not installed" >&2; return 1; }
  start_app TRACE_FILE="$TRACE" "$(preload_with "$GLX_TRACER")" "$@"
}

# One line per swapped frame: "vertices begins mode viewport": the vertices
# sent, the glBegin calls, the last primitive mode, and the viewport in
# force ("-" before any). Calls that apitrace itself made are marked fake.
frame_summary() {
  apitrace dump --color=never "$TRACE" | awk '
    / \/\/ fake$/ { next }
    / glViewport\(/ { match($0, /width = [0-9]+, height = [0-9]+/); viewport = substr($0, RSTART, RLENGTH); gsub(/[^0-9,]/, "", viewport) }
    / glBegin\(/ { begins++; mode = ($0 ~ /GL_LINES\)/) ? "GL_LINES" : "other" }
    / glVertex3f\(/ { vertices++ }
    / glXSwapBuffers\(/ { print vertices + 0, begins + 0, (mode == "" ? "-" : mode), (viewport == "" ? "-" : viewport); vertices = 0; begins = 0; mode = "" }'
}

#!/usr/bin/env bash
# Random real input for a while: keys of every family, every button and the
# wheel, drags in and out of the window (screen coordinates, so the window
# sees negative ones too), resizes down to 1x1. The program must
# stay up, print nothing, keep its resident memory, and still end on Esc.
#   TARVENIL_SOAK_SECONDS: how long (default 60)
#   TARVENIL_SOAK_SEED: the input sequence (default 1)
#   TARVENIL_SOAK_CHECK_MEMORY: 0 skips the memory check (sanitizer builds
#     keep freed memory in quarantine on purpose)
seconds=${TARVENIL_SOAK_SECONDS:-60}
seed=${TARVENIL_SOAK_SEED:-1}
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
begin_x_test "$@"
fail() { echo "seed $seed: $*"; exit 1; }

frames_file=$X_WORK/frames
start_app "$(preload_with "$probe")" TARVENIL_PROBE_FRAMES="$frames_file" "$app"
focus_window
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

# Every key family but Esc, which would end the run early.
keys=(a q z A Z 0 7 space space Return Tab BackSpace Delete comma slash bracketleft
  F1 F5 F10 F12 Left Right Up Down Home End Prior Next Insert
  Shift_L Control_R Alt_L ctrl+c alt+x shift+Up ctrl+Left)
RANDOM=$seed
pick() { echo $((RANDOM % ($2 - $1 + 1) + $1)); }

# The largest window first, so that buffers sized by it are counted in the
# warm-up and not taken for growth.
xdotool windowsize --sync "$WINDOW" 900 700
wait_for 20 window_changes
echo "soak for $seconds s, seed $seed"
deadline=$((SECONDS + seconds))
warm_at=$((SECONDS + seconds / 4))
resident_warm=0
actions=0
while ((SECONDS < deadline)); do
  case $(pick 0 5) in
    0 | 1) xdotool key --delay 0 "${keys[$(pick 0 $((${#keys[@]} - 1)))]}" ;;
    2) xdotool mousemove --window "$WINDOW" "$(pick 0 479)" "$(pick 0 239)" click "$(pick 1 7)" ;;
    3) button=$(pick 1 3)
       xdotool mousemove --window "$WINDOW" "$(pick 0 479)" "$(pick 0 239)" mousedown "$button" \
         mousemove "$(pick 0 1279)" "$(pick 0 1023)" \
         mousemove "$(pick 0 520)" "$(pick 0 280)" mouseup "$button" ;;
    4) case $(pick 0 3) in
         0) xdotool windowsize "$WINDOW" 1 1 ;;
         1) xdotool windowsize "$WINDOW" 480 240 ;;
         *) xdotool windowsize "$WINDOW" "$(pick 1 900)" "$(pick 1 700)" ;;
       esac ;;
    5) xdotool mousemove "$(pick 0 1279)" "$(pick 0 1023)" ;;
  esac
  actions=$((actions + 1))
  kill -0 "$APP_PID" 2>/dev/null || fail "the program died after $actions actions"
  if ((SECONDS < warm_at)); then
    resident=$(resident_kb)
    if ((resident > resident_warm)); then resident_warm=$resident; fi
  fi
done
resident_end=$(resident_kb)
frames=$(probe_frames "$frames_file")
echo "$actions actions, $frames frames, resident memory at most ${resident_warm} kB during warm-up, ${resident_end} kB at the end"

focus_window
xdotool key Escape
wait_for_app_exit
[[ $APP_STATUS -eq 0 ]] || fail "exit status $APP_STATUS after Esc: $(head -c 4000 "$X_WORK/stderr")"
[[ ! -s "$X_WORK/stdout" && ! -s "$X_WORK/stderr" ]] || fail "printed: $(cat "$X_WORK/stdout" "$X_WORK/stderr")"
((frames > 0)) || fail "no frame was drawn"
if [[ ${TARVENIL_SOAK_CHECK_MEMORY:-1} != 0 ]]; then
  # Resizes move the allocator's footprint up and down by a megabyte or two;
  # growth beyond that is a leak. Smaller leaks are LeakSanitizer's to find
  # in the sanitizer build.
  ((resident_end <= resident_warm + 4096)) || fail "resident memory grew from $resident_warm to $resident_end kB"
fi
echo "stayed up, printed nothing, Esc ended it with status 0"

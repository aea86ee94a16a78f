# Points Wine at the project's own prefix, build-windows/wine-prefix, booting
# it on first use, and quiets Wine's debug output; sourced by the scripts that
# run the Windows programs.
WINEPREFIX=$root/build-windows/wine-prefix
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  mkdir -p "$root/build-windows"
  (unset DISPLAY; wineboot -i) >"$root/build-windows/wineboot.log" 2>&1 ||
    { cat "$root/build-windows/wineboot.log" >&2; exit 1; }
fi

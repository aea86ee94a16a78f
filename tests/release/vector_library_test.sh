#!/usr/bin/env bash
# How a plain configure gets the vector math library, with no network: a
# system's xsimd 13 is taken and nothing downloaded; with none, each way the
# pinned release can fail to arrive (downloads forbidden, the archive out of
# reach, other bytes than the pin's) leaves a configure that succeeds without
# the vector path and warns, saying why; switched off, it is quiet.
# Usage: vector_library_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A system's xsimd 13.1 as its CMake package presents it, headers aside.
package=$work/prefix/share/cmake/xsimd
mkdir -p "$package" "$work/prefix/include/xsimd"
: >"$work/prefix/include/xsimd/xsimd.hpp"
echo "set(xsimd_INCLUDE_DIRS $work/prefix/include)" >"$package/xsimdConfig.cmake"
cat >"$package/xsimdConfigVersion.cmake" <<'EOF'
set(PACKAGE_VERSION 13.1.0)
if(PACKAGE_FIND_VERSION_MAJOR EQUAL 13)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
EOF
# An archive that serves other bytes under the pinned release's name.
mkdir -p "$work/wrong/pool/main/x/xsimd"
echo "not xsimd" >"$work/wrong/pool/main/x/xsimd/xsimd_13.2.0.orig.tar.gz"

no_system=-DCMAKE_DISABLE_FIND_PACKAGE_xsimd=ON
offline=-DFETCHCONTENT_FULLY_DISCONNECTED=ON
# name | configure options | a line the output must hold | whether it warns
cases=(
  "system's 13|-DCMAKE_PREFIX_PATH=$work/prefix $offline|Vector path: the system's xsimd 13.1.0|no"
  "downloads forbidden|$no_system $offline|FETCHCONTENT_FULLY_DISCONNECTED forbids downloading|yes"
  "archive out of reach|$no_system -DTARVENIL_DEBIAN_MIRROR=file://$work/nowhere|xsimd_13.2.0.orig.tar.gz failed|yes"
  "other bytes|$no_system -DTARVENIL_DEBIAN_MIRROR=file://$work/wrong|is not the pinned release|yes"
  "switched off|-DTARVENIL_VECTOR=OFF|No vector path (TARVENIL_VECTOR is off)|no"
)
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name options wanted warns <<<"$entry"
  read -ra option_words <<<"$options"
  build=$work/build
  rm -rf "$build"
  if ! cmake -S "$source_dir" -B "$build" -DTARVENIL_TESTS=OFF "${option_words[@]}" >"$work/log" 2>&1; then
    cat "$work/log"
    echo "FAIL $name: the configure failed"
    failures=$((failures + 1))
    continue
  fi
  # The message's lines are wrapped: read them as one.
  text=$(tr -s ' \n' '  ' <"$work/log")
  warned=no
  [[ $text != *"CMake Warning at cmake/xsimd.cmake"* ]] || warned=yes
  if [[ $text != *"$wanted"* || $warned != "$warns" ]]; then
    cat "$work/log"
    echo "FAIL $name: wanted '$wanted' and a warning: $warns; it warned: $warned"
    failures=$((failures + 1))
  elif [[ $warns == yes && $text != *"No vector path:"*"-DTARVENIL_VECTOR=OFF builds without it"* ]]; then
    cat "$work/log"
    echo "FAIL $name: the warning does not say what is missing and how to build without it"
    failures=$((failures + 1))
  else
    echo "ok $name: $wanted"
  fi
  if [[ -e $build/downloads/xsimd_13.2.0.orig.tar.gz || -e $build/_deps/xsimd-13.2.0 ]]; then
    echo "FAIL $name: kept an xsimd it should not have"
    failures=$((failures + 1))
  fi
done
((failures == 0))

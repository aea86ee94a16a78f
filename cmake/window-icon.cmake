# Writes the program's icon at the sizes desktops show as a header of
# _NET_WM_ICON's words (for each size its width and height, then its pixels
# row by row as 0xAARRGGBB), from the packaged icon, with ImageMagick.
#   cmake -DCONVERT=PATH -DICON=PNG -DOUTPUT=HEADER -P window-icon.cmake
set(sizes 16 32 48 64 128)
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
set(words "")
foreach(size IN LISTS sizes)
  set(pixels_file ${OUTPUT}.${size}.rgba)
  execute_process(COMMAND ${CONVERT} ${ICON} -resize ${size}x${size} -depth 8 RGBA:${pixels_file}
    COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${pixels_file} bytes HEX)
  file(REMOVE ${pixels_file})
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\1\\2\\3u,\n" pixels "${bytes}")
  string(APPEND words "${size}u, ${size}u,\n${pixels}")
endforeach()
file(WRITE ${OUTPUT} "// Made by cmake/window-icon.cmake from packaging/tarvenil.png.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kWindowIcon[] = {
${words}};
")

# Writes the page's vector module into a header as an array of bytes, so that
# the page's one file carries it inside its own WebAssembly.
# Usage: cmake -DMODULE=kernels.wasm -DHEADER=out.h -P this
file(READ ${MODULE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
  bytes "${bytes}")
file(WRITE ${HEADER} "// Generated from the vector module at build time.\n"
  "#pragma once\n\nalignas(8) constexpr unsigned char kVectorModule[] = {\n${bytes}};\n")

# Writes the exports of the tests' stand-in opengl32.dll: one thunk per
# function of Windows' opengl32 (the names its MinGW import library lists),
# each a jump through a slot that the proxy fills at load, and the .def file
# that exports them under their own names.
#   tarvenil_gl_proxy_thunks(OUT_SOURCE OUT_DEF)
function(tarvenil_gl_proxy_thunks out_source out_def)
  find_library(opengl32_import_library opengl32 REQUIRED)
  execute_process(COMMAND ${CMAKE_NM} ${opengl32_import_library}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "I __imp_[A-Za-z0-9_]+" imports "${symbols}")
  list(TRANSFORM imports REPLACE "^I __imp_" "")
  list(REMOVE_DUPLICATES imports)
  list(SORT imports)

  set(slots "")
  set(thunks "")
  set(table "")
  set(exports "LIBRARY opengl32.dll\nEXPORTS\n")
  foreach(name IN LISTS imports)
    string(APPEND slots "void* proxy_${name};\n")
    string(APPEND thunks "    \".globl ${name}\\n${name}: jmp *proxy_${name}(%rip)\\n\"\n")
    string(APPEND table "    {\"${name}\", &proxy_${name}},\n")
    string(APPEND exports "    ${name}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out_source} @ONLY CONTENT [[
// Made by gl_proxy_thunks.cmake: a jump through a slot for every function of
// opengl32.dll, so each call reaches whatever the proxy put in its slot.
#include "gl_proxy.h"

extern "C" {
@slots@}

asm(".text\n"
@thunks@);

const ProxySlot kProxySlots[] = {
@table@};
const int kProxySlotCount = sizeof kProxySlots / sizeof kProxySlots[0];
]])
  file(CONFIGURE OUTPUT ${out_def} @ONLY CONTENT "@exports@")
endfunction()

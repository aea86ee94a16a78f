#include "app/program_exit.h"

#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "app/gl_api.h"
#endif

void endProgram() {
#if defined(__EMSCRIPTEN__)
    // The page calls the idle handler from the browser's animation frames,
    // which exit alone leaves going.
    glutIdleFunc(nullptr);
    emscripten_force_exit(0);
#endif
    std::exit(0);
}

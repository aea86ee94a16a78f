// How Esc ends the program, the one place that knows the platform's way.
#pragma once

// Ends the process with status 0 through the C library's exit, so that exit
// handlers run and standard output is flushed. In a browser, where exit only
// unwinds, the animation is stopped first and the runtime is shut down.
[[noreturn]] void endProgram();

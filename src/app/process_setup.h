// Process-wide settings made before GLUT starts: the one place that knows the
// C library's allocator, signals and standard streams.
#pragma once

// Tunes the allocator, makes sure standard input, output and error are open,
// and keeps a write to a pipe nobody reads from ending the program.
void prepareProcess();

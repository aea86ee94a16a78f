// Process-wide allocator settings, the one place that knows the C library.
#pragma once

// Keeps large blocks that the GL library allocates and frees every frame in
// the heap instead of mapping and unmapping them each time (on glibc).
void tuneAllocator();

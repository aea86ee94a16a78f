// How many vertices one glBegin/glEnd pair may hold where the program runs.
// Native OpenGL sets no limit. The browser's emulation of immediate mode keeps
// a pair's vertices in one 2 MB buffer, 16 bytes each, and fails from the
// 131,072nd on, while frames at high orbit speeds hold millions: pairs of
// half that leave room to spare.
#pragma once

#if defined(__EMSCRIPTEN__)
constexpr int kMaxVerticesPerPair = 65536;
#else
constexpr int kMaxVerticesPerPair = 0;  // no limit: one pair a frame
#endif

// Draws the galaxy of the current scene state.
#pragma once

// Emits every star streak of the frame, in the galaxy's own coordinates (the
// plane z = 0), as one GL_LINES begin/end pair, or as many as this platform's
// GL needs (see vertices_per_pair.h); changes no other GL state.
void drawGalaxy();

// The same in pairs of at most `maxVertices` vertices, an even number, or in
// one pair when it is 0. A new pair leaves the picture as it is: every segment
// is a line of its own.
void drawGalaxyInPairs(int maxVertices);

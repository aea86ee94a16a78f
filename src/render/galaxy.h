// Draws the galaxy of the current scene state.
#pragma once

// Emits every star streak of the frame, in the galaxy's own coordinates (the
// plane z = 0), as one GL_LINES begin/end pair; changes no other GL state.
void drawGalaxy();

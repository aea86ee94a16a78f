// The screen's density where the window already comes in the screen's own
// pixels and sizes itself (the page, whose canvas follows its box and the
// device's pixel ratio): the program's scale stays 1.
#include "app/screen_density.h"

float screenScale(const char*) { return 1.0f; }

void followScreenDensity() {}

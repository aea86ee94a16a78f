// What the window system says of the screen's density: one small file per
// platform defines these (screen_density_*.cpp), and the tests' stand-in
// defines them in their place.
#pragma once

// Screen pixels per 96-DPI pixel on the screen where the window will open,
// read from the display named (nullptr: the default one); 1 where the
// platform says nothing. Called after glutInit, before the window exists.
float screenScale(const char* displayName);

// Keeps the window in step with the density of the screen it is on, once the
// window exists: where the platform moves windows between screens of other
// densities, the window takes the size it is offered and the scale follows.
void followScreenDensity();

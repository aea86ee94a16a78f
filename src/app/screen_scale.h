// The arithmetic of following the screen's density: the window is asked for
// in 96-DPI pixels and comes out in the screen's own. Free of GL and of any
// window system, so that it can be tested without a window.
#pragma once

// The density at which one 96-DPI pixel is one screen pixel, in dots per inch.
constexpr double kBaseDpi = 96.0;

// Screen pixels per 96-DPI pixel for a density in dots per inch; 1 for a
// density no screen has (below 48 or above 960), which is a slip in a
// setting, not a screen.
float scaleForDpi(double dpi);

// The same for a density written as text ("144", "192.0"), as X resources
// hold it; 1 when the text is not one number, spaces around it aside.
float scaleForDpiText(const char* text);

// A length of `pixels` 96-DPI pixels in screen pixels at `scale`, to the
// nearest, halves away from zero (as Windows' MulDiv rounds).
int scaledPixels(int pixels, float scale);

// The width of every line, in screen pixels, at `scale`: the nearest whole
// number, halves up, at least 1. GL draws aliased lines a whole number of
// pixels wide; naming the whole number makes every GL draw the same.
float lineWidthForScale(float scale);

// The NAME of the last `-display NAME` on a command line, as GLUT takes it,
// or nullptr when there is none.
const char* displayOption(int argc, char** argv);

/*
 * Turns a density, given as a number or as text, into one scale factor, and rounds window lengths
 * and line widths from it.
 */
#include "app/screen_scale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
constexpr double kLeastDpi = 48.0;   // half of 96: no screen is coarser
constexpr double kMostDpi = 960.0;   // ten times 96: no screen is finer
}  // namespace

float scaleForDpi(double dpi) {
    // Negated so that NaN, which fails both comparisons, also gives 1.
    if (!(dpi >= kLeastDpi && dpi <= kMostDpi)) {
        return 1.0f;
    }
    return static_cast<float>(dpi / kBaseDpi);
}

float scaleForDpiText(const char* text) {
    if (text == nullptr || *text == '\0') {
        return 1.0f;
    }
    char* end = nullptr;
    const double dpi = std::strtod(text, &end);
    while (std::isspace(static_cast<unsigned char>(*end))) {
        ++end;
    }
    // "144 " gives 1.5; "144dpi" stops at the d and gives 1.
    return end != text && *end == '\0' ? scaleForDpi(dpi) : 1.0f;
}

int scaledPixels(int pixels, float scale) {
    return static_cast<int>(std::lround(pixels * static_cast<double>(scale)));
}

float lineWidthForScale(float scale) {
    // 1.25 gives 1 and 1.5 gives 2.
    return static_cast<float>(std::max(1.0, std::floor(scale + 0.5)));
}

const char* displayOption(int argc, char** argv) {
    const char* name = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-display") == 0) {
            // Steps over the value, so it is not itself read as an option.
            name = argv[++i];
        }
    }
    return name;
}

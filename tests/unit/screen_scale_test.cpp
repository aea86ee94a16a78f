/*
 * Checks how a screen's density becomes a scale, and how that scale becomes window sizes,
 * positions and line widths in whole pixels. Density arrives as a number or as text, and whatever
 * is unusable falls back to a scale of 1. The last test covers picking the display name out of the
 * command line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/screen_scale.h"
#include "float_bits.h"

namespace {

TEST(ScreenScale, WindowSizesAndPlacesInScreenPixels) {
    struct Case {
        float scale;
        int width, height, x, y;
    };
    const Case cases[] = {
        {1.0f, 480, 240, 10, 10},
        {1.25f, 600, 300, 13, 13},  // 12.5 rounds away from zero, as MulDiv does
        {1.5f, 720, 360, 15, 15},
        {2.0f, 960, 480, 20, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.width, scaledPixels(480, c.scale)) << "at " << c.scale;
        EXPECT_EQ(c.height, scaledPixels(240, c.scale)) << "at " << c.scale;
        EXPECT_EQ(c.x, scaledPixels(10, c.scale)) << "at " << c.scale;
        EXPECT_EQ(c.y, scaledPixels(10, c.scale)) << "at " << c.scale;
    }
}

TEST(ScreenScale, LinesAreAWholeNumberOfPixelsWide) {
    const struct {
        float scale, width;
    } cases[] = {{1.0f, 1.0f}, {1.25f, 1.0f}, {1.5f, 2.0f}, {1.75f, 2.0f},
                 {2.0f, 2.0f}, {2.5f, 3.0f}, {0.5f, 1.0f}, {0.75f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_BITS(c.width, lineWidthForScale(c.scale)) << "at " << c.scale;
    }
}

// The scale is the density over 96, so 120 gives 1.25. Both limits, 48 and 960, are themselves
// accepted, and anything outside them gives 1. NaN compares false with everything, so a range
// check has to be phrased to reject it.
TEST(ScreenScale, DensityBecomesScaleOnlyWithinRealScreens) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double dpi;
        float scale;
    } cases[] = {{96, 1.0f},   {120, 1.25f},   {144, 1.5f},       {192, 2.0f},
                 {48, 0.5f},   {960, 10.0f},   {47.9, 1.0f},      {960.5, 1.0f},
                 {0, 1.0f},    {-192, 1.0f},   {nan, 1.0f},       {infinity, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_BITS(c.scale, scaleForDpi(c.dpi)) << "at " << c.dpi << " DPI";
    }
}

// Blanks around the number are accepted, but trailing letters spoil it. "1e9" reads as a number
// and still gives 1, being far above 960.
TEST(ScreenScale, DensityTextIsOneNumberOrNothing) {
    const struct {
        const char* text;
        float scale;
    } cases[] = {{"144", 1.5f},    {"192.0", 2.0f},  {" 120 ", 1.25f}, {"", 1.0f},
                 {"192dpi", 1.0f}, {"large", 1.0f},  {"1e9", 1.0f},    {"nan", 1.0f},
                 {" ", 1.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_BITS(c.scale, scaleForDpiText(c.text)) << '"' << c.text << '"';
    }
    // Null, as getenv returns for an unset variable, counts as no density.
    EXPECT_FLOAT_BITS(1.0f, scaleForDpiText(nullptr));
}

// The word after -display is consumed as its name even if it looks like an option, so in the last
// case the second -display is the name and -iconic is not. A later pair overrides an earlier one.
TEST(ScreenScale, DisplayOptionAsGlutTakesIt) {
    char program[] = "tarvenil", display[] = "-display", first[] = ":1", second[] = ":2",
         other[] = "-iconic";
    const struct {
        const char* what;
        std::vector<char*> argv;
        const char* name;
    } cases[] = {
        {"none", {program, other}, nullptr},
        {"one", {program, display, first, other}, ":1"},
        {"the last of two", {program, display, first, display, second}, ":2"},
        {"with no name after it", {program, other, display}, nullptr},
        {"a name is not an option", {program, display, display, other}, "-display"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv = c.argv;
        // Ends the list with a null pointer as main's argv does; the count passed below leaves it
        // out.
        argv.push_back(nullptr);
        const char* name = displayOption(static_cast<int>(c.argv.size()), argv.data());
        if (c.name == nullptr) {
            EXPECT_EQ(nullptr, name) << c.what;
        } else {
            EXPECT_STREQ(c.name, name) << c.what;
        }
    }
}

}  // namespace

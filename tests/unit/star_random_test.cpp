/*
 * Fixes the output of the star random source, both as integers from 0 to 32767 and as fractions
 * from 0 to 1. Some tests follow the sequence from seed 0, and others use seedLandingOn to choose
 * the state behind the first draw.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "float_bits.h"
#include "render/star_random.h"
#include "seed_landing.h"

namespace {

TEST(StarRandom, FirstTenValuesAfterSeedZero) {
    StarRandom random;
    random.seed(0);
    const int expected[] = {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285, 10450, 30612};
    for (int value : expected) {
        EXPECT_EQ(value, random.next());
    }
}

TEST(StarRandom, FirstUnitValuesAfterSeedZero) {
    StarRandom random;
    random.seed(0);
    // These are the first two draws over 32767: 38 / 32767 and 7719 / 32767.
    EXPECT_FLOAT_BITS(0.0011597034f, random.unitRandom());
    EXPECT_FLOAT_BITS(0.23557237f, random.unitRandom());
}

TEST(StarRandom, ResultTakesBitsSixteenToThirtyOnly) {
    struct Case {
        std::uint32_t landingState;
        int next;
        float unit;
    };
    const Case cases[] = {
        {0x00000000u, 0, 0.0f},
        {0x0000FFFFu, 0, 0.0f},
        {0x80000000u, 0, 0.0f},  // bit 31 never reaches the result
        {0x7FFF0000u, 32767, 1.0f},
        {0xFFFFFFFFu, 32767, 1.0f},
    };
    for (const Case& c : cases) {
        StarRandom random;
        random.seed(seedLandingOn(c.landingState));
        // Each call advances its source, so a copy lets both functions read the same draw.
        StarRandom again = random;
        EXPECT_EQ(c.next, random.next()) << std::hex << c.landingState;
        EXPECT_FLOAT_BITS(c.unit, again.unitRandom());
    }
}

TEST(StarRandom, UnitValueIsTheQuotientBy32767ForEveryDraw) {
    for (std::uint32_t draw = 0; draw <= 32767; ++draw) {
        StarRandom random;
        random.seed(seedLandingOn(draw << 16));
        // The quotient is taken in double and rounded once to float, and must match bit for bit.
        ASSERT_FLOAT_BITS(static_cast<float>(draw / 32767.0), random.unitRandom()) << "draw " << draw;
    }
}

}  // namespace

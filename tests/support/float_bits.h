// Exact float comparison for tests: equal means the same bits.
#pragma once

#include <cstdint>
#include <cstring>

inline std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    // Copying the bytes avoids the undefined behaviour of reading a float through an integer
    // pointer.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatFromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Tells 0.0f from -0.0f, which == does not. A failure evaluates both arguments again for the
// message.
#define EXPECT_FLOAT_BITS(expected, actual) EXPECT_EQ(floatBits(expected), floatBits(actual)) \
    << "expected " << (expected) << ", got " << (actual)

#define ASSERT_FLOAT_BITS(expected, actual) ASSERT_EQ(floatBits(expected), floatBits(actual)) \
    << "expected " << (expected) << ", got " << (actual)

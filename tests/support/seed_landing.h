// Seeds chosen by where the star random source's first step lands.
#pragma once

#include <cstdint>

// The seed whose first step lands on `state`: inverts state*214013 + 2531011
// modulo 2^32 (214013 is odd, so it has an inverse; Newton's iteration finds it).
inline std::uint32_t seedLandingOn(std::uint32_t state) {
    const std::uint32_t multiplier = 214013u;
    std::uint32_t inverse = multiplier;
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - multiplier * inverse;
    }
    return (state - 2531011u) * inverse;
}

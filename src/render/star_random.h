// The star random source: a 32-bit linear congruential generator with 15-bit
// results, fixed bit for bit so that the galaxy's layout never depends on the
// platform's own rand().
#pragma once

#include <cstdint>

class StarRandom {
public:
    static constexpr int kMax = 32767;  // largest value next() returns

    // Restarts the sequence from state s.
    void seed(std::uint32_t s) { state_ = s; }

    // Next value in 0 ... 32767; unsigned arithmetic wraps modulo 2^32.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    // Next value divided by 32767 into [0, 1], both ends included, rounded to
    // single. Multiplying by the reciprocal rounds to the same single for
    // every one of the 32,768 values, and saves a division.
    float unitRandom() { return static_cast<float>(next() * (1.0 / kMax)); }

private:
    std::uint32_t state_ = 0;
};

// The one instance; only the galaxy generator draws from it.
extern StarRandom starRandom;

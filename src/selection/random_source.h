#pragma once

#include <cstdint>

namespace vlm {

// Where draws and crit dice come from. The window re-seeds it at every roll; tests
// replace it with a scripted one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed(std::uint64_t seed) = 0;
    // A uniform draw in [0, 1).
    virtual double next() = 0;
};

// xoshiro256** seeded through splitmix64: 53-bit doubles, fast enough for a million
// draws in a couple of milliseconds.
class Rng64 final : public RandomSource {
public:
    explicit Rng64(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed) override;
    double next() override { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }
    std::uint64_t nextU64() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        step(s_);
        return result;
    }

    // The state after `steps` calls of nextU64(), reached in a few dozen table look-ups
    // per set bit of `steps` instead of `steps` calls: ranges of one sequence can then be
    // drawn on several threads at once. Safe to call from several threads (the tables are
    // made on first use, once).
    void advance(std::uint64_t steps);

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // The state transition: linear over bits, which is what lets advance() jump.
    static void step(std::uint64_t (&s)[4]) {
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
    }
    friend class StepPowers;
    std::uint64_t s_[4] = {};
};

// A fresh seed for a roll: a high-resolution clock mixed with the system's entropy source.
std::uint64_t freshSeed();

} // namespace vlm

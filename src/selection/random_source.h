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
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4] = {};
};

// A fresh seed for a roll: a high-resolution clock mixed with the system's entropy source.
std::uint64_t freshSeed();

} // namespace vlm

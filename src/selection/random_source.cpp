#include "selection/random_source.h"

#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>

namespace vlm {

namespace {
std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
} // namespace

void Rng64::reseed(std::uint64_t seed) {
    std::uint64_t state = seed;
    for (auto& word : s_) {
        word = splitmix64(state);
    }
}

namespace {

// The 256 bits of a generator's state: bit i is bit i % 64 of word i / 64.
using StateBits = std::array<std::uint64_t, 4>;

// A linear map of the state, here the transition taken 2^j times, kept as the images of
// every nibble value at every nibble position: applying it is 64 look-ups and XORs where
// a bit at a time would be 256 conditional ones.
struct NibbleMap {
    std::array<std::array<StateBits, 16>, 64> image;

    StateBits apply(const StateBits& s) const {
        StateBits out{};
        for (std::size_t g = 0; g < 64; ++g) {
            const StateBits& part = image[g][(s[g / 16] >> (4 * (g % 16))) & 15];
            for (std::size_t w = 0; w < 4; ++w) {
                out[w] ^= part[w];
            }
        }
        return out;
    }

    // The image of the single bit i.
    const StateBits& ofBit(std::size_t i) const { return image[i / 4][std::size_t{1} << (i % 4)]; }

    // The map that sends bit i to bits[i].
    static std::unique_ptr<NibbleMap> of(const std::array<StateBits, 256>& bits) {
        auto map = std::make_unique<NibbleMap>();
        for (std::size_t g = 0; g < 64; ++g) {
            map->image[g][0] = {};
            for (std::size_t v = 1; v < 16; ++v) {
                const std::size_t low = v & (~v + 1);
                const StateBits& rest = map->image[g][v ^ low];
                const StateBits& bit = bits[4 * g + static_cast<std::size_t>(std::countr_zero(v))];
                for (std::size_t w = 0; w < 4; ++w) {
                    map->image[g][v][w] = rest[w] ^ bit[w];
                }
            }
        }
        return map;
    }

    // This map taken twice.
    std::unique_ptr<NibbleMap> squared() const {
        std::array<StateBits, 256> bits;
        for (std::size_t i = 0; i < 256; ++i) {
            bits[i] = apply(ofBit(i));
        }
        return of(bits);
    }
};

} // namespace

// The transition taken 2^j times for j = 0..63, each made when first asked for: a roll
// of a million draws needs the first 20 (32 KB apiece).
class StepPowers {
public:
    static StepPowers& shared() {
        static StepPowers powers;
        return powers;
    }

    const NibbleMap& power(std::size_t j) {
        if (j < built_.load(std::memory_order_acquire)) {
            return *maps_[j];
        }
        const std::lock_guard<std::mutex> lock(making_);
        for (std::size_t n = built_.load(std::memory_order_relaxed); n <= j; ++n) {
            maps_[n] = n == 0 ? once() : maps_[n - 1]->squared();
            built_.store(n + 1, std::memory_order_release);
        }
        return *maps_[j];
    }

private:
    static std::unique_ptr<NibbleMap> once() {
        std::array<StateBits, 256> bits;
        for (std::size_t i = 0; i < 256; ++i) {
            std::uint64_t s[4] = {};
            s[i / 64] = std::uint64_t{1} << (i % 64);
            Rng64::step(s);
            bits[i] = {s[0], s[1], s[2], s[3]};
        }
        return NibbleMap::of(bits);
    }

    std::array<std::unique_ptr<NibbleMap>, 64> maps_;
    std::atomic<std::size_t> built_{0};
    std::mutex making_;
};

void Rng64::advance(std::uint64_t steps) {
    StateBits s = {s_[0], s_[1], s_[2], s_[3]};
    StepPowers& powers = StepPowers::shared();
    for (std::size_t j = 0; steps != 0; ++j, steps >>= 1) {
        if ((steps & 1) != 0) {
            s = powers.power(j).apply(s);
        }
    }
    for (std::size_t w = 0; w < 4; ++w) {
        s_[w] = s[w];
    }
}

std::uint64_t freshSeed() {
    std::uint64_t seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source: the clock alone still differs from roll to roll.
    }
    return splitmix64(seed);
}

} // namespace vlm

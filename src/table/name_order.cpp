#include "table/name_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace vlm {

namespace {

// A most-significant-byte-first radix sort. Each item carries the sixteen bytes of its
// text from `base` on, so that nearly all of the work reads these keys in sequence rather
// than the texts in random order (which is what makes a plain sort of a million names
// slow); only texts that share sixteen bytes are read again, further on.
struct Key {
    std::uint64_t k0; // bytes base .. base + 8, big-endian, zero-padded
    std::uint64_t k1; // bytes base + 8 .. base + 16
    std::uint32_t item;
    std::uint32_t len; // saturated
};

// A stretch of keys that share their bytes before `depth` and were loaded at `base`.
struct Run {
    std::size_t first;
    std::size_t size;
    std::size_t depth;
    std::size_t base;
};

constexpr std::size_t smallRun = 32;

class Sorter {
public:
    Sorter(const char* text, const std::uint64_t* start, std::size_t count)
        : text_(text), start_(start), end_(text + start[count]) {}

    std::string_view name(std::uint32_t item) const {
        return {text_ + start_[item], static_cast<std::size_t>(start_[item + 1] - start_[item])};
    }

    void load(Key& key, std::size_t base) const {
        const std::string_view s = name(key.item);
        const std::size_t left = s.size() > base ? s.size() - base : 0;
        const char* p = s.data() + base;
        if (left >= 16 || (left > 0 && p + 16 <= end_)) {
            // Sixteen bytes can be read (the rest belongs to the next texts), then what
            // lies past this text is masked off.
            std::memcpy(&key.k0, p, 8);
            std::memcpy(&key.k1, p + 8, 8);
            key.k0 = __builtin_bswap64(key.k0);
            key.k1 = __builtin_bswap64(key.k1);
            if (left < 16) {
                key.k1 = left <= 8 ? 0 : key.k1 & (~std::uint64_t{0} << (8 * (16 - left)));
                if (left < 8) {
                    key.k0 &= ~std::uint64_t{0} << (8 * (8 - left));
                }
            }
            return;
        }
        unsigned char bytes[16] = {};
        for (std::size_t i = 0; i < left; ++i) {
            bytes[i] = static_cast<unsigned char>(p[i]);
        }
        std::memcpy(&key.k0, bytes, 8);
        std::memcpy(&key.k1, bytes + 8, 8);
        key.k0 = __builtin_bswap64(key.k0);
        key.k1 = __builtin_bswap64(key.k1);
    }

    // Sorts keys[0..n), loaded at 0, and marks in newGroup[1..n) where a text differs from
    // the one before it. A list of runs rather than recursion, since long shared
    // prefixes would otherwise nest as deep as they are long.
    void sort(Key* keys, std::size_t n, std::uint8_t* newGroup) {
        const std::unique_ptr<Key[]> tmp(new Key[n]);
        std::vector<Run> todo{{0, n, 0, 0}};
        while (!todo.empty()) {
            Run run = todo.back();
            todo.pop_back();
            Key* const a = keys + run.first;
            std::uint8_t* const flags = newGroup + run.first;
            if (run.size < smallRun && run.depth < run.base + 16) {
                sortSmall(a, run, flags, todo);
                continue;
            }
            // Bytes that all share need no pass of their own.
            run.depth = std::max(run.depth, sharedUpTo(a, run));
            if (run.depth >= run.base + 16) {
                run.base = run.depth;
                reload(a, run.size, run.base);
                todo.push_back(run);
                continue;
            }
            split(a, tmp.get(), run, flags, todo);
        }
    }

private:
    // Loads keys further on. The texts lie anywhere, so they are asked for ahead of use.
    void reload(Key* a, std::size_t n, std::size_t base) const {
        constexpr std::size_t ahead = 8;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 2 * ahead < n) {
                __builtin_prefetch(start_ + a[i + 2 * ahead].item);
            }
            if (i + ahead < n) {
                __builtin_prefetch(text_ + start_[a[i + ahead].item] + base);
            }
            load(a[i], base);
        }
    }

    // The depth up to which every text of the run agrees with the first (within the
    // loaded bytes), or where the shortest ends.
    static std::size_t sharedUpTo(const Key* a, const Run& run) {
        std::size_t shared = 16;
        std::uint32_t shortest = a[0].len;
        for (std::size_t i = 1; i < run.size; ++i) {
            const std::uint64_t d0 = a[i].k0 ^ a[0].k0;
            const std::uint64_t d1 = a[i].k1 ^ a[0].k1;
            const std::size_t agree = d0 != 0 ? static_cast<std::size_t>(__builtin_clzll(d0)) / 8
                                      : d1 != 0
                                          ? 8 + static_cast<std::size_t>(__builtin_clzll(d1)) / 8
                                          : 16;
            shared = std::min(shared, agree);
            shortest = std::min(shortest, a[i].len);
        }
        return std::min<std::size_t>(run.base + shared, shortest);
    }

    // Distributes a run by its byte at `depth`; texts that end there come first and are
    // all the same text.
    static void split(Key* a, Key* tmp, const Run& run, std::uint8_t* flags,
                      std::vector<Run>& todo) {
        const std::size_t offset = run.depth - run.base;
        const std::uint64_t Key::*word = offset < 8 ? &Key::k0 : &Key::k1;
        const int shift = 56 - 8 * static_cast<int>(offset % 8);
        const auto bucketOf = [&](const Key& key) -> std::size_t {
            if (key.len <= run.depth) {
                return 0;
            }
            return ((key.*word >> shift) & 0xFF) + 1;
        };
        std::array<std::uint32_t, 257> count; // only low..high are used
        std::fill(count.begin(), count.end(), 0);
        std::size_t low = 256;
        std::size_t high = 0;
        for (std::size_t i = 0; i < run.size; ++i) {
            const std::size_t b = bucketOf(a[i]);
            ++count[b];
            low = std::min(low, b);
            high = std::max(high, b);
        }
        // count becomes each bucket's end once the keys are placed.
        std::uint32_t sum = 0;
        for (std::size_t b = low; b <= high; ++b) {
            const std::uint32_t size = count[b];
            count[b] = sum;
            sum += size;
        }
        for (std::size_t i = 0; i < run.size; ++i) {
            tmp[count[bucketOf(a[i])]++] = a[i];
        }
        std::copy(tmp, tmp + run.size, a);
        std::uint32_t begin = 0;
        for (std::size_t b = low; b <= high; ++b) {
            const std::uint32_t end = count[b];
            if (end == begin) {
                continue;
            }
            if (begin > 0) {
                flags[begin] = 1;
            }
            if (b > 0 && end - begin > 1) {
                todo.push_back({run.first + begin, end - begin, run.depth + 1, run.base});
            }
            begin = end;
        }
    }

    // A short run is ordered on its loaded bytes alone; texts that still tie and go on
    // further become a run of their own, to be loaded further on.
    static void sortSmall(Key* a, const Run& run, std::uint8_t* flags, std::vector<Run>& todo) {
        std::sort(a, a + run.size, [](const Key& x, const Key& y) {
            if (x.k0 != y.k0) {
                return x.k0 < y.k0;
            }
            if (x.k1 != y.k1) {
                return x.k1 < y.k1;
            }
            return x.len < y.len;
        });
        const std::size_t loaded = run.base + 16;
        std::size_t i = 0;
        while (i < run.size) {
            std::size_t j = i + 1;
            const bool goesOn = a[i].len > loaded;
            while (j < run.size && a[j].k0 == a[i].k0 && a[j].k1 == a[i].k1 &&
                   (goesOn || a[j].len == a[i].len)) {
                ++j;
            }
            if (i > 0) {
                flags[i] = 1;
            }
            if (j - i > 1 && goesOn) {
                todo.push_back({run.first + i, j - i, loaded, run.base});
            }
            i = j;
        }
    }

    const char* text_;
    const std::uint64_t* start_;
    const char* end_;
};

} // namespace

NameIds internNames(const char* text, const std::uint64_t* start, std::int32_t count) {
    NameIds ids;
    const auto n = static_cast<std::size_t>(count);
    ids.idOfItem.resize(n);
    if (n == 0) {
        return ids;
    }
    Sorter sorter(text, start, n);
    const std::unique_ptr<Key[]> keys(new Key[n]);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t len = start[i + 1] - start[i];
        keys[i].item = static_cast<std::uint32_t>(i);
        keys[i].len = static_cast<std::uint32_t>(std::min<std::uint64_t>(len, UINT32_MAX));
        sorter.load(keys[i], 0);
    }
    std::vector<std::uint8_t> newGroup(n, 0);
    sorter.sort(keys.get(), n, newGroup.data());
    std::int32_t id = -1;
    for (std::size_t m = 0; m < n; ++m) {
        if (m == 0 || newGroup[m] != 0) {
            ++id;
            ids.firstItem.push_back(static_cast<std::int32_t>(keys[m].item));
        } else if (keys[m].item < static_cast<std::uint32_t>(ids.firstItem.back())) {
            ids.firstItem.back() = static_cast<std::int32_t>(keys[m].item);
        }
        ids.idOfItem[keys[m].item] = id;
    }
    return ids;
}

} // namespace vlm

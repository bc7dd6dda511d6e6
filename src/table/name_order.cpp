#include "table/name_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace vlm {

namespace {

// Orders by eight bytes at a time, most significant first: a radix sort on each group of
// eight, then only the runs that still tie are looked at further. Comparing whole texts
// would visit each text many times in random order, which is what makes a plain sort of
// a million names slow.
struct Key {
    std::uint64_t k;    // eight bytes of the text at the current depth, big-endian
    std::uint32_t item;
    std::uint32_t len;  // saturated; only lengths that fit are relied upon
};

class Sorter {
public:
    Sorter(const char* text, const std::uint64_t* start) : text_(text), start_(start) {}

    std::string_view name(std::uint32_t item) const {
        return {text_ + start_[item], static_cast<std::size_t>(start_[item + 1] - start_[item])};
    }

    std::uint64_t keyAt(std::uint32_t item, std::size_t depth) const {
        const std::string_view s = name(item);
        std::uint64_t k = 0;
        if (s.size() >= depth + 8) {
            std::memcpy(&k, s.data() + depth, 8);
            return __builtin_bswap64(k);
        }
        for (std::size_t b = depth; b < s.size(); ++b) {
            k |= std::uint64_t{static_cast<unsigned char>(s[b])} << (56 - 8 * (b - depth));
        }
        return k;
    }

    // a[0..n) hold their keys at depth 0. Sorts them and marks in newGroup[1..n) where a
    // text differs from the one before it.
    void sort(Key* a, Key* tmp, std::size_t n, std::uint8_t* newGroup) {
        // Runs still to be ordered, each sharing its bytes before `depth` and holding its
        // keys at `depth`. A list rather than recursion: long shared prefixes would
        // otherwise nest as deep as they are long.
        struct Run {
            std::size_t first;
            std::size_t size;
            std::size_t depth;
        };
        std::vector<Run> todo{{0, n, 0}};
        while (!todo.empty()) {
            const Run run = todo.back();
            todo.pop_back();
            Key* const r = a + run.first;
            std::uint8_t* const flags = newGroup + run.first;
            if (run.size < 48) {
                sortSmall(r, run.size, run.depth, flags);
                continue;
            }
            radixSort(r, tmp, run.size);
            const std::size_t next = run.depth + 8;
            std::size_t i = 0;
            while (i < run.size) {
                std::size_t j = i + 1;
                bool longer = r[i].len > next;
                while (j < run.size && r[j].k == r[i].k) {
                    longer = longer || r[j].len > next;
                    ++j;
                }
                if (i > 0) {
                    flags[i] = 1;
                }
                if (j - i > 1 && longer) {
                    for (std::size_t m = i; m < j; ++m) {
                        r[m].k = keyAt(r[m].item, next);
                    }
                    todo.push_back({run.first + i, j - i, next});
                } else if (j - i > 1) {
                    // All end within these eight bytes and their padded bytes agree: each
                    // is a prefix of the longer ones.
                    std::sort(r + i, r + j,
                              [](const Key& x, const Key& y) { return x.len < y.len; });
                    for (std::size_t m = i + 1; m < j; ++m) {
                        flags[m] = r[m].len != r[m - 1].len;
                    }
                }
                i = j;
            }
        }
    }

private:
    void sortSmall(Key* a, std::size_t n, std::size_t depth, std::uint8_t* newGroup) const {
        const auto tail = [this, depth](const Key& x) {
            const std::string_view s = name(x.item);
            return s.size() > depth ? s.substr(depth) : std::string_view();
        };
        std::sort(a, a + n, [&tail](const Key& x, const Key& y) {
            if (x.k != y.k) {
                return x.k < y.k;
            }
            return tail(x) < tail(y);
        });
        for (std::size_t m = 1; m < n; ++m) {
            newGroup[m] = a[m].k != a[m - 1].k || tail(a[m]) != tail(a[m - 1]);
        }
    }

    // A stable LSD radix sort on k, a byte per pass; passes whose byte is the same for
    // all keys are skipped.
    static void radixSort(Key* a, Key* tmp, std::size_t n) {
        std::array<std::array<std::uint32_t, 256>, 8> counts{};
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t k = a[i].k;
            for (int pass = 0; pass < 8; ++pass) {
                ++counts[pass][(k >> (8 * pass)) & 0xFF];
            }
        }
        Key* src = a;
        Key* dst = tmp;
        for (int pass = 0; pass < 8; ++pass) {
            auto& count = counts[pass];
            const int shift = 8 * pass;
            if (count[(src[0].k >> shift) & 0xFF] == n) {
                continue;
            }
            std::uint32_t sum = 0;
            for (auto& c : count) {
                const std::uint32_t c0 = c;
                c = sum;
                sum += c0;
            }
            for (std::size_t i = 0; i < n; ++i) {
                dst[count[(src[i].k >> shift) & 0xFF]++] = src[i];
            }
            std::swap(src, dst);
        }
        if (src != a) {
            std::copy(src, src + n, a);
        }
    }

    const char* text_;
    const std::uint64_t* start_;
};

} // namespace

NameIds internNames(const char* text, const std::uint64_t* start, std::int32_t count) {
    NameIds ids;
    const auto n = static_cast<std::size_t>(count);
    ids.idOfItem.resize(n);
    if (n == 0) {
        return ids;
    }
    Sorter sorter(text, start);
    std::vector<Key> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t len = start[i + 1] - start[i];
        keys[i] = Key{sorter.keyAt(static_cast<std::uint32_t>(i), 0),
                      static_cast<std::uint32_t>(i),
                      static_cast<std::uint32_t>(std::min<std::uint64_t>(len, UINT32_MAX))};
    }
    std::vector<Key> tmp(n);
    std::vector<std::uint8_t> newGroup(n, 0);
    sorter.sort(keys.data(), tmp.data(), n, newGroup.data());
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

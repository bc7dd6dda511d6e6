#include "table/name_keys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace vlm::name_keys {

namespace {

// The byte of a key at `depth` (loaded at `base`) as a bucket: 0 when the text ends
// before it, so that shorter texts come first.
std::size_t bucketOf(const Key& key, std::size_t depth, std::size_t base) {
    if (key.len <= depth) {
        return 0;
    }
    const std::size_t offset = depth - base;
    return ((key.word[offset / 8] >> (56 - 8 * (offset % 8))) & 0xFF) + 1;
}

// The depth up to which every text of the run agrees with the first (within the loaded
// bytes), or where the shortest ends.
std::size_t sharedUpTo(const Key* a, const Run& run) {
    std::size_t shared = carried;
    std::uint32_t shortest = a[0].len;
    for (std::size_t i = 1; i < run.size; ++i) {
        std::size_t agree = carried;
        for (std::size_t w = 0; w < words; ++w) {
            const std::uint64_t d = a[i].word[w] ^ a[0].word[w];
            if (d != 0) {
                agree = 8 * w + static_cast<std::size_t>(std::countl_zero(d)) / 8;
                break;
            }
        }
        shared = std::min(shared, agree);
        shortest = std::min(shortest, a[i].len);
    }
    return std::min<std::size_t>(run.base + shared, shortest);
}

using Buckets = std::array<std::uint32_t, 257>;

// Counts the keys of a run by their byte at `depth`; returns the lowest and the highest
// bucket used, and only those and the ones between are set.
std::pair<std::size_t, std::size_t> countBuckets(const Key* a, const Run& run, Buckets& count) {
    std::fill(count.begin(), count.end(), 0);
    std::size_t low = 256;
    std::size_t high = 0;
    for (std::size_t i = 0; i < run.size; ++i) {
        const std::size_t b = bucketOf(a[i], run.depth, run.base);
        ++count[b];
        low = std::min(low, b);
        high = std::max(high, b);
    }
    return {low, high};
}

// The run goes on further on: its texts all share the byte at its depth (low, not 0: not
// one of them ends there).
void passOverSharedBytes(const Key* a, Run run, std::vector<Run>& todo) {
    run.depth = std::max(run.depth + 1, sharedUpTo(a, run));
    todo.push_back(run);
}

} // namespace

void splitInPlace(Key* a, Run run, std::uint8_t* flags, std::vector<Run>& todo) {
    Buckets count; // only low..high are used
    const auto [low, high] = countBuckets(a, run, count);
    if (low == high) {
        if (low != 0) {
            passOverSharedBytes(a, run, todo);
        }
        return; // else every text ends here: all the same, and done
    }
    Buckets next; // where each bucket's next key goes
    Buckets end;
    std::uint32_t sum = 0;
    for (std::size_t b = low; b <= high; ++b) {
        next[b] = sum;
        sum += count[b];
        end[b] = sum;
    }
    for (std::size_t b = low; b <= high; ++b) {
        while (next[b] < end[b]) {
            Key key = a[next[b]];
            std::size_t c = bucketOf(key, run.depth, run.base);
            while (c != b) {
                std::swap(key, a[next[c]++]);
                c = bucketOf(key, run.depth, run.base);
            }
            a[next[b]++] = key;
        }
    }
    std::uint32_t begin = 0;
    for (std::size_t b = low; b <= high; ++b) {
        if (end[b] == begin) {
            continue;
        }
        if (begin > 0) {
            flags[begin] = 1;
        }
        if (b > 0 && end[b] - begin > 1) {
            todo.push_back({run.first + begin, end[b] - begin, run.depth + 1, run.base,
                            run.first + begin, false});
        }
        begin = end[b];
    }
}

void split(const Key* a, Key* to, Key* home, Run run, std::uint8_t* flags, std::vector<Run>& todo) {
    Buckets count; // only low..high are used
    const auto [low, high] = countBuckets(a, run, count);
    if (low == high) {
        if (low != 0) {
            passOverSharedBytes(a, run, todo);
        } else if (a != home) { // every text ends here: all the same, and done
            std::copy(a, a + run.size, home);
        }
        return;
    }
    // count becomes each bucket's end once the keys are placed.
    std::uint32_t sum = 0;
    for (std::size_t b = low; b <= high; ++b) {
        const std::uint32_t size = count[b];
        count[b] = sum;
        sum += size;
    }
    for (std::size_t i = 0; i < run.size; ++i) {
        to[count[bucketOf(a[i], run.depth, run.base)]++] = a[i];
    }
    const bool mirrored = to != home;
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
            todo.push_back(
                {run.first + begin, end - begin, run.depth + 1, run.base, run.root, mirrored});
        } else if (mirrored) {
            std::copy(to + begin, to + end, home + begin);
        }
        begin = end;
    }
}

void sortSmall(Key* a, const Run& run, std::uint8_t* flags, std::vector<Run>& todo) {
    const auto sameBytes = [](const Key& x, const Key& y) {
        return ((x.word[0] ^ y.word[0]) | (x.word[1] ^ y.word[1])) == 0;
    };
    // An insertion sort, quick on so few keys.
    const auto before = [](const Key& x, const Key& y) {
        for (std::size_t w = 0; w < words; ++w) {
            if (x.word[w] != y.word[w]) {
                return x.word[w] < y.word[w];
            }
        }
        return x.len < y.len;
    };
    for (std::size_t i = 1; i < run.size; ++i) {
        const Key key = a[i];
        std::size_t j = i;
        for (; j > 0 && before(key, a[j - 1]); --j) {
            a[j] = a[j - 1];
        }
        a[j] = key;
    }
    const std::size_t loaded = run.base + carried;
    std::size_t i = 0;
    while (i < run.size) {
        std::size_t j = i + 1;
        const bool goesOn = a[i].len > loaded;
        while (j < run.size && sameBytes(a[j], a[i]) && (goesOn || a[j].len == a[i].len)) {
            ++j;
        }
        if (i > 0) {
            flags[i] = 1;
        }
        if (j - i > 1 && goesOn) {
            todo.push_back({run.first + i, j - i, loaded, run.base, run.root, false});
        }
        i = j;
    }
}

} // namespace vlm::name_keys

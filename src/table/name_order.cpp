#include "table/name_order.h"

#include "base/memory_advice.h"
#include "base/parallel.h"
#include "base/portable_bits.h"
#include "table/name_keys.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vlm {

namespace {

using name_keys::carried;
using name_keys::Key;
using name_keys::Run;
using name_keys::words;

// Runs above the scratch space's size are split in place; smaller ones are moved to and
// fro between the keys and the scratch space, which is quicker. It holds at least this
// many keys, more where the memory given up has room.
constexpr std::size_t scratchKeys = std::size_t{1} << 13;

// Room for keys and items, taken from the front of memory the caller gave up; nothing
// when it runs short.
class SpareRoom {
public:
    explicit SpareRoom(std::span<std::byte> spare) : free_(spare.data()), left_(spare.size()) {}

    template <typename T> T* take(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        void* at = free_;
        if (count == 0 || std::align(alignof(T), bytes, at, left_) == nullptr) {
            return nullptr;
        }
        auto* items = static_cast<T*>(at);
        std::uninitialized_default_construct_n(items, count);
        free_ = static_cast<std::byte*>(at) + bytes;
        left_ -= bytes;
        return items;
    }

    // How many T the room still holds.
    template <typename T> std::size_t fits() const {
        void* at = free_;
        std::size_t left = left_;
        return std::align(alignof(T), 0, at, left) == nullptr ? 0 : left / sizeof(T);
    }

private:
    void* free_;
    std::size_t left_;
};

// An array from the spare room when it has room for it, else allocated and owned here.
template <typename T> class Space {
public:
    Space(SpareRoom& room, std::size_t count) : items_(room.take<T>(count)) {
        if (items_ == nullptr) {
            owned_.reset(new T[count]);
            items_ = owned_.get();
            adviseLargePages(items_, count * sizeof(T)); // written whole
        }
    }
    T* get() const { return items_; }

private:
    std::unique_ptr<T[]> owned_;
    T* items_;
};

// Offset: how the texts' offsets are stored (32 or 64 bits).
template <typename Offset> class Sorter {
public:
    Sorter(const char* text, const Offset* start, std::size_t count, const std::atomic<bool>* stop)
        : text_(text), start_(start), end_(text + start[count]), stop_(stop) {}

    // Whether the caller gave up on the result: the sort then ends at the next run.
    bool stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

    std::string_view name(std::uint32_t item) const {
        return {text_ + start_[item], static_cast<std::size_t>(start_[item + 1] - start_[item])};
    }

    void load(Key& key, std::size_t base) const {
        const std::string_view s = name(key.item);
        const std::size_t left = s.size() > base ? s.size() - base : 0;
        const char* p = s.data() + base;
        if (left >= carried || (left > 0 && p + carried <= end_)) {
            // The whole width can be read (the rest belongs to the next texts), then what
            // lies past this text is masked off.
            std::memcpy(key.word, p, carried);
            for (std::size_t w = 0; w < words; ++w) {
                key.word[w] = bigEndianWord(key.word[w]);
                const std::size_t into = left > 8 * w ? left - 8 * w : 0;
                if (into < 8) {
                    key.word[w] =
                        into == 0 ? 0 : key.word[w] & (~std::uint64_t{0} << (64 - 8 * into));
                }
            }
            return;
        }
        unsigned char bytes[carried] = {};
        for (std::size_t i = 0; i < left; ++i) {
            bytes[i] = static_cast<unsigned char>(p[i]);
        }
        std::memcpy(key.word, bytes, carried);
        for (std::uint64_t& w : key.word) {
            w = bigEndianWord(w);
        }
    }

    // Makes the keys of `n` items, loaded at 0. The items of a first-byte run come in
    // the order they were read, so their texts are met going forwards, asked for ahead.
    void fill(Key* keys, const std::uint32_t* items, std::size_t n) const {
        constexpr std::size_t ahead = 8;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + ahead < n) {
                prefetch(text_ + start_[items[i + ahead]]);
            }
            const std::uint32_t item = items[i];
            keys[i].item = item;
            keys[i].len = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(start_[item + 1] - start_[item], UINT32_MAX));
            load(keys[i], 0);
        }
    }

    // Sorts the keys[0..n), already placed by their first byte in `runs` (loaded at 0),
    // and marks in newGroup[1..n) where a text differs from the one before it. A list of
    // runs rather than recursion, since long shared prefixes would otherwise nest as deep
    // as they are long. Runs above `room` keys are split in place; `tmp` holds `room`
    // keys for the others. Runs are taken last in, first out, so all of one
    // such run is done before the next: the scratch space mirrors that one, and each
    // split moves its keys across, from one side to the other, rather than there and
    // back.
    void sort(Key* keys, Key* tmp, std::size_t room, std::vector<Run>& todo,
              std::uint8_t* newGroup) const {
        while (!todo.empty()) {
            if (stopped()) {
                todo.clear();
                return;
            }
            Run run = todo.back();
            todo.pop_back();
            Key* const home = keys + run.first;
            Key* const mirror = tmp + (run.first - run.root);
            if (run.size < name_keys::smallRun) {
                if (run.mirrored) {
                    std::copy(mirror, mirror + run.size, home);
                    run.mirrored = false;
                }
                if (run.depth >= run.base + carried) {
                    run.base = run.depth;
                    reload(home, run.size, run.base);
                }
                name_keys::sortSmall(home, run, newGroup + run.first, todo);
                continue;
            }
            Key* const a = run.mirrored ? mirror : home;
            if (run.depth >= run.base + carried) {
                run.base = run.depth;
                reload(a, run.size, run.base);
            }
            if (!run.mirrored && run.size > room) {
                name_keys::splitInPlace(home, run, newGroup + run.first, todo);
                continue;
            }
            name_keys::split(a, run.mirrored ? home : mirror, home, run, newGroup + run.first,
                             todo);
        }
    }

    // Splits the runs of `todo` in place until each holds at most `limit` keys (or cannot
    // be split); every run left in `todo` then lies at home and stands alone, so that
    // several threads may sort them at once, each with scratch space of its own.
    void splitForSharing(Key* keys, std::vector<Run>& todo, std::uint8_t* newGroup,
                         std::size_t limit) const {
        std::vector<Run> pieces;
        while (!todo.empty() && !stopped()) {
            Run run = todo.back();
            todo.pop_back();
            if (run.size <= limit || run.size < name_keys::smallRun) {
                pieces.push_back(run);
                continue;
            }
            Key* const home = keys + run.first;
            if (run.depth >= run.base + carried) {
                run.base = run.depth;
                reload(home, run.size, run.base);
            }
            name_keys::splitInPlace(home, run, newGroup + run.first, todo);
        }
        todo = std::move(pieces);
    }

private:
    // Loads keys further on. The texts lie anywhere, so they are asked for ahead of use.
    void reload(Key* a, std::size_t n, std::size_t base) const {
        constexpr std::size_t ahead = 8;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 2 * ahead < n) {
                prefetch(start_ + a[i + 2 * ahead].item);
            }
            if (i + ahead < n) {
                prefetch(text_ + start_[a[i + ahead].item] + base);
            }
            load(a[i], base);
        }
    }

    const char* text_;
    const Offset* start_;
    const char* end_;
    const std::atomic<bool>* stop_;
};

// The largest first.
void sortBySize(std::vector<Run>& runs) {
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.size > b.size; });
}

// Room for sorting first-byte runs on several threads: per thread, keys for the largest
// run it will sort and scratch space. It is taken on the calling thread, so that the pool's
// threads leave no memory of their own behind.
struct RunRoom {
    // `roots` sorted by size: thread t starts with the t-th largest run and then takes the
    // largest left, each no larger, so the room for its first run serves all of them.
    // The keys first: every thread needs them whole, while the scratch can be small.
    RunRoom(const std::vector<Run>& roots, std::size_t threads, SpareRoom& room) {
        keys.reserve(threads);
        scratch.reserve(threads);
        for (std::size_t t = 0; t < threads; ++t) {
            keys.emplace_back(room, roots[t].size);
        }
        for (std::size_t t = 0; t < threads; ++t) {
            addScratch(roots[t].size, room);
        }
    }
    void addScratch(std::size_t most, SpareRoom& room) {
        scratchSize.push_back(std::min(most, std::max(scratchKeys, room.fits<Key>())));
        scratch.emplace_back(room, scratchSize.back());
    }
    // Lets go of the scratch space of all but the first `threads` threads.
    void keepScratchOf(std::size_t threads) {
        scratch.erase(scratch.begin() + static_cast<std::ptrdiff_t>(threads), scratch.end());
        scratchSize.resize(threads);
    }

    std::vector<Space<Key>> keys;
    std::vector<Space<Key>> scratch;
    std::vector<std::size_t> scratchSize;
};

// One first-byte run sorted by every thread together (names that all begin alike would
// keep one thread busy long after the others): its keys, in the room of thread 0, are made
// in ranges, split in place into pieces, the pieces sorted a piece per thread at a time,
// and the items written back in ranges.
template <typename Offset>
void sortRunTogether(const Sorter<Offset>& sorter, const Run& root, std::uint32_t* order,
                     std::uint8_t* newGroup, RunRoom& room, std::size_t sharers) {
    Key* const k = room.keys[0].get();
    std::uint32_t* const items = order + root.first;
    std::uint8_t* const flags = newGroup + root.first;
    const Ranges ranges(root.size);
    forEachRange(ranges,
                 [&](Range r) { sorter.fill(k + r.begin, items + r.begin, r.end - r.begin); });
    std::vector<Run> pieces{{0, root.size, root.depth, 0, 0, false}};
    sorter.splitForSharing(k, pieces, flags, std::max(root.size / (4 * sharers), scratchKeys));
    sortBySize(pieces);
    std::atomic<std::size_t> nextPiece{0};
    runTasks(sharers, [&](std::size_t t) {
        std::vector<Run> todo;
        for (std::size_t p = nextPiece++; p < pieces.size(); p = nextPiece++) {
            todo.assign(1, pieces[p]);
            sorter.sort(k, room.scratch[t].get(), room.scratchSize[t], todo, flags);
        }
    });
    forEachRange(ranges, [&](Range r) {
        for (std::size_t i = r.begin; i < r.end; ++i) {
            items[i] = k[i].item;
        }
    });
}

// The runs of `roots` from `first` on, each sorted by one thread as keys made for it
// alone, then its items written back in their order: the keys of one run at a time per
// thread are held, never those of all items.
template <typename Offset>
void sortRunsApart(const Sorter<Offset>& sorter, const std::vector<Run>& roots, std::size_t first,
                   std::uint32_t* order, std::uint8_t* newGroup, RunRoom& room,
                   std::size_t threads) {
    std::atomic<std::size_t> next{first + threads};
    runTasks(threads, [&](std::size_t t) {
        Key* const k = room.keys[t].get();
        std::vector<Run> todo;
        for (std::size_t r = first + t; r < roots.size() && !sorter.stopped(); r = next++) {
            const Run& root = roots[r];
            std::uint32_t* const items = order + root.first;
            sorter.fill(k, items, root.size);
            todo.assign(1, {0, root.size, root.depth, 0, 0, false});
            sorter.sort(k, room.scratch[t].get(), room.scratchSize[t], todo, newGroup + root.first);
            for (std::size_t i = 0; i < root.size; ++i) {
                items[i] = k[i].item;
            }
        }
    });
}

// Sorts every first-byte run of `order`, the items placed by their first byte. The runs
// share nothing (each has its own stretch of the items and flags), so they may be sorted
// on several threads at once; the result is the same whichever thread sorts a run. A run
// larger than a thread's share of the items is sorted by all of them together, the others
// a run per thread.
template <typename Offset>
void sortRuns(const Sorter<Offset>& sorter, std::uint32_t* order, std::vector<Run> roots,
              std::uint8_t* newGroup, std::size_t count, SpareRoom& spare) {
    if (roots.empty()) {
        return;
    }
    const std::size_t sharers = Ranges(count).size();
    const std::size_t threads = std::min(sharers, roots.size());
    sortBySize(roots);
    RunRoom room(roots, threads, spare);
    std::size_t together = 0;
    if (sharers > 1) {
        for (std::size_t t = threads; t < sharers; ++t) {
            room.addScratch(roots[0].size, spare);
        }
        while (together < roots.size() && roots[together].size > count / sharers &&
               !sorter.stopped()) {
            sortRunTogether(sorter, roots[together++], order, newGroup, room, sharers);
        }
        room.keepScratchOf(threads);
    }
    sortRunsApart(sorter, roots, together, order, newGroup, room, threads);
}

// The first split, by the first byte, places the items alone, not their keys: `order`
// gets the items by their first byte (an empty text first), and the runs of more than one
// item that are still to sort are returned. Each range of the items counts its own first
// bytes, so that the ranges can place their items at once, each range's items of a byte
// after those of the ranges before it: the order of the items within a byte stays as it
// was. newGroup marks where each byte's items begin.
template <typename Offset>
std::vector<Run> placeByFirstByte(const char* text, const Offset* start, const Ranges& ranges,
                                  std::uint32_t* order, std::vector<std::uint8_t>& newGroup) {
    const auto firstBucket = [text, start](std::size_t i) -> std::size_t {
        return start[i + 1] == start[i]
                   ? 0
                   : static_cast<unsigned char>(text[start[i]]) + std::size_t{1};
    };
    using Counts = std::array<std::uint32_t, 257>;
    std::vector<Counts> next(ranges.size(), Counts{});
    forEachRange(ranges, [&](Range r) {
        Counts& counts = next[r.index];
        for (std::size_t i = r.begin; i < r.end; ++i) {
            ++counts[firstBucket(i)];
        }
    });
    std::vector<Run> roots;
    newGroup[0] = 1;
    std::uint32_t sum = 0;
    for (std::size_t b = 0; b < 257; ++b) {
        const std::uint32_t bucketStart = sum;
        for (Counts& counts : next) {
            const std::uint32_t size = counts[b];
            counts[b] = sum;
            sum += size;
        }
        const std::uint32_t size = sum - bucketStart;
        if (size > 0) {
            newGroup[bucketStart] = 1;
            if (b > 0 && size > 1) {
                roots.push_back({bucketStart, size, 1, 0, bucketStart, false});
            }
        }
    }
    forEachRange(ranges, [&](Range r) {
        Counts& place = next[r.index];
        for (std::size_t i = r.begin; i < r.end; ++i) {
            order[place[firstBucket(i)]++] = static_cast<std::uint32_t>(i);
        }
    });
    return roots;
}

// The ids, from the items in text order with newGroup marking where a text differs from
// the one before: numbered in each range from the number of names that start before it.
// Each range numbers the names that start in it, each followed to its end, and finds the
// first item of each (the sort left a name's items in any order). Returns the first item
// of each id.
std::vector<std::int32_t> numberNames(const std::uint32_t* order, const std::uint8_t* newGroup,
                                      const Ranges& ranges, std::int32_t* idOfItem) {
    const std::size_t n = ranges.elements();
    const std::size_t parts = ranges.size();
    std::vector<std::size_t> namesBefore(parts + 1, 0);
    forEachRange(ranges, [&](Range r) {
        std::size_t names = 0;
        for (std::size_t m = r.begin; m < r.end; ++m) {
            names += newGroup[m];
        }
        namesBefore[r.index + 1] = names;
    });
    for (std::size_t part = 0; part < parts; ++part) {
        namesBefore[part + 1] += namesBefore[part];
    }
    std::vector<std::int32_t> firstItem(namesBefore[parts]);
    forEachRange(ranges, [&](Range r) {
        std::size_t m = r.begin;
        while (m < r.end && newGroup[m] == 0) {
            ++m; // the name of the range before goes on here
        }
        if (m == r.end) {
            return;
        }
        auto id = static_cast<std::int32_t>(namesBefore[r.index]);
        auto first = static_cast<std::int32_t>(order[m]);
        idOfItem[first] = id;
        for (++m; m < n && (m < r.end || newGroup[m] == 0); ++m) {
            const auto item = static_cast<std::int32_t>(order[m]);
            if (newGroup[m] != 0) {
                firstItem[static_cast<std::size_t>(id)] = first;
                ++id;
                first = item;
            } else {
                first = std::min(first, item);
            }
            idOfItem[item] = id;
        }
        firstItem[static_cast<std::size_t>(id)] = first;
    });
    return firstItem;
}

template <typename Offset>
std::vector<std::int32_t> internAll(const char* text, const Offset* start, std::int32_t count,
                                    std::int32_t* idOfItem, std::span<std::byte> spare,
                                    const std::atomic<bool>* stop) {
    const auto n = static_cast<std::size_t>(count);
    if (n == 0) {
        return {};
    }
    // The items placed by their first byte, then sorted run by run. Taken first from the
    // memory given up: they are held to the end.
    SpareRoom room(spare);
    const Space<std::uint32_t> orderSpace(room, n);
    std::uint32_t* const order = orderSpace.get();
    std::vector<std::uint8_t> newGroup(n, 0);
    const Ranges ranges(n);
    std::vector<Run> roots = placeByFirstByte(text, start, ranges, order, newGroup);
    const Sorter<Offset> sorter(text, start, n, stop);
    sortRuns(sorter, order, std::move(roots), newGroup.data(), n, room);
    if (sorter.stopped()) {
        return {};
    }
    return numberNames(order, newGroup.data(), ranges, idOfItem);
}

} // namespace

std::vector<std::int32_t> internNames(const char* text, const std::uint64_t* start,
                                      std::int32_t count, std::int32_t* idOfItem,
                                      std::span<std::byte> spare, const std::atomic<bool>* stop) {
    return internAll(text, start, count, idOfItem, spare, stop);
}

std::vector<std::int32_t> internNames(const char* text, const std::uint32_t* start,
                                      std::int32_t count, std::int32_t* idOfItem,
                                      std::span<std::byte> spare, const std::atomic<bool>* stop) {
    return internAll(text, start, count, idOfItem, spare, stop);
}

} // namespace vlm

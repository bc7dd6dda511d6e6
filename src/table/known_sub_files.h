#pragma once

#include "table/nested_list.h"
#include "table/row_array.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vlm {

// What the first reading of a sub-file found that a later reading needs, so that a
// sub-file named many times is read from disk and split into lines once per load: the
// end of each line, which lines are items and their numbers, and the rows that hold its
// items' texts.
struct KnownSubFile {
    RowArray<std::uint32_t> marks;        // one per line (line_mark: the end, item or not)
    std::vector<std::uint32_t> itemLines; // the lines (from 0) that are items, in order
    RowArray<double> numbers;             // each item line's number, before any weight
    std::int32_t firstRow = 0;            // its items' texts are those of the rows from here
    // How its reading was told, so that reading it again tells the same: where the pieces
    // of a read in pieces ended, and where the parts of a split in parts ended, with the
    // shares of its bytes that the read and the split took.
    std::vector<std::size_t> readPieces;
    std::vector<std::size_t> countedParts;
    double readShare = 0.0;
    double splitShare = 0.0;
    std::size_t fileBytes = 0;
    std::size_t textBytes = 0;

    std::size_t bytes() const {
        return marks.capacity() * sizeof(std::uint32_t) +
               itemLines.capacity() * sizeof(std::uint32_t) + numbers.capacity() * sizeof(double);
    }
};

// The sub-files of a nested file by name: how often each is still to come, where it was
// found and its length (both once), and what its first reading found while it is named
// again later. What is
// kept is let go after the name's last use, and never more than `budget` bytes of it at
// once; beyond that a sub-file is read again, as every time before.
class KnownSubFiles {
public:
    struct Name {
        SubFilePlace place;
        std::uint64_t length = 0;
        std::size_t left = 0; // uses still to come, the current one included
        std::unique_ptr<KnownSubFile> known;
    };

    // Counts one use of `name`; find(name) sets its place and length on its first use.
    template <typename Find> Name& count(std::string_view name, Find find) {
        const auto [at, isNew] = names_.try_emplace(name);
        if (isNew) {
            find(at->second);
        }
        ++at->second.left;
        return at->second;
    }
    Name& operator[](std::string_view name) { return names_.at(name); }

    // One use of `name` begins: what is kept of it (null when nothing is).
    const KnownSubFile* use(Name& name) {
        --name.left;
        return name.known.get();
    }
    // The use is over: what is kept goes when the name is not to come again.
    void used(Name& name) {
        if (name.left == 0 && name.known) {
            kept_ -= name.known->bytes();
            name.known.reset();
        }
    }
    // Whether what a reading of `name` finds is worth keeping: it is to come again.
    bool wanted(const Name& name) const { return name.left > 0; }
    void keep(Name& name, std::unique_ptr<KnownSubFile> known) {
        if (known && kept_ + known->bytes() <= budget) {
            kept_ += known->bytes();
            name.known = std::move(known);
        }
    }

    // About what one large sub-file's lines take, so that holding them costs a load no
    // more than reading that file does.
    static constexpr std::size_t budget = std::size_t{128} << 20;

private:
    std::unordered_map<std::string_view, Name> names_; // views of the names of the load
    std::size_t kept_ = 0;
};

} // namespace vlm

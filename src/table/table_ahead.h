#pragma once

#include "base/portable_bits.h"
#include "table/unit_table.h"

#include <cstddef>
#include <cstdint>

namespace vlm {

// What the fast passes over a large table ask for ahead of use. A table too large for the
// cache costs a cache miss at nearly every look-up; asked for a few elements early, the
// misses of several look-ups overlap instead of following one another. It changes no
// result: each call only warms what UnitTable's own reads then find.
class TableAhead {
public:
    explicit TableAhead(const UnitTable& table) : table_(table), c_(table.c_) {}

    // What nameText(id) reads, in two steps: where the text lies, then (once that has
    // arrived) the text.
    void nameBounds(std::int32_t id) const {
        prefetch(c_.start32.empty() ? static_cast<const void*>(&c_.start[c_.idRow[id]])
                                    : static_cast<const void*>(&c_.start32[c_.idRow[id]]));
    }
    void nameText(std::int32_t id) const { prefetch(c_.text.data() + c_.startOf(c_.idRow[id])); }
    // What nameId(row) reads.
    void nameId(std::int32_t row) const { prefetch(&c_.id[row]); }
    // What ItemName(row) reads, once its bounds are there.
    void itemText(std::int32_t row) const { prefetch(c_.text.data() + c_.startOf(row)); }

    // rows[k] = table.rowForDraw(draws[k]) for k < n: on a table too large for the cache
    // the look-ups of a block of draws are asked for together.
    void rowsForDraws(const double* draws, std::size_t n, std::int32_t* rows) const;

private:
    const UnitTable& table_;
    const TableColumns& c_;
};

} // namespace vlm

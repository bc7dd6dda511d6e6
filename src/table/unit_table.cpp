#include "table/unit_table.h"

#include <vector>

namespace vlm {

namespace {

template <typename T> std::size_t bytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}
template <typename T> std::size_t bytesOf(const RowArray<T>& v) {
    return v.capacity() * sizeof(T);
}

} // namespace

std::size_t UnitTable::byteSize() const {
    return sizeof(UnitTable) + bytesOf(c_.text) + bytesOf(c_.start) + bytesOf(c_.start32) +
           bytesOf(c_.freq) + bytesOf(c_.cum) + bytesOf(c_.runMax) + bytesOf(c_.id) +
           bytesOf(c_.idRow) + bytesOf(c_.crit) + bytesOf(c_.guide);
}

} // namespace vlm

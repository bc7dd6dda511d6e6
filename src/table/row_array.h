#pragma once

#include "base/memory_advice.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vlm {

// A growable array of plain values whose new room is not filled in: the loader writes
// rows straight into it, on several threads, and a table's arrays are touched once, by
// the one that fills them, rather than zeroed first.
template <typename T> class RowArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RowArray() = default;
    RowArray(const RowArray&) = delete;
    RowArray& operator=(const RowArray&) = delete;
    RowArray(RowArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    RowArray& operator=(RowArray&& other) noexcept {
        if (this != &other) {
            std::free(data_);
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
        }
        return *this;
    }
    ~RowArray() { std::free(data_); }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    // Room for `count` values in all; never less than there is.
    void reserve(std::size_t count) {
        if (count > capacity_) {
            reallocate(count);
        }
    }
    // The size becomes `count`; new values are left as they are until written.
    void resizeForOverwrite(std::size_t count) {
        if (count > capacity_) {
            reallocate(count);
            // The caller writes them all: on large pages, that costs a few page faults
            // where small pages would cost one per 4 KB.
            adviseLargePages(data_, count * sizeof(T));
        }
        size_ = count;
    }
    // Cuts to `count` values (no larger than the size) and gives back the room beyond,
    // keeping room for one, so that data() points somewhere even when there are none.
    void shrinkTo(std::size_t count) {
        size_ = count;
        if (capacity_ > std::max<std::size_t>(count, 1)) {
            reallocate(std::max<std::size_t>(count, 1));
        }
    }
    void push_back(const T& value) {
        if (size_ == capacity_) {
            grow(size_ + 1);
        }
        data_[size_++] = value;
    }
    void append(const T* values, std::size_t count) {
        if (size_ + count > capacity_) {
            grow(size_ + count);
        }
        if (count > 0) {
            std::memcpy(data_ + size_, values, count * sizeof(T));
        }
        size_ += count;
    }

private:
    void grow(std::size_t atLeast) { reallocate(std::max(atLeast, capacity_ * 2)); }
    void reallocate(std::size_t count) {
        if (count == 0) {
            std::free(data_);
            data_ = nullptr;
            capacity_ = 0;
            return;
        }
        // Shrinking realloc keeps the values where they are; growing may move them.
        void* moved = std::realloc(static_cast<void*>(data_), count * sizeof(T));
        if (moved == nullptr) {
            throw std::bad_alloc();
        }
        data_ = static_cast<T*>(moved);
        capacity_ = count;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace vlm

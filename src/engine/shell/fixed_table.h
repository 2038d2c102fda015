#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/shell/errors.h"
#include "engine/shell/platform.h"

namespace pdc {

// Storage of a large table of plain values (the hourly database): taken from the system untouched, so that a
// table nobody writes costs no memory, in large pages where the system offers them (a few page faults
// instead of thousands), and shared between copies of the table until one of them writes.
template <typename T, std::size_t N> class SharedPages {
  public:
    static std::shared_ptr<SharedPages> zeroed() { return std::shared_ptr<SharedPages>(new SharedPages()); }
    ~SharedPages() { os::releasePages(base_, mapped_); }
    SharedPages(const SharedPages&) = delete;
    SharedPages& operator=(const SharedPages&) = delete;
    T* data() { return data_; }

  private:
    static constexpr std::size_t kLarge = std::size_t(2) << 20;
    SharedPages() {
        const std::size_t bytes = (N * sizeof(T) + kLarge - 1) / kLarge * kLarge;
        mapped_ = bytes + kLarge;
        void* p = os::reservePages(mapped_);
        if (p == nullptr) throw std::bad_alloc();
        base_ = p;
        auto at = (reinterpret_cast<std::uintptr_t>(p) + kLarge - 1) / kLarge * kLarge;
        data_ = reinterpret_cast<T*>(at);
        os::preferLargePages(data_, bytes);
    }
    void* base_ = nullptr;
    std::size_t mapped_ = 0;
    T* data_ = nullptr;
};

// A 1-based table of fixed capacity N, reserved once; access outside 1..N throws RangeError.
template <typename T, std::size_t N> class FixedTable {
    // Tables of plain values of a megabyte and more live in shared, untouched pages.
    static constexpr bool kShared = std::is_trivially_copyable_v<T> &&
                                    std::is_trivially_default_constructible_v<T> &&
                                    N * sizeof(T) >= (std::size_t(1) << 20);

  public:
    FixedTable() {
        if constexpr (kShared)
            pages_ = SharedPages<T, N>::zeroed();
        else
            items_.resize(N);
    }

    static constexpr std::size_t capacity() { return N; }

    T& operator[](std::size_t i) { return data()[check(i)]; }
    const T& operator[](std::size_t i) const { return data()[check(i)]; }
    T& at(std::size_t i) { return data()[check(i)]; }
    const T& at(std::size_t i) const { return data()[check(i)]; }

    // The slots as a plain array for a loop over the whole table: element 0 is slot 1 (no range check).
    T* data() {
        if constexpr (kShared) {
            own();
            return pages_->data();
        } else {
            return items_.data();
        }
    }
    const T* data() const {
        if constexpr (kShared)
            return pages_->data();
        else
            return items_.data();
    }

    // Puts every slot back to its value-initialised state.
    void reset() {
        if constexpr (kShared)
            pages_ = SharedPages<T, N>::zeroed();
        else
            for (auto& item : items_)
                item = T{};
    }
    void fill(const T& value) {
        T* d = data();
        for (std::size_t i = 0; i < N; ++i)
            d[i] = value;
    }

  private:
    static std::size_t check(std::size_t i) {
        if (i < 1 || i > N)
            throw RangeError("Indice fuori dai limiti: " + std::to_string(i) + " (1.." + std::to_string(N) +
                             ")");
        return i - 1;
    }
    // A table about to be written stops sharing its pages: it copies them when another table holds them too.
    void own() {
        if (pages_.use_count() == 1) {
            // The other holders' last reads happened before they let go.
            std::atomic_thread_fence(std::memory_order_acquire);
            return;
        }
        auto copy = SharedPages<T, N>::zeroed();
        std::memcpy(copy->data(), pages_->data(), N * sizeof(T));
        pages_ = std::move(copy);
    }
    std::vector<T> items_;
    std::shared_ptr<SharedPages<T, N>> pages_;
};

// Puts every slot of a table of records back to its value-initialised state by copying one such record over
// each: the slots keep the memory of their texts and tables, which the next reading fills again, where
// reset() builds a new record for every slot. For records whose copy is a value like any other (no state
// shared between copies).
template <typename T, std::size_t N> void resetKeepingMemory(FixedTable<T, N>& table) {
    static const T empty{};
    table.fill(empty);
}

} // namespace pdc

#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/shell/errors.h"

namespace pdc {

// A 1-based table of fixed capacity N, reserved once; access outside 1..N throws RangeError.
template <typename T, std::size_t N> class FixedTable {
  public:
    FixedTable() : items_(N) {}

    static constexpr std::size_t capacity() { return N; }

    T& operator[](std::size_t i) { return items_[check(i)]; }
    const T& operator[](std::size_t i) const { return items_[check(i)]; }
    T& at(std::size_t i) { return items_[check(i)]; }
    const T& at(std::size_t i) const { return items_[check(i)]; }

    // The slots as a plain array for a loop over the whole table: element 0 is slot 1 (no range check).
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }

    // Puts every slot back to its value-initialised state.
    void reset() {
        for (auto& item : items_)
            item = T{};
    }
    void fill(const T& value) {
        for (auto& item : items_)
            item = value;
    }

  private:
    static std::size_t check(std::size_t i) {
        if (i < 1 || i > N)
            throw RangeError("Indice fuori dai limiti: " + std::to_string(i) + " (1.." + std::to_string(N) +
                             ")");
        return i - 1;
    }
    std::vector<T> items_;
};

} // namespace pdc

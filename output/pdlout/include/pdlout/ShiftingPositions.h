// Byte positions recorded in the job data that move together when text is inserted before them.
// Shifting every position at or after an insertion costs O(log n) rather than a pass over all of
// them, which matters when a job of many pages gets text at every page.
#pragma once

#include <cstddef>
#include <vector>

namespace kest {

class ShiftingPositions {
  public:
    std::size_t size() const { return base_.size(); }
    bool empty() const { return base_.empty(); }

    // Records a position and returns its slot. Positions must be added in ascending order (they
    // are recorded as a scan meets them).
    std::size_t add(long position);
    long operator[](std::size_t slot) const;
    long back() const { return (*this)[size() - 1]; }

    // Every position at or after `from` moves by `by` (>= 0).
    void shift(long from, long by);

    void clear();
    // Replaces all positions; they must be ascending.
    void assign(const std::vector<long>& ascending);
    std::vector<long> values() const;

  private:
    long prefix(std::size_t count) const;  // sum of the first count shifts

    std::vector<long> base_;
    std::vector<long> tree_{0};  // Fenwick tree over per-slot shifts, 1-based
};

}  // namespace kest

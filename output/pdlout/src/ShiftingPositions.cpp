#include <pdlout/ShiftingPositions.h>

namespace kest {

// A position is its base value plus the shifts recorded at its slot and every slot before it;
// the shifts sit in a Fenwick tree, so a shift of all positions from a slot on is one update.

namespace {

std::size_t LowBit(std::size_t i)
{
    return i & (~i + 1);
}

}  // namespace

long ShiftingPositions::prefix(std::size_t count) const
{
    long sum = 0;
    for (std::size_t i = count; i > 0; i -= LowBit(i)) sum += tree_[i];
    return sum;
}

std::size_t ShiftingPositions::add(long position)
{
    const std::size_t slot = base_.size();
    const long shifted = prefix(slot);
    base_.push_back(position - shifted);
    // The new node covers the slots (slot + 1 - lowbit, slot]; the new slot's own shift is 0.
    const std::size_t node = slot + 1;
    tree_.push_back(shifted - prefix(node - LowBit(node)));
    return slot;
}

long ShiftingPositions::operator[](std::size_t slot) const
{
    return base_[slot] + prefix(slot + 1);
}

void ShiftingPositions::shift(long from, long by)
{
    if (by == 0) return;
    // Positions ascend with their slots: find the first at or after `from`.
    std::size_t low = 0;
    std::size_t high = base_.size();
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        if ((*this)[middle] < from)
            low = middle + 1;
        else
            high = middle;
    }
    for (std::size_t node = low + 1; node <= base_.size(); node += LowBit(node)) tree_[node] += by;
}

void ShiftingPositions::clear()
{
    base_.clear();
    tree_.assign(1, 0);
}

void ShiftingPositions::assign(const std::vector<long>& ascending)
{
    clear();
    base_.reserve(ascending.size());
    tree_.reserve(ascending.size() + 1);
    for (long position : ascending) add(position);
}

std::vector<long> ShiftingPositions::values() const
{
    std::vector<long> out;
    out.reserve(base_.size());
    for (std::size_t slot = 0; slot < base_.size(); ++slot) out.push_back((*this)[slot]);
    return out;
}

}  // namespace kest

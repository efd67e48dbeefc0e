/*
 * Drives the container and a plain vector with the same seeded sequence of adds and shifts, then
 * compares their contents, and ends with a small hand-checked case.
 */
#include <gtest/gtest.h>
#include <pdlout/ShiftingPositions.h>

#include <random>
#include <vector>

namespace {

// Shifts and additions in any mix agree with shifting a plain vector one entry at a time.
TEST(ShiftingPositions, AgreesWithAPlainVector)
{
    std::mt19937 random(3);
    kest::ShiftingPositions positions;
    std::vector<long> model;
    long next = 0;
    for (int round = 0; round < 2000; ++round) {
        if (round % 3 == 0) {
            // A shift may have moved the last position past next, so the larger of the two is the
            // base; adding at least 1 keeps positions strictly ascending.
            next = std::max(next, model.empty() ? 0L : model.back()) + 1 +
                   static_cast<long>(random() % 20);
            EXPECT_EQ(positions.add(next), model.size());
            model.push_back(next);
        } else {
            const long from = static_cast<long>(random() % static_cast<unsigned long>(next + 10));
            const long by = static_cast<long>(random() % 7);
            positions.shift(from, by);
            for (long& position : model)
                if (position >= from) position += by;
        }
    }
    EXPECT_EQ(positions.values(), model);
    for (std::size_t slot = 0; slot < model.size(); slot += 97)
        EXPECT_EQ(positions[slot], model[slot]);

    positions.assign({5, 9});
    // The bound is inclusive: 9 itself moves to 11, while 5 stays.
    positions.shift(9, 2);
    EXPECT_EQ(positions.values(), (std::vector<long>{5, 11}));
    positions.clear();
    EXPECT_TRUE(positions.empty());
}

}  // namespace

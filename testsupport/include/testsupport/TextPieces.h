// Checks on where pieces of a text stand.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kest::test {

// Whether every piece stands in `text` in the order given, each after the end of the one before;
// a failure names the first piece not found there and shows the text.
inline ::testing::AssertionResult PiecesInOrder(const std::string& text,
                                                const std::vector<std::string>& pieces)
{
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << piece << "\nafter " << at << " in\n" << text;
        at = found + piece.size();
    }
    return ::testing::AssertionSuccess();
}

// How often `piece` stands in `text` (overlapping places counted).
inline std::size_t Occurrences(const std::string& text, const std::string& piece)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++found;
    return found;
}

}  // namespace kest::test

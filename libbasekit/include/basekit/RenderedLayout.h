// A rendering as pieces of its input and text of its own: both generations' booklet imposition
// describes its output this way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

// A rendering made of the renderer's input rearranged, with text of the renderer's own between
// its pieces: a page-reordering renderer (the booklet) describes its output this way, so that the
// pages travel as spans of the job file and are never held.
struct RenderedLayout {
    struct Piece {
        bool fromInput;      // bytes of the input, else of `generated`
        std::size_t offset;  // where they start there
        std::size_t length;
    };
    std::vector<Piece> pieces;
    std::string generated;

    void appendInput(std::size_t offset, std::size_t length);
    void appendText(std::string_view text);
    std::size_t size() const;
    // The rendering as one text, from the input it refers to.
    std::string materialise(std::string_view input) const;
};

}  // namespace kest

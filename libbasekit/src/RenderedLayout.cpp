/*
 * Describes an output as ordered pieces, each a span of the input or of text generated here, so
 * input is kept as offsets until materialise joins everything. materialise must be given the same
 * input the offsets refer to.
 */
#include <basekit/RenderedLayout.h>

#include <basekit/LargeText.h>

namespace kest {

void RenderedLayout::appendInput(std::size_t offset, std::size_t length)
{
    if (length == 0) return;
    // A span that starts where the last input piece ends extends it: offset 10, length 5 followed
    // by offset 15, length 3 becomes length 8.
    if (!pieces.empty() && pieces.back().fromInput &&
        pieces.back().offset + pieces.back().length == offset) {
        pieces.back().length += length;
        return;
    }
    pieces.push_back({true, offset, length});
}

void RenderedLayout::appendText(std::string_view text)
{
    if (text.empty()) return;
    if (!pieces.empty() && !pieces.back().fromInput &&
        pieces.back().offset + pieces.back().length == generated.size())
        pieces.back().length += text.size();
    else
        pieces.push_back({false, generated.size(), text.size()});
    generated.append(text);
}

std::size_t RenderedLayout::size() const
{
    std::size_t total = 0;
    for (const Piece& piece : pieces) total += piece.length;
    return total;
}

std::string RenderedLayout::materialise(std::string_view input) const
{
    std::string text;
    ReserveLargeText(text, size());
    for (const Piece& piece : pieces)
        text.append((piece.fromInput ? input : std::string_view(generated))
                        .substr(piece.offset, piece.length));
    return text;
}

}  // namespace kest

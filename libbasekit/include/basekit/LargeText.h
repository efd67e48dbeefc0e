// Room for a job-sized text (the whole job handed to a renderer, or a renderer's output).
#pragma once

#include <cstddef>
#include <string>

namespace kest {

// Reserves capacity for text and, for a large one, asks the kernel to back it with huge pages:
// filling a fresh buffer of a hundred megabytes page by page otherwise costs more than the
// rendering itself.
void ReserveLargeText(std::string& text, std::size_t capacity);

}  // namespace kest

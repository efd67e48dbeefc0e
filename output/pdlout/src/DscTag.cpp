#include <pdlout/DscTag.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace kest {

namespace {

constexpr std::array<std::string_view, kDscTagCount> kTagTexts = {
#define KEST_DSC_TAG(identifier, text) std::string_view(text),
#include <pdlout/DscTags.def>
#undef KEST_DSC_TAG
};

// The tags by a hash of their text, in a table a few times larger than the tag list so that a
// lookup (one per DSC comment line of a job) compares few entries: a slot holds the index
// plus 1, 0 when empty; collisions go on to the next slot.
constexpr std::size_t kSlots = 128;

// The length and two bytes tell the tags apart well enough, at a cost that does not grow with the
// line.
constexpr std::size_t TagHash(std::string_view text)
{
    if (text.size() < 4) return text.size();
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    return (text.size() * 31 + byte(3) * 7 + byte(text.size() - 1)) % kSlots;
}

constexpr auto kTagSlots = [] {
    std::array<std::uint8_t, kSlots> slots{};
    for (int i = 0; i < kDscTagCount; ++i) {
        std::size_t slot = TagHash(kTagTexts[static_cast<std::size_t>(i)]);
        while (slots[slot] != 0) slot = (slot + 1) % kSlots;
        slots[slot] = static_cast<std::uint8_t>(i + 1);
    }
    return slots;
}();
static_assert(kDscTagCount < kSlots / 2, "the tag table needs more slots");

}  // namespace

std::string_view DscTagText(int tag)
{
    if (tag < 0 || tag >= kDscTagCount) return {};
    return kTagTexts[static_cast<std::size_t>(tag)];
}

int LookupDscTag(std::string_view text)
{
    for (std::size_t slot = TagHash(text); kTagSlots[slot] != 0; slot = (slot + 1) % kSlots) {
        const int index = kTagSlots[slot] - 1;
        if (kTagTexts[static_cast<std::size_t>(index)] == text) return index;
    }
    return -1;
}

DscComment SplitDscComment(std::string_view line)
{
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {line, {}};
    std::string_view value = line.substr(colon + 1);
    std::size_t first = value.find_first_not_of(" \t");
    if (first != std::string_view::npos) value.remove_prefix(first);
    return {line.substr(0, colon), value};
}

}  // namespace kest

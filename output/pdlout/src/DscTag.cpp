#include <pdlout/DscTag.h>

#include <algorithm>
#include <array>
#include <utility>

namespace kest {

namespace {

constexpr std::array<std::string_view, kDscTagCount> kTagTexts = {
#define KEST_DSC_TAG(identifier, text) std::string_view(text),
#include <pdlout/DscTags.def>
#undef KEST_DSC_TAG
};

// The table sorted byte-wise once, at compile time, so that a lookup is a binary search that
// finds every entry whatever the table's own order.
constexpr auto kSortedTags = [] {
    std::array<std::pair<std::string_view, int>, kDscTagCount> sorted{};
    for (int i = 0; i < kDscTagCount; ++i)
        sorted[static_cast<std::size_t>(i)] = {kTagTexts[static_cast<std::size_t>(i)], i};
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

}  // namespace

std::string_view DscTagText(int tag)
{
    if (tag < 0 || tag >= kDscTagCount) return {};
    return kTagTexts[static_cast<std::size_t>(tag)];
}

int LookupDscTag(std::string_view text)
{
    auto it =
        std::lower_bound(kSortedTags.begin(), kSortedTags.end(), text,
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    if (it == kSortedTags.end() || it->first != text) return -1;
    return it->second;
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

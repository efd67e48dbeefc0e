// The known DSC tags and the splitting of a comment line into tag and value.
#pragma once

#include <string_view>

namespace kest {

enum DscTag : int {
#define KEST_DSC_TAG(identifier, text) kDsc##identifier,
#include <pdlout/DscTags.def>
#undef KEST_DSC_TAG
    kDscTagCount
};

// The tag's text; empty for an index outside the table.
std::string_view DscTagText(int tag);

// Index of the tag in the table, or -1. Every tag of the table is found.
int LookupDscTag(std::string_view text);

struct DscComment {
    std::string_view tag;
    std::string_view value;
};

// A comment line (from its "%" up to, not including, the line feed) as tag and value: the tag is
// the text before the first ":", the value the text after it without its leading blanks and tabs
// (a value of blanks and tabs only stays as it is). A line without ":" is all tag. Nothing else
// is trimmed: a carriage return stays in the tag or the value.
DscComment SplitDscComment(std::string_view line);

}  // namespace kest

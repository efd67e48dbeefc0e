// The first line's special pages in the job: the cover comments inside the header (the ZOLT
// ticket is the shared special pages').
#include <olderplugin/SpecialPages.h>

#include <olderplugin/OlderModelProfile.h>
#include <uikit/Host.h>

#include <string>
#include <string_view>
#include <vector>

namespace older {

namespace {

// The names of a comma list (",A,B,").
std::vector<std::string> ListNames(std::string_view list)
{
    // Each closing comma also opens the next name, so ",A,B," gives A and B. Text before the first
    // comma or after the last is dropped, and an empty name between two commas keeps its place.
    std::vector<std::string> names;
    std::size_t at = list.find(',');
    while (at != std::string_view::npos) {
        const std::size_t next = list.find(',', at + 1);
        if (next == std::string_view::npos) break;
        names.emplace_back(list.substr(at + 1, next - at - 1));
        at = next;
    }
    return names;
}

// A name's position is the option index: AnyColor is 0, White 1, Custom1 14. Reordering or
// removing a name shifts the token of each option after it.
constexpr const char* kCoverColors =
    ",AnyColor,White,Blue,Yellow,Green,Pink,Clear,Ivory,Gray,Buff,Goldenrod,Red,Orange,Other,"
    "Custom1,Custom2,Custom3,Custom4,Custom5,Custom6,Custom7,";
// The literals join into one string, so each piece must end in a comma or two names would merge.
constexpr const char* kCoverTypes =
    ",Unspecified,System-Default,Standard,Drilled,Bond,Transparency,Tabs,Preprinted,Recycled,"
    "Letterhead,Cardstock,Labels,Envelopes,Other,Custom1,Custom2,Custom3,Custom4,Custom5,Custom6,"
    "Custom7,";

// The token of a feature's current option in a cover comment list; false when there is none.
bool CoverToken(const char* list, const std::string& feature, std::string& token, int& index)
{
    index = 0;
    // A failed read counts as option 0, so the caller gets the list's first name rather than
    // false.
    if (GetFeatureOptValue(feature.c_str(), &index) == -1.0f) index = 0;
    const std::vector<std::string> names = ListNames(list);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return false;
    token = names[static_cast<std::size_t>(index)];
    return true;
}

}  // namespace

}  // namespace older

using namespace older;

void SpecialPagesObject::setPageIdentifier()
{
    const bool back = !HasFrontCover(pageType);
    // Front only gives FIRST, back only LAST, both FIRSTLAST.
    pageIdentifier = !HasBackCover(pageType) ? "FIRST" : back ? "LAST" : "FIRSTLAST";
    // Covers on both sides take the front cover's menus, so one set of features describes the
    // pair.
    SPMenuSet menus = SPMenus(back ? "CB" : "CF");
    sizeFeature = std::move(menus.size);
    typeFeature = std::move(menus.type);
    colorFeature = std::move(menus.color);
}

void SpecialPagesObject::serializeDSCCoverPageImagedData()
{
    const int printing = !HasFrontCover(pageType) ? bcCoverPrintingOption : coverPrintingOption;
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_IMAGED " +
                      (printing == 1 ? "TRUE;" : "FALSE;") + "\n";
}

void SpecialPagesObject::serializeDSCCoverPageImagedSizeData()
{
    std::string token;
    // Index 0 is also what a failed read leaves, so an unreadable size writes no line, while an
    // unreadable colour still writes AnyColor.
    int index = 0;
    // "Use Job Setting" names no size.
    if (!CoverToken(Profile().specialPageSizeTokens, sizeFeature, token, index) || index == 0)
        return;
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_MEDIA_SIZE \"" + token + "\";\n";
}

void SpecialPagesObject::serializeDSCCoverPageImagedColorData()
{
    std::string token;
    int index = 0;
    if (!CoverToken(kCoverColors, colorFeature, token, index)) return;
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_MEDIA_COLOR \"" + token + "\";\n";
}

void SpecialPagesObject::serializeDSCCoverPageImagedTypeData()
{
    std::string token;
    int index = 0;
    if (!CoverToken(kCoverTypes, typeFeature, token, index)) return;
    serializedData += "%%OID_ATT_" + pageIdentifier + "_PAGE_MEDIA_TYPE \"" + token + "\";\n";
}

void SpecialPagesObject::serializeDSCCoverPageData()
{
    // Must come first: the calls below read the identifier and feature names it sets.
    setPageIdentifier();
    serializeDSCCoverPageImagedData();
    serializeDSCCoverPageImagedSizeData();
    serializeDSCCoverPageImagedColorData();
    serializeDSCCoverPageImagedTypeData();
}

const std::string& SpecialPagesObject::getSerializedData()
{
    // Built on the first call only. The imaged line is written for every cover, so the text is
    // then no longer empty and later calls return it without appending a second copy.
    if (IsCover(pageType) && serializedData.empty()) serializeDSCCoverPageData();
    return serializedData;
}

// The Opalis K16, line C over libKSTarn: its profile.
#include "OpalisK16Documents.h"

#include <olderplugin/KSTarnLine.h>
#include <olderplugin/KSTarnLineTables.h>

#include <array>
#include <string_view>
#include <utility>

namespace older::models {

namespace {

// The line's paper types with thin paper after the transparency and the coatings named by
// their number.
constexpr auto kPaperTypes = [] {
    constexpr auto& line = older::kstarnline::kLinePaperTypes;
    std::array<KSTarnLinePaperType, std::size(line) + 1> types{};
    std::size_t n = 0;
    for (const KSTarnLinePaperType& type : line) {
        types[n++] = type;
        if (std::string_view(type.option) == "AdvTransparency") types[n++] = {"AdvThin1", "thin1"};
    }
    constexpr std::pair<std::string_view, const char*> kCoatings[] = {
        {"coating1", "AdvCoating1"},
        {"coating1 side2", "AdvCoating1S2"},
        {"coating2", "AdvCoating2"},
        {"coating2 side2", "AdvCoating2S2"},
    };
    for (KSTarnLinePaperType& type : types)
        for (const auto& [mediaClass, option] : kCoatings)
            if (type.mediaClass && mediaClass == type.mediaClass) type.option = option;
    return types;
}();

// Its separators have no paper type of their own.
constexpr KSTarnLineLists kLists = [] {
    KSTarnLineLists lists = older::kstarnline::kLineLists;
    lists.separator = ",SeparatorType,AdvSeparatorTray,";
    return lists;
}();

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const KSTarnLineProfile kOpalisK16;
constexpr KSTarnLineProfile kOpalisK16 = [] {
    KSTarnLineProfile profile =
        older::kstarnline::MemberProfile("Corvane Opalis", &olderdocs::OpalisK16::pMainGuiXMLData,
                                         &olderdocs::OpalisK16::pPrintDriverXMLData);
    profile.paperTypes = kPaperTypes;
    // Its job type selector opens the job type's dialog also while the host is starting.
    profile.jobTypeDialogsBeforeWindow = true;
    profile.lists = kLists;
    return profile;
}();

}  // namespace older::models

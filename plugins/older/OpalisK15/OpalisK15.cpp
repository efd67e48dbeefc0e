// The Opalis K15, line C over libKSTarn: its profile.
#include "OpalisK15Documents.h"

#include <olderplugin/KSTarnLine.h>
#include <olderplugin/KSTarnLineTables.h>

namespace older::models {

namespace {

// QelPaperType by option: the media class each writes (none for the printer's default and for
// the automatic type).
constexpr KSTarnLinePaperType kPaperTypes[] = {
    {"AdvPrtDef", nullptr},          {"AdvStationary", "stationary"},
    {"AdvStationary2", "used"},      {"AdvPunched", "holed"},
    {"AdvLetterhead", "letterhead"}, {"AdvTransparency", "transparency"},
    {"AdvThin1", "thin1"},           {"AdvThick1", "thick1"},
    {"AdvThick2", "thick2"},         {"AdvRecycled", "recycled"},
    {"AdvFine", "fine thick2"},      {"AdvLabel", "label"},
    {"AdvPreprinted", "preprinted"}, {"AdvEnvelope", "envelope", true},
    {"AdvUser1", "user1"},           {"AdvUser2", "user2"},
    {"AdvUser3", "user3"},           {"AdvUser4", "user4"},
    {"AdvUser5", "user5"},           {"AdvOther", "other"},
    {"AdvAutoType", nullptr},
};

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const KSTarnLineProfile kOpalisK15;
constexpr KSTarnLineProfile kOpalisK15 = [] {
    KSTarnLineProfile profile =
        older::kstarnline::MemberProfile("Corvane Opalis", &olderdocs::OpalisK15::pMainGuiXMLData,
                                         &olderdocs::OpalisK15::pPrintDriverXMLData);
    profile.paperTypes = kPaperTypes;
    return profile;
}();

}  // namespace older::models

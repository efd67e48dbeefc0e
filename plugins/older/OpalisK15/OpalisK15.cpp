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
constexpr KSTarnLineProfile kOpalisK15 = {
    .common =
        {
            .familyName = "Corvane Opalis",
            .mainGui = &olderdocs::OpalisK15::pMainGuiXMLData,
            .printDriver = &olderdocs::OpalisK15::pPrintDriverXMLData,
            .securePasscode = {.shortest = 1, .longest = 12, .digitsOnly = true},
        },
    .paperTypes = kPaperTypes,
    // The K14's rule would send another tray's number for its fourth tray and beyond.
    .coverSheetValue = older::kstarnline::CoverSheetValueInTrayOrder,
    .lists = older::kstarnline::kLineLists,
    .finisherBlocks = older::kstarnline::kFourFinisherBlocks,
    // The finisher with the booklet maker is the fourth of its four.
    .bookletMakerFinisher = 3,
};

}  // namespace older::models

// The Opalis K16, line C over libKSTarn: its profile.
#include "OpalisK16Documents.h"

#include <olderplugin/KSTarnLine.h>
#include <olderplugin/KSTarnLineTables.h>

namespace older::models {

namespace {

// QelPaperType by option: the media class each writes (none for the printer's default and for
// the automatic type).
constexpr KSTarnLinePaperType kPaperTypes[] = {
    {"AdvPrtDef", nullptr},
    {"AdvStationary", "stationary"},
    {"AdvStationary2", "used"},
    {"AdvPunched", "holed"},
    {"AdvLetterhead", "letterhead"},
    {"AdvTransparency", "transparency"},
    {"AdvThin1", "thin1"},
    {"AdvThick1", "thick1"},
    {"AdvThick1S2", "thick1 side2", true},
    {"AdvThick2", "thick2"},
    {"AdvThick2S2", "thick2 side2", true},
    {"AdvRecycled", "recycled"},
    {"AdvFine", "fine"},
    {"AdvLabel", "label"},
    {"AdvPreprinted", "preprinted"},
    {"AdvEnvelope", "envelope", true},
    {"AdvCoating1", "coating1"},
    {"AdvCoating1S2", "coating1 side2", true},
    {"AdvCoating2", "coating2"},
    {"AdvCoating2S2", "coating2 side2", true},
    {"AdvUser1", "user1"},
    {"AdvUser2", "user2"},
    {"AdvUser3", "user3"},
    {"AdvUser4", "user4"},
    {"AdvUser5", "user5"},
    {"AdvOther", "other"},
    {"AdvAutoType", nullptr},
};

// Its separators have no paper type of their own.
constexpr KSTarnLineLists kLists = [] {
    KSTarnLineLists lists = older::kstarnline::kLineLists;
    lists.separator = ",SeparatorType,AdvSeparatorTray,";
    return lists;
}();

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const KSTarnLineProfile kOpalisK16;
constexpr KSTarnLineProfile kOpalisK16 = {
    .common =
        {
            .familyName = "Corvane Opalis",
            .mainGui = &olderdocs::OpalisK16::pMainGuiXMLData,
            .printDriver = &olderdocs::OpalisK16::pPrintDriverXMLData,
            .securePasscode = {.shortest = 1, .longest = 12, .digitsOnly = true},
        },
    .paperTypes = kPaperTypes,
    .coverSheetValue = older::kstarnline::CoverSheetValueInTrayOrder,
    // Its job type selector opens the job type's dialog also while the host is starting.
    .jobTypeDialogsBeforeWindow = true,
    .lists = kLists,
    .finisherBlocks = older::kstarnline::kFourFinisherBlocks,
    // The finisher with the booklet maker is the fourth of its four.
    .bookletMakerFinisher = 3,
};

}  // namespace older::models

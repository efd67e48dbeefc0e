// The Opalis K14, line C's first model over libKSTarn: its profile.
#include "OpalisK14Documents.h"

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
    {"AdvThick1", "thick1"},
    {"AdvThick1S2", "thick1 side2", true},
    {"AdvThick2", "thick2"},
    {"AdvThick2S2", "thick2 side2", true},
    {"AdvRecycled", "recycled"},
    {"AdvFine", "fine"},
    {"AdvLabel", "label"},
    {"AdvPreprinted", "preprinted"},
    {"AdvEnvelope", "envelope", true},
    {"AdvCoating1A", "coating1"},
    {"AdvCoating1AS2", "coating1 side2", true},
    {"AdvCoating1", "coating2"},
    {"AdvCoating1S2", "coating2 side2", true},
    {"AdvUser1", "user1"},
    {"AdvUser2", "user2"},
    {"AdvUser3", "user3"},
    {"AdvUser4", "user4"},
    {"AdvUser5", "user5"},
    {"AdvOther", "other"},
    {"AdvAutoType", nullptr},
};

// The line's a2ps media: 432 x 648 points is the 6 x 9 inch postcard.
constexpr auto kA2psMedia =
    older::firstline::ChangedA2psMedia<53>({{43, {432, 648, "Postcard6x9"}}});

// Finishing containers by InstOptFinisher: OCT, AFinisher, BFinisher, SBFinisher, SBFinisherBM.
constexpr KSTarnLineFinisherBlocks kFinisherBlocks[] = {
    {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 0, 1},
};

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const KSTarnLineProfile kOpalisK14;
constexpr KSTarnLineProfile kOpalisK14 = {
    .common =
        {
            .familyName = "Corvane Opalis",
            .mainGui = &olderdocs::OpalisK14::pMainGuiXMLData,
            .printDriver = &olderdocs::OpalisK14::pPrintDriverXMLData,
            .a2psMedia = kA2psMedia,
            .securePasscode = {.shortest = 1, .longest = 12, .digitsOnly = true},
        },
    .paperTypes = kPaperTypes,
    .lists = older::kstarnline::kLineLists,
    .finisherBlocks = kFinisherBlocks,
    .bookletMakerFinisher = 4,
};

}  // namespace older::models

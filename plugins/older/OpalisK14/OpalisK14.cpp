// The Opalis K14, line C's first model over libKSTarn: its profile.
#include "OpalisK14Documents.h"

#include <olderplugin/KSTarnLine.h>
#include <olderplugin/KSTarnLineTables.h>

namespace older::models {

namespace {

// Finishing containers by InstOptFinisher: OCT, AFinisher, BFinisher, SBFinisher, SBFinisherBM.
constexpr KSTarnLineFinisherBlocks kFinisherBlocks[] = {
    {0, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 0, 1},
};

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const KSTarnLineProfile kOpalisK14;
constexpr KSTarnLineProfile kOpalisK14 = [] {
    KSTarnLineProfile profile =
        older::kstarnline::MemberProfile("Corvane Opalis", &olderdocs::OpalisK14::pMainGuiXMLData,
                                         &olderdocs::OpalisK14::pPrintDriverXMLData);
    profile.coverSheetValue = older::kstarnline::CoverSheetValueSkippingHighCapacity;
    profile.finisherBlocks = kFinisherBlocks;
    // Its fifth finisher is the one with the booklet maker.
    profile.bookletMakerFinisher = 4;
    return profile;
}();

}  // namespace older::models

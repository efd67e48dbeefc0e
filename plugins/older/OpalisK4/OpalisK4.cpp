// The Opalis K4, a one-toner multifunction model of the older first line: its descriptor and
// profile, the line's code with colour accounting and the model's differences.
#include <olderplugin/ColourAccountingProfile.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/FirstLine.h>

#include <iterator>

// The documents generated from models/older/OpalisK4/ and the help pages its help table
// registers.
#include "OpalisK4Documents.h"
// The Opalis K3's print road and special pages, which the model shares.
#include "../OpalisK3/OpalisK3PrintRoad.h"

namespace older::models {

// The first line's colour accounting with the prompt's OK of the second line's variants (the IDs
// checked unless they are entered at the device), a prompt that opens empty and a set-up dialog
// that arms the colour warning whatever the job's colour.
constexpr ColourAccountingProfile kOpalisK4Accounting = [] {
    ColourAccountingProfile form = kPostScriptCommentAccounting;
    form.warnOnlyInAutomaticColour = false;
    form.okChecksBySystem = false;
    form.prefillsPrompt = false;
    return form;
}();

// The advanced office finisher and the high volume finisher, each with its booklet maker.
constexpr int kOpalisK4BookletMakers[] = {4, 6};

extern const OlderModelProfile kOpalisK4;
constexpr OlderModelProfile kOpalisK4 = [] {
    OlderModelProfile profile = {
        .familyName = "Corvane Opalis Pro",
        .plainModelLabel = true,
        .accountingWithoutWindow = false,
        .removedOptions = ",MonoColorMode,PageLayout,",
        .mainGui = &olderdocs::OpalisK4::pMainGuiXMLData,
        .printDriver = &olderdocs::OpalisK4::pPrintDriverXMLData,
        .statusGui = &olderdocs::OpalisK4::pM5BiDiStatusXMLData,
        .statusHelp = &olderdocs::OpalisK4::pBiDiStatusHelp,
        .helpPages = olderdocs::OpalisK4::kHelpPages,
        .helpPageCount = std::size(olderdocs::OpalisK4::kHelpPages),
        .deviceMimic = "icon/kv_OpalisK4A/DeviceMimic.gif",
        .privateArc = "1.3.6.1.4.1.64999",
        .mediaNames = &olderdocs::OpalisK4::pBiDiMediaNamesXMLData,
        .statusFromTargetAddress = true,
        // Five trays' sizes, the B sizes, 5.5 x 7 and the No. 9 envelope before the custom size.
        .customSizeIndex = 24,
        .finisherCount = 7,
        .bookletMakerFinishers = kOpalisK4BookletMakers,
        .colourAccounting = &kOpalisK4Accounting,
    };
    UseOpalisK3PrintRoad(profile);
    // The line's finishing picture over the line's pictures (the tri-folds are in the lists).
    profile.finishingCycle = older::firstline::kFinishingCycle;
    return profile;
}();

}  // namespace older::models

// The Opalis K6 model of the older second line: its descriptor and profile.
#include <olderplugin/SecondLine.h>

#include <iterator>

// The documents generated from models/older/OpalisK6/ and the help pages its help table registers.
#include "OpalisK6Documents.h"

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Opalis K6 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace older::models {

// External, for the tests that compile this file beside the line's code (local to the plugin).
extern const SecondLineProfile kOpalisK6;
constexpr SecondLineProfile kOpalisK6 = {
    .common =
        {
            .familyName = "Corvane Opalis Pro",
            .removedOptions = ",MonoColorMode,PageLayout,FaceUpDown,",
            .mainGui = &pMainGuiXMLData,
            .printDriver = &pPrintDriverXMLData,
            .statusGui = &pM5BiDiStatusXMLData,
            .helpPages = olderdocs::kHelpPages,
            .helpPageCount = std::size(olderdocs::kHelpPages),
            .deviceMimic = "icon/kv_OpalisK16/HCap_CFinBK_DeviceMimic.gif",
            .privateArc = "1.3.6.1.4.1.64999",
            // Paper: 32 sizes before the custom one; the type menu opens with the printer's
            // default type.
            .customSizeIndex = 32,
            .typeMenuGroup = "SMType_PrinterDefault",
            // The booklet dialog is as tall from both openers.
            .bookletDialog = {290, 330, 245, 330, 245},
            .securePasscode = older::secondline::kSecurePasscodes,
            .securePasscodeMessages = older::secondline::kSecurePasscodeMessages,
            .delayHour24 = true,
            .pageHelpButtons = older::secondline::kPageHelpButtons,
            .summaryLabelSeparator = " ",
            .openSavedJobDialog = older::secondline::OpenStoreInFolderDialog,
        },
};

}  // namespace older::models

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::secondline::InitializeSecondLine(info, older::models::kOpalisK6);
}

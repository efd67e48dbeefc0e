// The Opalis K3, a colour multifunction model of the older first line: its descriptor and
// profile, the line's code with the model's differences.
#include <olderplugin/FirstLine.h>

#include <olderplugin/ColourAccountingProfile.h>

#include <iterator>

// The documents generated from models/older/OpalisK3/ and the help pages its help table
// registers.
#include "OpalisK3Documents.h"

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Opalis K3 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace {

constexpr OlderModelProfile kOpalisK3 = {
    .familyName = "Corvane Opalis",
    .modelLabelSize = "24576",
    .modelList = ",Corvane Opalis K3,",
    .modelFeature = "InstOptModel",
    .removedOptions = ",MonoColorMode,PageLayout,",
    .envelopeOptions = ",AdvEnvelope,AdvMonarchEnv,AdvCom10Env,AdvDLEnv,AdvC5Env,",
    .firstModelWithoutEnvelopes = 2,
    .mainGui = &pMainGuiXMLData,
    .printDriver = &pPrintDriverXMLData,
    .statusGui = &pM5BiDiStatusXMLData,
    .statusHelp = &pBiDiStatusHelp,
    .helpPages = olderdocs::kHelpPages,
    .helpPageCount = std::size(olderdocs::kHelpPages),
    .deviceMimic = "icon/kv_OpalisK3/DeviceMimic.gif",
    .privateArc = "1.3.6.1.4.1.64999",
    .mediaNames = &pBiDiMediaNamesXMLData,
    .colourAccounting = &older::kPostScriptCommentAccounting,
};

}  // namespace

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::InitializeFirstLine(info, kOpalisK3);
}

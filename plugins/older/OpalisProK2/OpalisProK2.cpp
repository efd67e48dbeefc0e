// The Opalis Pro K2 model of the older first line: its descriptor and profile.
#include <olderplugin/FirstLine.h>

#include <iterator>

// The documents generated from models/older/OpalisProK2/ and the help pages its help table
// registers.
#include "OpalisProK2Documents.h"

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Opalis K8 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace {

constexpr OlderModelProfile kOpalisProK2 = {
    .familyName = "Corvane Opalis Pro",
    .modelList =
        ",Corvane Opalis Pro K2A,Corvane Opalis K2A,Corvane Opalis Pro K2B,"
        "Corvane Opalis K2B,",
    .modelFeature = "InstOptModel",
    .removedOptions = ",MonoColorMode,PageLayout,",
    // The envelope paper type and sizes, as the command line names them.
    .envelopeOptions = ",AdvEnvelope,AdvMonarchEnv,AdvCom10Env,AdvDLEnv,AdvC5Env,",
    .firstModelWithoutEnvelopes = 2,
    .mainGui = &pMainGuiXMLData,
    .printDriver = &pPrintDriverXMLData,
    .statusGui = &pM5BiDiStatusXMLData,
    .statusHelp = &pBiDiStatusHelp,
    .helpPages = olderdocs::kHelpPages,
    .helpPageCount = std::size(olderdocs::kHelpPages),
    .deviceMimic = "icon/kv_OpalisProK2/InstOpt4Tray-HCSSBK.png",
    .privateArc = "1.3.6.1.4.1.64999",
    .mediaNames = &pBiDiMediaNamesXMLData,
    .statusBlockMimic = older::firstline::kStatusBlockMimic,
    .consumables = older::firstline::kConsumables,
    .statusPictures = older::firstline::kStatusPictures,
    .customSizeIndex = older::firstline::kCustomSizeIndex,
    .finisherCount = older::firstline::kFinisherCount,
    .bookletMakerFinishers = older::firstline::kBookletMakerFinishers,
    .bookletDialog = older::firstline::kBookletDialog,
    .printModes = older::firstline::kPrintModes,
    .jobTypes = older::firstline::kJobTypes,
    .specialPageSizes = older::firstline::kSpecialPageSizes,
    .specialPageSizeTokens = older::firstline::kSpecialPageSizeTokens,
    .tabStockOption = older::firstline::kTabStockOption,
    .dialogLists = older::firstline::kDialogLists,
};

}  // namespace

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::InitializeFirstLine(info, kOpalisProK2);
}

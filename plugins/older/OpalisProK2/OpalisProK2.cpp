// The Opalis Pro K2 model of the older first line: its profile.
#include <olderplugin/FirstLine.h>

#include <iterator>

// The documents generated from models/older/OpalisProK2/ and the help pages its help table
// registers.
#include "OpalisProK2Documents.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const OlderModelProfile kOpalisProK2;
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
    .mainGui = &olderdocs::OpalisProK2::pMainGuiXMLData,
    .printDriver = &olderdocs::OpalisProK2::pPrintDriverXMLData,
    .statusGui = &olderdocs::OpalisProK2::pM5BiDiStatusXMLData,
    .statusHelp = &olderdocs::OpalisProK2::pBiDiStatusHelp,
    .helpPages = olderdocs::OpalisProK2::kHelpPages,
    .helpPageCount = std::size(olderdocs::OpalisProK2::kHelpPages),
    .deviceMimic = "icon/kv_OpalisProK2/InstOpt4Tray-HCSSBK.png",
    .privateArc = "1.3.6.1.4.1.64999",
    .mediaNames = &olderdocs::OpalisProK2::pBiDiMediaNamesXMLData,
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

}  // namespace older::models

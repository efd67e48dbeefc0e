// A test-only model of the older first line: the line's code with a profile of other values and
// one routine of its own, over the documents of a model folder that patches Opalis Pro K2's.
#include <olderplugin/FirstLine.h>

#include <basekit/Logging.h>

#include <iterator>
#include <string>

#include "ShowcaseK2Documents.h"

namespace {

// A black toner and two trays.
constexpr OlderConsumable kConsumables[] = {
    {1, "icon/Showcase/Toner", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 2000},
    {2, "icon/Showcase/Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 1},
    {2, "icon/Showcase/Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 1},
};

// The model's help registration: the line's pages, then a log line naming how many.
void RegisterShowcaseHelp()
{
    older::PSRegisterHelpData();
    const std::string text = "ShowcaseK2 registered " +
                             std::to_string(std::size(olderdocs::ShowcaseK2::kHelpPages)) +
                             " help pages";
    LogMessage(3, "OlderPlugin", text.c_str());
}

constexpr OlderDialogLists kDialogLists = [] {
    OlderDialogLists lists = older::firstline::kDialogLists;
    // The Defaults button leaves image smoothing as it is.
    lists.advancedTab = ",BannerPage,JobOffset,";
    return lists;
}();

}  // namespace

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const OlderModelProfile kShowcaseK2;
constexpr OlderModelProfile kShowcaseK2 = {
    .familyName = "Corvane Showcase",
    .modelList = ",Corvane Showcase K2S,Corvane Showcase K2T,",
    .modelFeature = "InstOptModel",
    .removedOptions = ",MonoColorMode,PageLayout,",
    .envelopeOptions = ",AdvEnvelope,AdvMonarchEnv,AdvCom10Env,AdvDLEnv,AdvC5Env,",
    .firstModelWithoutEnvelopes = 2,
    .mainGui = &olderdocs::ShowcaseK2::pMainGuiXMLData,
    .printDriver = &olderdocs::ShowcaseK2::pPrintDriverXMLData,
    .statusGui = &olderdocs::ShowcaseK2::pM5BiDiStatusXMLData,
    .statusHelp = &olderdocs::ShowcaseK2::pBiDiStatusHelp,
    .helpPages = olderdocs::ShowcaseK2::kHelpPages,
    .helpPageCount = std::size(olderdocs::ShowcaseK2::kHelpPages),
    .deviceMimic = "icon/Showcase/Device.png",
    .privateArc = "1.3.6.1.4.1.64999",
    .mediaNames = &olderdocs::ShowcaseK2::pBiDiMediaNamesXMLData,
    .consumables = kConsumables,
    .customSizeIndex = 23,
    .dialogLists = kDialogLists,
    .registerHelp = RegisterShowcaseHelp,
};

}  // namespace older::models

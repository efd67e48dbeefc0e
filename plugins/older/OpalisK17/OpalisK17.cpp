// The Opalis K17, line D's first model over libOpalisProBase: its profile.
#include "OpalisK17Documents.h"

#include <olderplugin/ProBaseLine.h>

namespace older::models {

namespace {

// Builds a constant profile from option lists, generated documents and shared print and help
// handlers, with no code of its own that runs. Each list starts and ends with a comma, so a name
// can be matched whole: ",AdvPaperType," occurs in advPaper but not within ",SPAdvPaperType,".
// Keep the comma where a literal is split, since "FontName," "FontSize," would otherwise join into
// one name.
constexpr ProBaseLineLists kLists = {
    .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyPunchFold,PKeyOutputDest,",
    .optionsTab = ",LightenDarken,TonerSaver,PrintQuality,BannerPage,JobOffset,",
    .layoutTab = ",N-UpOutlines,NUpSetting,",
    .textTab =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,"
        "FontSize,",
    .advancedTab = ",FeedEdge,",
    .installableTab =
        ",InstOptLanFax,HolePunchUnits,InstOptLowerTrays,InstOptFinisher,JBAEnabled,AcctPrompt,"
        "SaveAcctCodes,ConcealUserID,ConcealAccount,DefAcctID,DefUserID,",
    .advPaper = ",AdvPaperSize,AdvPaperTray,PKeyMediaColor,AdvPaperType,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelMediaColor,QelPaperType,",
    .separator = ",SeparatorType,SeparatorColor,",
    .customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
    .spAddCover = ",SPCoverOptions,SPCoverPrintingOptions,",
    .spAdvPaper = ",SPAdvPaperSize,SPAdvPaperColor,SPAdvPaperType,",
};

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const ProBaseLineProfile kOpalisK17;
// The extern declaration above must stay ahead of this definition, because constexpr alone would
// give the profile internal linkage. Members left out, printRoad among them, keep the defaults of
// their types.
constexpr ProBaseLineProfile kOpalisK17 = {
    .common =
        {
            .familyName = "Corvane Opalis",
            .mainGui = &olderdocs::OpalisK17::pMainGuiXMLData,
            .printDriver = &olderdocs::OpalisK17::pPrintDriverXMLData,
            .privateArc = "1.3.6.1.4.1.253",
        },
    .lists = kLists,
    .hideJobTabsAlways = true,
    .noWindowAccounting = older::probaseline::NoWindowAccounting,
    .mainPrint = older::probaseline::MainPrint,
    .optionHelp = older::probaseline::OptionHelp,
};

}  // namespace older::models

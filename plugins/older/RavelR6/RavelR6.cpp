// The Ravel R6, a colour printer over the printer base library with the LAN fax: its profile.
#include "RavelR6Documents.h"

#include <olderplugin/PrinterBase.h>
#include <olderplugin/Ravel6Line.h>

namespace older::models {

namespace {

constexpr Ravel6LineLists kLists = {
    .mainTab = ",Copies,JobType,Duplex,Collation,ColorMode,PrintQuality,",
    .optionsTab =
        ",ImageSmoothing,sRGBNeutralGrays,UsePrinterHalftones,PrintSettingsonPage,"
        "OffsetCollatedSets,PrintingOptimization,",
    .layoutTab = ",N-UpOutlines,TargetPaperSize,GutterValue,CreepValue,BookletSetting,NUpSetting,",
    .advancedTab =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,"
        "FontSize,",
    .installableTab =
        ",InstOptSavedJob,InstOptLowerTrays,InstOptFinisher,InstOptHolePunch,"
        "InstOptBookletModule,InstOptModel,",
    .advPaper =
        ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperDestination,AdvPaperType,"
        "AdvCoverOptions,AdvCoverTray,SeparatorType,AdvSeparatorTray,AdvStaplingType,"
        "AdvHolePunchingType,",
    .qelPaper =
        ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperDestination,QelPaperType,"
        "QelCoverOptions,QelCoverTray,QelSeparatorType,QelSeparatorTray,QelStaplingType,"
        "QelHolePunchingType,",
};

}  // namespace

// The personal saved job's name, checked by its dialog's OK as a proof print's (its block carries
// it in a PostScript string).
inline constexpr TypedText kRavelR6TypedTexts[] = {
    {"PersonalJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog}};

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel6LineProfile kRavelR6;
constexpr Ravel6LineProfile kRavelR6 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .logModule = "RavelR6",
            .mainGui = &olderdocs::RavelR6::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR6::pPrintDriverXMLData,
            // Normal 0, Secure 1, Proof 2, Saved 3, Personal 4, PersonalSaved 5, FaxV1 6.
            .jobTypes = {.secure = 1, .proof = 2, .delay = -1, .saved = 3, .fax = 6},
            // The printer base's road: 4 single-byte characters before the file's name.
            .securePasscode = older::printerbase::kSecurePasscodes,
            .typedTexts = kRavelR6TypedTexts,
        },
    .lists = kLists,
    .modelName = "Corvane Ravel R6 Color Laser Printer",
};

}  // namespace older::models

// The feature lists of the dialogs and tabs, the dialogs that only remember and restore their
// list, and the main window's Defaults button.
#include <olderplugin/FirstLine.h>

#include <olderplugin/SharedRoutines.h>

extern "C" {
const char* AdvPaperFeatureList = ",AdvPaperSize,AdvPaperTray,AdvPaperType,PKeyMediaColor,";
const char* QelPaperFeatureList = ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,";
const char* CoverFeatureList =
    ",SPCoverOptions,CFSize_JobSize,CFType_AutoType,CFColor_AutoColor,SPFCoverPrintingOptions,"
    "CBSize_JobSize,CBType_AutoType,CBColor_AutoColor,SPBCoverPrintingOptions,";
const char* SeparatorFeatureList = ",SeparatorType,SeparatorColor,";
const char* MainTabFeatureList =
    ",Copies,JobType,Duplex,PrintQuality,PKeyCollateStaple,PKeyOutputDest,MediaMimic,"
    "MediaOverlay,";
// Without its closing comma; the host's list operations read the last name all the same.
const char* LayoutTabFeatureList =
    ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting";
const char* TextOptionsDialogFeatureList =
    ",TextOptionsOrientation,MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,FontName,"
    "FontSize,";
const char* AdvancedTabFeatureList = ",BannerPage,JobOffset,ImageSmoothing,";
const char* CustomPaperSizeFeatureList = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,";
const char* BookletDialogFeatureList =
    ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,PageBorders,"
    "FitNewPaperSize,";
const char* InstOptDialogFeatureList =
    ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
    "HolePunchUnits,";
const char* AccountingDialogFeatureList =
    ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,DefUserID,"
    "DefUserPasscode,DefAcctID,";
const char* BiDiSetupDialogFeatureList = ",BiDiActivation,";
const char* SecurePrintDialogFeatureList = ",PassCode,ConfirmPass,";
const char* DelayPrintDialogFeatureList = ",PKeyDelayHr,PKeyDelayMin,PrintAmpm,";
}

namespace {

// A dialog that edits a list: opening remembers it, OK keeps the choice, Cancel (and the
// window's close) puts the remembered values back.
void OpenListDialog(const char* window, const char* list)
{
    SaveFeaturesWithCurrentValue(list);
    older::ShowWidget(window, true);
}

void CancelListDialog(const char* window, const char* list)
{
    RestoreFeaturesWithCurrentValue(list);
    older::ShowWidget(window, false);
}

// The booklet dialog serves two openers: the layout tab's "Booklet Options..." and the finishing
// menu's "Booklet Creation...". The latter also offers booklet layout and page borders; both show
// booklet finishing only with the finisher that has the booklet maker, and size the dialog to what
// it shows.
struct BookletDialogForm {
    const char* title;
    bool creation;
    int heightWithBookletMaker;
    int heightWithout;
};

constexpr int kBookletDialogWidth = 290;
constexpr int kFinisherWithBookletMaker = 4;

void OpenBookletDialog(const BookletDialogForm& form)
{
    const char* dialog = "BookletOptionsDialog";
    older::ShowWidget("FinisherFixed3", form.creation);
    SetWidgetPropertyByName(dialog, "Title", older::Translated(form.title).c_str(), 0, 0, 0.0f);
    int finisher = -1;
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) finisher = -1;
    const bool bookletMaker = finisher == kFinisherWithBookletMaker;
    older::ShowWidget("FinisherFixed", bookletMaker);
    SetWidgetPropertyByName(dialog, "Size", nullptr, kBookletDialogWidth,
                            bookletMaker ? form.heightWithBookletMaker : form.heightWithout, 0.0f);
    // The finishing menu shows no choice once its item has run.
    if (form.creation) {
        SetWidgetPropertyByName("FinishingSelection PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    }
    OpenListDialog(dialog, BookletDialogFeatureList);
}

}  // namespace

extern "C" {

void SetDefaultValueToAll()
{
    for (const char* list : {CustomPaperSizeFeatureList, SeparatorFeatureList,
                             TextOptionsDialogFeatureList, AdvPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
    for (const char* list :
         {BookletDialogFeatureList, LayoutTabFeatureList, AdvancedTabFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    // Only the queue settings modes show the installable options.
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetFeaturesWithDefaultValue(InstOptDialogFeatureList);
}

void InvokeInstOptDialog()
{
    OpenListDialog("InstallableOptionsDialog", InstOptDialogFeatureList);
}
void InstOptOk()
{
    older::ShowWidget("InstallableOptionsDialog", false);
}
void InstOptCancel()
{
    CancelListDialog("InstallableOptionsDialog", InstOptDialogFeatureList);
}

void InvokeSeparatorsDialog()
{
    OpenListDialog("SeparatorsDialog", SeparatorFeatureList);
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 1, 0, 0.0f);
}
void SeparatorDialogOk()
{
    older::ShowWidget("SeparatorsDialog", false);
}
void SeparatorDialogCancel()
{
    CancelListDialog("SeparatorsDialog", SeparatorFeatureList);
}

void CancelDelayCB()
{
    CancelListDialog("Delay Dialog", DelayPrintDialogFeatureList);
}

// The saved job dialog remembers no list: cancelling only hides it.
void SavedJobDialogCancel()
{
    older::ShowWidget("SavedJobType Dialog", false);
}

// The host's own custom size dialog remembers nothing for the plugin: cancelling hides it and puts
// the custom size back from the list's last remembered values.
void CancelCustomCB()
{
    older::ShowWidget("Custom Paper Frame", false);
    RestoreFeaturesWithCurrentValue(CustomPaperSizeFeatureList);
}

void InvokeBookletOptionsDialog()
{
    SetFeatureWithIndex("PageLayout", 1, 4, 0);
    OpenBookletDialog({"Booklet Options", false, 330, 245});
}
void InvokeBookletCreationDialog()
{
    OpenBookletDialog({"Booklet Creation", true, 425, 350});
}
void BookletDialogOK()
{
    older::ShowWidget("BookletOptionsDialog", false);
}
void BookletDialogCancel()
{
    older::ShowWidget("BookletOptionsDialog", false);
    RestoreFeaturesWithCurrentValue(BookletDialogFeatureList);
}

void InvokeTextOptionsDialog()
{
    OpenListDialog("TextOptionsDialog", TextOptionsDialogFeatureList);
}
void TextOptionsOk()
{
    UpdateTextOptionsSummary();
    older::ShowWidget("TextOptionsDialog", false);
}
void TextOptionsCancel()
{
    RestoreFeaturesWithCurrentValue(TextOptionsDialogFeatureList);
    UpdateTextOptionsSummary();
    older::ShowWidget("TextOptionsDialog", false);
}

void InvokeAboutDialog()
{
    older::ShowWidget("AboutDialog", true);
}
void CloseAboutDialog()
{
    older::ShowWidget("AboutDialog", false);
}

}  // extern "C"

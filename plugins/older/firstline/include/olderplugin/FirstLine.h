// The older first line's start-up and the callbacks every model of the line exports.
#pragma once

#include <olderplugin/BookletDialog.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/FileDialog.h>
#include <olderplugin/ListDialogs.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SettingsFiles.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TabDefaults.h>
#include <olderplugin/TextOptions.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <string>
#include <vector>

namespace older {

// The whole start-up of a first-line model: builds the windows and features from the profile's
// documents, selects the model, sets up constraints, help and printer status, applies the
// command line, then prints without a window (false) or prepares the main window (true).
bool InitializeFirstLine(GlobalDriverInfo* info, const OlderModelProfile& profile);

// The model's exported lists: data the host may read by name before the entry runs, so the
// plugin sets them when it is loaded.
inline void UseFirstLineLists(const OlderModelProfile& profile)
{
    UseDialogLists(profile.dialogLists);
}

// Without a window: the accounting text from the default codes when accounting takes them;
// false, logged, when a default code cannot go into the ticket (the job must not print).
bool NoUIJBAStringAssembly();
// Finishing: the step of the finishing picture's click cycle (the profile's finishingCycle).
extern int finishingPictureStep;
// The "BookletFinishing Summary" of staple, punch, fold and booklet finishing indexes.
std::string FinishingSummary(int staple, int punch, int fold, int booklet);
void UpdateFinishingSummary(int staple, int punch, int fold, int booklet);
void PresetBMStaplingOpts();
// The finishing menu's groups and summary from the finishing features, booklet finishing
// sensitive only without staples, punching or folding, and the finishing picture of the click
// cycle's state the finishing is (the click's step kept: the next click goes on from where the
// user left the cycle).
void ShowTheFinishing();

// Printer status at start-up: on when BiDiActivation says so and the printer address can be
// taken (the profile says from where), else switched off.
void StartPrinterStatus(const OlderModelProfile& profile);

// The printer status block below the tabs, filled from the status session at start-up.
void ShowStatusBlock(const OlderModelProfile& profile);

// The print road: the whole job of the job type (0 Normal .. 5 Fax); without a window it ends the
// process (status 0 when the job was handed over, 1 when nothing was printed), with one it quits
// the host's main loop.
void MainPrint(int jobType);
// Everything MainPrint does before it ends: true when the job was handed over.
bool RunPrintRoad(int jobType);

// A saved job kept secured on the device (SaveSecureJob on), and the passcode its dialog holds.
bool SavedJobIsSecured();
std::string SavedJobPasscode();

// The ticket comment groups written into the job's header; false when nothing was written (the
// job type group also when it refuses the job's passcode).
bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType);
bool SerializeTransparencyPDLCode(PostscriptPDLWriter* writer);
bool SerializePrintQualityPDLCode(PostscriptPDLWriter* writer);
bool SerializeColorModePDLCode(PostscriptPDLWriter* writer);
bool SerializeBannerPDLCode(PostscriptPDLWriter* writer);

}  // namespace older

extern "C" {
// The Print button: the job type check, then the print road.
void PrintButtonInvocation();
// The page extent of the chosen paper ("Page EndX", "Page EndY"); a custom size adds the option
// "Custom" to the writer's QelPaperSize and makes it current.
void SetPageDimensions();
// The exported state of the line (shared by name with the host and the libraries).
extern QelGtkObject* pQel;
extern PostscriptPDLWriter* pPDLWriter;
extern int hrOEMPropertyPage;
void SavedJobDialogCancel();
// Finishing, N-up, booklet layout and the installable finisher.
void BMStaplingCB();
void FinishingMimicCB();
void InstOptFinisherCB();
}

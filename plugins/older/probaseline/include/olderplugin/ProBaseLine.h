// Line D: the thin plugins over libOpalisProBase. The plugin carries its start-up, its tab and
// dialog defaults, the covers paper summary and the job type's set-up button; libOpalisProBase
// (loaded by the host from the GUI definition, with liblanfax and the status and special-pages
// kits where the model has them) carries the queue settings, the driver state, the paper summary
// and the dialogs' callbacks, which the plugin calls by name (BaseLibraryStartup.h).
#pragma once

#include <olderplugin/DelayDialog.h>
#include <olderplugin/OlderModelProfile.h>

#include <cstddef>
#include <string>

class GlobalDriverInfo;

// The dialogs' and tabs' feature lists the plugin exports by name (",A,B," texts); "," for a list
// the model does not have.
struct ProBaseLineLists {
    const char* mainTab = ",";
    const char* optionsTab = ",";
    const char* layoutTab = ",";
    const char* textTab = ",";
    const char* advancedTab = ",";
    const char* installableTab = ",";
    const char* advPaper = ",";
    const char* qelPaper = ",";
    const char* separator = ",";
    const char* customPaperSize = ",";
    const char* spAddCover = ",";
    const char* spAdvPaper = ",";
};

// What "Default _All" resets besides the tabs every model has.
struct ProBaseLineDefaults {
    bool advancedTab = true;
    bool customPaperSize = true;
};

// How a model's print road differs: its Print button's steps, its job head and the texts that
// frame the job (the line's defaults are the Opalis K17's).
struct ProBaseLinePrintRoad {
    // The job head: the PJL-comment ticket in a CVQbegin/CVQend frame, or PJL commands and job
    // attributes.
    bool commentTicket = true;
    // The Print button's accounting step and its LAN fax recipients step.
    bool accountingStep = true;
    bool faxStep = true;
    // The job attribute of the banner sheet between the head's two parts.
    bool bannerAttribute = false;
    // "%%BeginSetup"/"%%EndSetup" around the copies and features.
    bool setupMarkers = false;
    // The shortest secure passcode a job goes out with (a shorter one is asked for again).
    std::size_t shortestPasscode = 3;
    // With a window, a delayed job goes out at the time the delay dialog's OK kept (else at the
    // time its widgets show when Print is pressed).
    bool keptDelayTime = true;
    // After the head; the end of the job.
    const char* language = "@PJL COMMENT CVQend\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n";
    const char* endOfJob = "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n";
    // The option list's job: its line end and opening.
    const char* lineEnd = "\r\n";
    const char* optionListStart = "\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n";
};

// A model of line D: the common profile and what the line's code asks of its models beyond it.
struct ProBaseLineProfile {
    OlderModelProfile common{};
    ProBaseLineLists lists{};
    ProBaseLineDefaults defaults{};
    // The job tabs of the status window are hidden whether or not status came up (else only once
    // it did).
    bool hideJobTabsAlways = false;
    // With status up, the job tabs' help labels are hidden too.
    bool hideJobHelpLabels = false;
    // The language font sizes are set before the documents go to the host.
    bool setLanguageFontSize = false;
    // The booklet option the host is to offer beyond its own.
    const char* bookletCustomOption = "RotateBooklet180";
    // The widget names of the model's own covers dialog (none: the special-pages kit's).
    const char* coversDialog = "Add Cover Special Pages Dialog";
    // Without a window: the default accounting codes gathered before the print (the model's own
    // routine), and its print of the job type. Null skips the step; a missing print refuses the
    // job (status 1).
    bool (*noWindowAccounting)() = nullptr;
    void (*mainPrint)(int jobType) = nullptr;
    // The option help the model installs in place of the base library's.
    void (*optionHelp)(std::string& text) = nullptr;
    ProBaseLinePrintRoad printRoad{};
};

namespace older::probaseline {

// The job head of PJL commands and job attributes, lines ending in "\n", no fax step: the road the
// Opalis K18 and K19 start from, each with its own steps.
inline constexpr ProBaseLinePrintRoad kPjlAttributesRoad = {
    .commentTicket = false,
    .faxStep = false,
    .shortestPasscode = 1,
    .keptDelayTime = false,
    .language = "@PJL ENTER LANGUAGE=POSTSCRIPT\n",
    .endOfJob = "\x1b%-12345X@PJL EOJ\n",
    .lineEnd = "\n",
    .optionListStart = "\x1b%-12345X@PJL\n@PJL COMMENT CVQbegin\n",
};

const ProBaseLineProfile& Profile();
void UseProfile(const ProBaseLineProfile& profile);
// Points the exported lists at the model's; the plugin calls it when it is loaded.
void UseProBaseLineLists(const ProBaseLineProfile& profile);

// The whole start-up (InitializeProductPlugin): false after printing without a window and when
// the command line was refused, true when the window may be shown.
bool InitializeProBaseLine(GlobalDriverInfo* info, const ProBaseLineProfile& profile);

// Printer status: the host's "BiDiSession" to "PrinterIPAddress" on port 161, read whole once;
// off (pBiDi null, the device picture without tooltips) when anything fails. No second try.
void InitializeBiDi();

// The covers paper summary: the shown size, type and colour joined by ", " (a part that cannot be
// read is left out, its separator kept after the size), on both summary labels.
void UpdateCoversSummary();
// The stored cover paper into the covers dialog, then its summary.
void ParseCoversSettings();
// The job type's set-up button: the job type recorded, the secure or delay dialog asked for.
void JobTypeSetUp();
// The model's own covers dialog (the special-pages kit's has its own buttons): OK keeps, Cancel
// restores the cover options and paper; both close it.
void AddCoversOk();
void AddCoversCancel();
// The delay dialog's OK, under each model's name: the release time it keeps, which the run starts
// with as the stored settings and the command line give it.
void DelayDialogOk();
void KeepStartingDelayTime();
const DelayTime& DelayedRelease();
// The release time the delay dialog shows (its widgets, else its features).
DelayTime ShownDelayTime();

// The choices of one job that its head is built from (gathered from the host, the dialogs and
// the fax session).
struct ProBaseLineJob {
    int jobType = 0;
    std::string userName;
    std::string jobTitle;  // the writer's "Job Title" (the print file)
    std::string jobName;   // the host's first print file (the attribute head's JOBNAME)
    std::string securePasscode;
    std::string printAfter;   // comment ticket: the host's OID_ATT_JOB_PRINT_AFTER line
    std::string releaseTime;  // attribute head: "YYYY:MM:DD:hh:mm"
    int bannerPage = 0;
    // Covers (SPCoverOptions, SPCoverPrintingOptions, the cover paper's option keywords and its
    // size in millimetres, "" when it has none).
    int coverOption = 0;
    int coverPrinting = -1;
    std::string coverType;
    std::string coverColor;
    std::string coverSize;
    // Transparency separators: the job's paper keyword, SeparatorType and the SeparatorColor
    // keyword.
    std::string paperType;
    int separatorType = 0;
    std::string separatorColor;
    // The accounting lines when they were gathered, else empty.
    std::string accountingText;
};

// Why a job's head was refused; nothing goes out.
enum class ProBaseLineRefusal { None, SecurePasscode, Unquotable, DelayTime };

// The head of the job in the pieces the writer takes: before a fax job's lines, and after them.
struct ProBaseLineHead {
    std::string first;
    std::string second;
};

// The head of a job for the model's print road (pure: from the job's record alone).
ProBaseLineRefusal BuildProBaseLineHead(const ProBaseLinePrintRoad& road, const ProBaseLineJob& job,
                                        ProBaseLineHead& head);
// The default accounting codes as the comment ticket's lines ("JBAEnabled" 1 standard, 2
// network; "DefAcctType" 1 general, 2 group); false when a code holds a byte a ticket cannot
// carry (the job must not go out).
bool DefaultAccountingLines(int accounting, int accountType, const std::string& user,
                            const std::string& account, std::string& text);

// The print road: one job of the job type in the host's writer, then the run ends (without a
// window) or the window closes.
void MainPrint(int jobType);
// The Print button of every model, by its profile's steps.
void PrintButton();
// The host's option help with the line's option lines; printed as a job "Options List" (the run
// then ends) only when the command line asked for it ("-oOptions").
void OptionHelp(std::string& text);
// Without a window: the default accounting codes gathered for the job's head.
bool NoWindowAccounting();

}  // namespace older::probaseline

extern "C" {
void SetMainTabDefault();
void SetOptionsTabDefault();
void SetLayoutTabDefault();
void SetTextTabDefault();
void SetAdvancedTabDefault();
void SetInstallableTabDefault();
void SetCustomPaperDialogDefault();
void DefaultAdvPaperDialog();
void DefaultSeparatorDialog();
void SetDefaultValueToAll();
void UpdateCoversSummary();
void CoversDialogCancel();
void CoversMenuItemCallback();
// Exported by each model under its own name.
void ProBaseLineJobTypeSetCallback();
void ProBaseLineDelayDialogOK();
void ProBaseLineAddCoversOk();
void ProBaseLineAddCoversCancel();
int ProBaseLineJustInTimeBidi();
void ProBaseLinePrintButtonInvocation();
void JBAValidateAcctCodesPJL();
void OpalisK17NoUIJBAStringAssembly();
}

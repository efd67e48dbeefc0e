// The printer base library's routines (libRavelBase, and the printer plugins that compile them
// in): the post-initialise entries with the status session, the tray tooltip, the paper summary,
// the secure dialog's buttons and the window by driver mode; the print road with the job-type and
// accounting PostScript for the printer's resident "RRCustomProcs" procedures; the custom media
// types read from the printer.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <uikit/JobTypeFeature.h>

#include <string>
#include <vector>

class GTKObject;
class PostscriptPDLWriter;

namespace older::printerbase {

// What the shared routines ask of the library: the family's window title in the settings modes
// (the print modes keep the definition's), the target names as they are, the library's notices
// and the module name of its log lines; the N-up choice it answers for its printers' windows moves
// no buttons, since they have none (pages per sheet is the choice alone).
inline constexpr OlderModelProfile kProfile = {
    .familyName = "Corvane Ravel",
    .jobTargetProperty = "WidgetTextRaw",
    .titleInPrintModes = false,
    .copyrightNotice = "Copyright (c) Corvane. All rights reserved.",
    .trademarkNotice = "Corvane and Ravel are trademarks of Corvane.",
    .logModule = "RavelBase",
    .nupButtons = "",
};

// The active profile; the library's own before start-up.
inline const OlderModelProfile& LibraryProfile()
{
    return ActiveProfile() != nullptr ? *ActiveProfile() : kProfile;
}

// Start-up: the writer and the usage text handler from the host, then the status session on the
// director's "PrinterIPAddress" (none in the settings modes). With `retryVersion2` a printer that
// does not take the first try is asked once more over v2c. The logo "BiDi Logo" shows once the
// printer's sections were read.
void Initialize(bool retryVersion2);
// The status part of the start-up alone, on the director's "BiDiSession" (pBiDi): off (null) in
// the settings modes, without "PrinterIPAddress" or when the printer does not answer on port 161
// (asked once more over v2c with `retryVersion2`); "BiDi Logo" shows once its sections were read.
// `caller` names the routine in the log.
void StartStatusSession(bool retryVersion2, const char* caller);

// The tray tooltip of the device picture: one line per tray whose name, media size and media
// name the session holds ("name: size, medium", a line feed after each but the last tray's).
// 1 when set from the session; 0 in the settings modes (nothing changed) and without a session or
// trays (the tooltip emptied and switched off).
int JustInTimeBidi(GTKObject* widget);
std::string TrayTooltip();

// The paper summary ("size[ custom dimensions][, type][&#13;tray]") on the main and the advanced
// paper dialog's summary labels; nothing while "AdvPaperSize" is disabled.
bool UpdateAdvPaperSummary(bool sizeChanged);

// The secure dialog's buttons by name: 1 when the button is one of them, 0 otherwise.
int DefaultDialogCallback(const GTKObject* button);

// The separators menu item: the object's advanced paper dialog, shown on its third page.
void TransparencySeparatorMenuItem(void (*displayAdvPaperDialog)());

// The active profile's notices, then the window by driver mode (null model name: the profile's
// family name).
void SetDriverState(const char* modelName);

// The print road.
// The secure job's passcode: the printer's password string holds it in its first four places,
// before the file name, so a passcode of any other length, or with a character of more than one
// byte, would be cut or shift the name.
inline constexpr PasscodeRule kSecurePasscodes = {.shortest = 4, .longest = 4, .singleByte = true};

// Job types as the JobType choice numbers them.
enum JobType {
    kNormal = 0,
    kSecure = 1,
    kProof = 2,
    kSaved = 3,
    kPersonal = 4,
    kPersonalSaved = 5
};
// The option name the job type's block carries; null for a job type without a block.
const char* JobTypeOptionName(int jobType);
// How the secure job's block indents its procedure's inner lines: with tabs (the library's), or
// with blanks where a model's serializer has always written them so.
enum class SecureCodeIndent { Tabs, Blanks };
// The job type's PostScript for the base name (and the secure job's passcode), every text
// escaped as a PostScript string; empty for a job type without a block.
std::string JobTypeCode(int jobType, const std::string& base, const std::string& passcode,
                        SecureCodeIndent indent = SecureCodeIndent::Tabs);
// The personal saved job's block: the scrambled passcode as the hexadecimal text the printer
// reads between angle brackets, and the job name the document's title is compared with (escaped
// as a PostScript string).
std::string PersonalSavedJobCode(const std::string& hexPasscode, const std::string& jobName);
// The accounting block for the user and the base name (escaped).
std::string AccountingCode(const std::string& user, const std::string& base);
// The first target file's name without its directory; empty when the host names none. The job
// name of the blocks: the model's (the jobName hook), else that.
std::string BasePrintFilename();
std::string JobName();

// What a model may replace in the print road; null runs the library's own.
struct PrintRoadHooks {
    // The job-type block: false refuses the job (nothing is sent).
    bool (*serializeJobType)(PostscriptPDLWriter* writer, int jobType) = nullptr;
    // The fax head, written before the PostScript header of a PostScript or text job: false
    // refuses the job.
    bool (*faxHead)(PostscriptPDLWriter* writer, int jobType) = nullptr;
    // The booklet step on the closed spool file (the name may change to the imposed file).
    void (*booklet)(std::string& spoolFile) = nullptr;
    // The job's name in the accounting and job-type blocks (BasePrintFilename when null).
    std::string (*jobName)() = nullptr;
    // Text at the head of the job, before the PostScript header: false refuses the job.
    bool (*jobHead)(PostscriptPDLWriter* writer, int jobType) = nullptr;
    // PostScript right after the accounting block (null: none).
    const char* afterAccounting = nullptr;
    // The page extent (SetPageDimensions when null).
    void (*pageDimensions)(PostscriptPDLWriter* writer) = nullptr;
};
void SetPrintRoadHooks(const PrintRoadHooks& hooks);
const PrintRoadHooks& Hooks();

// The library's job-type block, inserted into the writer; false (logged) for a secure job without
// a passcode kSecurePasscodes takes.
bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType);
void InjectRavelAccountingInfo();
// The page extent and, for a custom size, the "Custom" option of QelPaperSize (or AdvPaperSize).
void SetPageDimensions(PostscriptPDLWriter* writer);
// Writes and submits the job: true when it was handed over. Refused (false, logged, nothing
// sent, no partial file left): no target file, a secure job without a passcode of 4 characters,
// a spool file that could not be written, a transmit step that failed.
bool PrintJob(int jobType);
// The print callback: PrintJob, then without a window the process ends (0 printed, 1 not), with
// one the host's loop.
void R3PrintCallback(int jobType);
void PrintButtonInvocation();

// Custom media types.
// The code pattern with its first "%s" replaced by the name, as a PostScript string's inside;
// nothing else of the pattern is read.
std::string CustomMediaCode(const std::string& pattern, const std::string& name);
// Where the types show besides the advanced dialog's type options: the paper menu's type group
// (a feature whose options' widgets are the menu items; null: none), and whether they are hidden
// while there is no status session or writer feature.
struct CustomMediaMenu {
    const char* typeMenuFeature = nullptr;
    bool hideWithoutStatus = true;
    // How far the writer feature's custom options stand behind the menus' (a writer feature with
    // a type the menus lack before them).
    int writerOffset = 0;
};
bool RefreshCustomMediaTypeInfo(int first, int count, const char* nameOIDBase,
                                const char* stateOIDBase, const char* feature, const char* pattern,
                                const CustomMediaMenu& menu = {});

}  // namespace older::printerbase

// One custom media type read from the printer.
struct MarlinCustomMediaTypeInfo {
    MarlinCustomMediaTypeInfo() = default;
    int mediaIndex = 0;
    std::string displayName;
    std::string codeName;
    bool enabled = false;
};
extern std::vector<MarlinCustomMediaTypeInfo*>* pMarlinCustomMediaList;
extern std::vector<MarlinCustomMediaTypeInfo*>::iterator MarlinCustomMediaListIterator;

// Line B's print road on the printer base library's: the job's name from the job type's dialog,
// the job type blocks with the personal saved job's procedure, the Print button's check of the
// personal saved job's details and the booklet step on the finished spool file.
#include <olderplugin/Ravel7Line.h>

#include <basekit/Logging.h>
#include <basekit/PostScriptString.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/JobPaperSheet.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SourceConversion.h>
#include <olderplugin/TicketComments.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstring>
#include <string>

extern "C" {
// The job name of the print road's blocks: a 22-byte array, and the pointer at the name's last
// reading (the part after its last "/").
char pJobNameArr[22] = {};
char* pJobNameTmp = pJobNameArr;
}

namespace older::ravel7line {

namespace {

namespace pb = older::printerbase;

// The job's name as the accounting and job type blocks carry it.
std::string gJobName;

bool Gui()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

std::string TargetFile()
{
    const char* first =
        pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
    return first != nullptr ? first : "";
}

std::string AfterLastSlash(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The job type the window's choice shows (the feature's when the widget cannot be read).
int WindowJobType()
{
    int type = 0;
    if (GetWidgetPropertyByName("JobType", "value", nullptr, 0, nullptr, &type, nullptr))
        return type;
    return FeatureIndex("JobType");
}

void SetEntry(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "Value", text.c_str(), 0, 0, 0.0f);
}

// An entry the job type dialogs preset with the print file's name, when it is empty and the host
// names a file.
void PresetEntry(const char* widget)
{
    const std::string target = TargetFile();
    if (target.empty() || !EntryText(widget).empty()) return;
    SetEntry(widget, StripPathExt(target));
}

// A proof or saved job's name: its dialog's entry where the model names jobs so, else the job's.
std::string DialogJobName(int jobType)
{
    if (Profile().jobTypeNamesFromEntries) {
        const std::string entry =
            EntryText(jobType == pb::kProof ? "ProofJobName" : "SavedFilename");
        if (!entry.empty()) return entry;
    }
    return pb::JobName();
}

// A secure job's hold header at the head of the job, with or without a window; other job types
// have none.
bool LineJobHead(PostscriptPDLWriter* writer, int jobType)
{
    if (jobType != pb::kSecure) return true;
    const std::string passcode =
        jobTypeFeature != nullptr ? jobTypeFeature->GetSecurePasswd() : std::string();
    if (!Profile().common.securePasscode.accepts(passcode)) {
        // The passcode itself is never logged.
        LogMessage(1, "OlderPlugin",
                   ("SerializeJobTypePDLCode() - a secure job needs a passcode of " +
                    Profile().common.securePasscode.describe())
                       .c_str());
        return false;
    }
    char user[512] = {};
    if (!GetCurrentUserName(user, sizeof user)) user[0] = '\0';
    std::string header;
    if (!PjlHoldHeader(passcode, user, pb::JobName(), header)) return false;
    return writer->insertRawData(header.c_str());
}

// Only a booklet layout is imposed; a failed imposition leaves the spool file as it is.
void LineBooklet(std::string& spoolFile)
{
    if (FeatureIndex("PageLayout") != 0) BookletManipulation(spoolFile);
}

std::string LineJobName()
{
    return FetchBasePrintFilename();
}

// The printer base library's road with line B's blocks; the booklet step only for the Print
// button's callback.
bool PrintWithLineBlocks(int jobType, bool booklet)
{
    const Ravel7LineProfile& profile = Profile();
    pb::SetPrintRoadHooks({.serializeJobType = SerializeLineJobType,
                           .faxHead = nullptr,
                           .booklet = booklet ? LineBooklet : nullptr,
                           .jobName = profile.jobNameFromDialogs ? LineJobName : nullptr,
                           .jobHead = profile.pjlHoldHeader ? LineJobHead : nullptr,
                           .afterAccounting = profile.afterAccounting,
                           .pageDimensions = profile.setPageDimensions});
    return pb::PrintJob(jobType);
}

// The margins of the booklet's sheet on the job's paper (the fit-to-size booklet's are the shared
// routine's 16).
constexpr int kBookletMargin = 18;

}  // namespace

std::string EntryText(const char* widget)
{
    // The line's entries take at most 20 characters (the proof name of other models 80).
    char text[88] = {};
    if (!GetWidgetPropertyByName(widget, "Value", text, sizeof text, nullptr, nullptr, nullptr))
        return "";
    return text;
}

std::string FetchBasePrintFilename()
{
    std::string name;
    const int type = Gui() ? WindowJobType() : pb::kNormal;
    if (type == pb::kProof) {
        name = EntryText("ProofJobName");
    } else if (type == pb::kSaved || type == pb::kPersonalSaved) {
        name = EntryText("SavedFilename");
    } else {
        name = TargetFile();
    }
    gJobName = AfterLastSlash(name);
    // The exported array holds what fits of the name with its terminator.
    const std::size_t kept = std::min(gJobName.size(), sizeof pJobNameArr - 1);
    std::memcpy(pJobNameArr, gJobName.data(), kept);
    pJobNameArr[kept] = '\0';
    pJobNameTmp = pJobNameArr;
    return gJobName;
}

bool SerializeLineJobType(PostscriptPDLWriter* writer, int jobType)
{
    if (writer == nullptr) return false;
    const Ravel7LineProfile& profile = Profile();
    // The hold header went to the job's head; no job type writes PostScript.
    if (profile.pjlHoldHeader) return true;
    if ((jobType == pb::kProof || jobType == pb::kSaved) && profile.jobTypeNamesFromEntries) {
        return writer->insertPDLFeature(pb::JobTypeCode(jobType, DialogJobName(jobType), ""),
                                        "Job Type", std::string(pb::JobTypeOptionName(jobType)));
    }
    if (jobType != pb::kPersonalSaved) return pb::SerializeJobTypePDLCode(writer, jobType);
    std::string name;
    std::string passcode;
    if (!GetPersonalSavedJobDetails(name, passcode)) {
        LogMessage(1, "OlderPlugin",
                   "SerializeJobTypePDLCode() - a personal saved job needs its name and passcode");
        return false;
    }
    const std::string code = profile.personalSaved.hexPasscode
                                 ? HexPersonalSavedCode(passcode, name)
                                 : PersonalSavedCode(passcode, name);
    return writer->insertPDLFeature(code, "Job Type", std::string("Personal Saved Print"));
}

std::string PersonalSavedCode(const std::string& passcode, const std::string& name)
{
    const auto escaped = [](const std::string& text) {
        return kest::PostScriptStringText(text, kest::HighBytes::Escaped);
    };
    return "\n\t<< /DeferredMediaSelection true >> setpagedevice\n\tuserdict /corvane$jobpassword "
           "(" +
           escaped(passcode) + ") put\n\t{\n\t\tuserdict /corvane$jobname (" + escaped(name) +
           ") put\n\t\tcorvane$jobname length 4 add string\n\t\tdup 0 (0000) putinterval\n\t\tdup "
           "corvane$jobpassword dup length 4 sub neg exch putinterval\n\t\tdup 4 corvane$jobname "
           "putinterval\n\t\t11 /RRCustomProcs /ProcSet findresource /setjobtype get exec\n\t} "
           "stopped\n\t{\n\t/corvane$buffer 4096 string def\n\t{currentfile corvane$buffer "
           "readstring exch pop not {exit} if} loop\n\t} if\n\t";
}

std::string HexPersonalSavedCode(const std::string& passcode, const std::string& name)
{
    // The passcode goes as the hex digits of its bytes: nothing it holds can end the string.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char c : passcode) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0f];
    }
    return pb::PersonalSavedJobCode(hex, name);
}

bool PjlHoldHeader(const std::string& passcode, const std::string& user, const std::string& job,
                   std::string& header)
{
    header.clear();
    // A secure job is held only under a key: never an empty one.
    if (passcode.empty()) {
        LogMessage(1, "OlderPlugin", "SerializeJobTypePDLCode() - a secure job needs a passcode");
        return false;
    }
    std::string scrambled;
    older::EncryptM4Password(scrambled, passcode);
    if (kest::FirstUncarriedScrambledByte(scrambled) != std::string::npos) {
        // The passcode itself is never logged.
        LogMessage(1, "OlderPlugin",
                   "SerializeJobTypePDLCode() - the scrambled passcode holds a byte a PJL value "
                   "cannot carry; the job is refused");
        return false;
    }
    header =
        "\x1b%-12345X@PJL JOB\n@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET "
        "HOLDKEY=\"" +
        scrambled + "\"\n@PJL SET USERNAME=\"" + older::QuotableValue(user) +
        "\"\n@PJL SET JOBNAME=\"" + older::QuotableValue(job) +
        "\"\n@PJL ENTER LANGUAGE=POSTSCRIPT\n";
    return true;
}

void PlainPageSizeDimensions(PostscriptPDLWriter* writer)
{
    static constexpr const char* kPatterns[] = {"<< /PageSize [%f %f] >> setpagedevice"};
    static constexpr PageSizeCodeForm kForm = {
        .customPrefix = "<< /PageSize [",
        .customSuffix = older::kCustomFlagSizeSuffix,
        .readPatterns = kPatterns,
    };
    older::SetPageDimensions(writer, kForm, PageSizeFeatures{"AdvPaperSize", "QelPaperSize"});
}

bool GetPersonalSavedJobDetails(std::string& name, std::string& passcode)
{
    const Ravel7PersonalSaved& entries = Profile().personalSaved;
    const auto read = [&] {
        name = EntryText(entries.nameEntry);
        passcode = EntryText(entries.passcodeEntry);
        return !name.empty() && !passcode.empty();
    };
    if (read()) return true;
    PSJobTypeSetCallback();
    return read();
}

bool GetProofPrintJobDetails(std::string& name)
{
    name = EntryText("ProofJobName");
    if (!name.empty()) return true;
    PSJobTypeSetCallback();
    name = EntryText("ProofJobName");
    return !name.empty();
}

void WickamR3PrintCallback(int jobType)
{
    EndPrintRoad(PrintWithLineBlocks(jobType, true));
}

void R3PrintCallback(int jobType)
{
    EndPrintRoad(PrintWithLineBlocks(jobType, false));
}

void PrintWithoutWindow(int jobType)
{
    if (Profile().bookletWithoutWindow) {
        WickamR3PrintCallback(jobType);
        return;
    }
    // The plain road has no booklet step: a booklet the job's settings ask for (a settings file
    // the window saved) prints its pages as they are, and the log says so.
    std::string layout;
    if (FeatureIndex("PageLayout") > 0 && GetFeatureOptStr("PageLayout", layout)) {
        LogMessage(2, "OlderPlugin",
                   ("PrintWithoutWindow() - PageLayout=" + layout +
                    " is left out: this model imposes a booklet only in a job printed from its "
                    "window; the pages print as they are")
                       .c_str());
    }
    R3PrintCallback(jobType);
}

bool BookletManipulation(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    if (pBookletEngine == nullptr) pBookletEngine = CreateBookletInstance();
    pBookletEngine->setOutlineSetting(FeatureIndex("N-UpOutlines") == 0 ? 6 : 8);
    // A model without the booklet dialog's values keeps the object's (never a size of -1).
    int index = 0;
    const float gutter = GetFeatureOptValue("GutterValue", &index);
    if (gutter >= 0.0f) pBookletEngine->setGutterSize(static_cast<int>(gutter));
    const float creep = GetFeatureOptValue("CreepValue", &index);
    if (creep >= 0.0f) pBookletEngine->setCreepSize(static_cast<int>(creep));
    // The sheet: the target paper's when the model has one, else the job's own paper: the
    // advanced dialog's, which the window keeps equal to the queue's; without a window nothing
    // copies the chosen size into the dialog's, so the queue's is the job's.
    // A size that names no sheet (the custom size, "Use Job Setting") is the job's own paper as
    // the road laid it out.
    std::string option;
    if (!GetFeatureOptStr("TargetPaperSize", option))
        GetFeatureOptStr(Gui() ? "AdvPaperSize" : "QelPaperSize", option);
    int width = 0;
    int height = 0;
    if (!Features::GetPaperSizeByPoints(option, width, height)) JobPaperSheet(width, height);
    pBookletEngine->setTargetPaperSize(width, height, kBookletMargin, kBookletMargin);
    return ImposeBooklet(spoolFile, "BookletManipulation()");
}

bool M5BookletManipulation(std::string& spoolFile)
{
    PageSetupProfile sheets{};
    sheets.fitPaperSizes = Profile().fitPaperSizes;
    return older::M5BookletManipulation(spoolFile, &sheets);
}

void GetPaperSizeByPoints(int index, int& width, int& height)
{
    PageSetupProfile sheets{};
    sheets.fitPaperSizes = Profile().fitPaperSizes;
    older::GetPaperSizeByPoints(sheets, index, width, height);
}

}  // namespace older::ravel7line

extern "C" {

void WickamPrintButtonInvocation()
{
    older::NotePrintAsked();
    if (jobTypeFeature == nullptr) return;
    if (older::FeatureIndex("JobType") == older::printerbase::kPersonalSaved) {
        std::string name;
        std::string passcode;
        // The dialog is open for the missing details; its OK and the next Print go on.
        if (!older::ravel7line::GetPersonalSavedJobDetails(name, passcode)) return;
    }
    int jobType = 0;
    std::string name;
    if (!jobTypeFeature->CheckJobType(false, jobType, name,
                                      older::ravel7line::Profile().common.securePasscode))
        return;
    older::ravel7line::WickamR3PrintCallback(jobType);
}

int PSJobTypeSetCallback()
{
    using namespace older::ravel7line;
    const Ravel7LineProfile& profile = Profile();
    const std::string target =
        pDriverGlobals != nullptr && pDriverGlobals->getNextTargetFileName(true) != nullptr
            ? pDriverGlobals->getNextTargetFileName(true)
            : "";
    switch (older::FeatureIndex("JobType")) {
        case older::printerbase::kSecure: {
            // No line B window has these two; they are harmless where absent.
            SetWidgetPropertyByName("SecureJobName", "Value", StripPathExt(target).c_str(), 0, 0,
                                    0.0f);
            char user[128] = {};
            GetCurrentUserName(user, sizeof user);
            SetWidgetPropertyByName("SecureJobOwner", "Value", user, 0, 0, 0.0f);
            older::ShowWidget("SecureDialog", true);
            break;
        }
        case older::printerbase::kProof:
            if (profile.proofDialog == nullptr) break;
            PresetEntry("ProofJobName");
            older::ShowWidget(profile.proofDialog, true);
            break;
        case older::printerbase::kSaved:
            if (!profile.savedJobDialog) break;
            PresetEntry("SavedFilename");
            SetEntry("SecureSavedPassCode", "");
            SetEntry("SecureSavedConfirmPass", "");
            // What it shows now is what its Cancel puts back.
            older::RememberDialog("SavedJobType Dialog", nullptr);
            older::ShowWidget("SavedJobType Dialog", true);
            break;
        case older::printerbase::kPersonalSaved:
            // The passcodes typed before stay.
            PresetEntry(profile.personalSaved.nameEntry);
            older::ShowWidget(profile.personalSaved.dialog, true);
            break;
        default:
            break;
    }
    return 1;
}

// The N-up choice moved between its two lists by the outlines box.
void ChangeNupSettings()
{
    using older::ravel7line::ShowHideIcon;
    int outlines = 0;
    GetWidgetPropertyByName("N-UpOutlines", "value", nullptr, 0, nullptr, &outlines, nullptr);
    const char* from = outlines != 0 ? "NUpSetting" : "NUpSetting2";
    const char* to = outlines != 0 ? "NUpSetting2" : "NUpSetting";
    const int index = older::FeatureIndex(from);
    SetFeatureWithIndex(to, index, 5, 0);
    ShowHideIcon(from, index, false);
    ShowHideIcon(to, index, true);
    SetWidgetPropertyByName("NUpSetting", "visibility", nullptr, outlines != 0 ? 0 : 1, 0, 0.0f);
    SetWidgetPropertyByName("NUpSetting2", "visibility", nullptr, outlines != 0 ? 1 : 0, 0, 0.0f);
}

}  // extern "C"

// Line E's own print roads: one road whose forms are the models' named alternatives. The Ravel
// R13, R14 and R15 frame the job with a PJL job head (with the hold lines of secure and proof
// jobs) and close it with the UEL; the Ravel R16 and R18 write libRavelBase's accounting and
// job-type PostScript, the Ravel R16 a LAN fax ticket in PJL comments for its fax job type. Every
// form imposes a booklet when the layout asks for one. libRavelBase's routines, the print helpers
// and liblanfax's session are looked up by name at the call: the plugin loads without them, and a
// job they are missing for is refused.
#include <olderplugin/RavelBaseLine.h>
#include <olderplugin/RavelBaseLineRoads.h>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <olderplugin/JobPaperSheet.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrintFileChecks.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/Features.h>
#include <uikit/FileObject.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

extern "C" {
extern void* pFaxSession;
}

namespace older::ravelbaseline {

namespace {

constexpr int kSecure = 1;
constexpr int kProof = 2;
constexpr int kFax = 5;
constexpr const char* kUel = "\x1b%-12345X";
// The booklet's sheet margins, in points.
constexpr int kBookletMargin = 14;

// The page codes of these models name the page size first; the line's model data writes them in
// libRavelBase's form, read next.
constexpr const char* kSizePatterns[] = {
    "<< /PageSize [%f %f] /ImagingBBox null /LeadingEdge null /MediaClass null >> setpagedevice",
    "<< /MediaClass corvane$MediaClass /PageSize [%f %f] >> setpagedevice",
};
constexpr PageSizeCodeForm kPageSize = {
    .customPrefix = kMediaClassSizePrefix,
    .customSuffix = kCustomFlagSizeSuffix,
    .readPatterns = kSizePatterns,
};

// libRavelBase's secure job carries a passcode of four characters in the printer's password
// string; the PJL hold key takes any that is not empty.
constexpr PasscodeRule kBaseLibraryPasscodes = {.shortest = 4, .longest = 4};
constexpr PasscodeRule kHoldKeyPasscodes = {.shortest = 1};

// liblanfax's session members under its class name.
constexpr const char* kCheckFaxInfo = "_ZN11Solent40Fax12CheckFaxInfoEv";
constexpr const char* kSetFaxParameter = "_ZN11Solent40Fax15setFaxParameterEPcPv";
constexpr const char* kSerializeFaxJob = "_ZN11Solent40Fax15serializeFaxJobEP19PostscriptPDLWriter";

// How a model's road differs from the others'.
struct RoadForm {
    const char* caller;
    // The PJL job head with the hold lines and the closing UEL, the model's own page codes; else
    // libRavelBase's page set-up, accounting and job-type PostScript.
    bool pjlHead;
    // The fax job type writes liblanfax's ticket in place of the job type's PostScript.
    bool lanFax;
};

constexpr RoadForm kPostScriptRoad = {"PSPrintCallback()", true, false};
constexpr RoadForm kRavelR16Road = {"RavelR16PrintCallback()", false, true};
constexpr RoadForm kLarkinRoad = {"LarkinR3PrintCallback()", false, false};

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

template <typename Function>
Function Named(const char* name)
{
    return LookUpAtCall<Function>(name, {1, "OlderPlugin", "No loaded library has "});
}

template <typename Member>
Member FaxMember(const char* name)
{
    if (pFaxSession == nullptr) {
        Log(1, "The LAN fax library has made no fax session");
        return nullptr;
    }
    return LookUpAtCall<Member>(name, {1, "OlderPlugin", "The LAN fax library has no "});
}

bool FaxHasRecipients()
{
    auto check = FaxMember<bool (*)(void*)>(kCheckFaxInfo);
    return check != nullptr && check(pFaxSession);
}

// "@PJL JOB", liblanfax's ticket lines as PJL comments, then the PostScript language.
bool WriteFaxHead(PostscriptPDLWriter& writer)
{
    auto set = FaxMember<bool (*)(void*, char*, void*)>(kSetFaxParameter);
    auto serialize = FaxMember<bool (*)(void*, PostscriptPDLWriter*)>(kSerializeFaxJob);
    if (set == nullptr || serialize == nullptr) return false;
    bool written = writer.insertRawData("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n");
    char name[] = "PDLMode";
    char mode[] = "PJL";
    set(pFaxSession, name, mode);
    written = serialize(pFaxSession, &writer) && written;
    return writer.insertRawData("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n") &&
           written;
}

std::string EntryValue(const char* widget)
{
    char value[512] = {};
    GetWidgetPropertyByName(widget, "Value", value, sizeof value, nullptr, nullptr, nullptr);
    return value;
}

// A print file converted by its type: true when it became PostScript (the name then names the
// converted file).
bool ConvertSource(std::string& source, int type, int width, int height)
{
    if (type == kPDLText) {
        auto convert = Named<bool (*)(std::string&, int, int)>("PerformPDLFileManipulation");
        return convert != nullptr && convert(source, width, height);
    }
    if (type >= kPDLSunRaster && type <= kPDLJPEG) {
        auto convert = Named<bool (*)(std::string&, int)>("TransformImageFileToPostscript");
        return convert != nullptr && convert(source, type);
    }
    if (type == kPDLManPage) {
        auto convert = Named<bool (*)(std::string&, int, int)>("ConvertManPageToPostscript");
        return convert != nullptr && convert(source, width, height);
    }
    return false;
}

// The dialog that completes a refused job, shown again with a window.
void AskAgain(int jobType, const RoadForm& form)
{
    if (!WithWindow()) return;
    if (jobType == kSecure) ShowWidget("SecureDialog", true);
    if (form.lanFax && jobType == kFax) {
        auto invoke = Named<void (*)()>("M40InvokeFaxDialog");
        if (invoke != nullptr) invoke();
    }
}

// Writes and hands over one job; false (logged, nothing sent, nothing left in the spool folder)
// when it is refused or cannot be written.
bool PrintJob(int jobType, const RoadForm& form)
{
    const std::string caller = form.caller;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, caller + " - the host has no PostScript writer; nothing printed");
        return false;
    }
    // A run without a file to print prints nothing (never a file of the system in its place).
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    if (first == nullptr || *first == '\0') {
        Log(1, caller + " - no file to print");
        return false;
    }
    if (!PrintFileHasContent(first, caller)) return false;
    auto currentOptions = Named<void (*)()>("getCurrentFeatureOptions");
    auto basePage =
        form.pjlHead ? nullptr : Named<void (*)(PostscriptPDLWriter*)>("SetPageDimensions");
    auto accounting = form.pjlHead ? nullptr : Named<void (*)()>("InjectRavelAccountingInfo");
    auto jobTypeCode = form.pjlHead
                           ? nullptr
                           : Named<bool (*)(PostscriptPDLWriter*, int)>("SerializeJobTypePDLCode");
    if (currentOptions == nullptr || !base::HasPrintHelpers() ||
        (!form.pjlHead &&
         (basePage == nullptr || accounting == nullptr || jobTypeCode == nullptr))) {
        Log(1, caller + " - the base library's routines are missing; nothing printed");
        return false;
    }

    // The job is checked before anything is written: a held or secure job never goes out open,
    // a fax job never on paper.
    const bool faxJob = form.lanFax && jobType == kFax;
    std::string head;
    if (form.pjlHead) {
        HoldJobNames names;
        if (jobType == kSecure) {
            names.jobName = EntryValue("SecureJobName");
            names.userName = EntryValue("SecureJobOwner");
            if (jobTypeFeature != nullptr) names.passcode = jobTypeFeature->GetSecurePasswd();
        }
        if (names.jobName.empty()) names.jobName = JobBaseName();
        if (names.userName.empty()) names.userName = UserName();
        if (!BuildPjlJobHead(jobType, names, head)) {
            Log(1, caller +
                       " - a secure job needs a passcode, without quotes or control "
                       "characters; nothing printed");
            AskAgain(jobType, form);
            return false;
        }
    } else if (jobType == kSecure) {
        const std::string passcode =
            jobTypeFeature != nullptr ? jobTypeFeature->GetSecurePasswd() : std::string();
        if (!kBaseLibraryPasscodes.accepts(passcode)) {
            Log(1, caller + " - a secure job needs a passcode of " +
                       kBaseLibraryPasscodes.describe() + "; nothing printed");
            AskAgain(jobType, form);
            return false;
        }
    }
    if (faxJob && (!WithWindow() || !FaxHasRecipients())) {
        Log(1, caller + " - a LAN fax job needs its recipients; nothing sent");
        return false;
    }

    std::string source = first;
    currentOptions();
    base::SetFontInformation(writer);
    writer->setPDLAttribute("Source Filename", source, 0, 0.0f);
    writer->setPDLAttribute("Job Title", source, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    if (form.pjlHead)
        PSSetPageDimensions(writer);
    else
        basePage(writer);
    writer->setDebugMode();
    std::string spoolFile;
    if (!base::AssembleSpoolFilename(spoolFile) || !writer->openPDLFile(spoolFile)) {
        Log(1, caller + " - cannot create the spool file; nothing printed");
        return false;
    }
    int type = writer->determinePDLFileType(source);
    float endX = 0.0f;
    float endY = 0.0f;
    writer->getPDLAttribute("Page EndX", endX);
    writer->getPDLAttribute("Page EndY", endY);
    const std::string unconverted = source;
    const char* conversion = ConversionOf(type);
    const bool converted =
        conversion != nullptr &&
        ConvertSource(source, type, static_cast<int>(endX), static_cast<int>(endY));
    if (conversion != nullptr && !converted &&
        !GoesOnUnconverted(type, conversion, unconverted, caller)) {
        writer->closePDLFile();
        ::unlink(spoolFile.c_str());
        return false;
    }
    NoteNUpOfPostScript(type, unconverted, caller);
    if (converted) type = kPDLPostScript;

    bool written = true;
    if (type == kPDLPostScript || type == kPDLText) {
        if (form.pjlHead) written = writer->insertRawData(head.c_str());
        if (faxJob) written = WriteFaxHead(*writer) && written;
        written = writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd() && written;
        if (!form.pjlHead) accounting();
        written = writer->serializeFeatures() && written;
        int index = 0;
        const float copies = GetFeatureOptValue("Copies", &index);
        written =
            writer->insertPDLFeature(
                "<< /NumCopies " + std::to_string(copies > 0.0f ? static_cast<int>(copies) : 1) +
                    " >> setpagedevice",
                "Copies", nullptr) &&
            written;
        if (!form.pjlHead && !faxJob) written = jobTypeCode(writer, jobType) && written;
        written = writer->insertRawData("\r\n") && written;
    }
    // A job type the file cannot carry sends nothing: never a held job as an open print.
    written = JobTypeGoesWithTheFile(jobType, type, caller) &&
              writer->insertSourceFile(source, type) && written;
    // The UEL ends the job the PJL head opened, inside the file.
    if (form.pjlHead) written = writer->insertRawData(kUel) && written;
    written = writer->closePDLFile() && written;
    if (converted) ::unlink(source.c_str());
    if (!written) {
        ::unlink(spoolFile.c_str());
        Log(1, caller + " - the job could not be written; nothing printed");
        return false;
    }
    // A booklet replaces the spool file; one that fails leaves the job as it was written.
    if (FeatureIndex("BookletSetting") != 0) BookletManipulation(spoolFile);
    // The submission takes the spool (or booklet) file.
    const bool submitted = base::SendJobToTransmitQueue(spoolFile);
    if (!submitted) Log(1, caller + " - the job was not handed over");
    return submitted;
}

// Without a window the run ends (0 printed, 1 not); with one a printed job closes the window,
// a job not printed leaves it open for another try.
void EndRoad(bool printed)
{
    if (!WithWindow()) std::exit(printed ? 0 : 1);
    if (printed) {
        pDriverGlobals->notePrinted();
        gtk_main_quit();
    }
}

// The host's check of the chosen job type; false when the job may not go.
bool CheckJobType(int& jobType, std::string& name, const PasscodeRule& rule)
{
    if (pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability())
        pDriverGlobals->notePrintAsked();
    if (jobTypeFeature == nullptr) return false;
    return jobTypeFeature->CheckJobType(false, jobType, name, rule);
}

}  // namespace

bool BuildPjlJobHead(int jobType, const HoldJobNames& names, std::string& head)
{
    head = std::string(kUel) + "@PJL\n";
    const auto quoted = [](const char* key, const std::string& value) {
        return std::string("@PJL SET ") + key + " = \"" + QuotableValue(value) + "\"\n";
    };
    if (jobType == kSecure) {
        // The printer releases the job with the key as it stands: never altered, refused.
        if (names.passcode.empty() || !IsQuotableValue(names.passcode)) {
            head.clear();
            return false;
        }
        head += quoted("JOBNAME", names.jobName) + quoted("USERNAME", names.userName);
        head += "@PJL SET HOLD = STORE\n@PJL SET HOLDTYPE = PUBLIC\n";
        head += "@PJL SET HOLDKEY = \"" + names.passcode + "\"\n";
    } else if (jobType == kProof) {
        head += quoted("JOBNAME", names.jobName) + quoted("USERNAME", names.userName);
        head += "@PJL SET HOLD = PROOF\n";
    }
    head += "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
    return true;
}

void PSSetPageDimensions(PostscriptPDLWriter* writer)
{
    older::SetPageDimensions(writer, kPageSize, PageSizeFeatures{"AdvPaperSize", "QelPaperSize"});
}

bool BookletManipulation(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    static C3DPSBooklet* booklet = nullptr;
    if (booklet == nullptr) booklet = CreateBookletInstance();
    booklet->setOutlineSetting(FeatureIndex("N-UpOutlines") == 0 ? 6 : 8);
    int index = 0;
    const float gutter = GetFeatureOptValue("GutterValue", &index);
    if (gutter >= 0.0f) booklet->setGutterSize(static_cast<int>(gutter));
    const float creep = GetFeatureOptValue("CreepValue", &index);
    if (creep >= 0.0f) booklet->setCreepSize(static_cast<int>(creep));
    // The keyword is "Target" and a paper size's: the size's name from its third character. One
    // that names no sheet ("UseJobSetting") is the job's own paper, a custom size included.
    std::string target;
    GetFeatureOptStr("TargetPaperSize", target);
    int width = 0;
    int height = 0;
    if (!Features::GetPaperSizeByPoints(target.size() > 2 ? target.substr(2) : std::string(), width,
                                        height))
        JobPaperSheet(width, height);
    booklet->setTargetPaperSize(width, height, kBookletMargin, kBookletMargin);
    if (!booklet->cPostProcessAndRespoolJob(spoolFile)) {
        Log(2, "BookletManipulation() - the job is not imposed; it goes out as it is");
        return false;
    }
    const std::string name =
        kest::SpoolFolder(pDriverGlobals->getTransmitQueue()) + StripPath(spoolFile) + ".booklet";
    std::unique_ptr<FileObject> file(CreateFileObject());
    if (!file->OpenFile(name, "w+")) {
        Log(2, "BookletManipulation() - cannot create " + name + "; the job is not imposed");
        return false;
    }
    const bool written =
        booklet->getBookletDataLength() > 0 &&
        file->WriteData(booklet->getBookletData(),
                        static_cast<std::size_t>(booklet->getBookletDataLength())) &&
        file->CloseFile();
    if (!written) {
        // A partial booklet never goes out, nor stays behind.
        ::unlink(name.c_str());
        Log(2, "BookletManipulation() - cannot write " + name + "; the job is not imposed");
        return false;
    }
    ::unlink(spoolFile.c_str());
    spoolFile = name;
    return true;
}

void PSPrintCallback(int jobType)
{
    EndRoad(PrintJob(jobType, kPostScriptRoad));
}

void RavelR16PrintCallback(int jobType)
{
    EndRoad(PrintJob(jobType, kRavelR16Road));
}

void LarkinR3PrintCallback(int jobType)
{
    EndRoad(PrintJob(jobType, kLarkinRoad));
}

}  // namespace older::ravelbaseline

extern "C" {

void PSPrintButtonInvocation()
{
    int jobType = 0;
    std::string name;
    if (!older::ravelbaseline::CheckJobType(jobType, name, older::ravelbaseline::kHoldKeyPasscodes))
        return;
    older::ravelbaseline::PSPrintCallback(jobType);
}

void RavelR16PrintButtonInvocation()
{
    int jobType = 0;
    std::string name;
    if (!older::ravelbaseline::CheckJobType(jobType, name,
                                            older::ravelbaseline::kBaseLibraryPasscodes))
        return;
    // A fax job goes once it has recipients; the fax session opens its window otherwise.
    if (name == "FaxV1" && !older::ravelbaseline::FaxHasRecipients()) return;
    older::ravelbaseline::RavelR16PrintCallback(jobType);
}

void LarkinPrintButtonInvocation()
{
    int jobType = 0;
    std::string name;
    if (!older::ravelbaseline::CheckJobType(jobType, name,
                                            older::ravelbaseline::kBaseLibraryPasscodes))
        return;
    older::ravelbaseline::LarkinR3PrintCallback(jobType);
}

}  // extern "C"

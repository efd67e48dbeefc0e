// Line A's print road on the host: the job's choices read from the features and entries, the
// ticket's sections and the page-device command inserted into the host's writer, the page extent,
// and the passcode scrambling and settings button the host calls by name.
#include <olderplugin/Ravel5PrintHost.h>

#include <basekit/Logging.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/Ravel5FeatureCode.h>
#include <olderplugin/Ravel5Line.h>
#include <olderplugin/Ravel5PrintWith.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/MediaData.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/Validation.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace older::ravel5line {

namespace {

// An entry's text; empty when it cannot be read. `size` bounds it as the window's buffers do.
std::string EntryText(const char* entry, std::size_t size)
{
    std::string text(size, '\0');
    if (!GetWidgetPropertyByName(entry, "Value", text.data(), size, nullptr, nullptr, nullptr)) {
        return {};
    }
    text.resize(std::strlen(text.c_str()));
    return text;
}

float FeatureValue(const char* feature, float fallback)
{
    int index = 0;
    const float value = GetFeatureOptValue(feature, &index);
    return value == -1.0f ? fallback : value;
}

// The place in `options` of the name of the feature's current option; -1 when the feature cannot
// be read or its option is not among them.
template <typename Name>
int PlaceOfCurrentOption(const char* feature, std::span<const Name> options,
                         const char* (*nameOf)(const Name&))
{
    std::string current;
    if (!GetOptionFromIndex(feature, FeatureIndex(feature, -1), current)) return -1;
    for (std::size_t place = 0; place < options.size(); ++place) {
        if (current == nameOf(options[place])) return static_cast<int>(place);
    }
    return -1;
}

std::string TargetName()
{
    if (pDriverGlobals == nullptr) return {};
    const char* name = pDriverGlobals->getNextTargetFileName(true);
    return name != nullptr ? name : "";
}

// Only the ticket holds a job, names it and carries its passcode: a job of another type than a
// normal print without it would print openly at once. Logged with the job type; nothing printed.
bool HeldJobHasItsTicket(int jobType)
{
    if (jobType == 0) return true;
    std::string name;
    if (!GetOptionFromIndex("JobType", jobType, name)) name = std::to_string(jobType);
    LogMessage(1, "OlderPlugin",
               ("MainPrint() - a " + name +
                " job needs the job ticket, which is off (JobTicket=JobTicketOff); nothing printed")
                   .c_str());
    return false;
}

}  // namespace

kest::PassCodeKey KeywordPassCodeKey()
{
    kest::PassCodeKey key{};
    if (!kest::ReadPassCodeKey(kest::kKeywordPassCodeKey, key)) {
        LogMessage(2, "OlderPlugin", "PassCodeKey is not 8 hex digits; the built-in key is used");
    }
    return key;
}

CustomPaper CurrentCustomPaper()
{
    CustomPaper custom;
    custom.units = FeatureIndex("PaperUnits", 0);
    custom.width = FeatureValue("CustomPaperWidth", custom.width);
    custom.height = FeatureValue("CustomPaperHeight", custom.height);
    return custom;
}

std::string FetchBasePrintFilename()
{
    const std::string target = TargetName();
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? target : target.substr(slash + 1);
}

Ravel5PrintChoice CurrentPrintChoice(int jobType)
{
    Ravel5PrintChoice choice;
    choice.paperSize = FeatureIndex("QelPaperSize", 1);
    choice.custom = CurrentCustomPaper();
    choice.paperType = FeatureIndex("QelPaperType", 0);
    choice.paperTray = FeatureIndex("QelPaperTray", 0);
    // By the option's name: the model's window and feature definition decide the order.
    choice.quality = PlaceOfCurrentOption<NamedKeyword>(
        "PrintQuality", Profile().print.qualities,
        [](const NamedKeyword& quality) { return quality.option; });
    choice.duplex = PlaceOfCurrentOption<const char*>(
        "Duplex", kDuplexOptions, [](const char* const& option) { return option; });
    choice.copies = static_cast<int>(FeatureValue("Copies", 1.0f));
    choice.jobTicket = FeatureIndex("JobTicket", 0);
    choice.collate = FeatureIndex("PKeyCollateStaple", -1);
    for (const OwnPageDeviceCode& own : Profile().print.ownCodes) {
        std::string option;
        if (!GetOptionFromIndex(own.feature, FeatureIndex(own.feature, -1), option)) option.clear();
        choice.ownCodeOptions.push_back(option);
    }

    choice.jobType = jobType;
    choice.baseName = FetchBasePrintFilename();
    char user[128] = {};
    choice.userName = GetCurrentUserName(user, sizeof user) ? user : "Unknown";
    if (jobType == 1 && jobTypeFeature != nullptr) {
        choice.passcode = jobTypeFeature->GetSecurePasswd();
    }
    const bool gui = pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
    choice.proofName = gui ? EntryText("ProofJobName", 132) : TargetName();
    choice.savedName = gui ? EntryText("SavedFilename", 132) : TargetName();
    choice.personalShared = FeatureIndex("PersonalSharedSel", 0);
    if (jobType == 4 && choice.personalShared == 1) {
        choice.savedPasscode = EntryText("SecureSavedPassCode", kPasscodeBufferSize);
    }
    // The final job as the Print-With dialog left it; none while the dialog was never set up.
    if (jobType == 5) {
        choice.hasPrintWithList = PrintWithDocument(choice.printWith, choice.printWithPasscode);
    }

    choice.coverOption = FeatureIndex("SPCoverOptions", 0);
    choice.coverTray = FeatureIndex("AdvCoverTray", 0);
    choice.pageLayout = FeatureIndex("PageLayout", 0);
    choice.separatorType = FeatureIndex("SeparatorType", 0);
    choice.separatorTray = FeatureIndex("AdvSeparatorTray", 0);
    choice.advPaperTray = FeatureIndex("AdvPaperTray", 0);
    choice.mismatch = FeatureIndex("AdvMediaSizeMismatch", 0);
    choice.key = KeywordPassCodeKey();
    return choice;
}

bool ZoltJobTicket(const Ravel5PrintFacts& facts, const Ravel5PrintChoice& choice,
                   ZoltSections& sections)
{
    if (!ZoltOperatorAttributes(choice, sections.operatorAttributes)) {
        LogMessage(1, "OlderPlugin",
                   "MainPrint() - a secure job needs a passcode of four digits; not printed");
        sections = {};
        return false;
    }
    // A personal saved job is only ever released with its passcode: without one it would be
    // saved where no one can print it.
    if (choice.jobType == 4 && choice.personalShared == 1 &&
        choice.savedPasscode.size() != kSecurePasscodeLength) {
        LogMessage(1, "OlderPlugin",
                   "MainPrint() - a personal saved job needs a passcode of four digits; not "
                   "printed");
        sections = {};
        return false;
    }
    sections.clientDefaults = ZoltClientDefaults(facts, choice);
    sections.jobTicket = ZoltCopyCount(choice) + ZoltJobType(choice) + ZoltCovers(choice) +
                         ZoltSeparators(choice) + ZoltMediaMismatch(choice);
    return true;
}

void SerializePostscriptCommands(PostscriptPDLWriter* writer, const Ravel5PrintFacts& facts,
                                 const Ravel5PrintChoice& choice)
{
    if (writer == nullptr) return;
    const std::string command = PostscriptMediaCommand(facts, choice);
    writer->insertPDLFeature(command, "Postscript Media", nullptr);
    for (const PageDeviceBlock& block : OwnPageDeviceBlocks(facts, choice, command))
        writer->insertPDLFeature(block.code, block.feature, block.option);
}

void SetPageDimensions(PostscriptPDLWriter* writer, const Ravel5PrintFacts& facts)
{
    if (writer == nullptr) return;
    int width = 612;
    int height = 792;
    if (pFeatures != nullptr && pFeatures->CheckCustomPaperSize(width, height)) {
        if (PostscriptFeature* sizes = writer->getFeatureByName("QelPaperSize")) {
            PostscriptOption* custom = CreatePostscriptOption();
            custom->setOptionProperty("Label", "Custom");
            custom->setOptionProperty("Code", "<< /MediaClass corvane$MediaClass /PageSize [" +
                                                  std::to_string(width) + " " +
                                                  std::to_string(height) + "] >> setpagedevice");
            const int index = sizes->getOptionCount();
            if (pDriverGlobals != nullptr) {
                pDriverGlobals->registerDriverOption("AdvPaperSize", index, "Custom");
            }
            sizes->addOptionToFeature(custom);
            sizes->setFeatureProperty("CurrentOption", index);
        }
    } else {
        const int size = FeatureIndex("QelPaperSize", -1);
        width = 612;
        height = 792;
        if (size != -1) PaperSizeByPoints(facts, size + 1, CurrentCustomPaper(), width, height);
    }
    writer->setPDLAttribute("Page EndX", static_cast<float>(width));
    writer->setPDLAttribute("Page EndY", static_cast<float>(height));
}

bool M5BookletManipulation(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    C3DPSBooklet* booklet = PrepareBookletEngine();
    const BookletSheet sheet =
        BookletTargetSheet(Profile().print, FeatureIndex("FitNewPaperSize"),
                           FeatureIndex("AdvPaperSize", 1), CurrentCustomPaper());
    booklet->setTargetPaperSize(sheet.width, sheet.height, 16, 16);
    // One job per process: the flag is only ever raised.
    if (sheet.custom) booklet->setCustomPaperSizeFlag(true);
    return ImposeBooklet(spoolFile, "M5BookletManipulation()");
}

std::string ZoltTicketText(const ZoltSections& sections)
{
    char* begin = GetZOLTHeaderStr(6);
    char* end = GetZOLTEndStr();
    // The host's own part of the job ticket has nothing to add for these models.
    std::string text = std::string(begin) + "<operator-attributes>\n" +
                       sections.operatorAttributes + "</operator-attributes>\n<job-ticket>\n" +
                       sections.clientDefaults + sections.jobTicket + "</job-ticket>\n" + end;
    delete[] begin;
    delete[] end;
    return text;
}

bool PrintJob(int jobType)
{
    const Ravel5LineProfile& profile = Profile();
    if (profile.road == PrintRoadForm::FeatureCode) return PrintFeatureCodeJob(jobType);
    // A ticket that cannot protect its job stops it before anything is written.
    const bool ticket = FeatureIndex("JobTicket", 0) == 0;
    if (!ticket && !HeldJobHasItsTicket(jobType)) return false;
    const Ravel5PrintChoice choice = CurrentPrintChoice(jobType);
    ZoltSections sections;
    if (ticket && !ZoltJobTicket(profile.print, choice, sections)) return false;

    SpoolJob job;
    if (!StartPrintJob(
            job, [] { SetPageDimensions(pDriverPDLWriter, Profile().print); }, "MainPrint()")) {
        return false;
    }
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    bool written = true;
    if (job.type == 1 || job.type == 2) {
        // The ticket's frame makes the host hold it for its place after the comments.
        if (ticket) written = writer->insertRawData(ZoltTicketText(sections).c_str());
        written = written && writer->writeHeaderBegin(nullptr) && writer->writeHeaderEnd();
        SerializePostscriptCommands(writer, profile.print, choice);
        written = written && writer->insertRawData("\r\n") &&
                  writer->insertSourceFile(job.printFile, job.type);
    } else {
        // A job type the file cannot carry sends nothing: never a held job as an open print.
        written = JobTypeGoesWithTheFile(jobType, job.type, "MainPrint()") &&
                  writer->insertSourceFile(job.printFile, job.type);
    }
    return SubmitSpoolJob(
        writer, job, written,
        [](std::string& spoolFile) {
            if (FeatureIndex("PageLayout") != 0) M5BookletManipulation(spoolFile);
        },
        "MainPrint()");
}

void MainPrint(int jobType)
{
    EndPrintRoad(PrintJob(jobType));
}

void PrintButtonInvocation()
{
    RunPrintButton(
        Profile().common, [] { return true; }, nullptr, MainPrint);
}

void EncryptPassword(char* passcode, std::size_t size)
{
    if (passcode == nullptr || size == 0) return;
    const std::string scrambled = ScrambledPasscode(passcode, KeywordPassCodeKey());
    // The callers' buffers hold eight digits a byte; a longer text than fits is cut, never
    // written past the end.
    std::snprintf(passcode, size, "%s", scrambled.c_str());
}

}  // namespace older::ravel5line

namespace {

// The facts of the model that started; each exported writer reads the job's choices afresh.
const older::ravel5line::Ravel5PrintFacts& Facts()
{
    return older::ravel5line::Profile().print;
}

void Insert(PostscriptPDLWriter* writer, const std::string& text)
{
    if (writer != nullptr && !text.empty()) writer->insertRawData(text.c_str());
}

}  // namespace

// The callbacks the main window binds by name, and the print road's steps the library exports by
// their plain names.
extern "C" {
void PrintButtonInvocation()
{
    older::ravel5line::PrintButtonInvocation();
}

void MainPrint(int jobType)
{
    older::ravel5line::MainPrint(jobType);
}

// The page extent over the model's own facts (the feature-code road reads its codes' sizes).
void SetPageDimensions()
{
    if (older::ravel5line::Profile().road == PrintRoadForm::FeatureCode) {
        older::ravel5line::SetFeatureCodePageDimensions();
    } else {
        older::ravel5line::SetPageDimensions(pDriverPDLWriter, Facts());
    }
}

// The ticket writers: each inserts its own lines (the road writes them framed in one piece). A
// secure job whose passcode cannot be protected gets no operator attributes at all.
void serializeZOLTOAInfo(int jobType)
{
    std::string text;
    if (older::ravel5line::ZoltOperatorAttributes(older::ravel5line::CurrentPrintChoice(jobType),
                                                  text))
        Insert(pDriverPDLWriter, text);
}

void serializeClientDefaultFeatures()
{
    Insert(pDriverPDLWriter, older::ravel5line::ZoltClientDefaults(
                                 Facts(), older::ravel5line::CurrentPrintChoice(0)));
}

void serializeMedia(std::string& text)
{
    text += older::ravel5line::ZoltMedia(Facts(), older::ravel5line::CurrentPrintChoice(0));
}

void serializeCopyCount(PostscriptPDLWriter* writer)
{
    Insert(writer, older::ravel5line::ZoltCopyCount(older::ravel5line::CurrentPrintChoice(0)));
}

void serializeJobType(PostscriptPDLWriter* writer, int jobType)
{
    Insert(writer, older::ravel5line::ZoltJobType(older::ravel5line::CurrentPrintChoice(jobType)));
}

void serializeCovers(PostscriptPDLWriter* writer)
{
    Insert(writer, older::ravel5line::ZoltCovers(older::ravel5line::CurrentPrintChoice(0)));
}

void serializeSeparators(PostscriptPDLWriter* writer)
{
    Insert(writer, older::ravel5line::ZoltSeparators(older::ravel5line::CurrentPrintChoice(0)));
}

void serializeMediaMismatch(PostscriptPDLWriter* writer)
{
    Insert(writer, older::ravel5line::ZoltMediaMismatch(older::ravel5line::CurrentPrintChoice(0)));
}

// The callers' passcode buffers are of this many bytes, as the ticket writers' own are.
void encryptPassword(char* passcode)
{
    older::ravel5line::EncryptPassword(passcode, older::ravel5line::kPasscodeBufferSize);
}
}

// The first line's print road: one print file framed in the host's PostScript writer with the
// ticket comments and the copy count, written as a spool file and submitted.
#include <olderplugin/FirstLine.h>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <olderplugin/Accounting.h>
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/TicketComments.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace older {

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// The line's paper codes: a custom size is set alone, an envelope also names its media class.
constexpr const char* kFirstLineSizePatterns[] = {
    "<< /PageSize [%f %f] >> setpagedevice",
    "<< /PageSize [%f %f] /MediaClass (Envelope) >> setpagedevice",
};
constexpr PageSizeCodeForm kFirstLinePageSize = {
    .customPrefix = "<< /PageSize [",
    .customSuffix = "] >> setpagedevice",
    .readPatterns = kFirstLineSizePatterns,
};

}  // namespace

bool RunPrintRoad(int jobType)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || pDriverGlobals == nullptr) {
        Log(1, "MainPrint() - the host has no PostScript writer");
        return false;
    }
    GetCurrentFeatureOptions();
    const char* first = pDriverGlobals->getNextTargetFileName(true);
    std::string printFile = first != nullptr ? first : "";
    if (printFile.empty()) {
        Log(1, "MainPrint() - no file to print");
        return false;
    }
    // A secure job never goes out as an open one.
    const OlderModelProfile& profile = Profile();
    const PasscodeRule& rule = profile.securePasscode;
    if (jobType == profile.jobTypes.secure &&
        (jobTypeFeature == nullptr || !rule.accepts(jobTypeFeature->GetSecurePasswd()))) {
        Log(1, "MainPrint() - a secure job needs a passcode of " + rule.describe() +
                   "; nothing printed");
        return false;
    }
    SetFontInformation(writer);
    writer->setPDLAttribute("Source Filename", printFile, 0, 0.0f);
    writer->setPDLAttribute("Job Title", printFile, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    ::SetPageDimensions();
    writer->setDebugMode();

    std::string spoolFile;
    if (!AssembleSpoolFilename(spoolFile) || !writer->openPDLFile(spoolFile)) {
        Log(1, "MainPrint() - cannot create the spool file; nothing printed");
        const std::string missing =
            pDriverGlobals != nullptr
                ? kest::MissingSpoolFolderText(pDriverGlobals->getTransmitQueue())
                : std::string();
        if (!missing.empty()) Log(1, "MainPrint() - " + missing);
        return false;
    }
    int type = writer->determinePDLFileType(printFile);
    bool converted = false;
    float endX = 0.0f;
    float endY = 0.0f;
    writer->getPDLAttribute("Page EndX", endX);
    writer->getPDLAttribute("Page EndY", endY);
    const int width = static_cast<int>(endX);
    const int height = static_cast<int>(endY);
    bool convertedNow = false;
    if (type == 2) convertedNow = PerformPDLFileManipulation(printFile, width, height);
    if (type == 11) convertedNow = ConvertManPageToPostscript(printFile, width, height);
    if (type >= 6 && type <= 9) convertedNow = TransformImageFileToPostscript(printFile, type);
    if (convertedNow) {
        type = 1;
        converted = true;
    }

    bool written = true;
    if (type == 1 || type == 2) {
        if (pSPObjList != nullptr) pSPObjList->getSpecialPageData(false);
        writer->writeHeaderBegin(nullptr);
        if (bAccountingReady && pAccountingText != nullptr) {
            writer->insertRawData(pAccountingText->c_str());
        }
        // The job-type group refuses a passcode it cannot carry: nothing goes out then.
        written = profile.serializeJobType != nullptr ? profile.serializeJobType(writer, jobType)
                                                      : SerializeJobTypePDLCode(writer, jobType);
        if (written) {
            SerializeTransparencyPDLCode(writer);
            SerializePrintQualityPDLCode(writer);
            SerializeBannerPDLCode(writer);
            SpecialPagesObject* cover =
                pSPObjList != nullptr ? pSPObjList->fetchCoverPage() : nullptr;
            if (cover != nullptr) writer->insertRawData(cover->getSerializedData().c_str());
            writer->writeHeaderEnd();
            int index = 0;
            int copies = static_cast<int>(GetFeatureOptValue("Copies", &index));
            if (copies <= 0) copies = 1;
            char code[64];
            std::snprintf(code, sizeof code, "<< /NumCopies %d >> setpagedevice", copies);
            writer->writeFeatureCode(code, "Copies", 0);
            writer->serializeFeatures();
            writer->writeFeatureEnd();
            writer->insertRawData("\n");
            written = writer->insertSourceFile(printFile, type);
        }
    } else {
        written = writer->insertSourceFile(printFile, type);
    }
    written = writer->closePDLFile() && written;
    if (!written) {
        ::unlink(spoolFile.c_str());
        Log(1, "MainPrint() - the job could not be written; nothing printed");
        if (converted) ::unlink(printFile.c_str());
        return false;
    }
    // A booklet replaces the spool file by the imposed one; a failed booklet leaves it as it is.
    if (FeatureIndex("PageLayout") != 0) M5BookletManipulation(spoolFile);
    const bool submitted = SendJobToTransmitQueue(spoolFile);
    // The submission took the spool (or booklet) file; the converted source is the last
    // temporary file of the run.
    if (converted) ::unlink(printFile.c_str());
    return submitted;
}

void MainPrint(int jobType)
{
    const bool printed = RunPrintRoad(jobType);
    if (pDriverGlobals == nullptr || !pDriverGlobals->getGUIAvailability()) {
        std::exit(printed ? 0 : 1);
    }
    if (!printed) PopupMessageDialog(2, nullptr, "The job could not be printed.");
    gtk_main_quit();
}

}  // namespace older

extern "C" void SetPageDimensions()
{
    older::SetPageDimensions(pPDLWriter, older::kFirstLinePageSize);
}

extern "C" void PrintButtonInvocation()
{
    using namespace older;
    const OlderModelProfile& profile = Profile();
    if (profile.printButton != nullptr) {
        profile.printButton();
        return;
    }
    // Accounting first: the defaults are built at once, or the prompt shows and its OK comes
    // back here.
    if (!(profile.accounting != nullptr ? profile.accounting() : AccountingAllowsPrinting()))
        return;
    if (jobTypeFeature == nullptr) return;
    int index = 0;
    std::string name;
    if (!jobTypeFeature->CheckJobType(false, index, name, Profile().securePasscode)) return;
    // A fax job needs its recipients: without them the fax window opens instead.
    if (name == "Fax" && (pFaxSession == nullptr || !pFaxSession->CheckFaxInfo())) return;
    MainPrint(index);
}

// The first line's print road: one print file framed in the host's PostScript writer with the
// ticket comments and the copy count, written as a spool file and submitted.
#include <olderplugin/FirstLine.h>

#include <basekit/Logging.h>
#include <basekit/Spooling.h>
#include <olderplugin/Accounting.h>
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/LanFax.h>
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

int FeatureIndex(const char* feature, int fallback = 0)
{
    int index = fallback;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return fallback;
    return index;
}

// The model's passcode rule; the line's own before start-up.
PasscodeRule SecurePasscodeRule()
{
    const OlderModelProfile* profile = ActiveProfile();
    return profile != nullptr ? profile->securePasscode : kFirstLinePasscodes;
}

// The page extent when the paper code names no size.
constexpr int kFallbackWidth = 596;
constexpr int kFallbackHeight = 764;

}  // namespace

void SetFontInformation(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return;
    int index = 0;
    float size = GetFeatureOptValue("FontSize", &index);
    if (size == -1.0f) size = 10.0f;
    writer->setPDLAttribute("FontSize", size);
    int font = 0;
    if (GetWidgetPropertyByName("FontName", "Value", nullptr, 0, nullptr, &font, nullptr)) {
        PostscriptFeature* fonts = writer->getFeatureByName("FontName");
        PostscriptOption* option = fonts != nullptr ? fonts->getOptionByIndex(font) : nullptr;
        if (option != nullptr) writer->setPDLAttribute("Target Font", option);
    }
    writer->setPDLAttribute("Orientation", FeatureIndex("Orientation"));
    const int units = FeatureIndex("MarginUnits");
    for (const char* margin : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"}) {
        writer->setPDLAttribute(
            margin, pFeatures != nullptr ? pFeatures->GetCurrentPoints(margin, units) : 0.0f);
    }
}

bool AssembleSpoolFilename(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    std::string jobId;
    if (!pDriverGlobals->getCurrentLPDJobID(jobId)) return false;
    std::string host;
    GetLocalIPHostname(host);
    spoolFile = kest::SpoolFolder(pDriverGlobals->getTransmitQueue()) + "dfA" + jobId + host;
    return true;
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    if (writer == nullptr) return false;
    // A fax job's lines are the fax session's own.
    if (jobType == 5) return pFaxSession != nullptr && pFaxSession->serializeFaxJob(writer);
    JobTypeChoice choice;
    choice.jobType = jobType;
    if (jobType == 1 && jobTypeFeature != nullptr)
        choice.passcode = jobTypeFeature->GetSecurePasswd();
    if (jobType == 3 && jobTypeFeature != nullptr) {
        // The time of the delay dialog's last OK; before any (a run without a window) the delay
        // features as the command line set them.
        int hour = delayPrintHour;
        int minute = delayPrintMinute;
        bool pm = delayPrintPM;
        if (hour == 0) {
            int index = 0;
            hour = static_cast<int>(GetFeatureOptValue("PKeyDelayHr", &index));
            minute = static_cast<int>(GetFeatureOptValue("PKeyDelayMin", &index));
            if (hour < 0) hour = 12;
            if (minute < 0) minute = 0;
            pm = FeatureIndex("PrintAmpm") == 1;
        }
        choice.printAfter =
            jobTypeFeature->setUIDelay("%%OID_ATT_JOB_PRINT_AFTER \"%t1\";", hour, minute, pm);
    }
    if (jobType == 4) {
        choice.saveSecure = FeatureIndex("SaveSecureJob") == 1;
        choice.saveOnly = FeatureIndex("SaveAndPrint", 1) == 0;
        std::string name(100, '\0');
        if (GetWidgetPropertyByName("SavedFilename", "Value", name.data(), name.size(), nullptr,
                                    nullptr, nullptr)) {
            choice.saveName = name.c_str();
        }
        if (choice.saveSecure) {
            std::string passcode(100, '\0');
            GetWidgetPropertyByName("SecureSavedPassCode", "Value", passcode.data(),
                                    passcode.size(), nullptr, nullptr, nullptr);
            choice.savePasscode = passcode.c_str();
        }
    }
    std::string text;
    if (!JobTypeComments(choice, text)) return false;
    return writer->writePDLLine(text);
}

bool SerializeTransparencyPDLCode(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return false;
    std::string text;
    if (!SeparatorComments(FeatureIndex("SeparatorType"), FeatureIndex("SeparatorColor"), text))
        return false;
    return writer->writePDLLine(text);
}

bool SerializePrintQualityPDLCode(PostscriptPDLWriter* writer)
{
    return writer != nullptr &&
           writer->writePDLLine(PrintModeComment(FeatureIndex("PrintQuality")));
}

bool SerializeBannerPDLCode(PostscriptPDLWriter* writer)
{
    return writer != nullptr && writer->writePDLLine(BannerComment(FeatureIndex("BannerPage")));
}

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
    const PasscodeRule rule = SecurePasscodeRule();
    if (jobType == 1 &&
        (jobTypeFeature == nullptr || !rule.accepts(jobTypeFeature->GetSecurePasswd()))) {
        Log(1, "MainPrint() - a secure job needs a passcode of " + rule.describe() +
                   "; nothing printed");
        return false;
    }
    SetFontInformation(writer);
    writer->setPDLAttribute("Source Filename", printFile, 0, 0.0f);
    writer->setPDLAttribute("Job Title", printFile, 0, 0.0f);
    writer->setPDLAttribute("Tab Size", 5);
    SetPageDimensions();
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
        written = SerializeJobTypePDLCode(writer, jobType);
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
    if (pPDLWriter == nullptr) return;
    int width = 0;
    int height = 0;
    float endX = older::kFallbackWidth;
    float endY = older::kFallbackHeight;
    PostscriptFeature* sizes = pPDLWriter->getFeatureByName("QelPaperSize");
    if (pFeatures != nullptr && pFeatures->CheckCustomPaperSize(width, height)) {
        endX = static_cast<float>(width);
        endY = static_cast<float>(height);
        if (sizes != nullptr) {
            const std::string code = "<< /PageSize [" + std::to_string(width) + " " +
                                     std::to_string(height) + "] >> setpagedevice";
            PostscriptOption* custom = CreatePostscriptOption();
            custom->setOptionProperty("Label", "Custom");
            custom->setOptionProperty("Code", code);
            const int index = sizes->getOptionCount();
            if (pDriverGlobals != nullptr) {
                pDriverGlobals->registerDriverOption("AdvPaperSize", index, "Custom");
            }
            sizes->addOptionToFeature(custom);
            sizes->setFeatureProperty("CurrentOption", index);
        }
    } else {
        const PostscriptOption* option = sizes != nullptr ? sizes->getCurrentOption() : nullptr;
        std::string code;
        float x = 0.0f;
        float y = 0.0f;
        if (option != nullptr && option->getOptionProperty("Code", code) &&
            (std::sscanf(code.c_str(), "<< /PageSize [%f %f] >> setpagedevice", &x, &y) == 2 ||
             std::sscanf(code.c_str(),
                         "<< /PageSize [%f %f] /MediaClass (Envelope) >> setpagedevice", &x,
                         &y) == 2)) {
            endX = x;
            endY = y;
        }
    }
    pPDLWriter->setPDLAttribute("Page EndX", endX);
    pPDLWriter->setPDLAttribute("Page EndY", endY);
}

extern "C" void PrintButtonInvocation()
{
    using namespace older;
    int system = 0;
    if (GetFeatureOptValue("JBAEnabled", &system) != -1.0f) iAccountingSystem = system;
    // Accounting first: the defaults are built at once, or the prompt shows and its OK comes
    // back here.
    if (!bAccountingReady && iAccountingSystem > 0) JBAInvokeInterface();
    if (!bAccountingReady && iAccountingSystem != 0) return;
    if (jobTypeFeature == nullptr) return;
    int index = 0;
    std::string name;
    if (!jobTypeFeature->CheckJobType(false, index, name, SecurePasscodeRule())) return;
    // A fax job needs its recipients: without them the fax window opens instead.
    if (name == "Fax" && (pFaxSession == nullptr || !pFaxSession->CheckFaxInfo())) return;
    MainPrint(index);
}

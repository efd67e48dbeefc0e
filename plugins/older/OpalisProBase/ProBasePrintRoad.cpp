// libOpalisProBase's print road: the Print button, the job framed by the host's PostScript writer
// with the ticket comments in its header, an optional LAN fax cover sheet before the user's pages,
// the booklet step and the transmit step.
#include "ProBasePrintRoad.h"

#include "ProBaseAccounting.h"

#include <basekit/Logging.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/UnframedJobs.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

class Solent5Fax;
extern "C" Solent5Fax* pFaxSession;

namespace older::probase {

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OpalisProBase", text.c_str());
}

// The paper codes of this library: the size alone.
constexpr const char* kSizePatterns[] = {"<< /PageSize [%f %f] >> setpagedevice"};
constexpr PageSizeCodeForm kPageSize = {
    .customPrefix = "<< /PageSize [",
    .customSuffix = "] >> setpagedevice",
    .readPatterns = kSizePatterns,
};

// The LAN fax session's members as liblanfax exports them: looked up when called, since the
// library is loaded only by the plugins that fax.
template <typename Member>
Member FaxMember(const char* symbol)
{
    if (pFaxSession == nullptr) return nullptr;
    return older::LookUpAtCall<Member>(symbol, {2, "OpalisProBase", "The LAN fax library has no "});
}

constexpr const char* kCheckFaxInfo = "_ZN11Solent40Fax12CheckFaxInfoEv";
constexpr const char* kGetFaxParameter = "_ZN11Solent40Fax15getFaxParameterEPcPv";
constexpr const char* kRecipientCount = "_ZN11Solent40Fax21getRecipientListCountEi";
constexpr const char* kSerializeFaxJob = "_ZN11Solent40Fax15serializeFaxJobEP19PostscriptPDLWriter";
constexpr const char* kSerializeCoverSheet =
    "_ZN11Solent40Fax22serializeFaxCoverSheetEP19PostscriptPDLWriter";

bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

}  // namespace

bool FaxCheckInfo()
{
    auto check = FaxMember<bool (*)(Solent5Fax*)>(kCheckFaxInfo);
    if (check == nullptr) {
        Log(2,
            "PrintButtonInvocation() - a LAN fax job without the LAN fax session; nothing printed");
        return false;
    }
    return check(pFaxSession);
}

bool FaxCoverPageWanted()
{
    auto get = FaxMember<bool (*)(Solent5Fax*, char*, void*)>(kGetFaxParameter);
    if (get == nullptr) return false;
    char name[] = "flFaxCoverPage";
    bool wanted = false;
    return get(pFaxSession, name, &wanted) && wanted;
}

bool FaxSerializeJob(PostscriptPDLWriter* writer)
{
    auto count = FaxMember<int (*)(Solent5Fax*, int)>(kRecipientCount);
    auto serialize = FaxMember<bool (*)(Solent5Fax*, PostscriptPDLWriter*)>(kSerializeFaxJob);
    // A fax nobody receives is not sent (with a window the Print button asks for recipients
    // first; without one nothing can add them).
    if (count == nullptr || serialize == nullptr || count(pFaxSession, 1) <= 0) {
        Log(1, "SerializeJobTypePDLCode() - a LAN fax job without recipients; nothing printed");
        return false;
    }
    return serialize(pFaxSession, writer);
}

bool FaxSerializeCoverSheet(PostscriptPDLWriter* writer)
{
    auto serialize = FaxMember<bool (*)(Solent5Fax*, PostscriptPDLWriter*)>(kSerializeCoverSheet);
    return serialize != nullptr && serialize(pFaxSession, writer);
}

void SetPageDimensions(PostscriptPDLWriter* writer)
{
    older::SetPageDimensions(writer, kPageSize);
}

bool PrintJob(int jobType)
{
    SpoolJob job;
    if (!StartPrintJob(
            job, [] { SetPageDimensions(pDriverPDLWriter); }, "MainPrint()"))
        return false;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    bool written = true;
    if (job.type == 1 || job.type == 2) {
        if (pSPObjList != nullptr) pSPObjList->getSpecialPageData(false);
        writer->writeHeaderBegin(nullptr);
        char user[256] = {};
        const bool named = GetCurrentUserName(user, sizeof user);
        writer->insertRawData(OwnerAndNameComments(named ? user : "", job.printFile).c_str());
        if (const std::string* accounting = AccountingTicket(); accounting != nullptr)
            writer->writePDLLine(*accounting);
        int banner = 0;
        if (GetFeatureOptValue("BannerPage", &banner) != -1.0f)
            writer->insertRawData(BannerComment(banner == 1 ? 1 : 0).c_str());
        if (pSPObjList != nullptr) {
            if (SpecialPagesObject* cover = pSPObjList->fetchCoverPage(); cover != nullptr)
                writer->insertRawData(cover->getSerializedData().c_str());
        }
        SerializeTransparencyPDLCode(writer);
        // The job-type group refuses a job it cannot protect: nothing goes out then.
        written = SerializeJobTypePDLCode(writer, jobType);
        if (written) {
            SerializeColorCorrectionPDLCode(writer);
            writer->writeHeaderEnd();
            int index = 0;
            int copies = static_cast<int>(GetFeatureOptValue("Copies", &index));
            if (copies <= 0) copies = 1;
            writer->insertPDLFeature(
                "<< /NumCopies " + std::to_string(copies) + " >> setpagedevice", "Copies",
                std::string());
            writer->serializeFeatures();
            writer->insertRawData("\r\n");
            // The cover sheet is a page the fax window asks for.
            if (jobType == kLanFax && WithWindow() && FaxCoverPageWanted())
                written = FaxSerializeCoverSheet(writer);
            written = written && writer->insertSourceFile(job.printFile, job.type);
        }
    } else {
        // A job type the file cannot carry sends nothing: never a held job as an open print.
        written = JobTypeGoesWithTheFile(jobType, job.type, "MainPrint()") &&
                  writer->insertSourceFile(job.printFile, job.type);
    }
    return SubmitSpoolJob(
        writer, job, written,
        [](std::string& spoolFile) {
            if (FeatureIndex("NUpSetting") == 6) PerformBookletManipulation(spoolFile);
        },
        "MainPrint()");
}

void MainPrint(int jobType)
{
    EndPrintRoad(PrintJob(jobType));
}

void PrintButtonInvocation()
{
    NotePrintAsked();
    // Accounting first: the defaults are taken at once, or the dialog opens and its OK presses
    // Print again.
    if (!AccountingAllowsPrinting()) return;
    if (jobTypeFeature == nullptr) return;
    int jobType = 0;
    std::string name;
    // A secure job without a passcode the device holds is asked for again (with a window) or
    // refused (without one).
    if (!jobTypeFeature->CheckJobType(false, jobType, name,
                                      PasscodeRule{.shortest = kShortestSecurePasscode})) {
        if (!WithWindow()) std::exit(1);
        return;
    }
    if (name == "FaxV1" && !FaxCheckInfo()) {
        if (!WithWindow()) std::exit(1);
        return;
    }
    MainPrint(jobType);
}

}  // namespace older::probase

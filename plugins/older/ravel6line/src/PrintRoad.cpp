// The model's print road: the printer base library's road with three steps of the model's own
// (the job-type block of its serializer, the LAN fax head before the PostScript, the booklet
// step on the written job), its Print button and the road without a window.
#include <olderplugin/Ravel6Line.h>

#include <basekit/Logging.h>
#include <olderplugin/JobPaperSheet.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/C3DPSBooklet.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <string>

namespace older::ravel6line {

namespace {

namespace pb = older::printerbase;

void Log(int level, const std::string& text)
{
    LogMessage(level, Profile().common.logModule, text.c_str());
}

void Booklet(std::string& spoolFile)
{
    if (FeatureIndex("BookletSetting") != 0) BookletManipulation(spoolFile);
}

// The library's road with the model's steps: all three with a window, the job-type block alone
// without one.
void UseModelSteps(bool window)
{
    pb::PrintRoadHooks hooks;
    hooks.serializeJobType = SerializeJobType;
    if (window) {
        hooks.faxHead = FaxHead;
        hooks.booklet = Booklet;
    }
    pb::SetPrintRoadHooks(hooks);
}

}  // namespace

bool SerializeJobType(PostscriptPDLWriter* writer, int jobType)
{
    if (writer == nullptr) return false;
    const Ravel6LineProfile& profile = Profile();
    // The fax job's lines are its head's.
    if (jobType == profile.common.jobTypes.fax) return true;
    if (jobType == profile.personalSavedJobType) {
        std::string name, passcode;
        if (!GetPersonalSavedJobDetails(name, passcode)) {
            Log(1,
                "PSSerializeJobTypePDLCode() - a personal saved job needs its name and a "
                "passcode of at least " +
                    std::to_string(profile.shortestPersonalPasscode) + " characters");
            return false;
        }
        return writer->insertPDLFeature(
            pb::PersonalSavedJobCode(KeywordScrambledPassCode(passcode), name), "Job Type",
            std::string("Personal Saved Print"));
    }
    std::string passcode;
    if (jobType == profile.common.jobTypes.secure) {
        if (jobTypeFeature != nullptr) passcode = jobTypeFeature->GetSecurePasswd();
        if (!pb::kSecurePasscodes.accepts(passcode)) {
            // A secure job never goes out as an open one; the passcode itself is never logged.
            Log(1, "PSSerializeJobTypePDLCode() - a secure job needs a passcode of " +
                       pb::kSecurePasscodes.describe());
            return false;
        }
    }
    const char* option = pb::JobTypeOptionName(jobType);
    if (option == nullptr) return true;
    return writer->insertPDLFeature(
        pb::JobTypeCode(jobType, pb::BasePrintFilename(), passcode, pb::SecureCodeIndent::Blanks),
        "Job Type", std::string(option));
}

bool FaxHead(PostscriptPDLWriter* writer, int jobType)
{
    if (jobType != Profile().common.jobTypes.fax) return true;
    if (pFaxSession == nullptr) {
        Log(1, "RavelR6PrintCallback() - there is no fax session for the fax job");
        return false;
    }
    return pFaxSession->serializePjlFaxHead(writer);
}

bool PrintJob(int jobType)
{
    UseModelSteps(true);
    return pb::PrintJob(jobType);
}

void PrintWithoutWindow(int jobType)
{
    const Ravel6LineProfile& profile = Profile();
    if (jobType == profile.common.jobTypes.fax) {
        // A fax sent without recipients would come out of the printer on paper.
        Log(1,
            "InitializeProductPlugin() - a LAN fax job needs its recipients, which only the "
            "window takes; nothing printed");
        EndPrintRoad(false);
        return;
    }
    // Without a window no road imposes a booklet: one asked for is told so, never printed as
    // plain pages in silence.
    if (FeatureIndex("BookletSetting") != 0)
        Log(2, "BookletManipulation() - " + std::string(kNoBookletWithoutWindow));
    if (jobType == profile.personalSavedJobType) {
        // The library's road writes no block for it: the job would be printed openly.
        UseModelSteps(false);
        EndPrintRoad(pb::PrintJob(jobType));
        return;
    }
    const AbsentNameLog absent{1, profile.common.logModule, "The printer base library has no ",
                               "; nothing printed"};
    auto print = LookUpAtCall<void (*)(int)>("_Z15R3PrintCallbacki", absent);
    if (print == nullptr) {
        EndPrintRoad(false);
        return;
    }
    print(jobType);
}

std::string PostscriptHeader(const std::string& title)
{
    std::string header =
        "%!-PS-Adobe-3.0\n%%BeginComments\n%%Creator:  Corvane Unix Print Driver\n";
    if (!title.empty()) header += "%%File:  " + title + "\n%%Title:  " + title;
    return header + "\n%%EndComments\n";
}

}  // namespace older::ravel6line

void RavelR6PrintCallback(int jobType)
{
    older::EndPrintRoad(older::ravel6line::PrintJob(jobType));
}

bool BookletManipulation(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    // Outlines by "N-UpOutlines", the gutter; the creep as the layout tab holds it.
    C3DPSBooklet* booklet = older::PrepareBookletEngine();
    int index = 0;
    const float creep = GetFeatureOptValue("CreepValue", &index);
    booklet->setCreepSize(creep > 0.0f ? static_cast<int>(creep) : 0);
    // The sheet: the "TargetPaperSize" keyword is "SP" and a paper size's keyword; one that names
    // no sheet ("Use Job Setting") is the job's own paper.
    std::string target;
    GetFeatureOptStr("TargetPaperSize", target);
    int width = 0;
    int height = 0;
    if (!Features::GetPaperSizeByPoints(target.size() > 2 ? target.substr(2) : std::string(), width,
                                        height))
        older::JobPaperSheet(width, height);
    const int margin = older::ravel6line::Profile().bookletMargin;
    booklet->setTargetPaperSize(width, height, margin, margin);
    return older::ImposeBooklet(spoolFile, "BookletManipulation()");
}

void RavelR6WritePostscriptHeader(PostscriptPDLWriter* writer, const std::string& title)
{
    if (writer == nullptr) return;
    writer->insertRawData(older::ravel6line::PostscriptHeader(title).c_str());
}

bool PSSerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    return older::ravel6line::SerializeJobType(writer, jobType);
}

extern "C" {

// The host's job type check (a secure job without its passcode opens its dialog), then what the
// job type needs before it is written: the personal saved job's name and passcode (else its
// dialog opens), the fax job's recipients (else the fax window opens). Nothing is printed until
// they are there.
void RavelR6PrintButtonInvocation()
{
    older::NotePrintAsked();
    if (jobTypeFeature == nullptr) return;
    int jobType = 0;
    std::string name;
    if (!jobTypeFeature->CheckJobType(false, jobType, name, older::printerbase::kSecurePasscodes))
        return;
    const Ravel6LineProfile& profile = older::ravel6line::Profile();
    if (jobType == profile.personalSavedJobType) {
        std::string jobName, passcode;
        if (!older::ravel6line::PersonalSavedJobDetails(jobName, passcode, true)) return;
    }
    if (jobType == profile.common.jobTypes.fax &&
        (pFaxSession == nullptr || !pFaxSession->CheckFaxInfo()))
        return;
    RavelR6PrintCallback(jobType);
}

}  // extern "C"

// Line C's PJL job head over the shared builder (shared/src/PjlJobAttributes.cpp): the sender's
// attribute lines, the job type's commands, the banner and the accounting lines; a fax job's
// lines are libKSTarn's fax session's. The delay dialog's OK and the job type selector that
// opens each job type's dialog.
#include <olderplugin/KSTarnLine.h>

#include <basekit/Logging.h>
#include <olderplugin/DelayDialog.h>
#include <olderplugin/DeviceAccounting.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/KSTarnLineBase.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/StoreInFolder.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/Validation.h>

#include <cstdlib>

namespace older::kstarnline {

namespace {

// The delay dialog's state as its OK last stored it.
int delayHour = 0;
int delayMinute = 0;
bool delayPm = false;

constexpr int kFaxJob = 5;

void Log(int level, const char* text)
{
    LogMessage(level, "OlderPlugin", text);
}

}  // namespace

PjlJobRefusal PrepareJobHead(int jobType, PjlJobHead& head)
{
    head = PjlJobHead{};
    if (jobType == kFaxJob) {
        int recipients = 0;
        if (!base::FaxRecipientCount(recipients) || recipients <= 0) {
            Log(1, "InjectQVPJLFeatures() - a fax job needs its recipients; the job is refused");
            return PjlJobRefusal::FaxRecipients;
        }
    }
    const std::string accounting =
        older::secondline::accountingReady ? older::secondline::accountingText : "";
    return BuildPjlJobHead(GatherPjlJobAttributes(jobType, accounting), head);
}

bool InjectQVPJLFeatures(int jobType, const PjlJobHead& head)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr || head.attributes.empty()) return false;
    bool written = writer->insertRawData(head.attributes.c_str());
    if (jobType == kFaxJob && !base::SerializeFaxJob(writer)) {
        Log(1, "InjectQVPJLFeatures() - the fax session did not write the fax job");
        written = false;
    }
    return writer->insertRawData(head.jobType.c_str()) && written;
}

}  // namespace older::kstarnline

extern "C" {

void DelayDialogOK()
{
    using namespace older::kstarnline;
    older::DelayTime time{delayHour, delayMinute, delayPm};
    older::ReadDelayDialog(time);
    delayHour = time.hour;
    delayMinute = time.minute;
    delayPm = time.pm;
}

void JobTypeSetCallback()
{
    using namespace older::kstarnline;
    int jobType = 0;
    if (GetFeatureOptValue("JobType", &jobType) == -1.0f) return;
    if (!Profile().jobTypeDialogsBeforeWindow &&
        (pDriverGlobals == nullptr || !pDriverGlobals->getUIInitializedFlag()))
        return;
    if (jobTypeFeature != nullptr) jobTypeFeature->SetpJobtype(jobType);
    switch (jobType) {
        // What the set-up dialogs show as they open is what their Cancel puts back.
        case 1:
            older::RememberDialog("SecureDialog", nullptr);
            older::ShowWidget("SecureDialog", true);
            break;
        case 3:
            older::RememberDialog("Delay Dialog", nullptr);
            older::ShowWidget("Delay Dialog", true);
            break;
        case 4:
            older::secondline::SaveSTMOptionsDialogSelection();
            CheckSTMPassCode();
            older::ShowWidget("SaveToMailbox Dialog", true);
            break;
        case kFaxJob:
            base::KSTInvokeFaxDialog();
            break;
        default:
            break;
    }
}

}  // extern "C"

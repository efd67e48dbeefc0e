// The PJL job-attribute head's steps that reach the LAN fax session: a fax job's lines are the
// session's, written into the host's writer between the head's first two pieces.
#include <olderplugin/PjlJobAttributes.h>

#include <basekit/Logging.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/TicketComments.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

namespace older {

namespace {

// A missing session and an empty recipient list are refused alike, so after a true result a caller
// may use pFaxSession without testing it again.
bool FaxJobHasRecipients()
{
    if (pFaxSession != nullptr && pFaxSession->getRecipientListCount(1) > 0) return true;
    LogMessage(1, "OlderPlugin",
               "InjectQVPJLFeatures() - a fax job needs its recipients; the job is refused");
    return false;
}

bool IsFaxJob(int jobType)
{
    return KindOfJobType(jobType, Profile().jobTypes) == JobKind::Fax;
}

}  // namespace

PjlJobRefusal SerializeJobTypePJLCode(std::string& block, int jobType)
{
    // For a fax job the block stays empty even on success, because the session writes its lines
    // straight to the host's writer.
    block.clear();
    if (IsFaxJob(jobType)) {
        if (!FaxJobHasRecipients()) return PjlJobRefusal::FaxRecipients;
        pFaxSession->serializeFaxJob(pDriverPDLWriter);
        return PjlJobRefusal::None;
    }
    return PjlJobTypeBlock(GatherPjlJobAttributes(jobType, ""), block);
}

PjlJobRefusal PrepareQVPJLHead(int jobType, std::string_view accountingText, PjlJobHead& head)
{
    head = PjlJobHead{};
    // Recipients are checked before the head is built, so a refused fax job leaves the head empty
    // and InjectQVPJLFeatures then returns false for it.
    if (IsFaxJob(jobType) && !FaxJobHasRecipients()) return PjlJobRefusal::FaxRecipients;
    return BuildPjlJobHead(GatherPjlJobAttributes(jobType, accountingText), head);
}

bool InjectQVPJLFeatures(int jobType, const PjlJobHead& head)
{
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    // An empty attributes piece marks a head that was not built, and nothing is written then.
    if (writer == nullptr || head.attributes.empty()) return false;
    bool written = writer->insertRawData(head.attributes.c_str());
    if (IsFaxJob(jobType)) {
        std::string none;
        // The call stands left of && so that the fax lines are written even when the attributes
        // failed; the failure still reaches the result.
        written = SerializeJobTypePJLCode(none, jobType) == PjlJobRefusal::None && written;
    }
    written = writer->insertRawData(head.jobType.c_str()) && written;
    return writer->insertRawData(head.language.c_str()) && written;
}

}  // namespace older

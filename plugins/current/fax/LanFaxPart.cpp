// The LAN fax part's entries for the shared code: linked in, it fills them in as the plugin loads.
#include <productplugin/LanFaxWindow.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/Solent5Fax.h>

namespace {

constexpr const char* kMainPrint = "MainPrint";

Solent5Fax* session()
{
    return pFaxSession;
}

bool readyToSend(const kest::PluginContext& context)
{
    if (context.faxSession == nullptr) {
        InvokeLanFaxWindow();
        return false;
    }
    return context.faxSession->CheckFaxInfo();
}

// For a LAN fax job with a cover sheet, the cover sheet goes in after "%%EndSetup".
void addCoverSheet(const kest::PluginContext& context, AbstractPDLWriter& writer)
{
    const kest::ModelProfile& model = context.model();
    int jobType = 0;
    if (!kest::ReadNumber(context, "JobType", jobType)) {
        kest::LogModelMessage(model, 2, kMainPrint, "Cannot get job type setting");
        return;
    }
    if (model.jobKindOf(jobType) != kest::JobKind::LanFax) return;
    int coverSheet = 0;
    if (!kest::ReadNumber(context, "LanFax Cover Sheet Option", coverSheet)) {
        kest::LogModelMessage(model, 2, kMainPrint, "Cannot get cover page setting");
        return;
    }
    if (coverSheet != 1) return;
    // The fax session exists only once the fax component was started (not in "NoUIPrint"). The
    // window's Cancel keeps what was changed in it, so the page takes the note the window shows.
    if (context.faxSession) {
        TakeLanFaxCoverSheet(kMainPrint);
        context.faxSession->serializeFaxCoverSheet(writer);
    } else {
        kest::LogModelMessage(model, 2, kMainPrint,
                              "No LAN fax session - the job goes without cover sheet");
    }
}

[[maybe_unused]] const bool kInstalled = [] {
    kest::LanFaxPart& part = kest::LanFaxEntries();
    part.start = &InitializeFaxComponent;
    part.session = &session;
    part.openWindow = &InvokeLanFaxWindow;
    part.readyToSend = &readyToSend;
    part.addCoverSheet = &addCoverSheet;
    return true;
}();

}  // namespace

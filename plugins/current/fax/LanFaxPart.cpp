// The LAN fax part's entries for the shared code: linked in, it fills them in as the plugin loads.
#include <features/FeatureAPI.h>
#include <productplugin/LanFaxWindow.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/Solent5Fax.h>

namespace {

constexpr const char* kMainPrint = "MainPrint";

bool readyToSend()
{
    if (pFaxSession == nullptr) {
        InvokeLanFaxWindow();
        return false;
    }
    return pFaxSession->CheckFaxInfo();
}

// For a LAN fax job with a cover sheet, the cover sheet goes in after "%%EndSetup".
void addCoverSheet(AbstractPDLWriter& writer)
{
    int jobType = 0;
    if (!GetFeatureIntValue("JobType", "CurrentIntValue", jobType)) {
        kest::LogModelMessage(2, kMainPrint, "Cannot get job type setting");
        return;
    }
    if (kest::ActiveModel().jobKindOf(jobType) != kest::JobKind::LanFax) return;
    int coverSheet = 0;
    if (!GetFeatureIntValue("LanFax Cover Sheet Option", "CurrentIntValue", coverSheet)) {
        kest::LogModelMessage(2, kMainPrint, "Cannot get cover page setting");
        return;
    }
    if (coverSheet != 1) return;
    // The fax session exists only once the fax component was started (not in "NoUIPrint").
    if (pFaxSession) {
        pFaxSession->serializeFaxCoverSheet(writer);
    } else {
        kest::LogModelMessage(2, kMainPrint,
                              "No LAN fax session - the job goes without cover sheet");
    }
}

[[maybe_unused]] const bool kInstalled = [] {
    kest::LanFaxPart& part = kest::LanFaxEntries();
    part.start = &InitializeFaxComponent;
    part.openWindow = &InvokeLanFaxWindow;
    part.readyToSend = &readyToSend;
    part.addCoverSheet = &addCoverSheet;
    return true;
}();

}  // namespace

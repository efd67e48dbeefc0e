#include <olderplugin/MultifunctionBase.h>

#include <olderplugin/SharedRoutines.h>

#include <uikit/Host.h>

namespace older::mfbase {
namespace {

const Profile kShared;
const Profile* gProfile = &kShared;

}  // namespace

void SetActiveProfile(const Profile* profile)
{
    gProfile = profile != nullptr ? profile : &kShared;
}

const Profile& ActiveProfile()
{
    return *gProfile;
}

void Initialize()
{
    if (pDriverDirector != nullptr) {
        pDriverPDLWriter = static_cast<PostscriptPDLWriter*>(
            pDriverDirector->fetchResource("PostscriptPDLWriter"));
    }
    if (pDriverGlobals != nullptr) pDriverGlobals->setCustomCLODisplayHandler(PSCLOHandler);
    if (gProfile->startServices != nullptr) gProfile->startServices();
    if (pDriverGlobals != nullptr && pDriverGlobals->isGUIAvailable() &&
        gProfile->registerHelp != nullptr) {
        gProfile->registerHelp();
    }
}

}  // namespace older::mfbase

// The name entries of the job type dialogs, checked by the host's callbacks on each change or OK.
#include <olderplugin/JobNameEntries.h>

#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

namespace {

// Looks the entry up by name and has its text trimmed in place. A name the lookup does not find is
// passed over. With "ab:" in the entry the character count is 3, so the range 2 to 3 goes and "ab"
// stays.
void ValidateEntry(const char* name)
{
    if (GTKObject* entry = GetWidgetByName(name)) ValidateSavedFileFolderContent(entry);
}

}  // namespace

extern "C" {

void JobTypeSelectionCB()
{
    int jobType = -1;
    // A job type that cannot be read leaves the label as it was, neither shown nor hidden.
    if (GetFeatureOptValue("JobType", &jobType) == -1.0f) return;
    // Option indexes differ between models, so the index is turned into a kind through the active
    // model's numbering, or the first line's before a profile is set.
    const OlderJobTypes types = older::ActiveProfile() != nullptr ? older::ActiveProfile()->jobTypes
                                                                  : older::firstline::kJobTypes;
    const older::JobKind kind = older::KindOfJobType(jobType, types);
    older::ShowWidget("JobTypeUserName Label", kind == older::JobKind::Secure ||
                                                   kind == older::JobKind::Delay ||
                                                   kind == older::JobKind::Saved);
}

void ValidateSavedFolderContent()
{
    ValidateEntry("SavedFolder");
}

// Goes through the same check as the folder, so both names follow one rule.
void ValidateSavedFileContent()
{
    ValidateEntry("SavedFilename");
}

}  // extern "C"

// What line C calls in libKSTarn, which the host loads from the plugin's GUI definition: the
// queue settings, the driver state, the paper summary, the fax session and window, the booklet
// and the print helpers. Each is looked up by name at the call; an absent one is logged, and the
// caller skips its step (a print refuses the job).
#pragma once

#include <olderplugin/BaseLibraryStartup.h>
#include <olderplugin/BasePrintHelpers.h>

#include <string>

class PostscriptPDLWriter;

namespace older::kstarnline::base {

// Start-up steps; false when the library lacks the routine (shared with the other thin lines).
using older::baselibrary::LoadQueueSettings;
using older::baselibrary::SetDriverState;
using older::baselibrary::UpdateAdvPaperSummary;
// The settings file the dialogs chose: written (false: no queue settings file) or applied.
bool SaveAttributes(const char* file, bool queueFile);
bool LoadAttributes(const char* file, bool apply);
// The fax window (the job type's LAN fax).
bool KSTInvokeFaxDialog();

// The fax session's members on pFaxSession (libKSTarn's KSTarnFax); false without the session or
// the member.
bool FaxRecipientCount(int& count);
bool FaxCoverPageWanted(bool& wanted);
bool SerializeFaxJob(PostscriptPDLWriter* writer);
bool SerializeFaxCoverSheet(PostscriptPDLWriter* writer);

// The booklet of the spool file; false when it was not imposed (the job goes as it is).
bool M5BookletManipulation(std::string& spoolFile);

// The print helpers (shared with the other thin lines). The road checks that the ones it needs
// are there before anything is written.
using older::baselibrary::AssembleSpoolFilename;
using older::baselibrary::ConvertManPageToPostscript;
using older::baselibrary::HasPrintHelpers;
using older::baselibrary::SendJobToTransmitQueue;
using older::baselibrary::SetFontInformation;
using older::baselibrary::TransformImageFileToPostscript;

}  // namespace older::kstarnline::base

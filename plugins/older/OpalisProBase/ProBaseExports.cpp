// The names libOpalisProBase exports for its print road, settings, summaries, window state and
// help: the callbacks of its export list, the names its plugins and the special-pages library call
// by plain name, and those exported under their typed names (the ticket routines it shares with
// libKSTarn are exported from mfbase/src/MultifunctionTicket.cpp).
#include "ProBaseAccounting.h"
#include "ProBasePrintRoad.h"
#include "ProBaseSettings.h"

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/CustomPaperSize.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/TicketComments.h>

#include <OpalisProBaseDocuments.h>

#include <string>

namespace older::probase {

// What the shared window routines ask of the library (the family's title, the target names as
// they are, its help pages and their registration). Its ways where it and libKSTarn differ are
// the base's defaults: a line feed only after a tray that gave a value, the tooltip only when the
// last tray gave one, the delay's afternoon from the dialog's AM/PM choice, the secure dialog's OK
// through the host's check. The N-up choice it answers for the thin plugins' windows moves no
// buttons, since they have none (pages per sheet is the choice alone).
const older::mfbase::Profile kProfile = {
    .common =
        {
            .familyName = "Corvane Opalis Pro",
            .jobTargetProperty = "WidgetTextRaw",
            .helpPages = olderdocs::kHelpPages,
            .helpPageCount = std::size(olderdocs::kHelpPages),
            .nupButtons = "",
            .registerHelp = ::RegisterM4HelpData,
        },
};

}  // namespace older::probase

namespace pb = older::probase;

// What the shared advanced paper dialog asks of the library (its list callbacks
// UpdateAdvPaperSummaryViaComboBox and UpdateAdvPaperSizeSummary among them): the library's
// summary. The thin plugins' windows have no paper menus to bring in line with the paper store;
// the summary follows each list as it changes, and the custom size chosen in the size list asks
// for its size at once (the plugins' windows have no other way to the custom size dialog).
namespace older {

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    if (sizeListChanged) OpenCustomPaperFrameIfChosen("AdvPaperSize");
    return pb::UpdateAdvPaperSummary(sizeListChanged);
}

void PresetMediaSelectionOpts() {}

}  // namespace older

extern "C" {

int PrintButtonInvocation()
{
    pb::PrintButtonInvocation();
    return 0;
}

int UpdateAdvPaperSummaryViaDropList()
{
    return pb::UpdateAdvPaperSummary(false) ? 1 : 0;
}

int UpdateTransparencySeparatorPaperSummary()
{
    pb::UpdateSeparatorSummary();
    return 0;
}

int SaveQueueSettings()
{
    pb::SaveQueueSettings();
    return 0;
}

// Called by name by the plugins over the library and the special-pages library.
bool UpdateAdvPaperSummary(bool sizeChanged)
{
    return pb::UpdateAdvPaperSummary(sizeChanged);
}

void LoadAttributes(const char* file, bool flag)
{
    pb::LoadAttributes(file, flag);
}

bool SaveAttributes(const char* file, bool flag)
{
    return pb::SaveAttributes(file, flag);
}

void SetDriverState(const char* modelName)
{
    older::SetDriverState(modelName);
}

void SetPageDimensions(PostscriptPDLWriter* writer)
{
    pb::SetPageDimensions(writer);
}

void ReadSpecialPageInfo()
{
    if (pSPObjList != nullptr) pSPObjList->getSpecialPageData(false);
}

}  // extern "C"

// Exported under their typed names.
void MainPrint(int jobType)
{
    pb::MainPrint(jobType);
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    return pb::SerializeJobTypePDLCode(writer, jobType);
}

bool LoadQueueSettings()
{
    return pb::LoadQueueSettings();
}

void UpdateSeparatorSummary()
{
    pb::UpdateSeparatorSummary();
}

void Translatelabel(const char* text, std::string& label)
{
    pb::Translatelabel(text, label);
}

void RegisterM4HelpData()
{
    pb::RegisterM4HelpData({pb::kProfile.common.helpPages, pb::kProfile.common.helpPageCount});
}

// Covers chosen in a dialog of their own: no special pages list, the ticket reads the features.
#include <olderplugin/CoversDialog.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>
#include <utility>

// The dialog's features, the loading plugin's list.
extern "C" {
extern const char* SPAddCoverList;
}

namespace {

constexpr const char* kAddCoversDialog = "Add Cover Special Pages Dialog";

void FirstPaperItem()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
}

// The text of a radio menu group's chosen item: the item is named after the feature's option.
std::string ChosenItemText(const char* group)
{
    int index = 0;
    std::string item;
    if (GetFeatureOptValue(group, &index) == -1.0f || !GetOptionFromIndex(group, index, item)) {
        return "";
    }
    char text[512] = {};
    GetWidgetPropertyByName(item.c_str(), "WidgetText", text, sizeof text, nullptr, nullptr,
                            nullptr);
    return text;
}

}  // namespace

void older::FrontCoverPaperChosen()
{
    const std::string summary =
        "- " + ChosenItemText("CFColor_Yellow") + "&#13;- " + ChosenItemText("CFType_Plain");
    SetWidgetPropertyByName("SPFrontCover Summary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
    SetWidgetPropertyByName("CFMediaMenu", "Value", nullptr, 0, 0, 0.0f);
}

extern "C" {

void CoversMenuItemCallback()
{
    ParseCoversSettings();
    older::OpenListDialog(kAddCoversDialog, SPAddCoverList);
    FirstPaperItem();
}

void ParseCoversSettings()
{
    constexpr std::pair<const char*, const char*> kStoredToShown[] = {
        {"CoverPaperSize", "SPAdvPaperSize"},
        {"CoverPaperType", "SPAdvPaperType"},
        {"CoverPaperColor", "SPAdvPaperColor"},
    };
    for (const auto& [stored, shown] : kStoredToShown) {
        int index = 0;
        // A cover paper the feature definition does not have leaves the choice as it is.
        if (GetFeatureOptValue(stored, &index) == -1.0f) continue;
        SetWidgetPropertyByName(shown, "Value", nullptr, index, 0, 0.0f);
    }
    UpdateCoversSummary();
}

void UpdateCoversSummary()
{
    std::string summary;
    std::string part;
    if (older::WidgetValueText("SPAdvPaperSize", part)) summary = part;
    for (const char* widget : {"SPAdvPaperType", "SPAdvPaperColor"}) {
        if (older::WidgetValueText(widget, part)) summary += ", " + part;
    }
    SetWidgetPropertyByName("SP Add Covers Summary", "WidgetText", summary.c_str(), 0, 0, 0.0f);
}

void CoversDialogCancel()
{
    older::ShowWidget(kAddCoversDialog, false);
}

void CoversDialogRevert()
{
    older::CancelListDialog(kAddCoversDialog, SPAddCoverList);
}

}  // extern "C"

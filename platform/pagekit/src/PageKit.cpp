// libpagekit: the special pages library a thin plugin's GUI definition loads (lib/libpagekit).
// It answers the covers dialogs' callbacks over the plugin's cover features, and makes the ZOLT
// texts of the special pages that libOpalisProBase's hooks look up by name at each call and
// insert into the job's ticket. A stand-in of ours: its names are given, its texts are ours.
#include <basekit/Logging.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* kModule = "PageKit";
constexpr const char* kCoversDialog = "Add Cover Special Pages Dialog";
constexpr const char* kPaperDialog = "SPAdv Paper Selection Dialog";
// The plugin's cover features: the cover options, and the cover paper the dialogs choose.
constexpr const char* kCoverList = ",SPCoverOptions,SPCoverPrintingOptions,";
constexpr const char* kPaperList = ",SPAdvPaperSize,SPAdvPaperColor,SPAdvPaperType,";
// The chosen cover paper as the plugin stores it (the same options in the same order).
constexpr struct {
    const char* chosen;
    const char* stored;
} kStoredPaper[] = {{"SPAdvPaperSize", "CoverPaperSize"},
                    {"SPAdvPaperType", "CoverPaperType"},
                    {"SPAdvPaperColor", "CoverPaperColor"}};

void Show(const char* window, bool shown)
{
    SetWidgetPropertyByName(window, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

// The plugin keeps the covers paper summary (UpdateCoversSummary); a restore does not run the
// combo boxes' callbacks, so the summary is brought in step by name. A plugin without one has
// no summary to keep.
void RefreshSummary()
{
    using Routine = void (*)();
    if (auto routine = reinterpret_cast<Routine>(dlsym(RTLD_DEFAULT, "UpdateCoversSummary")))
        routine();
    else
        LogMessage(4, kModule, "No UpdateCoversSummary in the process; no summary refreshed");
}

// A ZOLT text the caller inserts and releases with delete[].
char* Made(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string Number(int value)
{
    return "\"" + std::to_string(value) + "\"";
}

}  // namespace

extern "C" {

const char* _CorvaneSOVersion = "0.1";
const char* _CorvaneSODisplayName = "Page Kit Library";
int _lib_version = 1;

// The covers dialog: what it opens on is kept, so that Cancel gives it back.
void SPInvokeAddCoversUI()
{
    SaveFeaturesWithCurrentValue(kCoverList);
    SaveFeaturesWithCurrentValue(kPaperList);
    Show(kCoversDialog, true);
}

// OK keeps the choices and stores the chosen cover paper as the plugin reads it.
void SPAddCoversOk()
{
    for (const auto& pair : kStoredPaper) {
        int index = 0;
        if (GetFeatureOptValue(pair.chosen, &index) < 0.0f) continue;
        SetFeatureWithIndex(pair.stored, index, 1, 0);
    }
    Show(kCoversDialog, false);
}

void SPAddCoversCancel()
{
    RestoreFeaturesWithCurrentValue(kCoverList);
    RestoreFeaturesWithCurrentValue(kPaperList);
    RefreshSummary();
    Show(kCoversDialog, false);
}

void DefaultSPAddCoverDialog()
{
    SetFeaturesWithDefaultValue(kCoverList);
}

// The cover paper dialog, opened from the covers dialog: Revert gives back what it opened on.
void SPInvokeAdvancedPaperSelectionUI()
{
    SaveFeaturesWithCurrentValue(kPaperList);
    Show(kPaperDialog, true);
}

void SPAdvancedPaperSelectionOK()
{
    Show(kPaperDialog, false);
}

void SPAdvancedPaperSelectionRevert()
{
    RestoreFeaturesWithCurrentValue(kPaperList);
    RefreshSummary();
    Show(kPaperDialog, false);
}

void DefaultSPAdvPaperDialog()
{
    SetFeaturesWithDefaultValue(kPaperList);
    RefreshSummary();
}

// The special pages' part of the ZOLT ticket: a group per kind, an element per page, each
// closed by GetZoltValueStr after its media (and an exception's command).
char* GetZOltSpecialPagesStart(int kind)
{
    return Made("<SpecialPages kind=" + Number(kind) + ">\n");
}

char* GetZOltSpecialPagesEnd(int kind)
{
    return Made("</SpecialPages><!-- kind " + std::to_string(kind) + " -->\n");
}

char* GetZOltInserts(int page, int count, int kind)
{
    return Made("<SpecialPage type=\"insert\" page=" + Number(page) + " count=" + Number(count) +
                " kind=" + Number(kind) + ">\n");
}

char* GetZOltPageExceptions(int first, int last)
{
    return Made("<SpecialPage type=\"exception\" first=" + Number(first) + " last=" + Number(last) +
                ">\n");
}

char* GetZOltCommands(int command, int value)
{
    return Made("<Command code=" + Number(command) + " value=" + Number(value) + "/>\n");
}

char* GetZOltMedia(int media)
{
    return Made("<Media index=" + Number(media) + "/>\n");
}

char* GetZoltValueStr()
{
    return Made("</SpecialPage>\n");
}

}  // extern "C"

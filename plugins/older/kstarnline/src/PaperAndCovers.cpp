// The PostScript set-up line C adds to a job: the page extent the text renderers and a2ps work
// with (a custom size registered with the writer as the option "Custom"), the paper type's media
// class and the two cover sheets; and the covers dialog, whose memory is the host's save and
// restore of its feature list.
#include <olderplugin/KSTarnLine.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <string>

extern "C" {
// Small builders turn indexes and sizes into PostScript strings; the extern "C" routines read the
// host's current features, call those builders and hand the result to pDriverPDLWriter.
// SetPageDimensions has to run before the text layout, which reads Page EndX and Page EndY back,
// and before the writer serializes its features, since it can add and select a page size option.
// The serialize routines come later, inside the job's setup section. The covers dialog depends on
// a save at opening, which its Cancel restores.
extern const char* CoversDialogFeatureList;
}

namespace older::kstarnline {

namespace {

constexpr const char* kPageSizeFeature = "QelPaperSize";
constexpr const char* kCustomLabel = "Custom";
// Has to keep step with the opening that PageSizeCode writes, or a custom option's size can no
// longer be read back.
constexpr const char* kPageSizeReadPattern = "6 dict dup /PageSize [%d %d] put dup";
// Without a readable size the renderers take this extent.
constexpr int kFallbackWidth = 596;
constexpr int kFallbackHeight = 764;

// The job looks the procedure up before using it: where /setcoversheet is not known, the {pop pop}
// branch clears the two operands and no cover is set.
constexpr const char* kCoverCall =
    "/Custom /ProcSet findresource /setcoversheet 2 copy known {get 1 dict dup /";
constexpr const char* kCoverCallEnd = " put exch exec pop} {pop pop} ifelse";

std::string CoverCode(const char* key, int value)
{
    return std::string(kCoverCall) + key + " " + std::to_string(value) + kCoverCallEnd;
}

void ShowCoversDialog(bool shown)
{
    ShowWidget("Covers Dialog", shown);
}

}  // namespace

// Indexes 0 to 2 give 1 to 3, 3 and 4 give 2 and 3 again, 5 and 6 give 5 and 6; from 7 on it is
// index + 1 once more, so 7 gives 8.
int CoverSheetValueSkippingHighCapacity(int sourceIndex)
{
    const int value = sourceIndex + 1;
    if (value == 4 || value == 5) return value - 2;
    if (value == 6 || value == 7) return value - 1;
    return value;
}

// Indexes 0 to 3 give 1 to 4; from 4 on the result is index - 1, so 4 gives 3 and 5 gives 4, the
// values of indexes 2 and 3.
int CoverSheetValueInTrayOrder(int sourceIndex)
{
    const int value = sourceIndex + 1;
    return value <= 4 ? value : sourceIndex - 1;
}

// Deferred media selection is switched off only where the device's PageSize policy lies between 3
// and 6.
std::string PageSizeCode(int width, int height)
{
    return "6 dict dup /PageSize [" + std::to_string(width) + " " + std::to_string(height) +
           "] put dup /ImagingBBox null put dup /LeadingEdge null put currentpagedevice "
           "/Policies 2 copy known {get /PageSize 2 copy known {get dup 3 ge exch 6 le and {dup "
           "/DeferredMediaSelection false put} if} {pop pop} ifelse}{pop pop} ifelse "
           "setpagedevice";
}

bool PageSizeFromCode(const std::string& code, int& width, int& height)
{
    int w = 0;
    int h = 0;
    // sscanf counts the two numbers only, so whatever follows them in the code does not matter. On
    // failure width and height stay untouched.
    if (std::sscanf(code.c_str(), kPageSizeReadPattern, &w, &h) != 2) return false;
    width = w;
    height = h;
    return true;
}

// An empty result means there is nothing to send: the index is out of range, -1 included, or the
// type has no media class.
std::string PaperTypeCode(std::span<const KSTarnLinePaperType> types, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= types.size()) return "";
    const KSTarnLinePaperType& type = types[static_cast<std::size_t>(index)];
    if (type.mediaClass == nullptr) return "";
    return std::string("<< /MediaClass (") + type.mediaClass + ")" +
           (type.manualFeed ? " /ManualFeed true" : "") + " >> setpagedevice";
}

std::string FrontCoverCode(int value)
{
    return CoverCode("CoverSheet", value);
}

std::string BackCoverCode(int value)
{
    return CoverCode("BackCoverSheet", value);
}

// Option 1 is front, 2 back, 3 both. A cover not chosen still gets its code, with value 0, and its
// source is not looked at: option 2 gives "/CoverSheet 0" and the mapped back source.
std::pair<std::string, std::string> CoverCodes(const KSTarnLineProfile& profile, int coverOption,
                                               int frontSource, int backSource)
{
    const bool front = coverOption == 1 || coverOption == 3;
    const bool back = coverOption == 2 || coverOption == 3;
    return {FrontCoverCode(front ? profile.coverSheetValue(frontSource) : 0),
            BackCoverCode(back ? profile.coverSheetValue(backSource) : 0)};
}

}  // namespace older::kstarnline

extern "C" {

void SetPageDimensions()
{
    using namespace older::kstarnline;
    PostscriptPDLWriter* writer = pDriverPDLWriter;
    if (writer == nullptr) return;
    PostscriptFeature* feature = writer->getFeatureByName(kPageSizeFeature);
    int width = kFallbackWidth;
    int height = kFallbackHeight;
    int customWidth = 0;
    int customHeight = 0;
    if (pFeatures != nullptr && pFeatures->CheckCustomPaperSize(customWidth, customHeight)) {
        width = customWidth;
        height = customHeight;
        if (feature != nullptr) {
            // Every custom job adds its own option, made current, which the host keeps too.
            PostscriptOption* option = CreatePostscriptOption();
            option->setOptionProperty("Label", kCustomLabel);
            option->setOptionProperty("Code", PageSizeCode(customWidth, customHeight));
            // Taken before the option is added, so it is the new option's zero-based index: with
            // 12 options present, 12 is registered and made current.
            const int index = feature->getOptionCount();
            if (pDriverGlobals != nullptr)
                pDriverGlobals->registerDriverOption("AdvPaperSize", index, kCustomLabel);
            feature->addOptionToFeature(option);
            feature->setFeatureProperty("CurrentOption", index);
        }
    } else if (feature != nullptr) {
        std::string code;
        const PostscriptOption* current = feature->fetchCurrentOption();
        // No current option, no code or a code in another form all end in the fallback extent.
        if (current == nullptr || !current->getOptionProperty("Code", code) ||
            !PageSizeFromCode(code, width, height)) {
            width = kFallbackWidth;
            height = kFallbackHeight;
        }
    }
    // The print road reads these back as whole numbers to pick the a2ps medium.
    writer->setPDLAttribute("Page EndX", static_cast<float>(width));
    writer->setPDLAttribute("Page EndY", static_cast<float>(height));
}

void serializePaperType()
{
    using namespace older::kstarnline;
    const std::string code =
        PaperTypeCode(Profile().paperTypes, older::FeatureIndex("QelPaperType", -1));
    if (!code.empty() && pDriverPDLWriter != nullptr)
        pDriverPDLWriter->insertPDLFeature(code.c_str(), "Paper Type", nullptr);
}

void serializeCovers()
{
    using namespace older::kstarnline;
    if (pDriverPDLWriter == nullptr) return;
    const auto [front, back] =
        CoverCodes(Profile(), older::FeatureIndex("CoverOptions"),
                   older::FeatureIndex("FrontCoverSource"), older::FeatureIndex("BackCoverSource"));
    // Both codes go out even without covers, front first, so the job states 0 explicitly.
    pDriverPDLWriter->insertPDLFeature(front.c_str(), "Covers", nullptr);
    pDriverPDLWriter->insertPDLFeature(back.c_str(), "Covers", nullptr);
}

void SaveCoversDialogOption()
{
    SaveFeaturesWithCurrentValue(CoversDialogFeatureList);
}

void RestoreCoversDialogOption()
{
    RestoreFeaturesWithCurrentValue(CoversDialogFeatureList);
}

void InvokeCoversDialog()
{
    // Saved before the dialog shows, so Cancel returns to the choices as they stood at opening; OK
    // just leaves the current ones.
    SaveCoversDialogOption();
    older::kstarnline::ShowCoversDialog(true);
}

void AddCoversOk()
{
    SetWidgetPropertyByName("MediaSetup PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    older::kstarnline::ShowCoversDialog(false);
}

void AddCoversCancel()
{
    // Restoring covers the listed features only; the popup menu is set back to 0 separately, as OK
    // does.
    RestoreCoversDialogOption();
    SetWidgetPropertyByName("MediaSetup PopupMenu", "Value", nullptr, 0, 0, 0.0f);
    older::kstarnline::ShowCoversDialog(false);
}

}  // extern "C"

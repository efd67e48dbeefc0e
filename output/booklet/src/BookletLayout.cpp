/*
 * Renders a job as a booklet for the plug-in host. readyForRendering comes first and turns the
 * feature values into fields; then either executeRendering, on a job held in a string, or
 * renderStream, on one read in chunks, has the job scanned and imposed. Both ask acceptsType
 * before the scan and acceptScan after it, and pack the fields with sheetSettings last, since
 * acceptScan can still change the sheet size and the rotations. A cleared operable flag makes both
 * decline without a log line.
 */
#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <booklet/BookletLayout.h>
#include <features/FeatureAPI.h>
#include <render/JobDataType.h>

#include <vector>

namespace {

constexpr const char* kCurrentInt = "CurrentIntValue";
constexpr const char* kCurrentFloat = "CurrentFloatValue";

// Leaves value alone when the feature cannot be read, so a caller can pass a field and keep its
// default.
bool ReadInt(const char* feature, int& value)
{
    int read = 0;
    if (!GetFeatureIntValue(feature, kCurrentInt, read)) return false;
    value = read;
    return true;
}

// A booklet that was asked for and is not made is said so: the job would otherwise print
// unimposed without a word.
void LogNotApplied(const std::string& reason)
{
    std::string text = "Booklet layout not applied: " + reason;
    LogStringMessage(2, "PDL", text);
}

}  // namespace

// No declaration of rendered data types: once a booklet is asked for, every kind of job reaches
// executeRendering, which imposes DSC-conforming PostScript and says why anything else is left
// alone.
BookletLayout::BookletLayout() = default;

void BookletLayout::getRendererID(std::string& id)
{
    id = "_CORVANEInternalRenderer_BookletLayout";
}

void BookletLayout::getRendererInformation(AttributeMap& information)
{
    information["DisplayName"] = "Booklet Layout Postscript converter";
}

// Returns true even when no booklet is asked for; the cleared operable flag is what makes the
// later calls decline.
bool BookletLayout::readyForRendering(const AttributeMap&, const AttributeMap&)
{
    if (!operable) return true;
    int layout = 0;
    if (!ReadInt("PageLayout", layout) || layout == 0) {
        operable = false;
        return true;
    }

    int marginX = 0;
    int marginY = 0;
    const bool haveX = ReadInt("DestXMargPoints", marginX);
    const bool haveY = ReadInt("DestYMargPoints", marginY);
    // The margins are taken as a pair: with one of the two missing, both become 12.
    sheetMarginX = haveX && haveY ? marginX : 12;
    sheetMarginY = haveX && haveY ? marginY : 12;

    // The sheet stops following the job's page size only when both measures are present and not 0.
    if (ReadInt("FitToNewPaperSizeX", sheetWidth) && sheetWidth != 0 &&
        ReadInt("FitToNewPaperSizeY", sheetHeight) && sheetHeight != 0)
        useJobPageSize = false;

    int edgeToEdge = 0;
    if (ReadInt("EdgeToEdgePrinting", edgeToEdge) && edgeToEdge == 0)
        sheetMarginX = sheetMarginY = 0;

    ReadInt("GutterValue", gutter);

    // Creep is kept in tenths so that fractions add up over the sheets: 0.5 becomes 5, and a
    // booklet of 5 sheets gets 4 * 5 / 10 = 2.
    float creepPoints = 0.0f;
    if (GetFeatureFloatValue("CreepValue", kCurrentFloat, creepPoints))
        // A creep that is not a number or beyond an int of tenths keeps its value.
        kest::TruncateToInt(static_cast<double>(creepPoints * 10.0f), creep);

    // The imposer subtracts 6 from the style, so 6 and 8 reach the procedure set as 0 and 2, and 2
    // is the value that draws a frame round each source page.
    int outlines = 0;
    if (ReadInt("NUpOutlines", outlines)) outlineStyle = outlines == 0 ? 6 : 8;

    int pageOrder = 0;
    if (ReadInt("BookletPageOrder", pageOrder) && pageOrder == 0) rightToLeft = true;
    return true;
}

bool BookletLayout::acceptsType(int type) const
{
    if (!operable) return false;
    if (type != kest::kJobDataDscPostScript) {
        const char* kind = kest::JobDataTypeDescription(type);
        LogNotApplied(std::string("the job is ") + (kind ? kind : "of an unknown kind") +
                      ", not DSC-conforming PostScript");
        return false;
    }
    return true;
}

// On success data holds the imposed job, on failure the original one again; type is left as it is
// either way.
bool BookletLayout::executeRendering(std::string& data, int& type)
{
    if (!acceptsType(type)) return false;
    if (data.empty()) {
        LogMessage(2, "PDL", "No data to process");
        return false;
    }
    // The job moves into the renderer and the imposed job moves out, so that a large job is
    // never copied whole.
    input.swap(data);
    // A job without pages passes the first test with nothing written, so the output is checked as
    // well.
    const bool imposed = cPostProcessAndRespoolJob() && !output.empty();
    if (imposed) {
        data = std::move(output);
        output.clear();
        input.clear();
        input.shrink_to_fit();
    } else {
        data.swap(input);
        input.clear();
    }
    return imposed;
}

bool BookletLayout::renderStream(const kest::RendererInput& job, kest::RendererOutput& imposed,
                                 int& type)
{
    if (!acceptsType(type)) return false;
    if (job.size() == 0) {
        LogMessage(2, "PDL", "No data to process");
        return false;
    }
    kest::BookletPageScanner scanner;
    if (!job.read([&](std::string_view bytes, std::size_t) {
            scanner.feed(bytes);
            return !scanner.done();
        }))
        return false;
    const kest::BookletScan scan = scanner.finish();
    // acceptScan also accepts a job without pages, and it sets pageCount only for a complete scan,
    // so it must be asked before the count is looked at.
    if (!acceptScan(scan) || pageCount == 0) return false;
    imposed.takeLayout(kest::PlanBooklet(scan, sheetSettings()));
    return true;
}

// Call it after readyForRendering, which would set the margins again.
void BookletLayout::setTargetPaperSize(int width, int height, int marginX, int marginY)
{
    sheetWidth = width;
    sheetHeight = height;
    sheetMarginX = marginX;
    sheetMarginY = marginY;
    useJobPageSize = false;
}

kest::BookletSheetSettings BookletLayout::sheetSettings() const
{
    kest::BookletSheetSettings settings;
    settings.copies = copies;
    settings.collate = collate;
    settings.sheetWidth = sheetWidth;
    settings.sheetHeight = sheetHeight;
    settings.customPageSize = customPageSize;
    settings.marginX = sheetMarginX;
    settings.marginY = sheetMarginY;
    settings.gutter = gutter;
    settings.creep = creep;
    settings.outlineStyle = outlineStyle;
    settings.rotateSheet = rotateSheet;
    settings.rotatePagelets = rotatePagelets;
    settings.pageletsPerSide = pageletsPerSide;
    return settings;
}

bool BookletLayout::cPostProcessAndRespoolJob()
{
    // A renderer imposes one job at a time; an earlier result is not kept behind the new one.
    output.clear();
    const kest::BookletScan scan = kest::ScanBookletPages(input);
    if (!acceptScan(scan)) return false;
    if (pageCount > 0) kest::ImposeBooklet(input, scan, sheetSettings(), output);
    return true;
}

bool BookletLayout::acceptScan(const kest::BookletScan& scan)
{
    // Turning the sheet by 180 degrees swaps its two halves, and turning each pagelet within its
    // half sets the page upright again, so the pages run from right to left.
    if (rightToLeft) {
        rotateSheet = !rotateSheet;
        rotatePagelets = !rotatePagelets;
    }
    switch (scan.status) {
        case kest::BookletScan::Status::Found:
            break;
        case kest::BookletScan::Status::AlreadyImposed:
            LogNotApplied("the job is imposed as a booklet already");
            return false;
        case kest::BookletScan::Status::UnterminatedSetup:
            LogNotApplied("the job ends inside its setup section");
            return false;
    }
    pageCount = static_cast<int>(scan.pages.size());
    if (scan.pages.empty()) {
        LogNotApplied("the job has no pages marked by %%Page: comments after its prolog");
        return true;
    }

    // A sheet size still 0 after this becomes 612 by 792 in the imposer.
    if (useJobPageSize && scan.jobPageSize().known()) {
        sheetWidth = scan.jobPageSize().width;
        sheetHeight = scan.jobPageSize().height;
    }
    return true;
}

KEST_EXPORT_RENDERER_CREATOR(CreateBookletLayout)

namespace {

// Custom options handed in by callers; kept for them, read by nothing.
std::string& CustomOptions()
{
    // Never deleted, so it stays usable while the process shuts down.
    static auto* options = new std::string(",");
    return *options;
}

}  // namespace

extern "C" {

// The caller takes over the new object; nothing here deletes it.
__attribute__((visibility("default"))) AbstractRenderingPlugin* CreateBookletLayout()
{
    return new BookletLayout;
}

// Each option ends up between commas: "a" and then "b" give ",a,b,". The text is copied, so the
// caller keeps its buffer.
__attribute__((visibility("default"))) void Booklet_AppendCustomOptions(char* option)
{
    if (!option) return;
    CustomOptions() += option;
    CustomOptions() += ',';
}

}  // extern "C"

__attribute__((visibility("default"))) AbstractRenderingPlugin* CreateBookletInstance()
{
    return new BookletLayout;
}

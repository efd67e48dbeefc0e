/*
 * Turns plain-text jobs into DSC PostScript. readyForRendering comes first: it reads page size,
 * margins, orientation and font from the driver's features into page, or switches the renderer off
 * when the N-up renderer takes the job. After that, executeRendering converts a text held in
 * memory, while renderStream converts one piece by piece through a temporary file. Both hand page
 * to a TextToPostScript, keep its measure and page count, and change type only on success, so a
 * refused job still counts as plain text.
 */
#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <fcntl.h>
#include <features/FeatureAPI.h>
#include <render/ASCII2Postscript.h>
#include <render/JobDataType.h>
#include <unistd.h>

namespace {

constexpr const char* kCurrentInt = "CurrentIntValue";
constexpr const char* kCurrentFloat = "CurrentFloatValue";

// The user and the date the document's comments name.
void JobUserAndDate(std::string& user, std::string& date)
{
    GetCurrentUserName(user, true, true);
    GetCurrentTime(date, "%x %X");
}

}  // namespace

ASCII2Postscript::ASCII2Postscript()
{
    // RendererMayRender looks the list up by the object's dynamic type, so a class derived from
    // this one needs a declaration of its own; without one it would be offered every type.
    kest::DeclareRenderedDataTypes(typeid(ASCII2Postscript), {kest::kJobDataPlainText});
}

void ASCII2Postscript::determineParameterLists(AttributeMap& required, AttributeMap& optional)
{
    for (const char* key : {"PageSize", "_PDLINTERNAL_FileType"}) required[key] = pEmptyString;
    for (const char* key : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin", "Orientation",
                            "FontTypeface", "FontSize"})
        optional[key] = pEmptyString;
}

void ASCII2Postscript::getRendererID(std::string& id)
{
    id = "_CORVANEInternalRenderer_ASCII2Postscript";
}

void ASCII2Postscript::getRendererInformation(AttributeMap& information)
{
    information["DisplayName"] = "ASCII --> Postscript converter";
}

bool ASCII2Postscript::readyForRendering(const AttributeMap&, const AttributeMap&)
{
    // A renderer that is switched off still reports ready, so that prepareRenderers does not count
    // it as a failure; the two render methods are what turn the job away.
    if (!operable) return true;
    DriverFeatureSet* features = GetMasterFeatureList();
    if (!features) return true;

    // On models with N-up text, the N-up renderer lays out a text job that asks for it.
    if (features->FindFeatureInFeatureList("PluginPlatform")) {
        int layout = 0;
        int nup = 0;
        // Both settings must be readable: if either read fails, the job stays with this renderer.
        if (GetFeatureIntValue("PageLayout", kCurrentInt, layout) && layout == 0 &&
            GetFeatureIntValue("NUpSetting", kCurrentInt, nup) && nup != 0) {
            operable = false;
            return true;
        }
    }

    readPageSettings();
    return true;
}

void ASCII2Postscript::readPageSettings()
{
    DriverFeatureSet* features = GetMasterFeatureList();
    if (!features) return;
    // Each setting is taken only when it can be read; otherwise the member keeps its value.
    int number = 0;
    // Media sizes come in hundredths of a millimetre, 2540 to the inch, and the layout works in
    // points: 21590 becomes 21590 * 72 / 2540 = 612.
    if (GetFeatureIntValue("MediaSizeXDim", kCurrentInt, number))
        page.pageWidth = static_cast<float>(number) * 72.0f / 2540.0f;
    if (GetFeatureIntValue("MediaSizeYDim", kCurrentInt, number))
        page.pageHeight = static_cast<float>(number) * 72.0f / 2540.0f;
    float inches = 0.0f;
    // Margins come in inches, so 0.25 becomes 18 points.
    if (GetFeatureFloatValue("TopMarginInches", kCurrentFloat, inches))
        page.topMargin = inches * 72.0f;
    if (GetFeatureFloatValue("BottomMarginInches", kCurrentFloat, inches))
        page.bottomMargin = inches * 72.0f;
    if (GetFeatureFloatValue("LeftMarginInches", kCurrentFloat, inches))
        page.leftMargin = inches * 72.0f;
    if (GetFeatureFloatValue("RightMarginInches", kCurrentFloat, inches))
        page.rightMargin = inches * 72.0f;
    if (GetFeatureIntValue("Orientation", kCurrentInt, number)) page.orientation = number;
    float size = 0.0f;
    if (GetFeatureFloatValue("FontSize", kCurrentFloat, size)) page.fontSize = size;
    if (CoreFeature* font = features->FindFeatureInFeatureList("FontName")) {
        std::string name;
        if (CoreOption* option = font->fetchCurrentOption();
            option && option->getOptionProperty("Name", name))
            page.fontName = name;
    }
}

bool ASCII2Postscript::executeRendering(std::string& data, int& type)
{
    if (!operable || type != kest::kJobDataPlainText) return false;
    if (data.empty()) {
        LogMessage(2, "PDL", "No data to process");
        return false;
    }
    std::string user;
    std::string date;
    JobUserAndDate(user, date);

    kest::TextToPostScript layout(page);
    // The layout reads data while it builds a separate string, so data can be replaced only once
    // render has returned.
    std::string document = layout.render(data, user, date);
    measured = layout.lastMeasure();
    pages = layout.pageCount();
    data = std::move(document);
    type = kest::kJobDataDscPostScript;
    return true;
}

bool ASCII2Postscript::renderStream(const kest::RendererInput& input, kest::RendererOutput& output,
                                    int& type)
{
    if (!operable || type != kest::kJobDataPlainText) return false;
    if (input.size() == 0) {
        LogMessage(2, "PDL", "No data to process");
        return false;
    }
    std::string user;
    std::string date;
    JobUserAndDate(user, date);

    kest::PrivateDirectory directory("ASCII2Postscript");
    if (!directory.made()) {
        LogMessage(2, "PDL", "Cannot create a directory for the text rendering");
        return false;
    }
    const std::string path = directory.path() + "/ASCII2Postscript.ps";
    // O_EXCL makes the open fail if the name already exists, and mode 0600 keeps the text of the
    // job readable by its owner only.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogMessage(2, "PDL", "Cannot create a file for the text rendering");
        return false;
    }
    kest::TextToPostScript layout(page);
    // render runs the reader twice, once to measure the lines and once to write the pages, so
    // input.read has to deliver the same bytes from the start each time.
    const bool rendered = layout.render(
        [&input](const std::function<bool(std::string_view)>& visit) {
            return input.read(
                [&visit](std::string_view bytes, std::size_t) { return visit(bytes); });
        },
        input.size(), user, date,
        [fd](std::string_view bytes) { return kest::WriteWhole(fd, bytes); });
    // Closed on failure too, and before takeFile opens the path; close can report a write error
    // that the writes themselves did not.
    const bool closed = close(fd) == 0;
    if (!rendered || !closed) {
        LogMessage(2, "PDL", "Couldn't write the text rendering");
        return false;
    }
    if (!output.takeFile(path)) return false;
    measured = layout.lastMeasure();
    pages = layout.pageCount();
    type = kest::kJobDataDscPostScript;
    return true;
}

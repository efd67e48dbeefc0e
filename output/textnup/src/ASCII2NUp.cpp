/*
 * Lays out plain text several pages to a sheet by running a2ps, and falls back to the one-page
 * text renderer when that fails. readyForRendering must run first: it reads the driver's features
 * into the members that hold the N-up setting, paper size and outlines, and clears operable when
 * N-up is not wanted. executeRendering wraps text in memory and hands it to renderStream, which
 * refuses other jobs, prepares the child's environment and tries the two routes in turn. The type
 * changes to DSC PostScript only with a finished a2ps rendering, so the fallback still sees plain
 * text.
 */
#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/FeatureAPI.h>
#include <render/ASCII2Postscript.h>
#include <render/JobDataType.h>
#include <stdlib.h>
#include <textnup/A2psCommand.h>
#include <textnup/ASCII2NUp.h>
#include <textnup/ChildProcess.h>
#include <textnup/NUpLayouts.h>
#include <unistd.h>

#include <string_view>

namespace {

constexpr const char* kCurrentInt = "CurrentIntValue";
constexpr const char* kCurrentFloat = "CurrentFloatValue";

// Level 2 with "PDL" appears in the log as "ERROR/PDL:  " and the text.
void LogFailure(const std::string& what)
{
    std::string text = what;
    LogStringMessage(2, "PDL", text);
}

}  // namespace

// No declaration of rendered data types: once N-up is asked for, every kind of job reaches
// executeRendering, which lays out plain text and says why anything else is left alone.
ASCII2NUp::ASCII2NUp() = default;

void ASCII2NUp::determineParameterLists(AttributeMap& required, AttributeMap& optional)
{
    for (const char* key : {"PageSize", "_PDLINTERNAL_FileType"}) required[key] = pEmptyString;
    for (const char* key : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin", "Orientation",
                            "FontTypeface", "FontSize"})
        optional[key] = pEmptyString;
}

void ASCII2NUp::getRendererID(std::string& id)
{
    id = "_CORVANEInternalRenderer_ASCII2NUp";
}

void ASCII2NUp::getRendererInformation(AttributeMap& information)
{
    information["DisplayName"] = "ASCII --> NUp Postscript converter";
}

// Returns true in every case; whether the renderer takes part is told by operable. Once that is
// cleared, later calls return at once and do not set it again.
bool ASCII2NUp::readyForRendering(const AttributeMap&, const AttributeMap&)
{
    if (!operable) return true;
    DriverFeatureSet* features = GetMasterFeatureList();
    if (!features) return true;

    CoreFeature* layoutFeature = features->FindFeatureInFeatureList("PageLayout");
    if (!layoutFeature) {
        operable = false;
        return true;
    }
    int layout = 0;
    layoutFeature->getFeatureProperty(kCurrentInt, layout);
    CoreFeature* nupFeature = features->FindFeatureInFeatureList("NUpSetting");
    if (!nupFeature) {
        operable = false;
        return true;
    }
    nupFeature->getFeatureProperty(kCurrentInt, nupSetting);
    // Both must hold for N-up text: page layout 0 and an N-up setting other than 0. A booklet
    // (layout 1) with setting 2 is turned away here.
    if (layout != 0 || nupSetting == 0) {
        operable = false;
        return true;
    }

    // Inches to points in single precision, truncated: 11.7 inches are 842 points, not 843. A size
    // that is not a number or beyond an int of points keeps the previous value.
    float inches = 0.0f;
    if (CoreFeature* width = features->FindFeatureInFeatureList("PaperWidthInches");
        width && width->getFeatureProperty(kCurrentFloat, inches))
        kest::TruncateToInt(static_cast<double>(inches * 72.0f), pageWidth);
    if (CoreFeature* height = features->FindFeatureInFeatureList("PaperHeightInches");
        height && height->getFeatureProperty(kCurrentFloat, inches))
        kest::TruncateToInt(static_cast<double>(inches * 72.0f), pageHeight);
    if (CoreFeature* outlines = features->FindFeatureInFeatureList("NUpOutlines"))
        outlines->getFeatureProperty(kCurrentInt, pageOutlines);
    return true;
}

bool ASCII2NUp::executeRendering(std::string& data, int& type)
{
    std::string rendering;
    // The rendering grows in a string of its own and replaces data only after renderStream has
    // succeeded.
    kest::TextRendererOutput output(rendering, data);
    if (!renderStream(kest::TextRendererInput(data), output, type)) return false;
    data = std::move(rendering);
    return true;
}

bool ASCII2NUp::renderStream(const kest::RendererInput& input, kest::RendererOutput& output,
                             int& type)
{
    if (!operable) return false;
    if (type != kest::kJobDataPlainText) {
        const char* kind = kest::JobDataTypeDescription(type);
        LogFailure(std::string("N-up layout not applied: the job is ") +
                   (kind ? kind : "of an unknown kind") + "; only plain text is laid out N-up");
        return false;
    }
    // An empty job is refused outright and does not reach the fallback.
    if (input.size() == 0) {
        LogMessage(2, "PDL", "No data to process");
        return false;
    }
    // Has to come before renderThroughA2ps, which passes childEnvironment on to the program. A
    // second job replaces the entry and does not add another.
    SetEnvironmentVariable("A2PS_CONFIG", kest::kA2psConfiguration);
    if (renderThroughA2ps(input, output, type)) return true;
    // The text renderer stepped aside for this job; without it the text would go out raw.
    return renderThroughTextRenderer(input, output, type);
}

bool ASCII2NUp::renderThroughA2ps(const kest::RendererInput& input, kest::RendererOutput& output,
                                  int& type)
{
    const kest::NUpLayout* layout = kest::FindNUpLayout(nupSetting);
    if (!layout) {
        LogFailure(std::string("No N-up layout for NUpSetting ") + itoa(nupSetting));
        return false;
    }
    std::string medium;
    // The false result has to be checked: medium then holds "Letter", which would put the text on
    // the wrong paper.
    if (!DetermineA2PSMediaSize(medium, pageWidth, pageHeight)) {
        LogFailure(std::string("No N-up medium for a paper size of ") + itoa(pageWidth) + " by " +
                   itoa(pageHeight) + " points");
        return false;
    }

    // The directory is removed when this object goes out of scope, on the failure returns as well,
    // so takeFile must have the output before the function ends.
    kest::PrivateDirectory directory("ASCII2NUp");
    if (!directory.made()) {
        LogFailure("Cannot create a directory for the N-up output");
        return false;
    }
    const std::string outputFile = directory.path() + "/ASCII2NUp.a2ps";
    const kest::ChildRun run =
        kest::RunWithInput(kest::A2psArguments(*layout, medium, pageOutlines != 0, outputFile),
                           childEnvironment, [&input](int fd) { return input.writeTo(fd); });
    if (!run.started) {
        LogFailure(std::string("Cannot start ") + kest::kA2psProgram);
        return false;
    }
    // A program ended by a signal reports -1 and so fails here too. The check stands before
    // takeFile so that output left by a failed run is not handed on.
    if (run.exitStatus != 0) {
        LogFailure(std::string(kest::kA2psProgram) + " failed with status " + itoa(run.exitStatus));
        return false;
    }
    if (!output.takeFile(outputFile)) {
        LogFailure(std::string(kest::kA2psProgram) + " wrote no output");
        return false;
    }
    type = kest::kJobDataDscPostScript;
    return true;
}

// Makes the whole job into one string, which the a2ps route avoids; executeRendering then replaces
// that string with PostScript and sets the type.
bool ASCII2NUp::renderThroughTextRenderer(const kest::RendererInput& input,
                                          kest::RendererOutput& output, int& type)
{
    std::string data;
    if (!input.text(data)) return false;
    ASCII2Postscript text;
    text.readPageSettings();
    if (!text.executeRendering(data, type)) return false;
    output.takeText(std::move(data));
    LogMessage(2, "PDL", "N-up rendering failed: the text is printed one page per sheet");
    return true;
}

bool ASCII2NUp::DetermineA2PSMediaSize(std::string& medium, int width, int height)
{
    return kest::FindA2psMedium(width, height, medium);
}

// Changes only the entries meant for the child, not this process's environment. A null name is
// refused; a null value gives "NAME=", a variable that is set but empty.
bool ASCII2NUp::SetEnvironmentVariable(const char* name, const char* value)
{
    if (!name) return false;
    std::string entry = std::string(name) + "=" + (value ? value : "");
    // The terminal is the user's; what a2ps is given goes to the log.
    std::string line = "Setting env var:  " + entry;
    LogStringMessage(4, "PDL", line);
    const std::string_view key(name);
    for (std::string& existing : childEnvironment) {
        // Compares the whole name up to the "=", so the key "A2PS" does not match an entry
        // "A2PS_CONFIG=...".
        if (std::string_view(existing).substr(0, existing.find('=')) == key) {
            existing = std::move(entry);
            return true;
        }
    }
    childEnvironment.push_back(std::move(entry));
    return true;
}

// C linkage keeps the function's name unmangled and default visibility keeps it exported, so it
// can be found by name in the loaded library. Each call makes a new renderer.
KEST_EXPORT_RENDERER_CREATOR(CreateASCII2NUp)

extern "C" __attribute__((visibility("default"))) AbstractRenderingPlugin* CreateASCII2NUp()
{
    return new ASCII2NUp;
}

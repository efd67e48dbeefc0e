/*
 * Turns the current paper, tray, duplex, print quality and colour choices of a feature set into
 * PostScript that sets up the page device. ClientDefaultPSCallback takes the model profile from
 * the plugin context, has ReadPageDeviceSettings fill a settings object, and passes that object to
 * PageDeviceBlock, which only builds text. Reading stops at the first required item that is
 * missing, with one logged line, and then nothing is added to the output. DuplexEntry serves both
 * halves: it checks the value while reading and supplies the text while writing.
 */
#include <productplugin/PageDevice.h>

#include <basekit/Logging.h>
#include <features/CoreFeatureSet.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

namespace kest {

namespace {

constexpr const char* kModule = "ClientDefaultPSCallback";

// Gives false so that a caller can log and leave in one return statement.
bool fail(const char* message)
{
    LogMessage(2, kModule, message);
    return false;
}

// One text for each step of readOptionCommand that can fail, so the log line tells a missing
// feature from a missing current option or a missing command.
struct OptionMessages {
    const char* feature;
    const char* option;
    const char* command;
};

// The "ZOLTCommand" of the feature's current option.
bool readOptionCommand(CoreFeatureSet* features, const char* name, const OptionMessages& messages,
                       std::string& value)
{
    // The set is used without a null check; ReadPageDeviceSettings has refused a null one before
    // it gets here.
    CoreFeature* feature = features->FindFeatureInFeatureList(name);
    if (!feature) return fail(messages.feature);
    CoreOption* option = feature->fetchCurrentOption();
    if (!option) return fail(messages.option);
    if (!option->getOptionProperty("ZOLTCommand", value)) return fail(messages.command);
    return true;
}

bool readDimension(CoreFeatureSet* features, const char* name, const char* noFeature,
                   const char* noValue, int& points)
{
    CoreFeature* feature = features->FindFeatureInFeatureList(name);
    if (!feature) return fail(noFeature);
    int hundredths = 0;
    if (!feature->getFeatureProperty("CurrentIntValue", hundredths)) return fail(noValue);
    points = HundredthsToPoints(hundredths);
    return true;
}

}  // namespace

int HundredthsToPoints(int hundredths)
{
    // 2540 hundredths of a millimetre make one inch, or 72 points. The cast drops the fraction:
    // 21000 gives 595.27 and so 595, 29700 gives 841.89 and so 841.
    return static_cast<int>(static_cast<float>(hundredths) * 72.0f / 2540.0f);
}

const char* DuplexEntry(int duplex)
{
    switch (duplex) {
        case 0:
            return "/Duplex false /Tumble false";
        case 1:
            return "/Duplex true /Tumble false";
        case 2:
            return "/Duplex true /Tumble true";
        default:
            // Null marks a value outside 0 to 2; ReadPageDeviceSettings relies on it to refuse
            // such a setting.
            return nullptr;
    }
}

std::string PageDeviceBlock(const PageDeviceSettings& settings)
{
    const std::string width = std::to_string(settings.widthPoints);
    const std::string height = std::to_string(settings.heightPoints);
    // These texts end up between parentheses in the PostScript, where a stray parenthesis or
    // backslash would change how the rest is read.
    const std::string type = PostScriptStringText(settings.mediaType);
    const std::string colour = PostScriptStringText(settings.mediaColor);
    const std::string tray = PostScriptStringText(settings.inputTray);
    const char* duplexEntry = DuplexEntry(settings.duplex);
    const std::string duplex = duplexEntry ? duplexEntry : "";
    const std::string quality =
        "/PostRenderingEnhance true /PostRenderingEnhanceDetails currentpagedevice 1 index 1 "
        "get 1 dict copy dup /Type 33 put dup /OutputMode(" +
        PostScriptStringText(settings.printQuality) + ") put";
    const std::string colourModel =
        settings.grey ? "/ProcessColorModel /DeviceGray" : "/ProcessColorModel /DeviceCMYK";

    // All settings at once; should the device refuse that, each one alone.
    std::string block;
    // The mark lies below everything the attempt pushes, so cleartomark can clear whatever a
    // failed attempt leaves on the operand stack.
    block += "mark {\n<<\n\t/PageSize [" + width + " " + height + "] /CustomPageSize false\n";
    block += "\t/MediaType (" + type + ")\n";
    block += "\t/MediaColor (" + colour + ")\n";
    // The name has no slash, so it is executed while the dictionary is being built; on a device
    // that does not define it, the combined attempt fails and the single ones follow.
    block += "\t(" + tray + ") corvane$MediaInputTray\n";
    block += "\t" + duplex + "\n";
    block += "\t" + quality + "\n";
    if (settings.colourModel) block += "\t" + colourModel + "\n";
    block += ">> setpagedevice\n} stopped { cleartomark";
    // Each single attempt has its own mark, written as [, and its cleartomark also removes the
    // result of stopped. A refused setting therefore neither ends the sequence nor leaves operands
    // behind.
    block += "\n\t[{<</PageSize [" + width + " " + height +
             "] /CustomPageSize false>> setpagedevice} stopped "
             "cleartomark\n";
    block += "\t[{<</MediaType (" + type + ")>> setpagedevice} stopped cleartomark\n";
    block += "\t[{<</MediaColor (" + colour + ")>> setpagedevice} stopped cleartomark\n";
    block += "\t[{<<(" + tray + ") corvane$MediaInputTray>> setpagedevice} stopped cleartomark\n";
    block += "\t[{<<" + duplex + ">> setpagedevice} stopped cleartomark\n";
    block += "\t[{<<" + quality + ">> setpagedevice} stopped cleartomark\n";
    if (settings.colourModel)
        block += "\t[{<<" + colourModel + ">> setpagedevice} stopped cleartomark\n";
    // When the combined attempt succeeds, the first mark is still on the stack, and this pop
    // removes it.
    block += "} {pop} ifelse\n";
    return block;
}

bool ReadPageDeviceSettings(const ModelProfile& model, CoreFeatureSet* features,
                            PageDeviceSettings& settings)
{
    if (!features) return fail("Cannot get media x size feature");
    // The || chain stops at the first failure, so later items are not read and fields filled
    // earlier keep their new values.
    if (!readDimension(features, "MediaSizeXDim", "Cannot get media x size feature",
                       "Cannot get media x size feature value", settings.widthPoints) ||
        !readDimension(features, "MediaSizeYDim", "Cannot get media y size feature",
                       "Cannot get media y size feature value", settings.heightPoints) ||
        !readOptionCommand(features, "AdvPaperType",
                           {"Cannot get media type feature", "Cannot get media type feature option",
                            "Cannot get media type feature PS command"},
                           settings.mediaType) ||
        !readOptionCommand(
            features, "AdvPaperColor",
            {"Cannot get media color feature", "Cannot get media color feature option",
             "Cannot get media color feature PS command"},
            settings.mediaColor) ||
        !readOptionCommand(features, "AdvPaperTray",
                           {"Cannot get input tray feature", "Cannot get input tray feature option",
                            "Cannot get input tray feature PS command"},
                           settings.inputTray)) {
        return false;
    }

    CoreFeature* duplex = features->FindFeatureInFeatureList("Duplex");
    if (!duplex) return fail("Cannot get duplex feature");
    // An unreadable value and one without an entry, such as 3, end in the same message.
    if (!duplex->getFeatureProperty("CurrentIntValue", settings.duplex) ||
        !DuplexEntry(settings.duplex)) {
        return fail("Invalid duplex value");
    }

    if (!readOptionCommand(
            features, "PrintQuality",
            {"Cannot get print quality feature", "Cannot get print quality feature option",
             "Cannot get print quality feature PS command"},
            settings.printQuality)) {
        return false;
    }

    // A monochrome model has no colour model to ask for.
    settings.colourModel = model.has(ModelCapability::Colour);
    // grey is left as it was here; PageDeviceBlock looks at it only when colourModel is set.
    if (!settings.colourModel) return true;
    CoreFeature* colour = features->FindFeatureInFeatureList("ColorAdjustment");
    if (!colour) return fail("Cannot get output color feature");
    int adjustment = 0;
    // An unreadable value counts as colour.
    settings.grey = colour->getFeatureProperty("CurrentIntValue", adjustment) && adjustment == 4;
    return true;
}

}  // namespace kest

bool ClientDefaultPSCallback(CoreFeatureSet* features, std::string& out)
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    kest::PageDeviceSettings settings;
    // The block is built only after every required setting was read, so on failure out stays as
    // the caller passed it.
    if (!kest::ReadPageDeviceSettings(context.model(), features, settings)) return false;
    // Appended: the PostScript that the features before this one wrote stays.
    out += kest::PageDeviceBlock(settings);
    return true;
}

#include <kestrun/CommandLine.h>

#include <cctype>
#include <map>
#include <string_view>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/ConcealedValues.h>
#include <features/CoreFeatureSet.h>
#include <features/GivenValue.h>

namespace {

constexpr const char* kModule = "Application";

// Reserved -o names in strcmp order.
const char* const kReservedOptions[] = {"Display", "JT", "Lang", "NoUi", "Options", "Relay"};
enum ReservedOption : int { kDisplay = 0, kJobTicket, kLang, kNoUi, kOptions, kRelay };

// Walks the argument vector; a value is taken from the rest of the argument or from the next one.
class Arguments {
  public:
    Arguments(int argc, char** argv) : argc_(argc), argv_(argv) {}

    bool more() const { return index_ + 1 < argc_; }
    std::string next() { return text(++index_); }

    // "Joined or next": the rest after the two option characters, or the next argument when the
    // option stands alone. False when the value would be the next argument and there is none.
    bool joinedOrNext(const std::string& argument, std::string& value)
    {
        if (argument.size() > 2) {
            value = argument.substr(2);
            return true;
        }
        return nextValue(value);
    }
    bool nextValue(std::string& value)
    {
        if (!more()) return false;
        value = next();
        return true;
    }

  private:
    std::string text(int index) const { return argv_[index] ? argv_[index] : ""; }

    int argc_;
    char** argv_;
    int index_ = 0;
};

bool thirdIs(const std::string& argument, char expected)
{
    return argument.size() > 2 && argument[2] == expected;
}

bool thirdIsDigit(const std::string& argument)
{
    return argument.size() > 2 && std::isdigit(static_cast<unsigned char>(argument[2]));
}

}  // namespace

bool ParseCommandLineOptions(AttributeMap& driverOptions, std::vector<std::string>& options,
                             int argc, char** argv)
{
    if (argc <= 1 || !argv) return false;

    Arguments arguments(argc, argv);
    while (arguments.more()) {
        const std::string argument = arguments.next();
        if (argument.empty() || argument[0] != '-') {
            // The last print file named is the one printed ("-c 3 job.ps" prints job.ps); one
            // named before it is not, and the log says so.
            std::string earlier;
            if (driverOptions.loadMapVariable("TargetPrintFile", earlier, nullptr)) {
                LogMessage(3, kModule,
                           ("Print file " + earlier + " is not printed: only the last one " +
                            "named on the command line, " + argument + ", prints")
                               .c_str());
            }
            driverOptions["TargetPrintFile"] = argument;
            continue;
        }
        if (argument.size() == 1) continue;

        std::string value;
        switch (argument[1]) {
            case 'd':
            case 'P':
                if (arguments.joinedOrNext(argument, value)) {
                    driverOptions["TargetQueue"] = value;
                    driverOptions["DriverMode"] = "GUIPrint";
                }
                break;
            case 'G':
                if (thirdIs(argument, 'S') && arguments.nextValue(value)) {
                    driverOptions["DriverMode"] = "GenerateSettings";
                    driverOptions["TargetModel"] = value;
                }
                break;
            case 'M':
                if (thirdIs(argument, 'S') && arguments.nextValue(value)) {
                    driverOptions["DriverMode"] = "ModifySettings";
                    driverOptions["TargetQueue"] = value;
                }
                break;
            case 'o':
                if (arguments.joinedOrNext(argument, value) &&
                    !ParseReservedCmdLineOption(driverOptions, value)) {
                    options.push_back(value);
                }
                break;
            case 'c':
                if (thirdIsDigit(argument)) options.push_back("Copies=" + argument.substr(2));
                break;
            case 'F':
                if (thirdIsDigit(argument)) options.push_back("FontSize=" + argument.substr(2));
                break;
            case 's':
                if (arguments.joinedOrNext(argument, value)) options.push_back("s=" + value);
                break;
            case 'u':
                if (arguments.joinedOrNext(argument, value)) driverOptions["UserName"] = value;
                break;
            case 't':
                if (arguments.joinedOrNext(argument, value)) driverOptions["JobTitle"] = value;
                break;
            case 'f':
                if (arguments.nextValue(value)) {
                    driverOptions["FilterModeOptions"] = value;
                    driverOptions["DriverMode"] = "DriverMode_PrintMode";
                }
                break;
            case 'D':
                if (thirdIs(argument, 'L')) driverOptions["DriverMode"] = "DriverMode_RelayMode";
                break;
            default:
                break;
        }
    }
    return true;
}

bool ParseReservedCmdLineOption(AttributeMap& driverOptions, const std::string& option)
{
    std::string name = option;
    std::string value;
    const auto equals = option.find('=');
    const bool hasValue = equals != std::string::npos;
    if (hasValue) {
        name = option.substr(0, equals);
        value = option.substr(equals + 1);
    }

    switch (ParseAttributeList_LowLevel(kReservedOptions, kRelay, name.c_str())) {
        case kDisplay:
            if (hasValue) return SetEnvironmentVariable("DISPLAY", value.c_str());
            LogMessage(2, kModule, "No display address specified");
            return false;
        case kJobTicket:
            if (hasValue) {
                driverOptions["JobTicket"] = value;
                return true;
            }
            LogMessage(2, kModule, "No job ticket file name specified");
            return false;
        case kLang:
            if (hasValue) return SetEnvironmentVariable("LANG", value.c_str());
            LogMessage(2, kModule, "No language value specified");
            return false;
        case kNoUi:
            driverOptions["DriverMode"] = "NoUIPrint";
            return true;
        default:  // "Options", "Relay" and every other name are feature options
            return false;
    }
}

void ProcessCommandLineOptions(CoreFeatureSet* masterList, std::vector<std::string> options)
{
    if (!masterList) {
        LogMessage(2, kModule, "ProcessCommandLineOptions() - NULL Master Feature List");
        return;
    }
    if (options.empty()) {
        LogMessage(4, kModule, "ProcessCommandLineOptions() - Empty -o option list");
        return;
    }
    for (const std::string& option : options) {
        const auto equals = option.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = option.substr(0, equals);
        const std::string value = option.substr(equals + 1);
        CoreFeature* feature = masterList->FindFeatureInFeatureList(name);
        if (!feature) continue;
        // A value that names no option of the feature leaves the feature as it was; without a
        // word here the job would print with the default. The "Setting" line goes to the log,
        // not between the user's own lines on the terminal, and only for a value that was set.
        // A typed-in text (a name, a number, an account ID) is the user's own: the log, which
        // others may read, shows it as a secret is shown.
        const std::string shown = feature->getFeatureType() == FEATURE_TYPE_TEXTENTRY
                                      ? std::string(kest::kConcealedText)
                                      : kest::MaskedValue(feature, value);
        if (feature->setFeatureProperty("ValueString", value)) {
            std::string setting = "Setting " + name + " to " + shown;
            LogStringMessage(4, kModule, setting);
        } else {
            std::string refusal = "ProcessCommandLineOptions() - Feature " + name +
                                  " refused the value " + shown + " - it keeps its current setting";
            LogStringMessage(2, kModule, refusal);
        }
    }
}

bool GivenValuesAccepted(CoreFeatureSet* masterList, const std::vector<std::string>& options,
                         std::string* names)
{
    if (masterList == nullptr) return true;
    // Looked up without a word: ProcessCommandLineOptions logs the names of no feature.
    std::map<std::string, CoreFeature*> features;
    for (int i = 0; i < masterList->GetNumberOfFeatures(); ++i) {
        CoreFeature* feature = masterList->GetFeatureInFeatureListByIndex(i);
        std::string name;
        if (feature != nullptr && feature->getFeatureProperty("Name", name))
            features.emplace(name, feature);
    }
    // Every value refused is named, so that one run tells the user all there is to mend.
    bool accepted = true;
    for (const std::string& option : options) {
        const auto equals = option.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = option.substr(0, equals);
        const auto found = features.find(name);
        if (found == features.end()) continue;
        if (names != nullptr) *names += name + "\n";
        const std::string refusal =
            kest::GivenValueRefusal(*found->second, std::string_view(option).substr(equals + 1));
        if (refusal.empty()) continue;
        std::string line = "ProcessCommandLineOptions() - " + refusal + " - nothing printed";
        LogStringMessage(1, kModule, line);
        accepted = false;
    }
    return accepted;
}

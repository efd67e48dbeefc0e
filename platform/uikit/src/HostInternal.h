// What the host's parts share inside libuikit and nowhere else.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class GTKObject;
struct QelFeature;
struct _xmlNode;
struct _xmlDoc;

namespace kest::uikit {

inline constexpr const char* kModule = "UIKit";

// The first and the last line of the special-page ticket the host frames (GetZOLTHeaderStr,
// GetZOLTEndStr).
inline constexpr const char* kZoltTicketBegin = "%%BeginZOLTTicket";
inline constexpr const char* kZoltTicketEnd = "%%EndZOLTTicket";

void Log(int level, std::string text);
// Whether the list (",A,B,") holds the name.
bool ListHolds(const std::string& list, const std::string& name);
// The names of a list (",A,B,"), in its order; the last one need not be followed by a comma.
std::vector<std::string> ListNames(const std::string& list);
std::string Lower(std::string text);

// A symbol the loaded object defines itself (not one of its dependencies); null otherwise.
void* OwnSymbol(void* handle, const char* symbol);

// The network clients (the SNMP client of printer status, the directory client) are system
// libraries the host loads when a session first needs them (kest::LoadSystemLibrary, with its
// table macros KEST_LIBRARY_MEMBER and KEST_LIBRARY_BIND, in basekit/SharedLibrary.h), so that a
// run without printer status or directory never maps them and what they pull in.

// The host's XML documents: parsed without network, entity expansion or DTD (the texts are the
// plugin's and nothing they could point to); null for a text that is not well-formed.
struct DocumentFree {
    void operator()(_xmlDoc* doc) const;
};
_xmlDoc* ParseDocument(const char* text, const char* name);
std::string ElementName(_xmlNode* node);
std::string AttributeOf(_xmlNode* node, const char* key);
// Child elements, of one kind when `kind` is not null.
std::vector<_xmlNode*> ChildElements(_xmlNode* node, const char* kind = nullptr);

// The host's own callbacks that a GUI definition may name.
void GTKEventHandler();
void Exit();
void ProcessPushButtonHelpInvocation();
// The help page of a help button's HelpTopic, as its press opens it.
void OpenHelpOf(const GTKObject* helpButton);

// The plugin's special pages in the settings files: `write` adds them to the file being written,
// `read` takes back those the last parsed file holds; `entryFeatures` names the features its
// special pages dialogs make list entries of (",A,B,"), which reach a job through the list alone.
// Null when the plugin has none.
struct SpecialPagesHooks {
    bool (*write)() = nullptr;
    bool (*read)() = nullptr;
    const char* (*entryFeatures)() = nullptr;
};
SpecialPagesHooks& specialPagesHooks();

// What the settings applied last set: each feature setting taken, with its value as the file
// wrote it, in the file's order, and whether the file held special pages.
struct AppliedSettings {
    std::vector<std::pair<std::string, std::string>> taken;
    bool specialPages = false;
    // The file was refused for a value the window would not take, the reason logged.
    bool refused = false;
};
const AppliedSettings& lastAppliedSettings();

// The printer address buffer the host registers as "PrinterIPAddress" (the plugins write a changed
// address into it within this size).
inline constexpr std::size_t kPrinterAddressSize = 512;
// Whether a queue's stored settings switch printer status off (BiDiActivation "BiDiDisabled" or
// its value 0); false for settings that are empty or not a settings document.
bool StatusSwitchedOff(const std::string& settings);

// Lengths a window shows in the unit a feature of units names (its first option inches, its second
// `perInch` to the inch), and whose spin boxes the unit's switch converts: the custom size
// (PaperUnits, millimetres, the frame's conversion to hundredths held to its limits), the text
// margins (MarginUnits, centimetres) and the Tintara T3's pre-cut tab margin (TabMarginUnits,
// millimetres), which the plugins' switches multiply or divide as they are.
struct LengthUnit {
    const char* units;
    std::vector<const char*> lengths;
    double perInch;
    const char* words[2];
    bool frame;  // the custom size frame: its limits are points, its conversion ConvertCustomSize
};
const std::vector<LengthUnit>& LengthUnits();
// The unit a length feature is shown in; null for any other feature.
const LengthUnit* LengthUnitOf(const std::string& keyword);
// Whether a length's spin box gives its limits in points, to be read in the unit shown: the
// custom size frame's always, another's where its definition says so ("LimitsInPoints").
bool LimitsInPoints(const LengthUnit& unit, const GTKObject& spinBox);

// The range a spin box holds a typed value to: its GUI definition's limits (AdjLowerLimit,
// AdjUpperLimit), in the unit its feature holds (Features::SpinLimits); false when the definition
// gives none. The window's typing and the command line's check of the custom size both take it,
// so that the two ways into a job take the same sizes.
bool SpinBoxRange(const GTKObject& spinBox, float& low, float& high);
// Set while the job's own settings are read (ProcessCommandLineOptions: the command line's
// options, its -oJT and -os files), never for the queue's stored ones: each setting is then held
// to what the window's control of it takes and noted as given with the job.
class JobSettingsScope {
  public:
    JobSettingsScope();
    ~JobSettingsScope();
    JobSettingsScope(const JobSettingsScope&) = delete;
    JobSettingsScope& operator=(const JobSettingsScope&) = delete;
    static bool active();

  private:
    bool previous_;
};
// The rule the window's text entry of the feature (its length and characters) holds `value` to,
// when the value breaks it, else the edit feature's own maximum in characters; "" when both would
// take it (or the window has no entry and the feature no maximum).
std::string RuleTheWindowHolds(const std::string& keyword, const std::string& value);
// Whether the feature is a typed text the model's job reads only from its window, in a run
// without one: a value given for it is then taken, and logged as set in the window only.
bool SetInTheWindowOnly(const std::string& keyword);
// The one check of a number feature's value given with the job, the command line's and the
// settings files' alike: a number as a spin box takes it typed (basekit/TypedNumber.h) with no more
// decimals than the window's control shows, within that control's limits and the feature's own;
// the copy count a whole number in its range, one rule for both generations (basekit/CopyCount.h).
// "" with `number` set when it takes the value, else the refusal naming the feature, the value and
// the rule. A custom size's limits in another unit (the frame's points) are left to the check
// once all is set.
std::string GivenNumberRefusal(const std::string& keyword, const QelFeature& feature,
                               const std::string& value, float& number);
// A select feature whose options are named by numbers (the Opalis K5's lightness "-3" to "3"):
// true, with the option a value given with the job names, read as a number is typed ("00002" is
// 2; the place an option stands at, or its definition's value, names none), or with the refusal
// naming the feature, the value and the numbers it takes ("LightenDarken=4 (the feature takes the
// numbers -3 to 3)"). False for any other feature, which takes an option keyword, its value or its
// former name.
bool ReadNumberedOption(const std::string& keyword, const QelFeature& feature,
                        const std::string& value, int& index, std::string& refusal);
// The decimals a spin box or slider shows: its definition's (AdjDecimalPoints, none without it),
// but two where it shows its value in another unit than its limits (the custom size frame, in
// inches or millimetres).
int ShownDecimals(const GTKObject& control);
// A value as a spin box holds it, whoever sets it: rounded to the decimals it shows and within its
// limits in the unit it shows (SpinBoxRange), as a spin button holds what it shows. So a length a
// unit's switch converts (0.3 in is 0.762 cm) is the length shown (0.76), which the command line
// and a settings file then take. Any other widget's value, and a value that is no number, as given.
float HeldAsShown(const GTKObject& spinBox, float value);
// A length of a unit (LengthUnitOf) that a settings file given with the job holds with more
// decimals than its spin box shows, as a window saved a converted length before its spin boxes
// held it to what they show: the value as the spin box holds it, rounded to the decimals shown
// ("0.762" is "0.76"), to be judged as given. Any other value as it is.
std::string SavedLengthAsShown(const std::string& keyword, const std::string& value);
// Whether a spin box or slider takes the text typed into it: a number as NumberRule reads it with
// no more decimals than the control shows (its limits then hold it, as they hold a typed value).
bool TakesTyped(const GTKObject& control, const std::string& text, float& number);
// The text cut to the entry's maximum (`SetMaximum`, in characters), as the entry holds it.
std::string WithinEntryMaximum(const GTKObject& entry, std::string text);
// A number as a log line shows it: no trailing zeros ("8.5", "612").
std::string ShortNumber(double value);
// Entries whose text is a secret: those that hide it, and passcodes and card numbers by name, so
// that a definition that forgets to hide one still keeps it out of files and logs in the clear.
bool SecretEntry(const std::string& keyword, const GTKObject& entry);
bool SecretName(const std::string& keyword);
// A value as a log line may show it: "****" for a secret or an accounting ID, a control character
// as a blank.
std::string Shown(const std::string& keyword, const std::string& value);

// The script asked the host to end the window (Exit, gtk_main_quit).
void RequestQuit();
// The widget whose callback runs (for the help button's topic); null outside callbacks.
class CallbackScope {
  public:
    explicit CallbackScope(const void* widget);
    ~CallbackScope();
    static const void* current();

  private:
    const void* previous_;
};

}  // namespace kest::uikit

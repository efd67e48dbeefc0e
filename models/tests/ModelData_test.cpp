// Consistency of every model's data, read the way the driver reads it: the feature XML through
// libfeatures, the constraint XML through libconstraints (with the engine run after every change,
// as kestrun binds it), the media table through the media lookup's reader, the GUI definition
// against the model's staged plugin, and the staged sample installation through the driver's
// database readers. A model written as another's differences is checked in the form the build
// assembled for it.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <constraints/CE_SimpleConstraint.h>
#include <constraints/ConstraintEngine.h>
#include <constraints/ConstraintXMLLoader.h>
#include <dbkit/DBTranslator.h>
#include <dlfcn.h>
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <guikit/GuiDefinition.h>
#include <guikit/GuiSession.h>
#include <kestrun/DriverDatabase.h>
#include <kestrun/MediaTable.h>
#include <kestrun/QueueDatabase.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

#include "profiles/AllModels.h"

// The feature XML names the main program's update callback and the plugin's job ticket loader.
// kestrun_core brings the real update callback (which runs the bound engine); these stand in for
// what this test program does not link.
extern "C" __attribute__((weak)) int DefaultFeatureCallback()
{
    ExecuteConstraints();
    return 0;
}
extern "C" __attribute__((weak)) int VRMKJobTicketLoader(const XMLElement*, int)
{
    return 0;
}

namespace {

// Each model of the sample installation, with what the test cannot read from its profile.
struct ModelCase {
    const char* model;
    const char* queue;      // its sample queue
    int lanFaxResolutions;  // options of "LanFax Resolution"
    const kest::ModelProfile* profile;
    // The family's features this model leaves out with the hardware they are for.
    std::set<std::string> leftOut = {};
    // Option counts that differ from the family's.
    std::map<std::string, int> optionCounts = {};
};

void PrintTo(const ModelCase& c, std::ostream* out)
{
    *out << c.model;
}

const ModelCase kModels[] = {
    {"TintaraT1", "tintara", 3, &kest::kTintaraT1Profile},
    {"OpalisK1", "opalis", 2, &kest::kOpalisK1Profile},
    {"RavelR1",
     "ravel1",
     2,
     &kest::kRavelR1Profile,
     {"BookletFinishing", "Punching", "HolePunchUnits", "PunchOverlay", "InstOptPPI",
      "InstOptFoldUnit", "InstOptLanFax", "CFPPI", "CBPPI", "InsertPPI", "CFPrinting", "CBPrinting",
      "SaveSecureJob", "SaveAndPrint", "SavedFolder", "FinishingPunch", "FinishingBooklet"}},
    {"RavelR3",
     "ravel3",
     -1,
     &kest::kRavelR3Profile,
     // No LAN fax, colour, hole punch, booklet finishing, inserter, cover sizes, inserts,
     // exception pages or special pages list; a hard disk in place of the job storage.
     {"AcctColorModeSwitch",
      "AcctColorWarningDialog",
      "Add Exceptions Job Reference Summary",
      "Add Exceptions Paper Summary",
      "Add Exceptions TBItem",
      "Add Inserts Job Reference Summary",
      "Add Inserts Paper Summary",
      "Add Inserts TBItem",
      "Add Rcpt From PB Window",
      "AddFaxRcptDialogAddButton",
      "AddFaxRcptDialogEditButton",
      "AddFaxRcptDialogLDAPAddButton",
      "AddInsertOptions",
      "AddToPersonalPB",
      "AdvancedColorOptionsSummary",
      "BiDiCompletedJobSubmissionTime",
      "BookletFinishing",
      "CBPPI",
      "CBSize",
      "CFPPI",
      "CFSize",
      "ColorAdjustment",
      "ColorMode",
      "ColorOptionsDialog",
      "Cover Sheet Custom Text",
      "Cover Sheet Setup Window",
      "Cover Sheet Size",
      "CoverSheetTab Sender Info",
      "Cur Rcpt Prop Button",
      "Cur Rcpt Remove Button",
      "Current PB Type",
      "CyanTonerStatus",
      "ExceptionColor",
      "ExceptionDuplex",
      "ExceptionPageRanges",
      "ExceptionSize",
      "ExceptionType",
      "ExceptionsDataGroup",
      "FaxGroupListBoxDataGroup",
      "FaxPBListBoxDataGroup",
      "FaxRecipientListBoxDataGroup",
      "FaxTempListBoxDataGroup",
      "FinishingBooklet",
      "FinishingPunch",
      "HolePunchUnits",
      "InsertColor",
      "InsertPPI",
      "InsertQuantity",
      "InsertSize",
      "InsertType",
      "InsertedPages",
      "InsertsDataGroup",
      "InstOptFoldUnit",
      "InstOptLanFax",
      "InstOptPPI",
      "InstOptSavedJob",
      "Lan Fax Window",
      "LanFax Add Group Window",
      "LanFax Add Recipient Window",
      "LanFax Cover Sheet Notes",
      "LanFax Cover Sheet Option",
      "LanFax Credit Card",
      "LanFax Credit Card Info",
      "LanFax Default PB",
      "LanFax Details Button",
      "LanFax Dialing Prefix",
      "LanFax Dialing Prefix Info",
      "LanFax Personal PB Name",
      "LanFax Pref Duplicates",
      "LanFax Pref Remove One",
      "LanFax Preferences Dialog",
      "LanFax Recipient Properties Window",
      "LanFax Remove Button",
      "LanFax Resolution",
      "LanFax Save Entry Button",
      "LanFax Save Group Button",
      "LanFax Send Speed",
      "LanFax Send Time",
      "LanFax Shared PB Name",
      "LanFaxAddGroup Group Name",
      "LanFaxConfSheet",
      "LightenDarken",
      "MagentaTonerStatus",
      "NumExceptions",
      "NumInserts",
      "PunchOverlay",
      "Punching",
      "SP Add Exception Dialog",
      "SP Add Insert Dialog",
      "SendAtAmPm",
      "SendAtHr",
      "SendAtMin",
      "Sender Fax Email Addr",
      "Sender Fax Name",
      "Sender Fax Number",
      "Sender Fax Organization",
      "Sender Fax Tel Number",
      "Sender Info",
      "Show Rcpt Info",
      "Show Sender Info",
      "Special Pages Delete All Button",
      "Special Pages Delete Button",
      "Special Pages Edit Button",
      "SpecialPagesListBoxDataGroup",
      "YellowTonerStatus"},
     {{"CoverOptions", 4}, {"JBAEnabled", 2}}},
    {"RavelR2",
     "ravel2",
     0,
     &kest::kRavelR2Profile,
     {"InstOptPPI", "InstOptFoldUnit", "CFPPI", "CBPPI", "InsertPPI", "CFPrinting", "CBPrinting",
      "SaveSecureJob", "SaveAndPrint", "SavedFolder", "Tray6Status"}},
};

// The features of the optional parts the tests name, which a model without the part leaves out.
const std::pair<kest::ModelCapability, std::set<std::string>> kPartFeatures[] = {
    {kest::ModelCapability::LanFax,
     {"Lan Fax Window",
      "Cover Sheet Setup Window",
      "LanFax Resolution",
      "LanFax Send Speed",
      "LanFaxConfSheet",
      "LanFax Send Time",
      "SendAtHr",
      "SendAtMin",
      "SendAtAmPm",
      "Sender Fax Name",
      "Sender Fax Number",
      "Sender Fax Organization",
      "Sender Fax Tel Number",
      "Sender Fax Email Addr",
      "LanFax Credit Card",
      "LanFax Credit Card Info",
      "LanFax Dialing Prefix",
      "LanFax Dialing Prefix Info",
      "LanFax Cover Sheet Option",
      "LanFax Cover Sheet Notes",
      "Cover Sheet Custom Text",
      "Sender Info",
      "CoverSheetTab Sender Info",
      "LanFax Shared PB Name",
      "FaxRecipientListBoxDataGroup",
      "InstOptLanFax"}},
    {kest::ModelCapability::Accounting,
     {"JBAEnabled", "AcctPrompt", "AcctType", "ConcealUserID", "ConcealAccount", "CSAFDI",
      "CSAFDIPrompt", "AcctColorModeSwitch", "JBAUserID", "JBAAccountID", "CorvaneJBADialog",
      "AccountingSetupDialog", "AcctColorWarningDialog", "Accounting OK PushButton",
      "CorvaneJBAReckonerFixed", "CorvaneJBANetFixed", "JBA OK PushButton"}},
    {kest::ModelCapability::Separators, {"SeparatorType", "SeparatorColor", "SeparatorsDialog"}},
};

// The folder of the model's documents: its own, or the one the build assembled for a model
// written as another's differences.
std::string ModelDir(const std::string& model)
{
    const std::filesystem::path own = std::filesystem::path(KEST_MODELS_DIR) / model;
    if (std::filesystem::exists(own / "based-on"))
        return (std::filesystem::path(KEST_MODELS_BUILD_DIR) / model).string() + "/";
    return own.string() + "/";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DriverFeatureSet* Master()
{
    return GetMasterFeatureList();
}

CoreFeature* Feature(const std::string& name)
{
    return Master()->FindFeatureInFeatureList(name);
}

std::string Text(const CoreFeature* feature, const char* key)
{
    std::string value;
    feature->getFeatureProperty(key, value);
    return value;
}

std::string OptionText(CoreFeature* feature, int index, const char* key)
{
    std::string value;
    if (!feature) return value;
    if (CoreOption* option = feature->fetchOptionByIndex(index))
        option->getOptionProperty(key, value);
    return value;
}

int OptionCount(CoreFeature* feature)
{
    auto* options = dynamic_cast<IntermediateCoreFeature*>(feature);
    return options ? options->getFeatureOptionCount() : -1;
}

bool IsNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Every feature of the master list (groups not included).
std::vector<CoreFeature*> AllFeatures()
{
    std::vector<CoreFeature*> features;
    for (int i = 0; i < Master()->GetNumberOfFeatures(); ++i)
        features.push_back(Master()->GetFeatureInFeatureListByIndex(i));
    return features;
}

std::string Value(const std::string& name)
{
    std::string value;
    GetFeatureTextValue(name, "ValueString", value);
    return value;
}

// A change as the command line makes it: the value as text, then the update callback.
void Set(const std::string& name, const std::string& value)
{
    ASSERT_TRUE(SetFeatureTextValue(name, "ValueString", value)) << name << "=" << value;
}

// The ticket keyword of each option of a feature, by index.
std::vector<std::string> TicketKeywords(const std::string& name)
{
    std::vector<std::string> keywords;
    CoreFeature* feature = Feature(name);
    for (int i = 0; feature && i < OptionCount(feature); ++i)
        keywords.push_back(OptionText(feature, i, "ZOLTCommand"));
    return keywords;
}

std::string Ticket(bool installableOptions)
{
    std::string ticket;
    Master()->serialize(ticket, FEATURE_COMMAND_VRMK, installableOptions, "", "");
    return ticket;
}

// The values of the ticket's "finishings" set, in ticket order.
std::vector<std::string> TicketFinishings()
{
    const std::string ticket = Ticket(false);
    const std::string open = "<finishings syntax=\"1setOf\">", close = "</finishings>";
    const std::string valueOpen = "<value syntax=\"integer\">", valueClose = "</value>";
    const std::size_t start = ticket.find(open);
    if (start == std::string::npos) return {};
    const std::string members =
        ticket.substr(start + open.size(), ticket.find(close, start) - start - open.size());
    std::vector<std::string> values;
    for (std::size_t at = members.find(valueOpen); at != std::string::npos;
         at = members.find(valueOpen, at)) {
        at += valueOpen.size();
        values.push_back(members.substr(at, members.find(valueClose, at) - at));
    }
    return values;
}

// The (element name, text) pairs under the job template attributes of a parsed ticket.
std::vector<std::pair<std::string, std::string>> gTicketAttributes;

bool CollectJobTemplateAttributes(const XMLElement*)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    const XMLElement* group = parser->findElementByName("job-template-attributes");
    for (const XMLElement* node = group ? parser->getFirstChildElement(group) : nullptr; node;
         node = parser->getNextSiblingElement(node)) {
        std::string name, text;
        parser->getElementName(node, name);
        parser->getElementText(node, text);
        gTicketAttributes.emplace_back(name, text);
    }
    return true;
}

// Works in another directory for the lifetime of the object.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::string& path)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer)) previous_ = buffer;
        EXPECT_EQ(chdir(path.c_str()), 0) << path;
    }
    ~WorkingDirectory()
    {
        if (!previous_.empty()) {
            EXPECT_EQ(chdir(previous_.c_str()), 0);
        }
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::string previous_;
};

// The staged queue database's record of a queue (the default queue for an empty name).
AttributeMap StagedQueue(const std::string& queue)
{
    AttributeMap record;
    const char* stage = std::getenv("KEST_STAGE_DIR");
    EXPECT_NE(stage, nullptr);
    if (!stage) return record;
    WorkingDirectory inStage(stage);
    if (!queue.empty()) record["TargetQueue"] = queue;
    EXPECT_TRUE(ReadQueueDBInformation(record, record)) << queue;
    return record;
}

// The staged driver database's record of a model.
AttributeMap StagedModel(std::string model)
{
    AttributeMap record;
    const char* stage = std::getenv("KEST_STAGE_DIR");
    EXPECT_NE(stage, nullptr);
    if (!stage) return record;
    WorkingDirectory inStage(stage);
    FetchModelInformation(model, record);
    return record;
}

std::string Entry(AttributeMap& record, const char* key)
{
    std::string value;
    EXPECT_TRUE(record.loadMapVariable(key, value, nullptr)) << key;
    return value;
}

class ModelData : public testing::TestWithParam<ModelCase> {
  protected:
    static void SetUpTestSuite()
    {
        logPath_ = testing::TempDir() + "model-data-" + std::to_string(getpid()) + ".log";
        AttributeMap levels;
        levels["Global"] = "3";
        InitializeLogger(logPath_, &levels, nullptr, false);
        kest::coreEntryPoints.executeConstraints = &ExecuteConstraints;
    }

    static void TearDownTestSuite()
    {
        kest::coreEntryPoints.executeConstraints = nullptr;
        TerminateLogger();
        unlink(logPath_.c_str());
        loadedModel_.clear();
    }

    // The model of the test is loaded once, and again when a test of another model ran between.
    void SetUp() override
    {
        modelDir_ = ModelDir(GetParam().model);
        if (loadedModel_ != GetParam().model) {
            loadedModel_ = GetParam().model;
            ProblemsLogged();
            kest::DiscardConstraintEngine();
            XMLComponentDirector* director = FetchComponentDirector();
            loaded_ = director->processXMLText(ReadFile(modelDir_ + "features.xml"),
                                               &FeatureXMLTagHandler) &&
                      director->processXMLText(ReadFile(modelDir_ + "constraints.xml"),
                                               &ConEngXMLTagHandler);
            if (loaded_) ExecuteConstraints();  // the run kestrun makes once the model is loaded
            loadProblems_ = ProblemsLogged();
        }
        ASSERT_TRUE(loaded_);
    }

    const kest::ModelProfile& Profile() const { return *GetParam().profile; }
    std::string MediaKey() const { return std::string(Profile().mediaTableKey); }
    bool LeftOut(const std::string& feature) const { return LeftOutNames().contains(feature); }
    // The features the model leaves out: its own list and those of the parts it lacks.
    std::set<std::string> LeftOutNames() const
    {
        std::set<std::string> names = GetParam().leftOut;
        for (const auto& [part, features] : kPartFeatures) {
            if (!Profile().has(part)) names.insert(features.begin(), features.end());
        }
        return names;
    }
    // The options of "JobType": one per job kind of the profile.
    int JobTypeCount() const
    {
        int count = 0;
        for (kest::JobKind kind : Profile().jobKinds) count += kind != kest::JobKind::None;
        return count;
    }
    // Whether a case touches a feature the model leaves out.
    template <typename Settings>
    // A setting of a left-out feature, or of an option of a list the model has not.
    bool TouchesLeftOut(const Settings& settings) const
    {
        return std::any_of(settings.begin(), settings.end(), [&](const auto& setting) {
            if (LeftOut(setting.first)) return true;
            CoreFeature* feature = Feature(setting.first);
            if (!feature || feature->getFeatureType() != FEATURE_TYPE_MULTISELECT) return false;
            for (int i = 0; i < OptionCount(feature); ++i) {
                CoreOption* option = feature->fetchOptionByIndex(i);
                std::string name;
                if (option && option->getOptionProperty("Name", name) && name == setting.second)
                    return false;
            }
            return true;
        });
    }

    // Every test starts from the model's defaults; the reset runs the update callback once.
    void TearDown() override
    {
        if (loaded_) Master()->setFeaturesToDefaultValues();
    }

    // Warnings, errors and fatal lines logged since the last call.
    static std::vector<std::string> ProblemsLogged()
    {
        std::ifstream in(logPath_);
        in.seekg(logOffset_);
        std::vector<std::string> problems;
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("WARNING/") != std::string::npos ||
                line.find("ERROR/") != std::string::npos ||
                line.find("FATAL/") != std::string::npos) {
                problems.push_back(line);
            }
        }
        in.clear();
        in.seekg(0, std::ios::end);
        logOffset_ = in.tellg();
        return problems;
    }

    std::string modelDir_;
    static inline std::string logPath_;
    static inline std::streamoff logOffset_ = 0;
    static inline std::string loadedModel_;
    static inline bool loaded_ = false;
    static inline std::vector<std::string> loadProblems_;
};

TEST_P(ModelData, LoadsAndSettlesWithoutAComplaint)
{
    for (const std::string& line : loadProblems_) ADD_FAILURE() << line;
    ConstraintEngine* engine = FetchConstraintEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_GT(engine->getNumberOfConstraints(), 0);
    // The defaults are a valid state: a further run changes nothing.
    EXPECT_TRUE(engine->establishValidState());
    EXPECT_TRUE(engine->seenStateIDs().empty());
}

TEST_P(ModelData, NamesAreUniqueAndTicketKeywordsReadBack)
{
    std::map<std::string, int> names;
    for (CoreFeature* feature : AllFeatures()) ++names[Text(feature, "Name")];
    for (int i = 0; i < Master()->GetNumberOfStaticGroups(); ++i)
        ++names[Text(Master()->GetStaticGroupByIndex(i), "Name")];
    for (int i = 0; i < Master()->GetNumberOfDynamicGroups(); ++i)
        ++names[Text(Master()->GetDynamicGroupByIndex(i), "Name")];
    for (const auto& [name, count] : names)
        EXPECT_EQ(count, 1) << "name used " << count << " times: " << name;

    for (CoreFeature* feature : AllFeatures()) {
        if (feature->getFeatureType() != FEATURE_TYPE_MULTISELECT) continue;
        const std::string name = Text(feature, "Name");
        std::set<std::string> options, keywords;
        for (int i = 0; i < OptionCount(feature); ++i) {
            EXPECT_TRUE(options.insert(OptionText(feature, i, "Name")).second)
                << name << " option " << i;
            // A ticket keyword is read back by matching it against the options; the finishing
            // values, which the constraints set, are the one place where two options share one.
            const std::string keyword = OptionText(feature, i, "ZOLTCommand");
            if (!keyword.empty() && Text(feature, "ZOLTJTAttributeName") != "value") {
                EXPECT_TRUE(keywords.insert(keyword).second)
                    << name << " repeats the ticket keyword " << keyword;
            }
        }
    }
}

// The features the product plugin, the renderers and the main program read or write by name,
// with the kind of value they read.
TEST_P(ModelData, HasEveryFeatureTheDriverNames)
{
    const std::map<int, std::vector<std::string>> byType = {
        {FEATURE_TYPE_MULTISELECT,
         {"JobType",
          "PrintAmpm",
          "SaveAndPrint",
          "SaveSecureJob",
          "AdvPaperSize",
          "AdvPaperType",
          "AdvPaperColor",
          "AdvPaperTray",
          "PaperUnits",
          "PaperInDeviceMedia",
          "Duplex",
          "VRMKDuplex",
          "PrintQuality",
          "ColorMode",
          "ColorAdjustment",
          "SeparatorType",
          "SeparatorColor",
          "Stapling",
          "Punching",
          "BookletFinishing",
          "FinishingNone",
          "PageLayout",
          "NUpSetting",
          "NUpOutlines",
          "BookletPageOrder",
          "EdgeToEdgePrinting",
          "FitNewPaperSize",
          "FontName",
          "Orientation",
          "MarginUnits",
          "CoverOptions",
          "CFPrinting",
          "CFSize",
          "CFType",
          "CFColor",
          "CBPrinting",
          "CBSize",
          "CBType",
          "CBColor",
          "InsertSize",
          "InsertType",
          "InsertColor",
          "ExceptionSize",
          "ExceptionType",
          "ExceptionColor",
          "ExceptionDuplex",
          "LanFax Resolution",
          "LanFax Send Speed",
          "LanFaxConfSheet",
          "LanFax Send Time",
          "SendAtAmPm",
          "LanFax Credit Card",
          "LanFax Dialing Prefix",
          "LanFax Cover Sheet Option",
          "AcctPrompt",
          "AcctType",
          "ConcealUserID",
          "ConcealAccount",
          "CSAFDIPrompt",
          "AcctColorModeSwitch",
          "JBAEnabled",
          "CSAFDI",
          "InstOptLowerTrays",
          "InstOptFinisher",
          "HolePunchUnits",
          "InstOptLanFax",
          "InstOptSavedJob",
          "InstOptPPI",
          "InstOptFoldUnit",
          "BiDiActivation"}},
        {FEATURE_TYPE_INTENTRY,
         {"PromptForPassCode", "PromptForSavedPassCode", "DelayHr", "DelayMin", "MediaSizeXDim",
          "MediaSizeYDim", "SummaryMediaBase", "SummaryMediaOverlay", "LightenDarken",
          "StapleOverlay", "PunchOverlay", "FitToNewPaperSizeX", "FitToNewPaperSizeY",
          "DestXMargPoints", "DestYMargPoints", "GutterValue", "NumInserts", "NumExceptions",
          "InsertQuantity", "AddInsertOptions", "SendAtHr", "SendAtMin",
          // printer status display
          "DeviceStatusImage", "BlackTonerStatus", "CyanTonerStatus", "MagentaTonerStatus",
          "YellowTonerStatus", "Tray1Status", "Tray2Status", "Tray3Status", "Tray4Status",
          "Tray5Status", "Tray6Status"}},
        {FEATURE_TYPE_FLOATENTRY,
         {"PaperWidthMM", "PaperHeightMM", "PaperWidthInches", "PaperHeightInches", "CreepValue",
          "FontSize", "TopMarginInches", "BottomMarginInches", "LeftMarginInches",
          "RightMarginInches", "TopMarginCM", "BottomMarginCM", "LeftMarginCM", "RightMarginCM"}},
        {FEATURE_TYPE_TEXTENTRY,
         {"PassCode", "ConfirmPass", "SavedFilename", "SavedFolder", "SecureSavedPassCode",
          "SecureSavedConfirmPass", "InsertedPages", "ExceptionPageRanges", "Sender Fax Name",
          "Sender Fax Number", "Sender Fax Organization", "Sender Fax Tel Number",
          "Sender Fax Email Addr", "LanFax Credit Card Info", "LanFax Dialing Prefix Info",
          "LanFax Cover Sheet Notes", "Cover Sheet Custom Text", "Sender Info",
          "CoverSheetTab Sender Info", "LanFax Shared PB Name", "JBAUserID", "JBAAccountID",
          "BiDiIPAddress", "LoadJobTicket", "SaveJobTicket", "Media Summary Menu",
          "Add Covers Job Reference Summary", "Add Inserts Job Reference Summary",
          "Add Exceptions Job Reference Summary", "CFMediaSummary", "CBMediaSummary",
          "Add Inserts Paper Summary", "Add Exceptions Paper Summary",
          // the special pages dialogs hold their titles
          "Add Cover Special Pages Dialog", "SP Add Insert Dialog", "SP Add Exception Dialog",
          "Finishing Menu", "AdvancedColorOptionsSummary", "Model Label", "Trademark Text Label1",
          "Trademark Text Label2", "CorvaneJBADialog", "BiDi Status Window", "InstOptProductString",
          "TonerStatus", "TrayStatus"}},
        {FEATURE_TYPE_DYNAMIC_GROUP,
         {"InsertsDataGroup", "ExceptionsDataGroup", "FaxRecipientListBoxDataGroup",
          "SpecialPagesListBoxDataGroup", "BiDiAlertDataGroup", "BiDiConsumableDataGroup",
          "BiDiActiveJobDataGroup", "BiDiCompletedJobDataGroup"}},
    };
    for (const std::string& name : LeftOutNames()) EXPECT_EQ(Feature(name), nullptr) << name;
    for (const auto& [type, names] : byType) {
        for (const std::string& name : names) {
            if (LeftOut(name)) continue;
            CoreFeature* feature = Feature(name);
            ASSERT_NE(feature, nullptr) << name;
            EXPECT_EQ(feature->getFeatureType(), type) << name;
        }
    }
    // The post-fuser inserter as special page media, where the model has one; an insert without
    // it has no source to choose.
    if (Profile().has(kest::ModelCapability::PostFuserInserter)) {
        for (const char* name : {"CFPPI", "CBPPI", "InsertPPI"}) {
            ASSERT_NE(Feature(name), nullptr) << name;
            EXPECT_EQ(Feature(name)->getFeatureType(), FEATURE_TYPE_MULTISELECT) << name;
        }
    } else {
        for (const char* name : {"CFPPI", "CBPPI", "InsertPPI"}) EXPECT_EQ(Feature(name), nullptr);
    }
    // Shown and hidden by name; their kind is the dialog's affair.
    for (const char* name : {"SecureDialog",
                             "Delay Dialog",
                             "SavedJobType Dialog",
                             "Saved Ok PushButton",
                             "Lan Fax Window",
                             "Cover Sheet Setup Window",
                             "Configuration Tab",
                             "Print PushButton",
                             "Save Queue Settings PushButton",
                             "BiDiStatusFrame",
                             "BiDiStatusFrame Label",
                             "1stSeparator",
                             "CorvaneJBAReckonerFixed",
                             "CorvaneJBANetFixed",
                             "Custom Paper Frame",
                             "Advanced Paper Selection Dialog",
                             "SeparatorsDialog",
                             "BookletOptionsDialog",
                             "InstallableOptionsDialog",
                             "ColorOptionsDialog",
                             "TextOptionsDialog",
                             "AccountingSetupDialog",
                             "AcctColorWarningDialog",
                             "Accounting OK PushButton",
                             "JBA OK PushButton",
                             "PluginPlatform"}) {
        if (!LeftOut(name)) {
            EXPECT_NE(Feature(name), nullptr) << name;
        }
    }
    for (const char* secret : {"PassCode", "ConfirmPass", "SecureSavedPassCode",
                               "SecureSavedConfirmPass", "LanFax Credit Card Info"}) {
        if (LeftOut(secret)) continue;
        bool encrypted = false;
        EXPECT_TRUE(GetFeatureBoolValue(secret, "Encrypted", encrypted) && encrypted) << secret;
    }

    // A misspelt routine is only logged while the job prints, and its part of the job is lost:
    // the features name exactly the plugin's routines, each once.
    std::multiset<std::string> routines;
    for (CoreFeature* feature : AllFeatures()) {
        for (const char* key :
             {"AddPJLCallbackRoutine", "AddPSCallbackRoutine", "AddVRMKCallbackRoutine"}) {
            std::string routine;
            if (feature->getFeatureProperty(key, routine) && !routine.empty())
                routines.insert(routine);
        }
    }
    std::multiset<std::string> expected = {
        "JobTypeVRMKCallback", "ClientDefaultVRMKCallback",       "ClientDefaultPSCallback",
        "CoversVRMKCallback",  "OperationAttributesVRMKCallback", "QueueSettingsVRMKCallback"};
    if (Profile().has(kest::ModelCapability::Separators)) expected.insert("TransSepVRMKCallback");
    if (Profile().has(kest::ModelCapability::Accounting)) expected.insert("AccountIDVRMKCallback");
    // The inserts' and exception pages' routines hang on their counts.
    if (!LeftOut("NumInserts")) expected.insert("InsertsVRMKCallback");
    if (!LeftOut("NumExceptions")) expected.insert("ExceptionsVRMKCallback");
    EXPECT_EQ(routines, expected);
}

// Where the driver reads a value as an option index, the index must mean what it reads.
TEST_P(ModelData, OptionsStandWhereThePluginReadsThem)
{
    const std::map<std::string, int> counts = {{"JobType", JobTypeCount()},
                                               {"CoverOptions", 5},
                                               {"CFPrinting", 4},
                                               {"CBPrinting", 4},
                                               {"Duplex", 3},
                                               {"VRMKDuplex", 3},
                                               {"ExceptionDuplex", 4},
                                               {"AdvPaperTray", Profile().statusTrays + 1},
                                               {"JBAEnabled", 3},
                                               {"AcctType", 3},
                                               {"AcctPrompt", 5},
                                               {"LanFax Send Speed", 3},
                                               {"LanFaxConfSheet", 2},
                                               {"InstOptFinisher", 5},
                                               {"Stapling", 4},
                                               {"Punching", 4},
                                               {"BookletFinishing", 5},
                                               {"NUpSetting", 6},
                                               {"PageLayout", 2},
                                               {"ColorMode", 4},
                                               {"SaveAndPrint", 2}};
    for (auto [name, count] : counts) {
        if (LeftOut(name)) continue;
        if (auto own = GetParam().optionCounts.find(name); own != GetParam().optionCounts.end())
            count = own->second;
        EXPECT_EQ(OptionCount(Feature(name)), count) << name;
    }
    if (!LeftOut("LanFax Resolution")) {
        EXPECT_EQ(OptionCount(Feature("LanFax Resolution")), GetParam().lanFaxResolutions);
    }
    if (Profile().has(kest::ModelCapability::PostFuserInserter)) {
        EXPECT_EQ(OptionCount(Feature("InsertPPI")), 2);
    }
    // Every installable option the plugin handles exists.
    for (const kest::FeatureNames* names :
         {&Profile().installableOptions, &Profile().deviceInstallableOptions,
          &Profile().dialogFeatures.installableOptions}) {
        for (const char* name : *names) EXPECT_NE(Feature(name), nullptr) << name;
    }

    // The profile's custom size option is the custom size of the job's and the special pages'
    // sizes, special page option 0 "as the job"; the paper type that separator sheets are for is
    // found by name.
    const int custom = Profile().customPaperSizeIndex;
    EXPECT_EQ(OptionText(Feature("AdvPaperSize"), custom, "Name"), "AdvSizeCustom");
    for (const char* size : {"AdvPaperSize", "CFSize", "CBSize", "InsertSize", "ExceptionSize"}) {
        if (LeftOut(size)) continue;
        EXPECT_EQ(OptionText(Feature(size), custom, "ZOLTCommand"), "custom") << size;
    }
    for (const char* choice :
         {"CFSize", "CFType", "CFColor", "CBSize", "CBType", "CBColor", "InsertSize", "InsertType",
          "InsertColor", "ExceptionSize", "ExceptionType", "ExceptionColor"}) {
        if (LeftOut(choice)) continue;
        EXPECT_EQ(OptionText(Feature(choice), 0, "ZOLTCommand"), "") << choice;
    }
    EXPECT_EQ(Feature("AdvPaperType")->fetchOptionIndexByName("AdvTypeTransparency"), 11);
    // The media pictures hold 22 colours per paper type.
    EXPECT_LE(OptionCount(Feature("AdvPaperColor")), 22);

    // An exception's sides are the job's sides less "as the job".
    const std::vector<std::string> sides = TicketKeywords("VRMKDuplex");
    const std::vector<std::string> exceptionSides = TicketKeywords("ExceptionDuplex");
    if (!LeftOut("ExceptionDuplex")) {
        ASSERT_EQ(exceptionSides.size(), sides.size() + 1);
        EXPECT_EQ(std::vector<std::string>(exceptionSides.begin() + 1, exceptionSides.end()),
                  sides);
    }

    // The ticket's finishing values are the hidden members' options, which the loader reads back
    // onto the choice's option of the same name: each option that writes a value is one of its
    // choice's, and options that share a value are told apart by the finisher that makes them.
    const std::map<std::string, std::string> choices = {{"FinishingStaple", "Stapling"},
                                                        {"FinishingPunch", "Punching"},
                                                        {"FinishingBooklet", "BookletFinishing"}};
    for (const auto& [member, choice] : choices) {
        if (LeftOut(member)) continue;
        std::map<std::string, std::set<std::string>> finishersByValue;
        for (int i = 0; i < OptionCount(Feature(member)); ++i) {
            const std::string value = OptionText(Feature(member), i, "ZOLTCommand");
            if (value.empty()) continue;
            const std::string name = OptionText(Feature(member), i, "Name");
            EXPECT_GE(Feature(choice)->fetchOptionIndexByName(name), 0) << member << " " << name;
            std::string maker;
            for (const kest::BookletFinisher& finisher : Profile().bookletFinishers) {
                if (finisher.booklets.contains(name)) maker = finisher.finisher;
            }
            EXPECT_TRUE(finishersByValue[value].insert(maker).second)
                << member << " " << value << " " << name;
        }
    }
    for (const kest::BookletFinisher& finisher : Profile().bookletFinishers) {
        if (LeftOut("BookletFinishing")) break;
        EXPECT_GE(
            Feature("InstOptFinisher")->fetchOptionIndexByName(std::string(finisher.finisher)), 0)
            << finisher.finisher;
        for (std::string_view booklet : finisher.booklets)
            EXPECT_GE(Feature("BookletFinishing")->fetchOptionIndexByName(std::string(booklet)), 0)
                << booklet;
    }
    // The values of the finishings the printer reads: staples at the top left, two and four at
    // the left, punches of 2, 3 and 4 holes, fold and staple, fold.
    EXPECT_EQ(TicketKeywords("FinishingStaple"), (std::vector<std::string>{"", "20", "28", "40"}));
    if (!LeftOut("FinishingPunch")) {
        EXPECT_EQ(TicketKeywords("FinishingPunch"),
                  (std::vector<std::string>{"", "90", "91", "92"}));
    }
    if (!LeftOut("FinishingBooklet")) {
        EXPECT_EQ((std::vector<std::string>{"", "111", "110", "111", "110"}),
                  TicketKeywords("FinishingBooklet"));
    }
    EXPECT_EQ(TicketKeywords("FinishingNone"), (std::vector<std::string>{"3", ""}));
}

TEST_P(ModelData, RecordGroupsHoldTheMembersTheCallbacksRead)
{
    std::map<std::string, std::vector<std::string>> members = {
        {"InsertsDataGroup",
         {"InsertSize", "InsertSizeXDim", "InsertSizeYDim", "InsertType", "InsertColor",
          "InsertPPI", "AddInsertOptions", "InsertQuantity", "InsertedPages"}},
        {"ExceptionsDataGroup",
         {"ExceptionSize", "ExceptionSizeXDim", "ExceptionSizeYDim", "ExceptionType",
          "ExceptionColor", "ExceptionDuplex", "ExceptionPageRanges"}},
        {"FaxRecipientListBoxDataGroup",
         {"RecipientListBoxName", "RecipientListBoxFaxNumber", "RecipientListBoxOrganization",
          "RecipientListBoxPhone", "RecipientListBoxEmail", "RecipientListBoxMailbox"}},
        {"SpecialPagesListBoxDataGroup",
         {"SpecialPagesListBoxPageValues", "SpecialPagesListBoxType",
          "SpecialPagesListBoxDescription"}},
        {"BiDiAlertDataGroup", {"BiDiAlertImagePath", "BiDiAlertDisplayText"}},
        {"BiDiConsumableDataGroup",
         {"BiDiConsumableName", "BiDiConsumableImagePath", "BiDiConsumableLevel",
          "BiDiConsumableStatusText"}},
        {"BiDiActiveJobDataGroup",
         {"BiDiActiveJobName", "BiDiActiveJobOwner", "BiDiActiveJobStatus", "BiDiActiveJobType",
          "BiDiActiveJobCopies", "BiDiActiveJobSubmissionTime"}},
        {"BiDiCompletedJobDataGroup",
         {"BiDiCompletedJobName", "BiDiCompletedJobOwner", "BiDiCompletedJobStatus",
          "BiDiCompletedJobType", "BiDiCompletedJobSubmissionTime"}},
    };
    // The HTTPS status dialect's job records have no job type, and a completed job shows when it
    // was completed.
    if (Profile().operations.statusTransport == kest::StatusTransport::HttpsWithHttpFallback) {
        members["BiDiActiveJobDataGroup"] = {"BiDiActiveJobName", "BiDiActiveJobOwner",
                                             "BiDiActiveJobStatus", "BiDiActiveJobCopies",
                                             "BiDiActiveJobSubmissionTime"};
        members["BiDiCompletedJobDataGroup"] = {"BiDiCompletedJobName", "BiDiCompletedJobOwner",
                                                "BiDiCompletedJobStatus",
                                                "BiDiCompletedJobCompletionTime"};
    }
    // A completed job of the HTTP dialect shows when it was completed where the model says so.
    if (LeftOut("BiDiCompletedJobSubmissionTime"))
        members["BiDiCompletedJobDataGroup"].back() = "BiDiCompletedJobCompletionTime";
    std::vector<std::string>& inserts = members["InsertsDataGroup"];
    if (!Profile().has(kest::ModelCapability::PostFuserInserter))
        inserts.erase(std::find(inserts.begin(), inserts.end(), "InsertPPI"));
    for (const auto& [group, expected] : members) {
        if (LeftOut(group)) continue;
        auto* dynamic = dynamic_cast<DriverFeatureDynamicGroup*>(Feature(group));
        ASSERT_NE(dynamic, nullptr) << group;
        DriverFeatureStaticGroup* record = dynamic->getStaticGroupTemplate();
        ASSERT_NE(record, nullptr) << group;
        std::vector<std::string> names;
        for (int i = 0; i < record->getNumberOfFeaturesInGroup(); ++i)
            names.push_back(Text(record->getGroupFeatureByIndex(i), "Name"));
        EXPECT_EQ(names, expected) << group;
    }
}

TEST_P(ModelData, ConstraintsNameFeaturesAndOptionsThatExist)
{
    ConstraintEngine* engine = FetchConstraintEngine();
    ASSERT_NE(engine, nullptr);
    for (int id = 0; id < engine->getNumberOfConstraints(); ++id) {
        auto* constraint = dynamic_cast<CE_SimpleConstraint*>(engine->fetchConstraint(id));
        ASSERT_NE(constraint, nullptr);
        std::string description;
        constraint->getDescription(description);
        SCOPED_TRACE("constraint " + std::to_string(id) + ": " + description);
        EXPECT_FALSE(description.empty());
        ASSERT_GT(constraint->getNumberOfConditionSets(), 0) << "its actions would never run";
        ASSERT_GT(constraint->getNumberOfActions(), 0);

        for (int s = 0; s < constraint->getNumberOfConditionSets(); ++s) {
            CE_SimpleConditionSet* set = constraint->getConditionSet(s);
            for (int c = 0; c < set->getNumberOfConstraints(); ++c) {
                CE_SimpleCondition* condition = set->getCondition(c);
                EXPECT_NE(condition->getState(), CONDITION_STATE_INVALID);
                CoreFeature* feature = Feature(condition->getKeyword());
                ASSERT_NE(feature, nullptr) << condition->getKeyword();
                if (feature->getFeatureType() == FEATURE_TYPE_MULTISELECT) {
                    EXPECT_GE(feature->fetchOptionIndexByName(condition->getValue()), 0)
                        << condition->getKeyword() << " has no option " << condition->getValue();
                } else {
                    EXPECT_TRUE(feature->getFeatureType() == FEATURE_TYPE_INTENTRY ||
                                feature->getFeatureType() == FEATURE_TYPE_FLOATENTRY ||
                                feature->getFeatureType() == FEATURE_TYPE_TEXTENTRY)
                        << condition->getKeyword() << " has no value to test";
                }
            }
        }

        for (int a = 0; a < constraint->getNumberOfActions(); ++a) {
            CE_SimpleAction* action = constraint->getAction(a);
            const int type = action->getActionType();
            EXPECT_GE(type, DISABLE_FEATURE);
            EXPECT_LE(type, HIDE_SELECTION);
            CoreFeature* target = Feature(action->getTargetFeature());
            ASSERT_NE(target, nullptr) << action->getTargetFeature();
            const bool choosesOption = type == DISABLE_SELECTION || type == HIDE_SELECTION ||
                                       type == FORCE_SELECTION_AND_DISABLE ||
                                       (type == FORCE_SELECTION_VALUE &&
                                        target->getFeatureType() == FEATURE_TYPE_MULTISELECT);
            if (choosesOption) {
                EXPECT_GE(target->fetchOptionIndexByName(action->getOption()), 0)
                    << action->getTargetFeature() << " has no option " << action->getOption();
            } else if (type == FORCE_SELECTION_VALUE) {
                EXPECT_TRUE(IsNumber(action->getOption()))
                    << action->getTargetFeature() << " forced to " << action->getOption();
            }
        }
    }
}

TEST_P(ModelData, MediaTableHasEverySizeTheFeaturesOffer)
{
    kest::MediaTable table;
    ASSERT_TRUE(table.loadFile(modelDir_ + "media.tbl"));
    const std::string key = MediaKey();
    ASSERT_TRUE(table.hasTable(key));
    std::set<std::string> offered;
    for (const char* size : {"AdvPaperSize", "CFSize", "CBSize", "InsertSize", "ExceptionSize"}) {
        for (const std::string& medium : TicketKeywords(size)) {
            if (medium.empty()) continue;
            offered.insert(medium);
            const kest::MediaSize* entry = table.find(key, medium);
            if (medium == "custom") {
                // The custom size takes the dimensions the user gives it.
                EXPECT_EQ(entry, nullptr);
                continue;
            }
            ASSERT_NE(entry, nullptr) << size << " offers " << medium;
            // The two forms describe one sheet (the inch sizes are rounded to two decimals).
            EXPECT_NEAR(entry->widthInches * 2540, entry->width, 50) << medium;
            EXPECT_NEAR(entry->heightInches * 2540, entry->height, 50) << medium;
        }
    }
    std::istringstream lines(ReadFile(modelDir_ + "media.tbl"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '[') continue;
        const std::string medium = line.substr(0, line.find(' '));
        EXPECT_EQ(offered.count(medium), 1u) << "no size offers " << medium;
    }
}

// The dimension features follow a standard size with the media table's values, so that the page
// device block and the renderers see the chosen paper also without the dialog; the custom size
// keeps what is typed in.
TEST_P(ModelData, PaperDimensionsFollowTheSize)
{
    kest::MediaTable table;
    ASSERT_TRUE(table.loadFile(modelDir_ + "media.tbl"));
    CoreFeature* size = Feature("AdvPaperSize");
    for (int i = 0; i < OptionCount(size); ++i) {
        const std::string name = OptionText(size, i, "Name");
        const kest::MediaSize* entry = table.find(MediaKey(), OptionText(size, i, "ZOLTCommand"));
        if (!entry) continue;
        SCOPED_TRACE(name);
        Set("AdvPaperSize", name);
        int width = 0, height = 0;
        float widthInches = 0, heightInches = 0, widthMM = 0, heightMM = 0;
        GetFeatureIntValue("MediaSizeXDim", "CurrentIntValue", width);
        GetFeatureIntValue("MediaSizeYDim", "CurrentIntValue", height);
        GetFeatureFloatValue("PaperWidthInches", "CurrentFloatValue", widthInches);
        GetFeatureFloatValue("PaperHeightInches", "CurrentFloatValue", heightInches);
        GetFeatureFloatValue("PaperWidthMM", "CurrentFloatValue", widthMM);
        GetFeatureFloatValue("PaperHeightMM", "CurrentFloatValue", heightMM);
        EXPECT_EQ(width, entry->width);
        EXPECT_EQ(height, entry->height);
        EXPECT_FLOAT_EQ(widthInches, entry->widthInches);
        EXPECT_FLOAT_EQ(heightInches, entry->heightInches);
        EXPECT_FLOAT_EQ(widthMM, entry->width / 100.0f);
        EXPECT_FLOAT_EQ(heightMM, entry->height / 100.0f);
    }

    Set("AdvPaperSize", "AdvSizeCustom");
    ASSERT_TRUE(SetFeatureIntValue("MediaSizeXDim", "CurrentIntValue", 12345));
    int width = 0;
    GetFeatureIntValue("MediaSizeXDim", "CurrentIntValue", width);
    EXPECT_EQ(width, 12345);
}

// The model's rules, each driven the way -o options drive them: one change at a time, each
// followed by a constraint run.
TEST_P(ModelData, ConstraintsKeepTheSettingsValid)
{
    using Settings = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* rule;
        Settings changes;
        Settings expected;
        bool inserter = false;  // a rule of the post-fuser inserter's choices
    };
    ProblemsLogged();  // what earlier tests left in the log
    const std::vector<Case> cases = {
        {"transparencies print one-sided",
         {{"Duplex", "DuplexLongEdge"}, {"AdvPaperType", "AdvTypeTransparency"}},
         {{"Duplex", "DuplexOff"}, {"VRMKDuplex", "VRMKOneSided"}}},
        {"envelope sizes print on envelopes, one-sided",
         {{"Duplex", "DuplexShortEdge"}, {"AdvPaperSize", "AdvSizeCom10"}},
         {{"AdvPaperType", "AdvTypeEnvelope"},
          {"Duplex", "DuplexOff"},
          {"VRMKDuplex", "VRMKOneSided"}}},
        {"the ticket's sides follow duplex",
         {{"Duplex", "DuplexShortEdge"}},
         {{"VRMKDuplex", "VRMKTwoSidedShortEdge"}}},
        {"stapling needs a finisher", {{"Stapling", "Staple1"}}, {{"Stapling", "StapleNone"}}},
        {"a finisher staples",
         {{"InstOptFinisher", "FinisherOffice"}, {"Stapling", "Staple2"}},
         {{"Stapling", "Staple2"}, {"FinishingNone", "Finishing"}, {"FinishingStaple", "Staple2"}}},
        {"the 2/4-hole unit punches 4 holes for 3",
         {{"InstOptFinisher", "FinisherOffice"},
          {"HolePunchUnits", "HolePunch24"},
          {"Punching", "Punch3Hole"}},
         {{"Punching", "Punch4Hole"}, {"FinishingPunch", "Punch4Hole"}}},
        {"taking the finisher away takes its hole punch",
         {{"InstOptFinisher", "FinisherOffice"},
          {"HolePunchUnits", "HolePunch23"},
          {"Punching", "Punch2Hole"},
          {"InstOptFinisher", "FinisherNone"}},
         {{"HolePunchUnits", "HolePunchNone"},
          {"Punching", "PunchNone"},
          {"FinishingNone", "NoFinishing"}}},
        {"booklet finishing needs its finisher",
         {{"InstOptFinisher", "FinisherOfficeBooklet"},
          {"BookletFinishing", "BookletFoldStaple"},
          {"InstOptFinisher", "FinisherOffice"}},
         {{"BookletFinishing", "BookletFinishingNone"}}},
        {"black and white prints in gray",
         {{"ColorMode", "ColorModeBlack"}},
         {{"ColorAdjustment", "ColorAdjustGray"}}},
        {"gray is only for black and white",
         {{"ColorMode", "ColorModeBlack"}, {"ColorMode", "ColorModeColor"}},
         {{"ColorAdjustment", "ColorAdjustNone"}}},
        {"secure jobs need the job storage",
         {{"JobType", "JobTypeSecure"}, {"InstOptSavedJob", "JobStorageNotInstalled"}},
         {{"JobType", "JobTypeNormal"}}},
        {"fax jobs need the LAN fax option",
         {{"JobType", "JobTypeLanFax"}, {"InstOptLanFax", "LanFaxNotInstalled"}},
         {{"JobType", "JobTypeNormal"}}},
        {"trays 3 to 6 need the lower trays",
         {{"AdvPaperTray", "AdvTray4"}},
         {{"AdvPaperTray", "AdvTrayAuto"}}},
        {"the tray module brings trays 3 and 4",
         {{"InstOptLowerTrays", "LowerTraysTwoTray"}, {"AdvPaperTray", "AdvTray4"}},
         {{"AdvPaperTray", "AdvTray4"}}},
        {"covers from the inserter need the inserter",
         {{"CFPPI", "CoverPostFuser"}, {"CBPPI", "CoverPostFuser"}},
         {{"CFPPI", "CoverTrayPrinter"}, {"CBPPI", "CoverTrayPrinter"}},
         true},
        {"the inserter takes covers",
         {{"InstOptPPI", "InserterInstalled"}, {"CFPPI", "CoverPostFuser"}},
         {{"CFPPI", "CoverPostFuser"}},
         true},
        {"a booklet is not laid out N-up",
         {{"NUpSetting", "NUp4"}, {"PageLayout", "BookletLayout"}},
         {{"NUpSetting", "NUp1"}}},
        {"the booklet sheet in points",
         {{"FitNewPaperSize", "FitA3"}},
         {{"FitToNewPaperSizeX", "842"}, {"FitToNewPaperSizeY", "1191"}}},
    };
    const bool inserter = Profile().has(kest::ModelCapability::PostFuserInserter);
    for (const Case& c : cases) {
        if ((c.inserter && !inserter) || TouchesLeftOut(c.changes) || TouchesLeftOut(c.expected))
            continue;
        SCOPED_TRACE(c.rule);
        for (const auto& [name, value] : c.changes) Set(name, value);
        for (const auto& [name, value] : c.expected) EXPECT_EQ(Value(name), value) << name;
        EXPECT_TRUE(FetchConstraintEngine()->establishValidState());
        for (const std::string& line : ProblemsLogged()) ADD_FAILURE() << line;
        Master()->setFeaturesToDefaultValues();
    }
}

TEST_P(ModelData, TicketCarriesTheFinishingValues)
{
    struct Case {
        const char* finishing;
        std::vector<std::pair<std::string, std::string>> changes;
        std::vector<std::string> values;
    };
    const std::vector<Case> cases = {
        {"none", {}, {"3"}},
        {"staple and punch",
         {{"InstOptFinisher", "FinisherOffice"},
          {"HolePunchUnits", "HolePunch23"},
          {"Stapling", "Staple1"},
          {"Punching", "Punch2Hole"}},
         {"20", "90"}},
        {"booklet only",
         {{"InstOptFinisher", "FinisherProfessional"},
          {"BookletFinishing", "BookletFoldStaplePro"}},
         {"3", "110"}},
    };
    for (const Case& c : cases) {
        if (TouchesLeftOut(c.changes)) continue;
        SCOPED_TRACE(c.finishing);
        for (const auto& [name, value] : c.changes) Set(name, value);
        EXPECT_EQ(TicketFinishings(), c.values);
        Master()->setFeaturesToDefaultValues();
    }
}

TEST_P(ModelData, PJLCommandsFormat)
{
    std::string pjl;
    Master()->serialize(pjl, FEATURE_COMMAND_PJL, false, "", "");
    // A monochrome model has no lightness setting.
    const bool lightness = !LeftOut("LightenDarken");
    EXPECT_EQ(pjl, std::string(lightness ? "@PJL SET LIGHTNESS = 0\n" : "") +
                       "@PJL SET ECONOMODE = OFF\n");
    if (lightness) Set("LightenDarken", "-2");
    Set("TonerSaver", "TonerSaverOn");
    Master()->serialize(pjl, FEATURE_COMMAND_PJL, false, "", "");
    EXPECT_EQ(pjl, std::string(lightness ? "@PJL SET LIGHTNESS = -2\n" : "") +
                       "@PJL SET ECONOMODE = ON\n");
}

// The sample queue's default ticket declares hardware by the installable-option names.
TEST_P(ModelData, SampleQueueDefaultsNameInstallableOptions)
{
    AttributeMap queue = StagedQueue(GetParam().queue);
    gTicketAttributes.clear();
    ASSERT_TRUE(FetchComponentDirector()->processXMLText(Entry(queue, "QueueDefaults"),
                                                         &CollectJobTemplateAttributes));
    ASSERT_FALSE(gTicketAttributes.empty());
    for (const auto& [name, keyword] : gTicketAttributes) {
        CoreFeature* feature = Master()->FindFeatureByAttribute("InstOptAttributeName", name);
        ASSERT_NE(feature, nullptr) << name;
        EXPECT_GE(dynamic_cast<IntermediateCoreFeature*>(feature)->fetchOptionIndexByAttribute(
                      "ZOLTCommand", keyword),
                  0)
            << name << " has no option " << keyword;
    }
}

// The dialog builds over the model: every feature the GUI definition names exists and suits its
// widget, and every callback it names resolves in the staged plugin (the change callback in the
// main program, which this test links).
kest::gui::GuiDefinition* readGui = nullptr;
std::vector<std::string>* guiProblems = nullptr;

bool ReadGuiHandler(const XMLElement* root)
{
    return kest::gui::ReadGuiDefinition(root, *readGui, *guiProblems);
}

// Reads the model's GUI definition; what is wrong with it goes to `problems`.
bool ReadModelGui(const std::string& modelDir, kest::gui::GuiDefinition& definition,
                  std::vector<std::string>& problems)
{
    readGui = &definition;
    guiProblems = &problems;
    return FetchComponentDirector()->processXMLText(ReadFile(modelDir + "gui.xml"),
                                                    &ReadGuiHandler);
}

TEST_P(ModelData, GuiDefinitionBindsToTheFeaturesAndThePluginsCallbacks)
{
    const char* stage = std::getenv("KEST_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    kest::gui::GuiDefinition definition;
    std::vector<std::string> problems;
    EXPECT_TRUE(ReadModelGui(modelDir_, definition, problems));
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_EQ(definition.library, "kestlib/libguikit.so");
    EXPECT_EQ(access((std::string(stage) + "/" + definition.library).c_str(), R_OK), 0);

    // The plugin the model's driver database record names.
    AttributeMap record = StagedModel(GetParam().model);
    const std::string path = std::string(stage) + "/" + Entry(record, "ProductPlugin");
    void* plugin = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    std::set<std::string> unresolved;
    auto resolve = [&](const std::string& name) -> void* {
        void* symbol = name == definition.changeCallback ? dlsym(RTLD_DEFAULT, name.c_str())
                                                         : dlsym(plugin, name.c_str());
        if (!symbol) unresolved.insert(name);
        return symbol;
    };
    problems.clear();
    const auto session = kest::gui::GuiSession::Create(definition, *Master(), resolve, problems);
    EXPECT_NE(session, nullptr);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    for (const std::string& name : unresolved) ADD_FAILURE() << "unresolved callback " << name;
    // The dialogs the plugin opens are all there.
    std::set<std::string> dialogs;
    for (const kest::gui::WidgetDefinition& window : definition.windows)
        dialogs.insert(window.feature);
    for (const char* dialog :
         {"SecureDialog", "Delay Dialog", "SavedJobType Dialog", "Lan Fax Window",
          "Cover Sheet Setup Window", "CorvaneJBADialog", "LoadJobTicket", "SaveJobTicket",
          "Add Cover Special Pages Dialog", "SP Add Insert Dialog", "SP Add Exception Dialog"}) {
        EXPECT_EQ(dialogs.count(dialog), LeftOut(dialog) ? 0u : 1u) << dialog;
    }
}

// The special pages controls run the plugin's callbacks for them: the add items open the add
// dialogs, each media choice rebuilds its dialog's summary, and the three dialogs show their
// titles from their features.
TEST_P(ModelData, SpecialPagesControlsRunTheirCallbacks)
{
    kest::gui::GuiDefinition definition;
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadModelGui(modelDir_, definition, problems));
    std::map<std::string, std::set<std::string>> callbacks;  // feature -> callbacks bound to it
    std::map<std::string, bool> titledFromFeature;
    std::map<std::string, std::string> labelDialog;  // label feature -> the dialog showing it
    std::function<void(const kest::gui::WidgetDefinition&, const std::string&)> walk =
        [&](const kest::gui::WidgetDefinition& widget, const std::string& dialog) {
            std::string inside = dialog;
            if (!widget.feature.empty()) {
                callbacks[widget.feature].insert(widget.callback);
                if (widget.kind == kest::gui::WidgetKind::Dialog) {
                    titledFromFeature[widget.feature] = widget.titleFromFeature;
                    inside = widget.feature;
                }
                if (widget.kind == kest::gui::WidgetKind::Label)
                    labelDialog[widget.feature] = dialog;
            }
            for (const auto& child : widget.children) walk(child, inside);
        };
    for (const auto& window : definition.windows) walk(window, "");

    const std::map<std::string, std::string> expected = {
        {"Add Covers TBItem", "InvokeSPAddCoverDialog"},
        {"Add Inserts TBItem", "InvokeSPAddInsertDialog"},
        {"Add Exceptions TBItem", "InvokeSPAddExceptionDialog"},
        {"Special Pages Edit Button", "SPListEdit"},
        {"CoverOptions", "CoverOptionChange"},
        {"CFPPI", "CFMediaSelectionCB"},
        {"CFSize", "CFMediaSelectionCB"},
        {"CFType", "CFMediaSelectionCB"},
        {"CFColor", "CFMediaSelectionCB"},
        {"CBPPI", "CBMediaSelectionCB"},
        {"CBSize", "CBMediaSelectionCB"},
        {"CBType", "CBMediaSelectionCB"},
        {"CBColor", "CBMediaSelectionCB"},
        {"InsertPPI", "InsertMediaSelectionCB"},
        {"InsertSize", "InsertMediaSelectionCB"},
        {"InsertType", "InsertMediaSelectionCB"},
        {"InsertColor", "InsertMediaSelectionCB"},
        {"ExceptionSize", "ExceptionMediaSelectionCB"},
        {"ExceptionType", "ExceptionMediaSelectionCB"},
        {"ExceptionColor", "ExceptionMediaSelectionCB"},
    };
    // Covers chosen by type and colour alone: the cover sizes, which their callbacks still read,
    // are offered by no control.
    const bool coverSizesOffered =
        Profile().operations.coverScheme != kest::CoverScheme::TypeAndColour;
    for (const auto& [feature, callback] : expected) {
        // The inserter choices stand only in the dialogs of a model with the inserter.
        if (!Feature(feature) ||
            (!coverSizesOffered && (feature == "CFSize" || feature == "CBSize"))) {
            EXPECT_EQ(callbacks.count(feature), 0u) << feature;
            continue;
        }
        EXPECT_EQ(callbacks[feature], std::set<std::string>{callback}) << feature;
    }
    for (const char* dialog :
         {"Add Cover Special Pages Dialog", "SP Add Insert Dialog", "SP Add Exception Dialog"}) {
        if (LeftOut(dialog)) continue;
        EXPECT_TRUE(titledFromFeature[dialog]) << dialog;
    }
    // Each add dialog shows the job's media summary it is added to.
    const std::pair<const char*, const char*> summaries[] = {
        {"Add Covers Job Reference Summary", "Add Cover Special Pages Dialog"},
        {"Add Inserts Job Reference Summary", "SP Add Insert Dialog"},
        {"Add Exceptions Job Reference Summary", "SP Add Exception Dialog"}};
    for (const auto& [summary, dialog] : summaries) {
        if (!LeftOut(dialog)) {
            EXPECT_EQ(labelDialog[summary], dialog) << summary;
        }
    }
}

// A menu that names its options names every option its feature has: one it leaves out would be
// a choice the user can neither see nor make (a size a model adds to its feature must be added
// to each of its menus as well).
TEST_P(ModelData, LabelledMenusLabelEveryOption)
{
    kest::gui::GuiDefinition definition;
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadModelGui(modelDir_, definition, problems));
    std::function<void(const kest::gui::WidgetDefinition&)> walk =
        [&](const kest::gui::WidgetDefinition& widget) {
            if (widget.kind == kest::gui::WidgetKind::Menu && !widget.items.empty()) {
                std::set<std::string> labelled;
                for (const kest::gui::MenuItem& item : widget.items) labelled.insert(item.option);
                CoreFeature* feature = Feature(widget.feature);
                for (int i = 0; feature && i < OptionCount(feature); ++i) {
                    const std::string option = OptionText(feature, i, "Name");
                    EXPECT_TRUE(labelled.contains(option))
                        << "menu " << widget.id << " has no label for " << option;
                }
            }
            for (const auto& child : widget.children) walk(child);
        };
    for (const auto& window : definition.windows) walk(window);
}

// A dialog whose Cancel puts back the features it saved on opening shows no feature that its
// Cancel would leave changed.
TEST_P(ModelData, DialogsShowOnlyWhatTheirCancelRestores)
{
    kest::gui::GuiDefinition definition;
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadModelGui(modelDir_, definition, problems));
    using Lists = kest::DialogFeatureLists;
    const std::pair<const char*, kest::FeatureNames Lists::*> dialogs[] = {
        {"InstallableOptionsDialog", &Lists::installableOptions},
        {"BookletOptionsDialog", &Lists::bookletOptions},
    };
    for (const auto& one : dialogs) {
        // Named, not a structured binding: the lambda below captures the dialog's name.
        const char* const dialog = one.first;
        const auto list = one.second;
        std::set<std::string> restored;
        for (const char* name : Profile().dialogFeatures.*list) restored.insert(name);
        std::function<void(const kest::gui::WidgetDefinition&)> walk =
            [&](const kest::gui::WidgetDefinition& widget) {
                using Kind = kest::gui::WidgetKind;
                const bool edits = widget.kind == Kind::Menu || widget.kind == Kind::Entry ||
                                   widget.kind == Kind::CheckBox;
                if (edits) {
                    EXPECT_TRUE(restored.contains(widget.feature))
                        << dialog << " shows " << widget.feature << ", which Cancel leaves";
                }
                for (const auto& child : widget.children) walk(child);
            };
        for (const auto& window : definition.windows) {
            if (window.feature == dialog) walk(window);
        }
    }
}

// What the build staged for the model: its driver database record, its queue and its media
// table, read back with the driver's own readers.
TEST_P(ModelData, SampleInstallationIsStaged)
{
    const char* stage = std::getenv("KEST_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    const std::string model = GetParam().model;

    AttributeMap driver = StagedModel(model);
    const std::string plugin = Entry(driver, "ProductPlugin");
    EXPECT_EQ(plugin, "plugins/lib" + model + ".so");
    EXPECT_EQ(access((std::string(stage) + "/" + plugin).c_str(), R_OK), 0) << plugin;
    EXPECT_EQ(Entry(driver, "PluginInitFunc"), "InitializeProductPlugin");
    EXPECT_EQ(Entry(driver, "FeatureXML"), ReadFile(modelDir_ + "features.xml"));
    EXPECT_EQ(Entry(driver, "ConstraintXML"), ReadFile(modelDir_ + "constraints.xml"));
    EXPECT_EQ(Entry(driver, "GUIXML"), ReadFile(modelDir_ + "gui.xml"));

    // The sample queue prints without a dialog.
    AttributeMap queue = StagedQueue(GetParam().queue);
    const std::string name = GetParam().queue;
    const std::map<std::string, std::string> expected = {
        {"TargetQueue", name},  {"TransmitQueue", name + "-kdw"}, {"TargetLPDQueue", name + "-raw"},
        {"TargetModel", model}, {"TargetQueueType", "0"},         {"TargetIPAddress", "127.0.0.1"},
        {"UIEnabled", "False"}, {"FeaturesEnabled", "True"}};
    for (const auto& [key, text] : expected) EXPECT_EQ(Entry(queue, key.c_str()), text) << key;

    // The staged media table holds the model's sizes under its own key.
    kest::MediaTable own;
    ASSERT_TRUE(own.loadFile(modelDir_ + "media.tbl"));
    kest::MediaTable media;
    ASSERT_TRUE(media.loadFile(std::string(stage) + "/db/media.tbl"));
    std::istringstream lines(ReadFile(modelDir_ + "media.tbl"));
    std::string line;
    int sizes = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '[') continue;
        const std::string medium = line.substr(0, line.find(' '));
        const kest::MediaSize* staged = media.find(MediaKey(), medium);
        ASSERT_NE(staged, nullptr) << medium;
        EXPECT_EQ(staged->width, own.find(MediaKey(), medium)->width) << medium;
        ++sizes;
    }
    EXPECT_GT(sizes, 0);
}

// Every model folder of the build is one of the models above.
TEST(ModelDataModels, EveryModelFolderIsChecked)
{
    std::istringstream built(KEST_MODELS);
    std::string model;
    while (std::getline(built, model, ',')) {
        EXPECT_NE(std::find_if(std::begin(kModels), std::end(kModels),
                               [&](const ModelCase& c) { return model == c.model; }),
                  std::end(kModels))
            << model;
    }
}

// The sample installation as a whole: the default queue, and the one message table of all models.
TEST(SampleInstallation, DefaultQueueAndTranslator)
{
    AttributeMap queue = StagedQueue("");
    EXPECT_EQ(Entry(queue, "TargetQueue"), "tintara");

    // Reading a model's record opens the driver database, whose message table the translator
    // reads.
    StagedModel(kModels[0].model);
    const char* previous = std::getenv("LANG");
    const std::string saved = previous ? previous : "";
    setenv("LANG", "de_CH.UTF-8", 1);
    UnicodeString translated;
    EXPECT_TRUE(FetchTranslator()->translate("No Finishing", translated));
    EXPECT_STREQ(translated.c_str(), "Keine Endverarbeitung");
    EXPECT_TRUE(FetchTranslator()->translate("Corvane Opalis K1", translated));
    if (previous)
        setenv("LANG", saved.c_str(), 1);
    else
        unsetenv("LANG");
}

INSTANTIATE_TEST_SUITE_P(Models, ModelData, testing::ValuesIn(kModels),
                         [](const testing::TestParamInfo<ModelCase>& info) {
                             return std::string(info.param.model);
                         });

}  // namespace

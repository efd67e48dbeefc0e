#include <kestrun/DriverDatabase.h>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <basekit/AttributeMap.h>
#include <basekit/SharedLibrary.h>
#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>

#include <testsupport/TempFolder.h>

#include "InProcessLog.h"

// Handed to the child in runTool, so a variable set with setenv in a test reaches the tool as
// well.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Fetched attributes are compared with these texts byte for byte, line ends included.
const std::string kFeatureXML =
    "<FeatureList>\n  <Feature FeatureType=\"IntEntry\" Name=\"Copies\" DefaultValue=\"1\"/>\n"
    "</FeatureList>\n";
const std::string kConstraintXML =
    "<ConstraintList><Constraint ActionType=\"DISABLE_FEATURE\"/></ConstraintList>\n";
const std::string kGUIXML = "<GUI><Dialog Name=\"Main\"/></GUI>\n";

void write(const fs::path& path, const std::string& text)
{
    // A bare name such as "bad-messages.txt" has no parent folder to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the tool or the driver
    // can read the full text right after.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so callers that search the result should
// check its size first.
std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs kestdriverdb in `dir`; its exit status.
int runTool(const fs::path& dir, std::vector<std::string> args)
{
    // The arguments are a copy, so the program path can be put in front as argv[0].
    args.insert(args.begin(), KEST_DRIVERDB_TOOL);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must therefore stay unchanged until the
    // spawn is done.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child changes its directory. SetUp relies on this, as it runs the tool before the
    // test process enters the folder.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // Drops standard output only; error messages of the tool still show up in the test output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, like a failed spawn, which no exit status from 0 to 255
    // can be mistaken for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An installation directory with the database built by the tool from two model folders (the
// second without GUI definition) and a message table; the test runs inside it.
class DriverDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        write(dir / "models/TintaraT1/model.conf",
              "# the sample model\nModelName = TintaraT1\nProductPlugin = kestlib/libTintaraT1.so\n"
              "PluginInitFunc = InitializeProductPlugin\nGUIXML = gui.xml\n"
              "FeatureXML = features.xml\nConstraintXML = constraints.xml\n");
        write(dir / "models/TintaraT1/gui.xml", kGUIXML);
        write(dir / "models/TintaraT1/features.xml", kFeatureXML);
        write(dir / "models/TintaraT1/constraints.xml", kConstraintXML);
        write(dir / "models/RavelR3/model.conf",
              "ModelName=RavelR3\nProductPlugin=kestlib/libRavelR3.so\n"
              "PluginInitFunc=InitializeProductPlugin\nFeatureXML=f.xml\nConstraintXML=c.xml\n");
        write(dir / "models/RavelR3/f.xml", kFeatureXML);
        write(dir / "models/RavelR3/c.xml", kConstraintXML);
        // Real tabs separate the three fields. A tab inside a field is written as a backslash and
        // a t, so the second key is stored as "Two", a tab and "columns".
        write(dir / "messages.txt",
              "# language\tkey\ttext\nde\tPaper\tPapier\n"
              "de\tTwo\\tcolumns\tZwei\\tSpalten\n");
        ASSERT_EQ(runTool(dir, {"-m", "messages.txt", "-o", "db/kestrun.db", "models/TintaraT1",
                                "models/RavelR3"}),
                  0);
        // The current directory belongs to the whole process, so the old one is kept for TearDown
        // to return to.
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override
    {
        fs::current_path(previous);
        unsetenv("LANG");
    }

    // TargetModel is set before the fetch and counts in the size: five model attributes give 6,
    // and a fetch that finds nothing gives 1. The fetch returns true even for an unknown model or
    // an unusable database, so tests have to judge by the attributes.
    static AttributeMap fetch(std::string model)
    {
        AttributeMap options;
        options["TargetModel"] = model;
        EXPECT_TRUE(FetchModelInformation(model, options));
        return options;
    }
    static std::string value(AttributeMap& options, const char* key)
    {
        std::string text;
        // The default text tells an absent attribute from one that is present but empty.
        options.loadMapVariable(key, text, "<unset>");
        return text;
    }

    kest::test::TempFolder folder;
    // Initialised from folder, so it has to be declared after it.
    const fs::path dir = folder.path();
    fs::path previous;
};

TEST_F(DriverDatabaseTest, ModelEntriesFillTheFiveDriverAttributes)
{
    AttributeMap options = fetch("TintaraT1");
    EXPECT_EQ(options.size(), 6u);
    EXPECT_EQ(value(options, "ProductPlugin"), "kestlib/libTintaraT1.so");
    EXPECT_EQ(value(options, "PluginInitFunc"), "InitializeProductPlugin");
    EXPECT_EQ(value(options, "GUIXML"), kGUIXML);
    EXPECT_EQ(value(options, "FeatureXML"), kFeatureXML);
    EXPECT_EQ(value(options, "ConstraintXML"), kConstraintXML);
}

TEST_F(DriverDatabaseTest, MissingEntriesLeaveTheirAttributesAsTheyWere)
{
    std::string model = "RavelR3";
    AttributeMap options;
    // RavelR3 has no GUIXML entry, so a value set beforehand shows whether the fetch leaves the
    // attribute alone or empties it.
    options["GUIXML"] = "kept";
    EXPECT_TRUE(FetchModelInformation(model, options));
    EXPECT_EQ(value(options, "GUIXML"), "kept");
    EXPECT_EQ(value(options, "ProductPlugin"), "kestlib/libRavelR3.so");

    AttributeMap unknown = fetch("NoSuchModel");
    EXPECT_EQ(unknown.size(), 1u);  // only TargetModel
}

TEST_F(DriverDatabaseTest, FileHoldsNoReadableModelData)
{
    const std::string file = read("db/kestrun.db");
    // Without this check an unreadable or empty file would pass the search below, since nothing
    // can be found in it.
    ASSERT_GT(file.size(), 0u);
    for (const char* text : {"<FeatureList", "FeatureType", "<GUI", "Dialog", "ActionType",
                             "DISABLE_FEATURE", "TintaraT1", "InitializeProductPlugin", "Papier"}) {
        EXPECT_EQ(file.find(text), std::string::npos) << text;
    }
}

TEST_F(DriverDatabaseTest, TranslatorIsBoundToTheDatabase)
{
    // The attributes are dropped; the call is here to have the database opened before the
    // translator is asked.
    fetch("TintaraT1");
    // The messages are filed under "de", so the country and encoding parts of the locale must not
    // prevent a match.
    setenv("LANG", "de_DE.UTF-8", 1);
    UnicodeString text;
    EXPECT_TRUE(FetchTranslator()->translate("Paper", text));
    EXPECT_STREQ(text.c_str(), "Papier");
    EXPECT_TRUE(FetchTranslator()->translate("Two\tcolumns", text));
    EXPECT_STREQ(text.c_str(), "Zwei\tSpalten");
    // A key without a translation returns false but still fills the text with the key itself, so
    // the caller has something to show.
    EXPECT_FALSE(FetchTranslator()->translate("Stapling", text));
    EXPECT_STREQ(text.c_str(), "Stapling");
}

// A database that is missing, damaged or built under another key makes every fetch fail
// cleanly: no attribute is set and the reason is logged.
TEST_F(DriverDatabaseTest, UnusableDatabaseLeavesTheAttributesUnset)
{
    const std::string good = read("db/kestrun.db");
    // The overwritten case keeps the first 1024 bytes and the full length and replaces only the
    // rest, so the damage begins after an intact start. It needs a database of at least 1024
    // bytes, because the unsigned subtraction would wrap below that. For the two damaged files
    // just the path is expected in the log, not the wording of the reason.
    const struct {
        const char* name;
        std::string contents;  // empty: no file
        const char* key;
        const char* logged;
    } cases[] = {
        {"missing", "", nullptr, "Cannot open database (db/kestrun.db)"},
        {"truncated", good.substr(0, 100), nullptr, "(db/kestrun.db)"},
        {"overwritten", good.substr(0, 1024) + std::string(good.size() - 1024, '\x7f'), nullptr,
         "(db/kestrun.db)"},
        {"another key", good, "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF",
         "Database was not built with this key (db/kestrun.db)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, and the missing case stays that way because its
        // contents are empty.
        fs::remove("db/kestrun.db");
        if (!c.contents.empty()) write("db/kestrun.db", c.contents);
        if (c.key != nullptr) setenv("KEST_DriverDatabaseKey", c.key, 1);
        InProcessLog log;
        AttributeMap options = fetch("TintaraT1");
        // Cleared right after the fetch, so the next case uses the built-in key again.
        unsetenv("KEST_DriverDatabaseKey");
        EXPECT_EQ(options.size(), 1u);
        EXPECT_TRUE(log.contains("ERROR/EncryptedDB:  ")) << log.text();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
}

// An older model names its host and the host's model name; its entry is the plugin's own.
TEST_F(DriverDatabaseTest, AnOlderModelRecordNamesItsHost)
{
    write("models/OpalisK2/model.conf",
          "ModelName = OpalisK2\nProductPlugin = plugins/libOpalisK2.so\n"
          "HostLibrary = lib/libuikit.so\nHostModelName = Corvane Opalis K2A\n");
    // This build replaces the one from SetUp, so the database now holds these two models only and
    // no messages.
    ASSERT_EQ(runTool(dir, {"-o", "db/kestrun.db", "models/OpalisK2", "models/RavelR3"}), 0);
    AttributeMap options = fetch("OpalisK2");
    EXPECT_EQ(value(options, "HostLibrary"), "lib/libuikit.so");
    EXPECT_EQ(value(options, "HostModelName"), "Corvane Opalis K2A");
    // The record was accepted without a PluginInitFunc, which the tool refuses to do without for
    // NoPlugin's kind of incomplete record only when other entries are missing too.
    EXPECT_EQ(value(options, "PluginInitFunc"), "<unset>");
    AttributeMap current = fetch("RavelR3");
    EXPECT_EQ(value(current, "HostLibrary"), "<unset>");
}

// The tool and the driver read the same key setting.
TEST_F(DriverDatabaseTest, ToolAndDriverShareTheKeySetting)
{
    const char* key = "FEDCBA9876543210FEDCBA9876543210FEDCBA9876543210";
    // One setting serves both sides: the tool inherits it through the environment, and the driver
    // reads it in this process.
    setenv("KEST_DriverDatabaseKey", key, 1);
    EXPECT_EQ(runTool(dir, {"-o", "db/kestrun.db", "models/RavelR3"}), 0);
    AttributeMap options = fetch("RavelR3");
    unsetenv("KEST_DriverDatabaseKey");
    EXPECT_EQ(value(options, "ProductPlugin"), "kestlib/libRavelR3.so");
    EXPECT_EQ(fetch("RavelR3").size(), 1u);  // the built-in key no longer opens it
}

TEST_F(DriverDatabaseTest, ToolRefusesBadInputAndKeepsTheOldDatabase)
{
    write("models/Broken/model.conf",
          "ModelName = Broken\nProductPlugin = p.so\n"
          "PluginInitFunc = Init\nFeatureXML = f.xml\n");
    // The inner Feature element is never closed, so this is not well-formed XML.
    write("models/Broken/f.xml", "<FeatureList><Feature></FeatureList>");
    write("models/NoPlugin/model.conf", "ModelName = NoPlugin\nPluginInitFunc = Init\n");
    write("models/Unknown/model.conf", "ModelName = X\nColour = blue\n");
    write("models/HalfOlder/model.conf",
          "ModelName = HalfOlder\nProductPlugin = p.so\nHostLibrary = lib/libuikit.so\n");
    write("bad-messages.txt", "de\tonly two fields\n");
    // Taken before the first refused run and compared at the end, so a change made by any of the
    // runs would show.
    const std::string before = read("db/kestrun.db");
    const struct {
        std::vector<std::string> args;
        // 1 is for input that the tool rejects, such as a missing folder or the same model given
        // twice; 2 is for a command line it cannot use, with no model folder or with the unknown
        // option -x.
        int status;
    } cases[] = {
        {{"-o", "db/kestrun.db", "models/Broken"}, 1},
        {{"-o", "db/kestrun.db", "models/NoPlugin"}, 1},
        {{"-o", "db/kestrun.db", "models/Unknown"}, 1},
        {{"-o", "db/kestrun.db", "models/HalfOlder"}, 1},  // HostModelName missing
        {{"-o", "db/kestrun.db", "models/Missing"}, 1},
        {{"-o", "db/kestrun.db", "models/RavelR3", "models/RavelR3"}, 1},
        {{"-m", "bad-messages.txt", "-o", "db/kestrun.db", "models/RavelR3"}, 1},
        {{"-o", "db/kestrun.db"}, 2},
        {{"-x", "-o", "db/kestrun.db", "models/RavelR3"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(runTool(dir, c.args), c.status);
    }
    EXPECT_EQ(read("db/kestrun.db"), before);
    for (const auto& entry : fs::directory_iterator("db")) {
        EXPECT_EQ(entry.path().filename(), "kestrun.db");  // no temporary file left behind
    }
}

// Entry points are bound by name over the whole process, from libraries loaded into the
// global scope.
class CoreLibraryBindingTest : public ::testing::Test {
  protected:
    // Starting from an empty table, a pointer that is set afterwards must come from the load under
    // test.
    void SetUp() override { kest::coreEntryPoints = {}; }
    static void* load(const char* name)
    {
        // RTLD_GLOBAL is what lets a lookup by name over the whole process find the symbols. The
        // handle is not closed here, so a library stays loaded for later tests.
        return OpenSharedLibrary((std::string(KEST_TEST_LIBRARY_DIR) + "/" + name).c_str(),
                                 RTLD_LAZY | RTLD_GLOBAL);
    }
    InProcessLog log;
};

TEST_F(CoreLibraryBindingTest, GuiSetKeepsThePointersFoundBeforeTheMissingOne)
{
    ASSERT_NE(load("kest_gui_standin.so"), nullptr);
    EXPECT_FALSE(LoadCoreLibraryFunctions(2));
    EXPECT_TRUE(log.contains("FATAL/kestrun:  Couldn't attach to requisite GUI library functions"));
    const kest::CoreEntryPoints& entry = kest::coreEntryPoints;
    EXPECT_EQ(reinterpret_cast<void*>(entry.updateGUI), FetchSymbol("UpdateGUI"));
    EXPECT_EQ(reinterpret_cast<void*>(entry.enterGUIEventLoop), FetchSymbol("EnterGUIEventLoop"));
    EXPECT_EQ(reinterpret_cast<void*>(entry.updateFeatureFromWidget),
              FetchSymbol("UpdateFeatureFromWidget"));
    EXPECT_EQ(entry.getObjectProperty, FetchSymbol("GetObjectProperty"));
    // The comparisons above would also hold if both sides were null, so two of the pointers are
    // checked for a real address.
    EXPECT_NE(entry.updateGUI, nullptr);
    EXPECT_NE(entry.getObjectProperty, nullptr);
    EXPECT_EQ(entry.popupMessageDialog, nullptr);
}

TEST_F(CoreLibraryBindingTest, FeatureSetBindsAndFetchesTheMasterList)
{
    if (FetchSymbol("GetMasterFeatureList") == nullptr) {
        EXPECT_FALSE(LoadCoreLibraryFunctions(0));
        EXPECT_TRUE(
            log.contains("FATAL/kestrun:  Couldn't attach to requisite Feature library functions"));
        EXPECT_EQ(kest::coreEntryPoints.instOptVRMKTagHandler, nullptr);
    }
    ASSERT_NE(load("kest_features_standin.so"), nullptr);
    EXPECT_TRUE(LoadCoreLibraryFunctions(0));
    EXPECT_NE(kest::coreEntryPoints.jobTicketVRMKTagHandler, nullptr);
    EXPECT_EQ(static_cast<void*>(kest::masterFeatureList), FetchSymbol("kestStandinMasterList"));
}

TEST_F(CoreLibraryBindingTest, ConstraintSetWithoutEngineAndUnknownSets)
{
    EXPECT_FALSE(LoadCoreLibraryFunctions(1));
    EXPECT_TRUE(
        log.contains("FATAL/kestrun:  Couldn't attach to requisite Constraint Engine functions"));
    // Numbers outside 0 to 2 return true and bind nothing, so a true result alone does not prove
    // that any function was bound.
    for (int set : {7, -1, 3}) {
        EXPECT_TRUE(LoadCoreLibraryFunctions(set));
    }
    const kest::CoreEntryPoints& entry = kest::coreEntryPoints;
    EXPECT_EQ(entry.getMasterFeatureList, nullptr);
    EXPECT_EQ(entry.executeConstraints, nullptr);
    EXPECT_EQ(entry.updateGUI, nullptr);
    EXPECT_EQ(entry.popupMessageDialog, nullptr);
}

}  // namespace

/*
 * Writes configuration files into a scratch directory, loads them with InitializeConfiguration and
 * checks the named maps that GetConfigMap then hands out. One test passes the Logging map on to
 * the logger and reads the resulting log file. The others cover the life of the maps: a refused
 * file leaves them as they were, and a later accepted file replaces the contents of the maps it
 * names while pointers already handed out stay good. File names are relative, so the fixture's
 * change of working directory has to come before any write or load.
 */
#include <xmlkit/Configuration.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>

#include "TestLog.h"

namespace {

namespace fs = std::filesystem;

// A scratch installation directory; the test runs inside it, as kestrun runs in its own.
class ConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/xmlkit_config_XXXXXX";
        dir = mkdtemp(pattern);
        // Remembered before the change of directory, since TearDown has to go back to it.
        previous = fs::current_path();
        fs::current_path(dir);
        // A relative path, so it must follow the change of directory to land in the scratch
        // directory.
        fs::create_directory("testfiles");
    }
    void TearDown() override
    {
        // Leaves the scratch directory before deleting it, so the process does not end up in a
        // working directory that no longer exists.
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    static void write(const std::string& path, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before a caller goes on to load it. Binary mode keeps line ends as they are.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path dir, previous;
};

// The starting configuration of every test here: three Logging entries, one of them with a blank
// in its key, and a Settings map whose Empty entry has no Value.
const char* const kProtoConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<Configuration>
  <!-- levels per module -->
  <Map Name="Logging">
    <Entry Key="Global" Value="2"/>
    <Entry Key="kestrun" Value="4"/>
    <Entry Key="Plugin Loader" Value="5"/>
  </Map>
  <Map Name="Settings">
    <Entry Key="LogPath" Value="/tmp/elsewhere.log"/>
    <Entry Key="Empty"/>
  </Map>
</Configuration>
)";

TEST_F(ConfigurationTest, LoggingMapFromProtoConfigDrivesTheLogger)
{
    write("testfiles/ProtoConfig.xml", kProtoConfig);
    ASSERT_TRUE(InitializeConfiguration("testfiles/ProtoConfig.xml"));
    AttributeMap* logging = GetConfigMap("Logging");
    ASSERT_NE(logging, nullptr);
    EXPECT_EQ(logging->size(), 3u);

    ASSERT_TRUE(InitializeLogger((dir / "kestrun.log").string(), logging, "test", false));
    // A message passes if its number is not above its module's level. kestrun has level 4, so 3
    // passes. Application has no entry and falls back to Global with 2, so 3 is dropped and 2 is
    // kept. Level 5 silences Plugin Loader altogether, even for a message of level 1.
    LogMessage(3, "kestrun", "kestrun warning kept");
    LogMessage(3, "Application", "application warning dropped");
    LogMessage(2, "Application", "application error kept");
    LogMessage(1, "Plugin Loader", "silenced module");
    // Ends logging before the file is read back and before TearDown deletes the directory it lies
    // in.
    TerminateLogger();

    std::ifstream in(dir / "kestrun.log");
    // Braces are needed: with parentheses the line could be parsed as the declaration of a
    // function.
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find("Log level for module Global is 2\n"), std::string::npos);
    EXPECT_NE(log.find("Log level for module Plugin Loader is 5\n"), std::string::npos);
    EXPECT_NE(log.find("WARNING/kestrun:  kestrun warning kept\n"), std::string::npos);
    EXPECT_NE(log.find("ERROR/Application:  application error kept\n"), std::string::npos);
    EXPECT_EQ(log.find("dropped"), std::string::npos);
    EXPECT_EQ(log.find("silenced"), std::string::npos);
}

TEST_F(ConfigurationTest, SettingsMapAndEntriesWithoutValue)
{
    write("testfiles/ProtoConfig.xml", kProtoConfig);
    ASSERT_TRUE(InitializeConfiguration("testfiles/ProtoConfig.xml"));
    AttributeMap* settings = GetConfigMap("Settings");
    ASSERT_NE(settings, nullptr);
    std::string value;
    EXPECT_TRUE(settings->loadMapVariable("LogPath", value, nullptr));
    EXPECT_EQ(value, "/tmp/elsewhere.log");
    // An entry without Value is present with an empty text, so the lookup succeeds and the default
    // "x" is not used.
    EXPECT_TRUE(settings->loadMapVariable("Empty", value, "x"));
    EXPECT_EQ(value, "");
    EXPECT_EQ(GetConfigMap("NoSuchMap"), nullptr);
}

TEST_F(ConfigurationTest, RefusedFilesAreLoggedAndKeepEarlierMaps)
{
    write("testfiles/good.xml", kProtoConfig);
    ASSERT_TRUE(InitializeConfiguration("testfiles/good.xml"));
    // Kept to check afterwards that the refused files neither replaced the map object nor changed
    // its contents.
    AttributeMap* logging = GetConfigMap("Logging");

    TestLog log;
    // A null text means that the file is not written at all. The broken file opens a Logging map
    // before it ends, so applying it piece by piece could already have touched the earlier map.
    const struct {
        const char* file;
        const char* text;
        const char* logged;
    } refused[] = {
        {"testfiles/missing.xml", nullptr, "Cannot read XML file (testfiles/missing.xml)"},
        {"testfiles/broken.xml", "<Configuration><Map Name=\"Logging\">",
         "Document not well-formed (testfiles/broken.xml):  line 1"},
        {"testfiles/empty.xml", "", "Empty XML document (testfiles/empty.xml)"},
        {"testfiles/other.xml", "<Settings/>",
         "Not a configuration file (testfiles/other.xml):  root element Settings"},
    };
    for (const auto& file : refused) {
        SCOPED_TRACE(file.file);
        if (file.text != nullptr) write(file.file, file.text);
        EXPECT_FALSE(InitializeConfiguration(file.file));
        EXPECT_NE(log.text().find(file.logged), std::string::npos) << log.text();
    }
    EXPECT_EQ(GetConfigMap("Logging"), logging);
    // All three entries of the good file are still there after four refusals.
    EXPECT_EQ(logging->size(), 3u);
}

TEST_F(ConfigurationTest, LaterFileReplacesContentsBehindTheSamePointer)
{
    write("testfiles/first.xml", kProtoConfig);
    ASSERT_TRUE(InitializeConfiguration("testfiles/first.xml"));
    AttributeMap* logging = GetConfigMap("Logging");

    TestLog log;
    // Mixes one usable entry with an entry without key, an unknown element and a map without name.
    // These are skipped with a log message each, and the load as a whole still succeeds.
    write("testfiles/second.xml", R"(<Configuration>
  <Map Name="Logging"><Entry Key="Global" Value="1"/><Entry Value="no key"/></Map>
  <Unknown/>
  <Map><Entry Key="a" Value="b"/></Map>
</Configuration>)");
    ASSERT_TRUE(InitializeConfiguration("testfiles/second.xml"));
    EXPECT_EQ(GetConfigMap("Logging"), logging);
    // Replaced and not merged: of the three earlier entries only Global is left, with its new
    // value, and the entry without key is not counted.
    ASSERT_EQ(logging->size(), 1u);
    int global = 0;
    EXPECT_TRUE(logging->loadMapVariable("Global", global, 0));
    EXPECT_EQ(global, 1);
    EXPECT_NE(GetConfigMap("Settings"), nullptr);  // not named again: kept
    const std::string text = log.text();
    EXPECT_NE(text.find("Entry without key in map Logging ignored"), std::string::npos);
    EXPECT_NE(text.find("Unknown element Unknown ignored"), std::string::npos);
    EXPECT_NE(text.find("Map without name ignored"), std::string::npos);
}

}  // namespace

#include "PluginTestSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <productplugin/PluginGlobals.h>
#include <xmlkit/ComponentDirector.h>

// The update callback the test model names; found by name over the process.
extern "C" bool PluginTestUpdateCallback()
{
    return true;
}

namespace kest::test {

namespace {

const std::string& logPath()
{
    static const std::string path = [] {
        char folder[] = "/tmp/plugin-tests-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        static std::string file = std::string(folder) + "/test.log";
        static std::string directory = folder;
        std::atexit([] {
            unlink(file.c_str());
            rmdir(directory.c_str());
        });
        AttributeMap levels;
        levels["Global"] = std::string("4");
        if (!InitializeLogger(file, &levels, nullptr, false)) std::abort();
        return file;
    }();
    return path;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

LogCapture::LogCapture() : offset_(readFile(logPath()).size()) {}

std::vector<std::string> LogCapture::take()
{
    const std::string text = readFile(logPath());
    std::vector<std::string> lines;
    std::istringstream in(text.substr(std::min(offset_, text.size())));
    for (std::string line; std::getline(in, line);) {
        const auto dash = line.find(" - ");
        lines.push_back(dash == std::string::npos ? line : line.substr(dash + 3));
    }
    offset_ = text.size();
    return lines;
}

bool LogCapture::contains(const std::string& text)
{
    for (const std::string& line : take()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

const char* const kPluginModel = R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="JobType" DefaultValue="Normal" AddVRMKCallbackRoutine="JobTypeVRMKCallback">
    <Option Name="Normal"/><Option Name="Secure"/><Option Name="Delay"/><Option Name="Proof"/>
    <Option Name="Saved"/><Option Name="LanFax"/>
  </Feature>
  <Feature FeatureType="UIOnly" Name="SecureDialog" Visibility="False"/>
  <Feature FeatureType="TextEntry" Name="PassCode" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="TextEntry" Name="ConfirmPass" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="UIOnly" Name="Delay Dialog" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="DelayHr" IntMinValue="1" IntMaxValue="12" DefaultValue="12"/>
  <Feature FeatureType="IntEntry" Name="DelayMin" IntMinValue="0" IntMaxValue="59" DefaultValue="0"/>
  <Feature FeatureType="MultiSelect" Name="PrintAmpm" DefaultValue="PM"><Option Name="AM"/><Option Name="PM"/></Feature>
  <Feature FeatureType="UIOnly" Name="SavedJobType Dialog" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="SaveAndPrint" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="SavedFilename" MaxTextLength="64"/>
  <Feature FeatureType="TextEntry" Name="SavedFolder" MaxTextLength="64"/>
  <Feature FeatureType="IntEntry" Name="SaveSecureJob" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="SecureSavedPassCode" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="TextEntry" Name="SecureSavedConfirmPass" Encrypted="True" MaxTextLength="12"/>
  <Feature FeatureType="UIOnly" Name="Lan Fax Window" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="LanFax Cover Sheet Option" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="LanFax Shared PB Name" MaxTextLength="64" DefaultValue="Shared"/>
  <Feature FeatureType="IntEntry" Name="Copies" IntMinValue="1" IntMaxValue="999" DefaultValue="1"
           PJLCommand="@PJL SET COPIES = %d&#10;" ZOLTJTAttributeName="copies" ZOLTAttributeSyntax="integer"/>
  <Feature FeatureType="MultiSelect" Name="Smoothing" DefaultValue="On" PSCommand="/Smoothing %s def&#10;">
    <Option Name="Off" PSCommand="false"/><Option Name="On" PSCommand="true"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="AdvPaperSize" DefaultValue="A4" AddPSCallbackRoutine="ClientDefaultPSCallback">
    <Option Name="Letter" ZOLTCommand="na_letter_8.5x11in"/><Option Name="A4" ZOLTCommand="iso_a4_210x297mm"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="MediaSizeXDim" IntMinValue="1" IntMaxValue="100000" DefaultValue="21000"/>
  <Feature FeatureType="IntEntry" Name="MediaSizeYDim" IntMinValue="1" IntMaxValue="100000" DefaultValue="29700"/>
  <Feature FeatureType="MultiSelect" Name="AdvPaperType" DefaultValue="Plain">
    <Option Name="Plain" ZOLTCommand="stationery"/><Option Name="Odd" ZOLTCommand="odd (type)"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="AdvPaperColor" DefaultValue="White">
    <Option Name="White" ZOLTCommand="white"/><Option Name="Blue" ZOLTCommand="light blue"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="AdvPaperTray" DefaultValue="Auto">
    <Option Name="Auto" ZOLTCommand="automatic"/><Option Name="Tray1" ZOLTCommand="tray-1"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="Duplex" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="MultiSelect" Name="PrintQuality" DefaultValue="Standard">
    <Option Name="Standard" ZOLTCommand="standard"/><Option Name="High" ZOLTCommand="high-resolution"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="ColorAdjustment" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="UIOnly" Name="Configuration Tab"/>
  <Feature FeatureType="UIOnly" Name="Save Queue Settings PushButton"/>
  <Feature FeatureType="UIOnly" Name="Print PushButton" Visibility="False"/>
  <Feature FeatureType="IntEntry" Name="BiDiActivation" IntMinValue="0" IntMaxValue="1" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="BiDiIPAddress" MaxTextLength="64"/>
  <Feature FeatureType="UIOnly" Name="BiDiStatusFrame"/>
  <Feature FeatureType="UIOnly" Name="InstOptFinisher" Sensitivity="False"/>
  <Feature FeatureType="IntEntry" Name="CoverOptions" IntMinValue="0" IntMaxValue="4" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="NumInserts" IntMinValue="0" IntMaxValue="99" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="NumExceptions" IntMinValue="0" IntMaxValue="99" DefaultValue="0"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>
)xml";

bool LoadModel(const std::string& featureXML)
{
    logPath();  // the loader logs; the log must be open first
    const bool loaded = FetchComponentDirector()->processXMLText(featureXML, FeatureXMLTagHandler);
    pMasterFeatureList = GetMasterFeatureList();
    return loaded && pMasterFeatureList;
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "plugin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& relative, const std::string& text) const
{
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ScratchFolder::read(const std::string& relative) const
{
    return readFile(path_ / relative);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name)
{
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (had_) {
        setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

}  // namespace kest::test

// Each model plugin exports exactly the names of its export table that its profile has the
// capabilities for.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <productplugin/PluginExports.h>

#include "profiles/AllModels.h"
#include "profiles/TestModel.h"

namespace {

using kest::ModelProfile;

struct Plugin {
    std::string model;
    std::string library;
};

// PLUGIN_LIBRARIES: "<Model>=<library>,..." for every plugin the build makes.
std::vector<Plugin> Plugins()
{
    std::vector<Plugin> plugins;
    std::istringstream list(PLUGIN_LIBRARIES);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos)
            plugins.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
    }
    return plugins;
}

const ModelProfile* ProfileOf(const std::string& model)
{
    for (const ModelProfile* profile : kest::kAllModelProfiles) {
        if (profile->modelToken == model) return profile;
    }
    if (kest::test::kTestModelProfile.modelToken == model) return &kest::test::kTestModelProfile;
    return nullptr;
}

// The names the library defines: its dynamic symbols, or with all every symbol of its table.
std::set<std::string> Exported(const std::string& library, bool all = false)
{
    std::set<std::string> exported;
    FILE* pipe = popen(
        ((all ? "nm --defined-only '" : "nm -D --defined-only '") + library + "'").c_str(), "r");
    if (!pipe) return exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // Version nodes ("A") are not symbols of the code.
        if (fields >> address >> type >> name && type != "A") exported.insert(name);
    }
    EXPECT_EQ(pclose(pipe), 0) << library;
    return exported;
}

TEST(PluginExports, EveryPluginExportsTheNamesItsProfileHas)
{
    const std::vector<Plugin> plugins = Plugins();
    ASSERT_GE(plugins.size(), 2u);
    for (const Plugin& plugin : plugins) {
        SCOPED_TRACE(plugin.model);
        const ModelProfile* profile = ProfileOf(plugin.model);
        ASSERT_NE(profile, nullptr) << "no profile is named " << plugin.model;
        std::set<std::string> expected;
        for (const kest::PluginExport& entry : kest::kPluginExports) {
            if (kest::ExportedBy(*profile, entry)) expected.emplace(entry.name);
        }
        EXPECT_EQ(Exported(plugin.library), expected);
    }
}

TEST(PluginExports, AModelWithoutFaxOrAccountingExportsNoneOfTheirNames)
{
    std::string library;
    for (const Plugin& plugin : Plugins()) {
        if (plugin.model == "TestModel") library = plugin.library;
    }
    ASSERT_FALSE(library.empty());
    const std::set<std::string> exported = Exported(library);
    ASSERT_TRUE(exported.contains("InitializeProductPlugin"));
    const std::vector<std::string_view> absent = {
        "pFaxSession",      "InvokeLanFaxWindow", "InitializeFaxComponent",
        "LanFaxWindowOK",   "LanFaxWindowCancel", "AccountIDVRMKCallback",
        "CheckJBAOKButton", "JBAAudAcctTypeSet",  "JBAValidateAcctCodes",
        "JBACancelCallback"};
    for (std::string_view name : absent) EXPECT_FALSE(exported.contains(std::string(name))) << name;
    // The table itself marks every one of them as belonging to the part.
    for (const kest::PluginExport& entry : kest::kPluginExports) {
        if (entry.needs & (kest::ExportNeed::LanFax | kest::ExportNeed::Accounting)) {
            EXPECT_FALSE(exported.contains(std::string(entry.name))) << entry.name;
        }
    }
}

TEST(PluginExports, CallbacksWithNothingToDoAreDefinedButNotExported)
{
    for (const Plugin& plugin : Plugins()) {
        SCOPED_TRACE(plugin.model);
        const std::set<std::string> exported = Exported(plugin.library);
        const std::set<std::string> defined = Exported(plugin.library, true);
        for (const char* name :
             {"UpdateSPMediaTypeCallback", "SPTabStockSetupCancel", "SPTabStockSetupOk",
              "DefaultSPInsertTabStockDialog", "DefaultSPTabStockSetupDialog",
              "DefaultSPAddCoverDialog", "DefaultSPAddInsertsDialog",
              "DefaultSPAddExceptionsDialog", "SPInsertTestAfterRangeOkCB", "SPInsertOptionsCB"}) {
            EXPECT_TRUE(defined.contains(name)) << name;
            EXPECT_FALSE(exported.contains(name)) << name;
        }
    }
}

}  // namespace

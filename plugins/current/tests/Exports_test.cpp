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

// The monochrome printer leaves out LAN fax, colour and the special pages list with its inserts
// and exception pages: none of their names is exported, while the covers dialog stays.
TEST(PluginExports, RavelR3ExportsNoneOfTheLeftOutNames)
{
    std::string library;
    for (const Plugin& plugin : Plugins()) {
        if (plugin.model == "RavelR3") library = plugin.library;
    }
    ASSERT_FALSE(library.empty());
    const std::set<std::string> exported = Exported(library);
    ASSERT_TRUE(exported.contains("InitializeProductPlugin"));
    // The covers dialog stays, without its OK.
    for (const char* kept :
         {"InvokeSPAddCoverDialog", "SPAddCoverDialogCancel", "CFMediaSelectionCB",
          "CBMediaSelectionCB", "CoverOptionChange", "CoversVRMKCallback", "AccountIDVRMKCallback",
          "CheckJBAOKButton", "SavedJobDialogOK"}) {
        EXPECT_TRUE(exported.contains(kept)) << kept;
    }
    for (const char* leftOut :
         {// LAN fax
          "pFaxSession", "InitializeFaxComponent", "InvokeLanFaxWindow", "LanFaxWindowOK",
          "M5ShowFaxRecipientDialog", "OpenPersonalPB", "M5FaxCoverSheetSetupDialogOK",
          // colour
          "InvokeColorOptionsDialog", "ColorOptionsDialogOK", "ColorOptionsDialogCancel",
          "UpdateColorOptionsSummary", "AcctColorWarningOK", "AcctColorWarningCancel",
          // the special pages list, inserts and exception pages
          "pSPObjList", "SPAddCoverDialogOK", "SPAddInsertsOK", "SPAddInsertsCancel",
          "SPAddExceptionsOK", "SPAddExceptionsCancel", "InsertMediaSelectionCB",
          "ExceptionMediaSelectionCB", "InsertsVRMKCallback", "ExceptionsVRMKCallback",
          "SPListItemSelected", "SPListEdit", "SPListDelete", "SPListDeleteAll",
          "InvokeSPAddInsertDialog", "InvokeSPAddExceptionDialog", "SaveSpecialPageData"}) {
        EXPECT_FALSE(exported.contains(leftOut)) << leftOut;
    }
}

// The names the library needs from elsewhere.
std::set<std::string> Undefined(const std::string& library)
{
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --undefined-only '" + library + "'").c_str(), "r");
    if (!pipe) return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string type, name;
        if (fields >> type >> name) names.insert(name.substr(0, name.find('@')));
    }
    EXPECT_EQ(pclose(pipe), 0) << library;
    return names;
}

// Every line of `readelf -s` on the file: FILE entries name the sources an object came from.
std::vector<std::string> SymbolTable(const std::string& file)
{
    std::vector<std::string> lines;
    FILE* pipe = popen(("readelf -s --wide '" + file + "'").c_str(), "r");
    if (!pipe) return lines;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) lines.emplace_back(line);
    EXPECT_EQ(pclose(pipe), 0) << file;
    return lines;
}

// What the optional parts' objects bring: the names they define for other objects, and the
// sources they are made of.
struct PartObjects {
    std::set<std::string> globals;
    std::set<std::string> sources;
};

PartObjects PartsLackedByTestModel()
{
    PartObjects part;
    std::istringstream list(LACKED_PART_OBJECTS);
    std::string object;
    while (std::getline(list, object, ',')) {
        if (object.empty()) continue;
        std::string source = object.substr(object.rfind('/') + 1);
        part.sources.insert(source.substr(0, source.size() - 2));  // "X.cpp.o" -> "X.cpp"
        FILE* pipe = popen(("nm --defined-only --extern-only '" + object + "'").c_str(), "r");
        if (!pipe) continue;
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::istringstream fields(line);
            std::string address, type, name;
            // Weak definitions (inline functions, type information) are shared with other objects.
            if (fields >> address >> type >> name && type != "W" && type != "V" && type != "u")
                part.globals.insert(name);
        }
        EXPECT_EQ(pclose(pipe), 0) << object;
    }
    return part;
}

TEST(PluginExports, AModelWithoutFaxOrAccountingIsLinkedWithoutTheirCode)
{
    const PartObjects part = PartsLackedByTestModel();
    ASSERT_TRUE(part.sources.contains("Solent5Fax.cpp"));
    ASSERT_TRUE(part.sources.contains("AccountingDialogs.cpp"));
    ASSERT_TRUE(part.globals.contains("InitializeFaxComponent"));
    ASSERT_TRUE(part.globals.contains("_Z18JBAInvokeInterfacev"));
    for (const Plugin& plugin : Plugins()) {
        SCOPED_TRACE(plugin.model);
        // Local symbols too: a name hidden by the version script still shows in the table.
        const std::set<std::string> defined = Exported(plugin.library, true);
        std::set<std::string> sources;
        for (const std::string& line : SymbolTable(plugin.library)) {
            std::istringstream fields(line);
            std::string field, type, name;
            for (int i = 0; i < 4 && fields >> field; ++i) {
                if (i == 3) type = field;
            }
            std::string last;
            while (fields >> field) last = field;
            if (type == "FILE") sources.insert(last);
        }
        ASSERT_FALSE(sources.empty()) << "the plugin has no symbol table";
        const ModelProfile* profile = ProfileOf(plugin.model);
        ASSERT_NE(profile, nullptr);
        // A model with one of the two parts alone is checked by its own export test.
        if (profile->has(kest::ModelCapability::LanFax) !=
            profile->has(kest::ModelCapability::Accounting))
            continue;
        const bool lacksParts = plugin.model == "TestModel";
        for (const std::string& name : part.globals) {
            EXPECT_EQ(defined.contains(name), !lacksParts) << name;
        }
        for (const std::string& source : part.sources) {
            EXPECT_EQ(sources.contains(source), !lacksParts) << source;
        }
        if (lacksParts) {
            // Nor does the plugin call into them: no part's name is left for the loader to find.
            for (const std::string& name : Undefined(plugin.library)) {
                EXPECT_FALSE(part.globals.contains(name)) << name;
            }
        }
    }
}

TEST(PluginExports, CallbacksWithNothingToDoAreDefinedButNotExported)
{
    for (const Plugin& plugin : Plugins()) {
        SCOPED_TRACE(plugin.model);
        const ModelProfile* profile = ProfileOf(plugin.model);
        ASSERT_NE(profile, nullptr);
        // They belong to the special pages list: a model without it has none of them.
        const bool listed = profile->has(kest::ModelCapability::SpecialPages);
        const std::set<std::string> exported = Exported(plugin.library);
        const std::set<std::string> defined = Exported(plugin.library, true);
        for (const char* name :
             {"UpdateSPMediaTypeCallback", "SPTabStockSetupCancel", "SPTabStockSetupOk",
              "DefaultSPInsertTabStockDialog", "DefaultSPTabStockSetupDialog",
              "DefaultSPAddCoverDialog", "DefaultSPAddInsertsDialog",
              "DefaultSPAddExceptionsDialog", "SPInsertTestAfterRangeOkCB", "SPInsertOptionsCB"}) {
            EXPECT_EQ(defined.contains(name), listed) << name;
            EXPECT_FALSE(exported.contains(name)) << name;
        }
    }
}

}  // namespace

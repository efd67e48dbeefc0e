// Each model plugin exports exactly the names of its export table that its profile has the
// capabilities for.
#include <cstdint>
#include <cstdio>
#include <map>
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

// What an optional part's objects bring: the names they define for other objects, and the
// sources they are made of.
struct PartObjects {
    std::uint32_t capability = 0;
    std::set<std::string> globals;
    std::set<std::string> sources;
};

// PART_OBJECTS: "<part>=<object>,<object>|..." for every optional part.
std::map<std::string, PartObjects> OptionalParts()
{
    const std::map<std::string, std::uint32_t> capabilities = {
        {"LanFax", kest::ExportNeed::LanFax},
        {"Accounting", kest::ExportNeed::Accounting},
        {"Separators", kest::ExportNeed::Separators},
        {"SpecialPages", kest::ExportNeed::SpecialPages}};
    std::map<std::string, PartObjects> parts;
    std::istringstream entries(PART_OBJECTS);
    std::string entry;
    while (std::getline(entries, entry, '|')) {
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = entry.substr(0, equals);
        EXPECT_TRUE(capabilities.contains(name)) << "no capability for the part " << name;
        if (!capabilities.contains(name)) continue;
        PartObjects& part = parts[name];
        part.capability = capabilities.at(name);
        std::istringstream list(entry.substr(equals + 1));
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
                // Weak definitions (inline functions, type information) are shared with other
                // objects.
                if (fields >> address >> type >> name && type != "W" && type != "V" && type != "u")
                    part.globals.insert(name);
            }
            EXPECT_EQ(pclose(pipe), 0) << object;
        }
    }
    return parts;
}

// The sources a library's symbol table names (FILE entries), local symbols included.
std::set<std::string> Sources(const std::string& library)
{
    std::set<std::string> sources;
    for (const std::string& line : SymbolTable(library)) {
        std::istringstream fields(line);
        std::string field, type;
        for (int i = 0; i < 4 && fields >> field; ++i) {
            if (i == 3) type = field;
        }
        std::string last;
        while (fields >> field) last = field;
        if (type == "FILE") sources.insert(last);
    }
    return sources;
}

// A plugin holds the code of exactly the optional parts its profile has: a part it lacks leaves
// neither objects nor names behind, and nothing in the plugin calls into it.
TEST(PluginExports, APluginHoldsTheCodeOfItsModelsPartsOnly)
{
    const std::map<std::string, PartObjects> parts = OptionalParts();
    ASSERT_EQ(parts.size(), 4u);
    ASSERT_TRUE(parts.at("LanFax").sources.contains("Solent5Fax.cpp"));
    ASSERT_TRUE(parts.at("Accounting").sources.contains("AccountingDialogs.cpp"));
    ASSERT_TRUE(parts.at("Separators").sources.contains("SeparatorsTicket.cpp"));
    ASSERT_TRUE(parts.at("SpecialPages").sources.contains("SpecialPagesObjectList.cpp"));
    ASSERT_TRUE(parts.at("LanFax").globals.contains("InitializeFaxComponent"));
    ASSERT_TRUE(parts.at("Accounting").globals.contains("_Z18JBAInvokeInterfacev"));
    ASSERT_TRUE(parts.at("Separators").globals.contains("InvokeSeparatorDialog"));
    std::set<std::string> modelsWithout;
    for (const Plugin& plugin : Plugins()) {
        SCOPED_TRACE(plugin.model);
        const ModelProfile* profile = ProfileOf(plugin.model);
        ASSERT_NE(profile, nullptr);
        // Local symbols too: a name hidden by the version script still shows in the table.
        const std::set<std::string> defined = Exported(plugin.library, true);
        const std::set<std::string> sources = Sources(plugin.library);
        ASSERT_FALSE(sources.empty()) << "the plugin has no symbol table";
        const std::set<std::string> undefined = Undefined(plugin.library);
        for (const auto& [name, part] : parts) {
            SCOPED_TRACE(name);
            const bool has = (profile->capabilities & part.capability) != 0;
            if (!has) modelsWithout.insert(plugin.model + " " + name);
            for (const std::string& global : part.globals)
                EXPECT_EQ(defined.contains(global), has) << global;
            for (const std::string& source : part.sources)
                EXPECT_EQ(sources.contains(source), has) << source;
            if (!has) {
                for (const std::string& global : part.globals)
                    EXPECT_FALSE(undefined.contains(global)) << global;
            }
        }
    }
    // The test models each case: models without fax and accounting, and one without separators.
    EXPECT_TRUE(modelsWithout.contains("TestModel LanFax"));
    EXPECT_TRUE(modelsWithout.contains("RavelR2 Accounting"));
    EXPECT_TRUE(modelsWithout.contains("RavelR2 Separators"));
}

// The colour printer without fax: none of the names of the parts it leaves out, and the paper
// unit conversion that no other plugin has.
TEST(PluginExports, RavelR2LeavesOutFaxAccountingAndSeparatorsAndAloneConvertsUnits)
{
    for (const Plugin& plugin : Plugins()) {
        SCOPED_TRACE(plugin.model);
        const std::set<std::string> exported = Exported(plugin.library);
        const bool ravel2 = plugin.model == "RavelR2";
        EXPECT_EQ(exported.contains("ConvertMediaUnits"), ravel2);
        if (!ravel2) continue;
        for (const char* name :
             {"pFaxSession", "InitializeFaxComponent", "InvokeLanFaxWindow", "LanFaxWindowOK",
              "LanFaxWindowCancel", "M5ShowFaxRecipientDialog", "OpenPersonalPB",
              "SetCurrentPBType", "pPBEntryTags", "AccountIDVRMKCallback", "InvokeAccountingDialog",
              "JBACancelCallback", "JBAValidateAcctCodes", "TransSepVRMKCallback",
              "InvokeSeparatorDialog", "SeparatorDialogOK", "SeparatorDialogCancel"}) {
            EXPECT_FALSE(exported.contains(name)) << name;
        }
        for (const char* name : {"InvokeDelayDialog", "DelayDialogOK", "DelayDialogCancel",
                                 "InvokeSavedJobDialog", "CoverOptionChange"}) {
            EXPECT_TRUE(exported.contains(name)) << name;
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

// The host's dynamic symbols against its export table and its neighbours, read with nm -D.
#include <ExportTable.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/DynamicSymbols.h>
#include <unistd.h>
#include "SymbolObjects.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The older object of that name, as the build made it; the test fails when it has no row.
const OlderSymbolObject& Object(std::string_view name)
{
    static const OlderSymbolObject kNone{"", "", "", ""};
    const OlderSymbolObject* object = OlderSymbolObjectNamed(name);
    if (object == nullptr) ADD_FAILURE() << name << " has no row in SymbolObjects.cpp";
    return object != nullptr ? *object : kNone;
}

using kest::test::DefinedDynamicSymbols;
using kest::test::UndefinedDynamicSymbols;

// The rows of a table that name symbols (a further list entry and the list's ending name none);
// a table written as another's differences is read with its bases.
std::vector<std::pair<std::string, std::string>> Table(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const olderexports::Row& row : olderexports::Read(path).rows) {
        if (row.kind != "AGAIN") rows.emplace_back(row.kind, row.name);
    }
    return rows;
}

// Whether a demangled symbol is one the row stands for.
bool Matches(const std::pair<std::string, std::string>& row, const std::string& symbol)
{
    const auto& [kind, name] = row;
    if (kind == "C" || kind == "DATA" || kind == "UNLISTED" || kind == "ALIAS" ||
        kind == "DATAALIAS") {
        return symbol == name;
    }
    if (kind == "CXX" || kind == "TYPED") {
        return symbol == name || symbol.rfind(name + "(", 0) == 0 ||
               symbol.rfind(name + "[abi:", 0) == 0;
    }
    return symbol.rfind(name + "::", 0) == 0 || symbol == "typeinfo for " + name ||
           symbol == "typeinfo name for " + name || symbol == "vtable for " + name;
}

// An object's Imports.def against nm -D, both ways: every row is a symbol the object leaves
// undefined and a provider exports; every undefined symbol a provider exports has a row.
void ExpectImportsAreTable(const std::string& object, const std::string& tablePath,
                           const std::vector<std::string>& providers)
{
    SCOPED_TRACE(object);
    const auto table = Table(tablePath);
    const auto undefined = UndefinedDynamicSymbols(object);
    std::set<std::string> provided;
    for (const std::string& provider : providers) {
        for (const std::string& symbol : DefinedDynamicSymbols(provider, true)) {
            // The C++ library's own instantiations may be emitted anywhere; they are no import.
            const bool runtime = symbol.rfind("std::", 0) == 0 ||
                                 symbol.rfind("__gnu_cxx::", 0) == 0 ||
                                 symbol.rfind("operator ", 0) == 0;
            if (!runtime && undefined.count(symbol) != 0) provided.insert(symbol);
        }
    }
    ASSERT_FALSE(undefined.empty());
    for (const std::string& symbol : provided) {
        bool listed = false;
        for (const auto& row : table) listed = listed || Matches(row, symbol);
        EXPECT_TRUE(listed) << symbol << " is imported but not in " << tablePath;
    }
    for (const auto& row : table) {
        bool found = false;
        for (const std::string& symbol : provided) found = found || Matches(row, symbol);
        EXPECT_TRUE(found) << row.second << " is in " << tablePath << " but not imported";
    }
}

TEST(Symbols, EachOlderDeliverableImportsExactlyItsTable)
{
    ExpectImportsAreTable(UIKIT_LIBRARY, UIKIT_IMPORTS_TABLE, {KEST_BASEKIT});
    ExpectImportsAreTable(UIKIT_FIXTURE_PLUGIN, UIKIT_FIXTURE_IMPORTS, {UIKIT_LIBRARY});
    ExpectImportsAreTable(UIKIT_FIXTURE_LIBRARY, UIKIT_FIXTURE_LIBRARY_IMPORTS, {UIKIT_LIBRARY});
}

TEST(Symbols, TheHostExportsExactlyItsTable)
{
    const auto table = Table(UIKIT_EXPORTS_TABLE);
    const auto exported = DefinedDynamicSymbols(UIKIT_LIBRARY, true);
    ASSERT_FALSE(exported.empty());
    for (const std::string& symbol : exported) {
        bool listed = false;
        for (const auto& row : table) listed = listed || Matches(row, symbol);
        EXPECT_TRUE(listed) << symbol << " is exported but not in the table";
    }
    for (const auto& row : table) {
        bool found = false;
        for (const std::string& symbol : exported) found = found || Matches(row, symbol);
        EXPECT_TRUE(found) << row.second << " is in the table but not exported";
    }
}

TEST(Symbols, TheHostSharesNoExportWithItsNeighboursAndNeedsNoWindowSystem)
{
    const auto host = DefinedDynamicSymbols(UIKIT_LIBRARY, false);
    for (const char* neighbour : {KEST_BASEKIT, KEST_XMLKIT, KEST_DBKIT, KEST_KESTRUN}) {
        for (const std::string& symbol : DefinedDynamicSymbols(neighbour, false)) {
            EXPECT_EQ(host.count(symbol), 0u) << symbol << " is exported by " << neighbour;
        }
    }
    const std::string dynamic = kest::test::ProgramOutput({"readelf", "-d", UIKIT_LIBRARY});
    ASSERT_NE(dynamic.find("NEEDED"), std::string::npos);
    for (const char* library : {"libgtk", "libgdk", "libX11", "libglib", "libgobject"}) {
        EXPECT_EQ(dynamic.find(library), std::string::npos) << library;
    }
}

// A plugin exports exactly the C names, data and typed functions of its table.
void ExpectExportsAreTable(const std::string& plugin, const std::string& tablePath)
{
    SCOPED_TRACE(plugin);
    const auto table = Table(tablePath);
    const auto exported = DefinedDynamicSymbols(plugin, true);
    for (const auto& row : table) {
        int found = 0;
        for (const std::string& symbol : exported) found += Matches(row, symbol) ? 1 : 0;
        // A class row stands for all of its members.
        if (row.first == "CLASS") {
            EXPECT_GE(found, 1) << row.second;
        } else {
            EXPECT_EQ(found, 1) << row.second;
        }
    }
    for (const std::string& symbol : exported) {
        bool listed = false;
        for (const auto& row : table) listed = listed || Matches(row, symbol);
        EXPECT_TRUE(listed) << symbol;
    }
}

// An object's exported data by name, as a fresh load of it shows them: `const char*` data read as
// texts, int data as their decimal value, other names only looked up (an empty value); a name the
// object does not export has none. The object is loaded in a child process, never in this one:
// the host never unloads an object, and the address sanitizer's runtime keeps the records of an
// unloaded object's globals and reads them when a later object's global binds to one already
// registered (libRavelBase's `pDriverPDLWriter` binds to the host's), so an object loaded and
// unloaded here would crash a later test of this process.
using LoadedData = std::map<std::string, std::optional<std::string>>;
LoadedData ReadLoaded(const std::string& path, const std::vector<std::string>& texts,
                      const std::vector<std::string>& numbers = {},
                      const std::vector<std::string>& others = {})
{
    const kest::test::ChildOutcome outcome = kest::test::RunInChild([&] {
        void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) {
            std::fputs(dlerror(), stderr);
            std::fflush(nullptr);
            _exit(3);
        }
        // One record a name: "-" when absent, else "+" and the value, each ended by a NUL.
        auto put = [](const std::string& record) {
            std::fwrite(record.c_str(), 1, record.size() + 1, stdout);
        };
        for (const std::string& name : texts) {
            const auto* text = static_cast<const char* const*>(dlsym(handle, name.c_str()));
            put(text == nullptr ? "-" : "+" + std::string(*text != nullptr ? *text : ""));
        }
        for (const std::string& name : numbers) {
            const auto* number = static_cast<const int*>(dlsym(handle, name.c_str()));
            put(number == nullptr ? "-" : "+" + std::to_string(*number));
        }
        for (const std::string& name : others) {
            put(dlsym(handle, name.c_str()) == nullptr ? "-" : "+");
        }
    });
    LoadedData data;
    std::vector<std::string> names = texts;
    names.insert(names.end(), numbers.begin(), numbers.end());
    names.insert(names.end(), others.begin(), others.end());
    for (const std::string& name : names) data[name] = std::nullopt;
    if (!outcome.exited || outcome.exitCode != 0) {
        ADD_FAILURE() << path << " did not load: " << outcome.err;
        return data;
    }
    std::size_t at = 0;
    for (const std::string& name : names) {
        const std::size_t end = outcome.out.find('\0', at);
        if (end == std::string::npos) break;
        if (outcome.out[at] == '+') data[name] = outcome.out.substr(at + 1, end - at - 1);
        at = end + 1;
    }
    return data;
}

// An object's `_CorvaneSOExportList` as a fresh load shows it; empty (and a failure) when it has
// none.
std::string ExportList(const std::string& path)
{
    const auto list = ReadLoaded(path, {"_CorvaneSOExportList"}).at("_CorvaneSOExportList");
    if (!list) ADD_FAILURE() << path << " exports no _CorvaneSOExportList";
    return list.value_or("");
}

// The plugin's `_CorvaneSOExportList` is its table's listed names (C, CXX and AGAIN rows) in
// order, after a comma and with a comma between them, then the table's ending ("," unless an
// ENDING row gives another).
void ExpectListIsTable(const std::string& plugin, const std::string& tablePath)
{
    SCOPED_TRACE(plugin);
    std::string expected = ",";
    std::string ending = ",";
    bool any = false;
    std::ifstream in(tablePath);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind >> name)) continue;
        if (kind == "C" || kind == "CXX" || kind == "AGAIN" || kind == "ALIAS") {
            expected += (any ? "," : "") + name;
            any = true;
        } else if (kind == "ENDING") {
            ending.clear();
            const std::string quoted =
                line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
            for (std::size_t i = 0; i < quoted.size(); ++i) {
                if (quoted[i] == '\\' && i + 1 < quoted.size()) {
                    const char next = quoted[++i];
                    ending += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                } else {
                    ending += quoted[i];
                }
            }
        }
    }
    if (any) expected += ending;
    EXPECT_EQ(ExportList(plugin), expected);
}

TEST(Symbols, APluginsExportListIsItsTable)
{
    ExpectExportsAreTable(UIKIT_FIXTURE_PLUGIN, UIKIT_FIXTURE_TABLE);
    ExpectListIsTable(UIKIT_FIXTURE_PLUGIN, UIKIT_FIXTURE_TABLE);
}

TEST(Symbols, TheOlderModelPluginsExportAndImportTheirTables)
{
    ExpectExportsAreTable(Object("OpalisProK2").file, Object("OpalisProK2").exports);
    ExpectListIsTable(Object("OpalisProK2").file, Object("OpalisProK2").exports);
    ExpectImportsAreTable(Object("OpalisProK2").file, Object("OpalisProK2").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
    // A model of the line whose table is the base's with differences (a repeated name, another
    // ending) and that links the same code.
    ExpectExportsAreTable(Object("ShowcaseK2").file, Object("ShowcaseK2").exports);
    ExpectListIsTable(Object("ShowcaseK2").file, Object("ShowcaseK2").exports);
    ExpectImportsAreTable(Object("ShowcaseK2").file, Object("OpalisProK2").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
}

TEST(Symbols, ThePrinterBaseLibraryExportsAndImportsItsTables)
{
    ExpectExportsAreTable(Object("RavelBase").file, Object("RavelBase").exports);
    ExpectListIsTable(Object("RavelBase").file, Object("RavelBase").exports);
    // Nothing it needs may be left to the plugin that loads it ("GLOBAL_NOW").
    ExpectImportsAreTable(Object("RavelBase").file, Object("RavelBase").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
}

#if defined(PLATFORM_STATUSKIT) && defined(PLATFORM_PAGEKIT)
// The status and special pages kits that thin plugins load beside the host: their tables both
// ways and their export lists; they need nothing of the plugin at load.
TEST(Symbols, ThePlatformKitsExportAndImportTheirTables)
{
    for (const auto& [kit, exports, imports] :
         {std::tuple{PLATFORM_STATUSKIT, PLATFORM_STATUSKIT_EXPORTS, PLATFORM_STATUSKIT_IMPORTS},
          std::tuple{PLATFORM_PAGEKIT, PLATFORM_PAGEKIT_EXPORTS, PLATFORM_PAGEKIT_IMPORTS}}) {
        ExpectExportsAreTable(kit, exports);
        ExpectListIsTable(kit, exports);
        ExpectImportsAreTable(kit, imports, {UIKIT_LIBRARY, KEST_BASEKIT});
    }
}
#endif

// The LAN fax libraries: their tables both ways (their imports from the host, the foundation or
// the plugin that loads them) and their export lists; each exports its own session, recipient and
// list classes and none of the plugins' names for them.
TEST(Symbols, TheLanFaxLibrariesExportAndImportTheirTables)
{
    auto expectTables = [](const char* file, const char* exports, const char* imports) {
        ExpectExportsAreTable(file, exports);
        ExpectListIsTable(file, exports);
        ExpectImportsAreTable(file, imports,
                              {UIKIT_LIBRARY, KEST_BASEKIT, Object("LanFaxLoader").file});
        for (const std::string& symbol : DefinedDynamicSymbols(file, true)) {
            EXPECT_NE(symbol.rfind("Solent5Fax", 0), 0u) << file << " " << symbol;
        }
    };
    expectTables(Object("lanfax").file, Object("lanfax").exports, Object("lanfax").imports);
    expectTables(Object("KSTarn").file, Object("KSTarn").exports, Object("KSTarn").imports);
}

TEST(Symbols, TheSecondLinePluginExportsAndImportsItsTables)
{
    ExpectExportsAreTable(Object("OpalisK6").file, Object("OpalisK6").exports);
    ExpectListIsTable(Object("OpalisK6").file, Object("OpalisK6").exports);
    ExpectImportsAreTable(Object("OpalisK6").file, Object("OpalisK6").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
    // The first line's callbacks the second line's code compiles in but does not offer.
    const auto exported = DefinedDynamicSymbols(Object("OpalisK6").file, false);
    for (const char* name : {"SavedJobDialogOk", "JBAAudAcctTypeSet", "AcctColorWarningOK"}) {
        EXPECT_EQ(exported.count(name), 0u) << name;
    }
}

// Line C's model: its export list as the table gives it, its exports all in the table, and
// imports from the host and the foundation library alone (libKSTarn's names it looks up when it
// calls them), so that it loads with every name bound at once.
TEST(Symbols, TheLineCPluginExportsAndImportsItsTables)
{
    ExpectListIsTable(Object("OpalisK14").file, Object("OpalisK14").exports);
    ExpectImportsAreTable(Object("OpalisK14").file, Object("OpalisK14").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
    const auto table = Table(Object("OpalisK14").exports);
    const auto exported = DefinedDynamicSymbols(Object("OpalisK14").file, true);
    for (const std::string& symbol : exported) {
        bool listed = false;
        for (const auto& row : table) listed = listed || Matches(row, symbol);
        EXPECT_TRUE(listed) << symbol;
    }
    // Every name the table gives is defined.
    for (const auto& [kind, name] : table) {
        EXPECT_EQ(exported.count(name), 1u) << name;
    }
    // The accounting set-up's callbacks exported off the list.
    for (const char* name : {"SaveAccountingSelections", "RestoreAccountingSelections"}) {
        EXPECT_EQ(exported.count(name), 1u) << name;
    }
}

// The second line's variants: their tables both ways, the Opalis K7's list of 174 names and the
// Tintara T2's of 173, the one without EnableButton; neither offers the store in folder, the
// colour options or the accounting info boxes.
TEST(Symbols, TheSecondLinesVariantsExportAndImportTheirTables)
{
    struct Variant {
        const char* plugin;
        const char* exports;
        const char* imports;
    };
    const Variant variants[] = {
        {Object("OpalisK7").file, Object("OpalisK7").exports, Object("OpalisK7").imports},
        {Object("TintaraT2").file, Object("TintaraT2").exports, Object("TintaraT2").imports}};
    std::size_t names = 174;
    for (const auto& [plugin, table, imports] : variants) {
        ExpectExportsAreTable(plugin, table);
        ExpectListIsTable(plugin, table);
        ExpectImportsAreTable(plugin, imports, {UIKIT_LIBRARY, KEST_BASEKIT});
        const std::string text = ExportList(plugin);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) - 1, names)
            << plugin;
        EXPECT_EQ(text.rfind(",SecureDialogOk,SecureDialogCancel,ValidateSecurePrintPasscode,"
                             "SavedJobDialogOk,SavedJobDialogCancel,",
                             0),
                  0u)
            << plugin;
        const auto exported = DefinedDynamicSymbols(plugin, false);
        EXPECT_EQ(exported.count("EnableButton"), names == 174 ? 1u : 0u) << plugin;
        for (const char* name : {"SaveToMailboxDialogOk", "InvokeColorOptionsDialog",
                                 "SwapJBADefInfoBoxes", "ColorOptionsDialogFeatureList"}) {
            EXPECT_EQ(exported.count(name), 0u) << plugin << " " << name;
        }
        --names;
    }
}

// The Opalis K8: its tables both ways and a list of 168 names, the accounting set-up by boxes in
// place of the finishing menus, the colour warning and the colour accounting dialog's OK rules;
// the three callbacks its window names but no object defines are no symbols of it.
TEST(Symbols, TheOpalisK8ExportsAndImportsItsTables)
{
    ExpectExportsAreTable(Object("OpalisK8").file, Object("OpalisK8").exports);
    ExpectListIsTable(Object("OpalisK8").file, Object("OpalisK8").exports);
    ExpectImportsAreTable(Object("OpalisK8").file, Object("OpalisK8").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
    const LoadedData data =
        ReadLoaded(Object("OpalisK8").file, {"_CorvaneSOExportList", "_CorvaneSODisplayName"},
                   {"_lib_version"});
    ASSERT_TRUE(data.at("_CorvaneSOExportList"));
    const std::string text = *data.at("_CorvaneSOExportList");
    EXPECT_EQ(data.at("_CorvaneSODisplayName"), "Opalis K8 Library");
    EXPECT_EQ(data.at("_lib_version"), "1");
    EXPECT_EQ(std::count(text.begin(), text.end(), ',') - 1, 168);
    EXPECT_EQ(text.rfind(",SecureDialogOk,SecureDialogCancel,ValidateSecurePrintPasscode,", 0), 0u);
    EXPECT_NE(text.find(",SPListDeleteAll,SetTabMarginShiftValue,SPOkCustomCB,"),
              std::string::npos);
    EXPECT_NE(text.find(",CheckJBAOKButton,JBACancelCallback,EnableOKButton,JBAAudAcctTypeSet,"
                        "JBAValidateAcctCodes,SecureDialogErrorDialog,SwapJBAPromptInfoBoxes,"
                        "SwapJBADefInfoBoxes,EnableButton,"),
              std::string::npos);
    EXPECT_EQ(text.size() - text.rfind(",EnableButton,"), std::string(",EnableButton,").size());
    const auto exported = DefinedDynamicSymbols(Object("OpalisK8").file, false);
    for (const char* gone :
         {"BMStaplingCB", "FinishingMimicCB", "InvokeBookletCreationDialog", "AcctColorWarningOK",
          "EnableAcctPrintOK", "PromptTypeCallback", "SetTrayStatusTooltipPercentage",
          "SelectPagesPerSheet", "ValidateSavedFileContent", "ValidateSavedFolderContent"}) {
        EXPECT_EQ(exported.count(gone), 0u) << gone;
    }
    for (const char* datum : {"PBEntryTags", "SPTabStockSetupList", "SPInsertTabStockList",
                              "pM5CoverPageHeader", "pLanFaxXMLData", "pColorOptionsHelp"}) {
        EXPECT_EQ(exported.count(datum), 1u) << datum;
    }
    // The printer media flag is a byte under the model's name, the one the media callbacks set.
    EXPECT_EQ(exported.count("flBiDiMediaSelection"), 1u);
    EXPECT_EQ(exported.count("bidiMediaSelectionActive"), 0u);
}

// The first line's colour multifunction variant: its tables both ways and a list of 171 names,
// with colour accounting's callbacks and the paper type's in place of the accounting prompt's
// info boxes, OK check and account type list.
TEST(Symbols, TheFirstLinesVariantExportsAndImportsItsTables)
{
    ExpectExportsAreTable(Object("OpalisK3").file, Object("OpalisK3").exports);
    ExpectListIsTable(Object("OpalisK3").file, Object("OpalisK3").exports);
    ExpectImportsAreTable(Object("OpalisK3").file, Object("OpalisK3").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
    const std::string text = ExportList(Object("OpalisK3").file);
    EXPECT_EQ(std::count(text.begin(), text.end(), ',') - 1, 171);
    const auto exported = DefinedDynamicSymbols(Object("OpalisK3").file, false);
    for (const char* name : {"UpdateAdvPaperTypeSummary", "CloseWarningDialog", "EnableAcctSetupOK",
                             "EnableAcctPrintOK", "SecureDialogErrorDialog", "PromptTypeCallback",
                             "AcctColorWarningOK", "AcctColorWarningCancel"}) {
        EXPECT_EQ(exported.count(name), 1u) << name;
        EXPECT_NE(text.find(std::string(",") + name + ","), std::string::npos) << name;
    }
    for (const char* name : {"SwapJBAPromptInfoBoxes", "SwapJBADefInfoBoxes", "CheckJBAOKButton",
                             "JBAAudAcctTypeSet"}) {
        EXPECT_EQ(exported.count(name), 0u) << name;
        EXPECT_EQ(text.find(std::string(",") + name + ","), std::string::npos) << name;
    }
    // The colour accounting dialog's list joins the data; 15 help pages, none of the covers'.
    EXPECT_EQ(exported.count("AcctColorDialogFeatureList"), 1u);
    for (const char* page : {"pCoverPagesHelp", "pSecureJobTypeHelp", "pSeparatorsHelp"}) {
        EXPECT_EQ(exported.count(page), 0u) << page;
    }
}

// The variants' percentages are written with the foundation's decimal text (the host has none of
// that name; the foundation's empty text is the one plugins take), and both variants export the
// trays' tooltip in percent.
TEST(Symbols, TheVariantsTakeTheFoundationsDecimalText)
{
    const auto host = DefinedDynamicSymbols(UIKIT_LIBRARY, true);
    const auto foundation = DefinedDynamicSymbols(KEST_BASEKIT, true);
    EXPECT_EQ(foundation.count("itoa(int)") + foundation.count("itoa(long)"), 2u);
    EXPECT_EQ(foundation.count("pEmptyString"), 1u);
    for (const std::string& symbol : host) EXPECT_NE(symbol.rfind("itoa(", 0), 0u) << symbol;
    for (const char* plugin : {Object("OpalisK7").file, Object("TintaraT2").file}) {
        EXPECT_EQ(UndefinedDynamicSymbols(plugin).count("itoa(long)"), 1u) << plugin;
        EXPECT_EQ(DefinedDynamicSymbols(plugin, true)
                      .count("SetTrayStatusTooltipPercentage(char const*)"),
                  1u)
            << plugin;
    }
}

// The Ravel R4 over the variants' code: its tables both ways (the Opalis K7's for now).
TEST(Symbols, TheRavelR4ExportsAndImportsItsTables)
{
    ExpectExportsAreTable(Object("RavelR4").file, Object("RavelR4").exports);
    ExpectListIsTable(Object("RavelR4").file, Object("RavelR4").exports);
    ExpectImportsAreTable(Object("RavelR4").file, Object("RavelR4").imports,
                          {UIKIT_LIBRARY, KEST_BASEKIT});
    // The custom media types' refresh and data: found by name, never on the list.
    const std::vector<std::string> names = {"RefreshCustomMediaTypeInfo",
                                            "pMediaPDLOIDBase",
                                            "pMediaVisibiltiyOIDBase",
                                            "pPDLFeatureKey",
                                            "pPDLFormat",
                                            "pMarlinCustomMediaList",
                                            "MarlinCustomMediaListIterator"};
    const LoadedData data = ReadLoaded(Object("RavelR4").file, {"_CorvaneSOExportList"}, {}, names);
    ASSERT_TRUE(data.at("_CorvaneSOExportList"));
    for (const std::string& name : names) {
        EXPECT_TRUE(data.at(name)) << name;
        EXPECT_EQ(data.at("_CorvaneSOExportList")->find("," + name + ","), std::string::npos)
            << name;
    }
}

// The Opalis K12 and K13 over the Ravel R4's code: their tables both ways, their lists of 144 and
// 148 names; the K12's ends with the About dialog, the tabs' help and the print-time
// accounting's button, which the K13's lacks; the custom media types found by name, never listed.
TEST(Symbols, TheOpalisK12AndK13ExportTheirTables)
{
    const struct {
        const char* model;
        long names;
        bool aboutAtEnd;
    } rows[] = {{"OpalisK12", 144, true}, {"OpalisK13", 148, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        const OlderSymbolObject& object = Object(row.model);
        ExpectExportsAreTable(object.file, object.exports);
        ExpectListIsTable(object.file, object.exports);
        ExpectImportsAreTable(object.file, object.imports, {UIKIT_LIBRARY, KEST_BASEKIT});
        const std::vector<std::string> names = {"RefreshCustomMediaTypeInfo", "pMediaPDLOIDBase",
                                                "pMarlinCustomMediaList", "TextTabFeatureList"};
        const LoadedData data = ReadLoaded(object.file, {"_CorvaneSOExportList"}, {}, names);
        ASSERT_TRUE(data.at("_CorvaneSOExportList"));
        const std::string text = *data.at("_CorvaneSOExportList");
        EXPECT_EQ(std::count(text.begin(), text.end(), ',') - 1, row.names);
        EXPECT_EQ(
            text.ends_with(",CloseAboutDialog,InvokeAboutDialog,OffTabHelpCallback,EnableButton,"),
            row.aboutAtEnd);
        for (const std::string& name : names) {
            EXPECT_TRUE(data.at(name)) << name;
            EXPECT_EQ(text.find("," + name + ","), std::string::npos) << name;
        }
    }
}

// The Opalis K9: its tables both ways and its list of 169 names, without a tab's defaults; the help
// button below the tabs, the prompt's OK check and the secure dialog's error window after the
// accounting set-up's. The tabs' Defaults setters its window binds are exported off the list.
TEST(Symbols, TheOpalisK9ExportsItsListInItsOrder)
{
    const OlderSymbolObject& k9 = Object("OpalisK9");
    ExpectExportsAreTable(k9.file, k9.exports);
    ExpectListIsTable(k9.file, k9.exports);
    ExpectImportsAreTable(k9.file, k9.imports, {UIKIT_LIBRARY, KEST_BASEKIT});
    const std::string text = ExportList(k9.file);
    EXPECT_EQ(std::count(text.begin(), text.end(), ',') - 1, 169);
    EXPECT_TRUE(text.starts_with(",SecureDialogOk,SecureDialogCancel,"));
    EXPECT_NE(text.find(",CancelDelayCB,InitializeProductPlugin,SetDefaultValueToAll,"),
              std::string::npos);
    EXPECT_NE(text.find(",AcctColorWarningCancel,InvokeBiDiSetupDialog,"), std::string::npos);
    EXPECT_TRUE(
        text.ends_with(",UpdateTextOptionsSummary,EnableAcctSetupOK,OffTabHelpCallback,"
                       "CheckJBAOKButton,JBACancelCallback,JBAValidateAcctCodes,"
                       "SecureDialogErrorDialog,"));
    const auto exported = DefinedDynamicSymbols(k9.file, false);
    // The tabs' Defaults buttons find their setters by name, off the list.
    for (const char* name : {"SetMainTabDefault", "SetLayoutTabDefault", "SetAdvancedTabDefault"}) {
        EXPECT_EQ(exported.count(name), 1u) << name;
        EXPECT_EQ(text.find("," + std::string(name) + ","), std::string::npos) << name;
    }
    for (const char* name : {"SetCustomPaperDialogDefault", "JBAAudAcctTypeSet"}) {
        EXPECT_EQ(exported.count(name), 0u) << name;
    }
}

// The data the Opalis K9's plugin keeps under plain names, and the Opalis K11's as its build:
// the colour prompt's feature list and the pages-per-sheet button last chosen (1 at start); the
// print road and its four ticket groups under their typed names.
TEST(Symbols, TheOpalisK9LineExportsItsColourListPagesPerSideAndPrintRoad)
{
    for (const char* model : {"OpalisK9", "OpalisK11"}) {
        SCOPED_TRACE(model);
        const OlderSymbolObject& object = Object(model);
        const auto exported = DefinedDynamicSymbols(object.file, false);
        EXPECT_EQ(exported.count("AcctColorDialogFeatureList"), 1u);
        EXPECT_EQ(exported.count("iPagesPerSide"), 1u);
        const auto typed = DefinedDynamicSymbols(object.file, true);
        for (const char* routine :
             {"MainPrint(int)", "SerializeJobTypePDLCode(PostscriptPDLWriter*, int)",
              "SerializeTransparencyPDLCode(PostscriptPDLWriter*)",
              "SerializeColorModePDLCode(PostscriptPDLWriter*)",
              "SerializeBannerPDLCode(PostscriptPDLWriter*)"}) {
            EXPECT_EQ(typed.count(routine), 1u) << routine;
        }
        const LoadedData data =
            ReadLoaded(object.file, {"AcctColorDialogFeatureList"}, {"iPagesPerSide"});
        EXPECT_EQ(data.at("AcctColorDialogFeatureList"), ",AcctColorModeSwitch,");
        EXPECT_EQ(data.at("iPagesPerSide"), "1");
    }
}

// The Opalis K11: its tables both ways; the Opalis K9's list with the account type callback
// after the help button below the tabs and again after the check of the IDs (171 names, 170 of
// them distinct), and the saved job dialog's features exported by name, off the list.
TEST(Symbols, TheOpalisK11ExportsTheK9sListWithTheAccountTypeTwice)
{
    const OlderSymbolObject& k11 = Object("OpalisK11");
    ExpectExportsAreTable(k11.file, k11.exports);
    ExpectListIsTable(k11.file, k11.exports);
    ExpectImportsAreTable(k11.file, k11.imports, {UIKIT_LIBRARY, KEST_BASEKIT});
    const LoadedData data = ReadLoaded(
        k11.file, {"_CorvaneSOExportList", "_CorvaneSODisplayName", "saveDialogSettings"});
    ASSERT_TRUE(data.at("_CorvaneSOExportList"));
    const std::string text = *data.at("_CorvaneSOExportList");
    EXPECT_EQ(data.at("_CorvaneSODisplayName"), "Opalis K11 Library");
    EXPECT_EQ(data.at("saveDialogSettings"),
              ",SaveAndPrint,SavedFilename,SavedFolder,SaveSecureJob,SecureSavedPassCode,"
              "SecureSavedConfirmPass,");
    std::set<std::string> distinct;
    std::size_t names = 0;
    for (std::size_t at = 1; at < text.size();) {
        const std::size_t end = text.find(',', at);
        distinct.insert(text.substr(at, end - at));
        ++names;
        at = end + 1;
    }
    EXPECT_EQ(names, 171u);
    EXPECT_EQ(distinct.size(), 170u);
    EXPECT_EQ(distinct.count("saveDialogSettings"), 0u);
    EXPECT_TRUE(
        text.ends_with(",UpdateTextOptionsSummary,EnableAcctSetupOK,OffTabHelpCallback,"
                       "JBAAudAcctTypeSet,CheckJBAOKButton,JBACancelCallback,JBAValidateAcctCodes,"
                       "JBAAudAcctTypeSet,SecureDialogErrorDialog,"));
}

// The first line's one-toner variants: their tables both ways, the Opalis K4's list of 170 names
// and the Opalis K5's of 164, each tab's defaults behind the entry; the Opalis K5 has no saved job
// dialog and no print-time prompt's OK, but keeps the first line's info boxes.
TEST(Symbols, TheFirstLinesOneTonerVariantsExportAndImportTheirTables)
{
    const struct {
        const char* plugin;
        const char* exports;
        const char* imports;
        std::size_t names;
        const char* tail;
    } variants[] = {
        {Object("OpalisK4").file, Object("OpalisK4").exports, Object("OpalisK4").imports, 170,
         ",AccountingCancel,PromptTypeCallback,AcctColorWarningOK,AcctColorWarningCancel,"
         "JBACancelCallback,JBAValidateAcctCodes,InvokeBiDiSetupDialog,"},
        {Object("OpalisK5").file, Object("OpalisK5").exports, Object("OpalisK5").imports, 164,
         ",AccountingCancel,SwapJBAPromptInfoBoxes,SwapJBADefInfoBoxes,InvokeBiDiSetupDialog,"},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.plugin);
        ExpectExportsAreTable(v.plugin, v.exports);
        ExpectListIsTable(v.plugin, v.exports);
        ExpectImportsAreTable(v.plugin, v.imports, {UIKIT_LIBRARY, KEST_BASEKIT});
        const std::string text = ExportList(v.plugin);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) - 1, v.names);
        EXPECT_NE(text.find(",InitializeProductPlugin,SetMainTabDefault,SetLayoutTabDefault,"
                            "SetAdvancedTabDefault,SetCustomPaperDialogDefault,"
                            "SetDefaultValueToAll,"),
                  std::string::npos);
        EXPECT_NE(text.find(v.tail), std::string::npos);
        const auto exported = DefinedDynamicSymbols(v.plugin, false);
        const bool k4 = v.names == 170;
        EXPECT_EQ(text.ends_with(",EnableAcctSetupOK,"), k4);
        for (const char* name : {"SavedJobDialogOk", "JBAValidateAcctCodes"}) {
            EXPECT_EQ(exported.count(name), k4 ? 1u : 0u) << name;
        }
        for (const char* name : {"SwapJBADefInfoBoxes", "SwapJBAPromptInfoBoxes"}) {
            EXPECT_EQ(exported.count(name), k4 ? 0u : 1u) << name;
        }
        for (const char* name : {"OffTabHelpCallback", "JBAAudAcctTypeSet"}) {
            EXPECT_EQ(exported.count(name), 0u) << name;
        }
        // The K4's prompt checks its OK as the IDs are typed: exported off its list.
        EXPECT_EQ(exported.count("CheckJBAOKButton"), k4 ? 1u : 0u);
        EXPECT_EQ(text.find(",CheckJBAOKButton,"), std::string::npos);
    }
}

// Line A's models: their tables both ways; the Tintara T4's table is the Ravel R5's.
TEST(Symbols, LineAsPluginsExportAndImportTheirTables)
{
    const std::pair<const char*, const char*> plugins[] = {
        {Object("RavelR5").file, Object("RavelR5").exports},
        {Object("TintaraT4").file, Object("TintaraT4").exports}};
    for (const auto& [plugin, table] : plugins) {
        ExpectExportsAreTable(plugin, table);
        ExpectListIsTable(plugin, table);
        ExpectImportsAreTable(plugin, Object("RavelR5").imports, {UIKIT_LIBRARY, KEST_BASEKIT});
    }
}

// Line B's model and its builds: each table both ways, the host's and the foundation library's
// names alone imported (the builds' import tables are the Ravel R7's).
TEST(Symbols, LineBsPluginExportsAndImportsItsTables)
{
    for (const char* name : {"RavelR7", "RavelR8", "RavelR9", "RavelR10", "RavelR11"}) {
        SCOPED_TRACE(name);
        const OlderSymbolObject& model = Object(name);
        ExpectExportsAreTable(model.file, model.exports);
        ExpectListIsTable(model.file, model.exports);
        ExpectImportsAreTable(model.file, Object("RavelR7").imports, {UIKIT_LIBRARY, KEST_BASEKIT});
    }
}

// Line B's list holds its 76 callbacks; the print helpers it exports by plain name stand off it.
TEST(Symbols, LineBsListAndItsPlainNamePrintHelpers)
{
    const OlderSymbolObject& model = Object("RavelR7");
    const std::string text = ExportList(model.file);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) - 1, 76u);
    EXPECT_TRUE(text.starts_with(",InitializeProductPlugin,SetMainTabDefault,SetTextTabDefault,"));
    EXPECT_NE(text.find(",DefaultAdvPaperDialog,WickamPrintButtonInvocation,SecurePrintOk,"),
              std::string::npos);
    EXPECT_NE(text.find(",MediaSelectionTrayCB,SecureDialogCancel,SecureDialogOk,"),
              std::string::npos);
    EXPECT_TRUE(
        text.ends_with(",ProofPrintCancel,ProofPrintOk,SavedJobDialogCancel,SavedJobDialogOk,"));
    const auto exported = DefinedDynamicSymbols(model.file, false);
    for (const char* name : {"AssembleSpoolFilename", "SendJobToTransmitQueue",
                             "SetFontInformation", "PerformPDLFileManipulation",
                             "ConvertManPageToPostscript", "TransformImageFileToPostscript",
                             "PerformBookletManipulation", "DisplayAdvPaperDialog"}) {
        EXPECT_EQ(exported.count(name), 1u) << name;
        EXPECT_EQ(text.find("," + std::string(name) + ","), std::string::npos) << name;
    }
}

// Line B's print road routines each build exports off its list: the print callbacks, the
// accounting and job type blocks, the job's name and the job type dialogs' details by plain name
// (the proof dialog's on the Ravel R7 and R9 only), the booklet steps under their typed names
// (they take the spool file's name as a string) and the plain-named one.
TEST(Symbols, LineBsPrintRoadRoutinesByTheirExportedNames)
{
    const std::string spoolName =
        "(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >&)";
    for (const char* name : {"RavelR7", "RavelR8", "RavelR9", "RavelR10", "RavelR11"}) {
        SCOPED_TRACE(name);
        const OlderSymbolObject& model = Object(name);
        const auto plain = DefinedDynamicSymbols(model.file, false);
        const auto typed = DefinedDynamicSymbols(model.file, true);
        for (const char* routine :
             {"WickamR3PrintCallback", "R3PrintCallback", "InjectRavelAccountingInfo",
              "FetchBasePrintFilename", "SerializeJobTypePDLCode", "GetPersonalSavedJobDetails",
              "PerformBookletManipulation"}) {
            EXPECT_EQ(plain.count(routine), 1u) << routine;
        }
        const bool proof = std::string(name) == "RavelR7" || std::string(name) == "RavelR9";
        EXPECT_EQ(plain.count("GetProofPrintJobDetails"), proof ? 1u : 0u);
        for (const char* routine : {"BookletManipulation", "M5BookletManipulation"})
            EXPECT_EQ(typed.count(routine + spoolName), 1u) << routine;
    }
}

// The Ravel R6: its tables both ways and a list of 70 names; the host's and the foundation
// library's names alone imported (libRavelBase's it looks up at the call), and no function of
// libRavelBase's exported again (the library's status session the one datum they share).
TEST(Symbols, TheRavelR6ExportsAndImportsItsTables)
{
    const OlderSymbolObject& model = Object("RavelR6");
    ExpectExportsAreTable(model.file, model.exports);
    ExpectListIsTable(model.file, model.exports);
    ExpectImportsAreTable(model.file, model.imports, {UIKIT_LIBRARY, KEST_BASEKIT});
    const LoadedData data = ReadLoaded(
        model.file, {"_CorvaneSOExportList", "_CorvaneSODisplayName", "_CorvaneSOVersion"},
        {"_lib_version"});
    ASSERT_TRUE(data.at("_CorvaneSOExportList"));
    const std::string text = *data.at("_CorvaneSOExportList");
    EXPECT_EQ(data.at("_CorvaneSODisplayName"), "Ravel R6 Library");
    EXPECT_EQ(data.at("_CorvaneSOVersion"), "0.1");
    EXPECT_EQ(data.at("_lib_version"), "1");
    EXPECT_EQ(std::count(text.begin(), text.end(), ',') - 1, 70);
    EXPECT_EQ(text.rfind(",InitializeProductPlugin,SetMainTabDefault,", 0), 0u);
    EXPECT_NE(text.find(",RavelR6PrintButtonInvocation,SecurePrintOk,SecurePrintCancel,"
                        "RavelR6JobTypeSetCallback,PersonalPrintOk,PersonalPrintCancel,"
                        "PSJobTypeSetCallback,"),
              std::string::npos);
    EXPECT_EQ(text.size() - text.rfind(",SynchronizeLDAPConnection,"),
              std::string(",SynchronizeLDAPConnection,").size());
    // It binds libRavelBase through the host alone: no load-time need of it (nor of a window
    // system); besides the run-times only the host and the foundation library, as every older
    // plugin of this build.
    const std::string dynamic = kest::test::ProgramOutput({"readelf", "-d", model.file});
    std::istringstream entries(dynamic);
    for (std::string line; std::getline(entries, line);) {
        if (line.find("(NEEDED)") == std::string::npos) continue;
        const std::size_t open = line.find('[');
        const std::string needed = line.substr(open + 1, line.find(']') - open - 1);
        const bool runtime = needed.rfind("libc.so", 0) == 0 || needed.rfind("libdl.so", 0) == 0 ||
                             needed.rfind("libm.so", 0) == 0 ||
                             needed.rfind("libstdc++.so", 0) == 0 ||
                             needed.rfind("libgcc_s.so", 0) == 0;
        const bool project = needed == "libuikit.so" || needed == "libbasekit.so";
        EXPECT_TRUE(runtime || project) << needed;
    }
    const auto own = DefinedDynamicSymbols(model.file, false);
    for (const std::string& symbol : DefinedDynamicSymbols(Object("RavelBase").file, false)) {
        // The data the library reads of its loading plugin by name.
        if (symbol == "pBiDi" || symbol == "AdvPaperFeatureList" ||
            symbol == "QelPaperFeatureList" || symbol.rfind("_CorvaneSO", 0) == 0 ||
            symbol == "_lib_version")
            continue;
        EXPECT_EQ(own.count(symbol), 0u) << symbol;
    }
}

}  // namespace

// Line D's models: their tables both ways and their export lists of 18, 22 and 16 names; they
// import the host's and the foundation library's names alone (libOpalisProBase's and liblanfax's
// they look up when they call them), so that each loads with every name bound at once.
TEST(Symbols, TheLineDPluginsExportAndImportTheirTables)
{
    const struct {
        const char* plugin;
        const char* exports;
        const char* imports;
        const char* list;
    } models[] = {
        {Object("OpalisK17").file, Object("OpalisK17").exports, Object("OpalisK17").imports,
         ",InitializeProductPlugin,DefaultAdvPaperDialog,SetMainTabDefault,SetOptionsTabDefault,"
         "SetLayoutTabDefault,SetAdvancedTabDefault,SetTextTabDefault,SetInstallableTabDefault,"
         "SetCustomPaperDialogDefault,SetDefaultValueToAll,DefaultSeparatorDialog,"
         "TransparencySeparatorMenuItemCallback,CoversDialogCancel,UpdateCoversSummary,"
         "LorrickPrintButtonInvocation,LorrickDelayDialogOK,SeparatorDialogOk,"
         "SeparatorDialogCancel,"},
        {Object("OpalisK18").file, Object("OpalisK18").exports, Object("OpalisK18").imports,
         ",InitializeProductPlugin,DefaultAdvPaperDialog,SetMainTabDefault,SetOptionsTabDefault,"
         "SetLayoutTabDefault,SetTextTabDefault,SetInstallableTabDefault,"
         "SetCustomPaperDialogDefault,SetDefaultValueToAll,DefaultSeparatorDialog,"
         "TransparencySeparatorMenuItemCallback,CoversMenuItemCallback,CoversDialogCancel,"
         "UpdateCoversSummary,OpalisK18PrintButtonInvocation,OpalisK18AddCoversOk,"
         "OpalisK18AddCoversCancel,OpalisK18DelayDialogOK,SeparatorDialogOk,"
         "SeparatorDialogCancel,OpalisK18JobTypeSetCallback,OpalisK18JustInTimeBidi,"},
        {Object("OpalisK19").file, Object("OpalisK19").exports, Object("OpalisK19").imports,
         ",InitializeProductPlugin,DefaultAdvPaperDialog,SetMainTabDefault,SetOptionsTabDefault,"
         "SetLayoutTabDefault,SetTextTabDefault,SetInstallableTabDefault,SetDefaultValueToAll,"
         "DefaultSeparatorDialog,TransparencySeparatorMenuItemCallback,"
         "OpalisK19PrintButtonInvocation,OpalisK19DelayDialogOK,SeparatorDialogOk,"
         "SeparatorDialogCancel,OpalisK19JobTypeSetCallback,OpalisK19JustInTimeBidi,"},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.plugin);
        ExpectExportsAreTable(model.plugin, model.exports);
        ExpectListIsTable(model.plugin, model.exports);
        ExpectImportsAreTable(model.plugin, model.imports, {UIKIT_LIBRARY, KEST_BASEKIT});
        EXPECT_EQ(ExportList(model.plugin), model.list);
    }
}

// Line E's models: their tables both ways; they import the host's and the foundation library's
// names alone (libRavelBase's and liblanfax's they look up when they call them), so that each
// loads with every name bound at once. Their export lists are checked word for word by the line's
// own test program.
TEST(Symbols, TheLineEPluginsExportAndImportTheirTables)
{
    for (const char* name : {"RavelR13", "RavelR14", "RavelR15", "OpalisK20", "RavelR16",
                             "RavelR17", "RavelR18", "RavelR19", "RavelR20", "RavelR21"}) {
        SCOPED_TRACE(name);
        const OlderSymbolObject& model = Object(name);
        ExpectExportsAreTable(model.file, model.exports);
        ExpectListIsTable(model.file, model.exports);
        ExpectImportsAreTable(model.file, model.imports, {UIKIT_LIBRARY, KEST_BASEKIT});
    }
}

// Line C's own routines over the host's objects, for each of the line's models: the cover sheets,
// the paper types, the page extent and its custom size, the a2ps layout and media, and the tray
// tooltip against snmpd.
#include <olderplugin/KSTarnLine.h>
#include <olderplugin/KSTarnLineAccounting.h>

#include <ExportTable.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Files.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/PostscriptPDLWriter.h>

#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SnmpAgent.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Compares what the line's routines and generated definitions yield with values written out by
// hand. The tests that open a model's documents walk the XML directly or load it into Features,
// while those on a2ps, page extent, job type and tooltip drive plugin calls that take no profile,
// writer or session as an argument. Such calls depend on process-wide state: the profile chosen
// with UseProfile, pDriverPDLWriter and pBiDi. That state therefore has to be set before the call,
// and put back afterwards so that a later test doesn't inherit it. The profile tests go back to
// the K14.
extern BaseBiDiSession* pBiDi;

namespace older::models {
// A const at namespace scope has internal linkage by default in C++, so extern is what ties these
// names to definitions in another translation unit.
extern const KSTarnLineProfile kOpalisK14;
extern const KSTarnLineProfile kOpalisK15;
extern const KSTarnLineProfile kOpalisK16;
}  // namespace older::models

namespace {

namespace line = older::kstarnline;
using ::testing::ElementsAreArray;

const KSTarnLineProfile& K14()
{
    return older::models::kOpalisK14;
}

// Every callback a model's window binds is the plugin's (listed or not), libKSTarn's, or one the
// host answers itself.
TEST(KSTarnLineDocuments, EveryCallbackOfEachModelIsBound)
{
    // These three names are accepted for all the models without appearing in an export table.
    // Adding a name here weakens the check for the three members at once.
    std::set<std::string> library = {"GTKEventHandler", "Exit", "ProcessPushButtonHelpInvocation"};
    for (const olderexports::Row& row : olderexports::Read(KSTARN_EXPORTS).rows) {
        // Only rows of kind C or UNLISTED count as callbacks; a callback exported under another
        // kind would be reported as unbound.
        if (row.kind == "C" || row.kind == "UNLISTED") library.insert(row.name);
    }
    for (const OlderTestModel& model : OlderTestModels()) {
        // A fresh copy of the library's names for each model. Collecting into one shared set would
        // let a callback exported by one model satisfy a window of another.
        std::set<std::string> bound = library;
        for (const olderexports::Row& row : olderexports::Read(model.exports).rows) {
            if (row.kind == "C" || row.kind == "UNLISTED") bound.insert(row.name);
        }
        olderdocs_test::Doc gui(*model.profile->mainGui);
        // A fatal assertion returns from the whole test, so when one model's window definition
        // doesn't parse, the models after it are not checked in that run.
        ASSERT_NE(gui.root(), nullptr) << model.name;
        olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
            for (const char* attribute : {"AddCallback", "MouseInCallback"}) {
                // Nodes may carry either attribute, both or neither. One that is present must name
                // a bound callback, so an empty value fails as well unless an export row has an
                // empty name.
                if (!olderdocs_test::HasAttr(node, attribute)) continue;
                const std::string callback = olderdocs_test::Attr(node, attribute);
                EXPECT_EQ(bound.count(callback), 1u)
                    << model.name << " " << olderdocs_test::Attr(node, "Name") << ": " << callback;
            }
        });
    }
}

// Each member's dialogs as the line's Parts give them, and the features its code and libKSTarn's
// fax session read declared, with the accounting masks and the booklet gutter at their defaults.
TEST(KSTarnLineDocuments, DialogsAndFeaturesOfEachModel)
{
    // Width and height are kept as text because they are compared with the raw attribute: "290"
    // matches only "290", not "290.0" or " 290".
    struct Dialog {
        const char* name;
        const char* title;
        const char* width;
        const char* height;
        bool modal;
    };
    const Dialog dialogs[] = {
        {"BookletOptionsDialog", "Booklet Options", "290", "330", true},
        {"TransparencySeparatorsDialog", "Transparency Separators", "350", "390", false},
        {"InstallableOptionsDialog", "Installable Options", "300", "470", true},
        {"AccountingSetupDialog", "Accounting", "400", "370", true},
    };
    // The expected defaults are the literal attribute text as well, so "True" would not match
    // "true".
    const std::pair<const char*, const char*> defaults[] = {
        {"SaveAcctCodes", "True"}, {"ConcealUserID", "True"}, {"ConcealAccount", "True"},
        {"GutterValue", "24"},     {"CreepValue", "0"},
    };
    const char* read[] = {"FontName",          "FontSize",
                          "TopMargin",         "BottomMargin",
                          "LeftMargin",        "RightMargin",
                          "SeparatorType",     "AdvSeparatorTray",
                          "InstOptLowerTrays", "InstOptHighCapFeeder",
                          "HolePunchUnits",    "InstOptLanFax",
                          "LanFaxConfSheet",   "LanFax Resolution",
                          "LanFax Send Speed", "LanFax Send Time",
                          "SendAtHr",          "SendAtMin",
                          "SendAtAmPm",        "LanFax Cover Sheet Option"};
    for (const OlderTestModel& model : OlderTestModels()) {
        SCOPED_TRACE(model.name);
        olderdocs_test::Doc gui(*model.profile->mainGui);
        // The map holds bare pointers into gui's tree, so it may only be used while gui is in
        // scope. A name used by two dialogs keeps the later node, which means the count below
        // proves presence and not uniqueness.
        std::map<std::string, xmlNode*> windows;
        olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
            if (olderdocs_test::Name(node) == "DialogWindow")
                windows[olderdocs_test::Attr(node, "Name")] = node;
        });
        for (const Dialog& dialog : dialogs) {
            // This has to come before the subscript on the next line, which would insert a null
            // node for an unknown name and hand it to Attr.
            ASSERT_EQ(windows.count(dialog.name), 1u) << dialog.name;
            xmlNode* window = windows[dialog.name];
            EXPECT_EQ(olderdocs_test::Attr(window, "Title"), dialog.title) << dialog.name;
            EXPECT_EQ(olderdocs_test::Attr(window, "Width"), dialog.width) << dialog.name;
            EXPECT_EQ(olderdocs_test::Attr(window, "Height"), dialog.height) << dialog.name;
            // Only the exact style "Modal" counts as modal. For the transparency dialog, where
            // modal is false, any other style passes, whatever its text.
            EXPECT_EQ(olderdocs_test::Attr(window, "DialogStyle") == "Modal", dialog.modal)
                << dialog.name;
        }
        olderdocs_test::Doc driver(*model.profile->printDriver);
        std::map<std::string, std::string> features;
        olderdocs_test::Walk(driver.root(), [&](xmlNode* node) {
            if (olderdocs_test::Name(node) == "Feature")
                features[olderdocs_test::Attr(node, "Keyword")] =
                    olderdocs_test::Attr(node, "Default");
        });
        // The subscript inserts an empty string for a feature the driver lacks, which then differs
        // from the expected value, as none of those is empty. It also leaves the name in the map,
        // so a name placed in both lists would pass the presence check below even if the driver
        // lacked it.
        for (const auto& [feature, value] : defaults)
            EXPECT_EQ(features[feature], value) << feature;
        // Only presence is required here; the defaults of these features are left open.
        for (const char* feature : read) EXPECT_EQ(features.count(feature), 1u) << feature;
    }
}

// A feature's options as the models' own descriptions give them: every option in order, or (where
// only some are named) the options at their places and their count; its default where one is given.
struct OptionTable {
    const char* feature;
    // The full list in order. It is compared only when count is 0 and at is empty; a row that sets
    // either of those has this field ignored.
    std::vector<std::string> options;
    // The expected number of options, where 0 means that the number is not checked on its own.
    std::size_t count = 0;
    // Pairs of a zero-based place and the keyword expected there, for lists of which only some
    // entries are pinned down.
    std::vector<std::pair<std::size_t, std::string>> at = {};
    // The keyword of the default option; null leaves the default unchecked.
    const char* defaultOption = nullptr;
};

// Keeps the order and puts the prefix before each word: "FC" with Tray1 and Tray2 gives FCTray1
// and FCTray2. An empty list gives an empty list.
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& words)
{
    std::vector<std::string> options;
    for (const std::string& word : words) options.push_back(prefix + word);
    return options;
}

// A member's own tables: its sizes, paper types, trays (as its cover lists name them) and
// finishers.
struct MemberTables {
    const char* name;
    const KSTarnLineProfile* profile;
    // Sizes and trays are stored bare, because several features use the same words under different
    // prefixes (Adv, Sep, FC, BC). The paper types below already carry their Adv prefix and are
    // used as they stand.
    std::vector<std::string> sizes;
    std::vector<std::string> paperTypes;
    std::vector<std::string> trays;
    OptionTable finisher;
    // Tells whether the member has the OutputColorCorrection feature; the test checks its absence
    // as strictly as its presence.
    bool colourCorrection;
};

// The order of the entries matters, since options are compared place by place. The shared list has
// 27 sizes, so the K14 has 27, the K15 26 + 1 = 27 and the K16 26 + 4 = 30, before the custom size
// is added.
std::vector<MemberTables> LineCTables()
{
    const std::vector<std::string> sizes = {
        "A4",          "Letter", "Legal",        "Ledger",  "A3",          "Hagaki",
        "Postcard4x6", "A6",     "Tyoukei",      "Monarch", "Envelope10",  "EnvelopeDL",
        "Postcard5x7", "B6",     "Statement",    "A5",      "Postcard6x9", "B5",
        "Executive",   "16Kai",  "DoubleHagaki", "8x10",    "215x315",     "Legal13",
        "B4",          "8Kai",   "11x15"};
    // The Opalis K15's and K16's sizes: the K14's without Postcard 6x9, then their own.
    const auto without6x9 = [&](std::vector<std::string> own) {
        // The remaining sizes keep their shared order and the member's own go at the end, so a K16
        // list ends in 11x15, 9x11, A4Oversize, 12x18, SRA3.
        std::vector<std::string> member;
        for (const std::string& size : sizes)
            if (size != "Postcard6x9") member.push_back(size);
        member.insert(member.end(), own.begin(), own.end());
        return member;
    };
    return {
        {"OpalisK14",
         &older::models::kOpalisK14,
         sizes,
         {"AdvPrtDef",       "AdvStationary",  "AdvStationary2", "AdvPunched",    "AdvLetterhead",
          "AdvTransparency", "AdvThick1",      "AdvThick1S2",    "AdvThick2",     "AdvThick2S2",
          "AdvRecycled",     "AdvFine",        "AdvLabel",       "AdvPreprinted", "AdvEnvelope",
          "AdvCoating1A",    "AdvCoating1AS2", "AdvCoating1",    "AdvCoating1S2", "AdvUser1",
          "AdvUser2",        "AdvUser3",       "AdvUser4",       "AdvUser5",      "AdvOther",
          "AdvAutoType"},
         {"Tray1", "Tray2", "Tray3", "Tray2HC", "Tray3HC", "Tray5", "Tray6"},
         {"InstOptFinisher", {"OCT", "AFinisher", "BFinisher", "SBFinisher", "SBFinisherBM"}},
         true},
        {"OpalisK15",
         &older::models::kOpalisK15,
         without6x9({"9x11"}),
         {"AdvPrtDef",       "AdvStationary", "AdvStationary2", "AdvPunched",  "AdvLetterhead",
          "AdvTransparency", "AdvThin1",      "AdvThick1",      "AdvThick2",   "AdvRecycled",
          "AdvFine",         "AdvLabel",      "AdvPreprinted",  "AdvEnvelope", "AdvUser1",
          "AdvUser2",        "AdvUser3",      "AdvUser4",       "AdvUser5",    "AdvOther",
          "AdvAutoType"},
         {"Tray1", "Tray2", "Tray3", "Tray4", "Tray3HC", "Tray4HC", "Tray5", "Tray6"},
         {"InstOptFinisher", {"OCT", "AFinisher", "SBFinisher", "SBFinisherBM"}},
         false},
        {"OpalisK16",
         &older::models::kOpalisK16,
         without6x9({"9x11", "A4Oversize", "12x18", "SRA3"}),
         {"AdvPrtDef",       "AdvStationary", "AdvStationary2", "AdvPunched",  "AdvLetterhead",
          "AdvTransparency", "AdvThin1",      "AdvThick1",      "AdvThick1S2", "AdvThick2",
          "AdvThick2S2",     "AdvRecycled",   "AdvFine",        "AdvLabel",    "AdvPreprinted",
          "AdvEnvelope",     "AdvCoating1",   "AdvCoating1S2",  "AdvCoating2", "AdvCoating2S2",
          "AdvUser1",        "AdvUser2",      "AdvUser3",       "AdvUser4",    "AdvUser5",
          "AdvOther",        "AdvAutoType"},
         {"Tray1", "Tray2", "Tray3", "Tray4", "Tray3HC", "Tray4HC", "Tray5"},
         {"InstOptFinisher",
          {"OCT", "BFinisher", "CFinisher", "SaddleCFinisher"},
          0,
          {},
          "BFinisher"},
         true},
    };
}

// The tables the three members share, and each member's own around them.
std::vector<OptionTable> OptionTablesOf(const MemberTables& member)
{
    // Used for the on/off features; the order puts False at index 0 and True at index 1.
    const std::vector<std::string> no = {"False", "True"};
    std::vector<std::string> sizes = Prefixed("Adv", member.sizes);
    // The custom size (ours: the models give the frame and its features, not its option) last.
    sizes.push_back("AdvCustom");
    // The trays sit at different offsets in the two kinds of list: after two other options for the
    // separator and after one for the paper tray. On the K14, Tray1 is expected as SepTray1 at
    // place 2 and as AdvTray1 at place 1, and Tray6, the seventh tray, at places 8 and 7.
    std::vector<std::pair<std::size_t, std::string>> separatorTrays;
    std::vector<std::pair<std::size_t, std::string>> paperTrays;
    for (std::size_t i = 0; i < member.trays.size(); ++i) {
        separatorTrays.emplace_back(i + 2, "Sep" + member.trays[i]);
        paperTrays.emplace_back(i + 1, "Adv" + member.trays[i]);
    }
    // Where a row gives a default, the 0 and {} before it only fill the count and place fields, so
    // its options are still compared in full. The size counts are taken after AdvCustom was
    // appended, which makes 28 for the K14 and K15 and 31 for the K16. Tray counts include the
    // leading options: the K14's 7 trays give 8 paper tray options and 9 separator ones.
    std::vector<OptionTable> tables = {
        {"JobType", {"Normal", "Secure", "Sample", "Delay", "Saved", "FaxV1"}},
        {"BannerPage", {"LPDBannerOff", "LPDBannerOn"}, 0, {}, "LPDBannerOn"},
        {"PrintAmpm", {"AmPrint", "PmPrint"}},
        {"NUpSetting", {"Nup1", "Nup2", "Nup4", "Nup6", "Nup9", "Nup16"}},
        {"N-UpOutlines", no},
        {"PageLayout", {"PagesPerSheet", "BookletLayout"}},
        {"QelPaperSize", sizes, 0, {}, "AdvA4"},
        {"AdvPaperSize", sizes, 0, {}, "AdvA4"},
        {"QelPaperType", member.paperTypes},
        {"AdvPaperType", member.paperTypes},
        {"QelPaperTray", {}, member.trays.size() + 1, paperTrays},
        {"AdvPaperTray", {}, member.trays.size() + 1, paperTrays},
        {"CoverOptions", {"CoverNone", "CoverFirst", "CoverLast", "CoverFirstLastSame"}},
        {"FrontCoverSource", Prefixed("FC", member.trays)},
        {"BackCoverSource", Prefixed("BC", member.trays)},
        member.finisher,
        {"PKeyStapleVisible", {}, 5},
        {"PKeyPunchVisible", {}, 7},
        {"FinishingSelection_NoStaple", {}, 5, {{0, "FinishingSelection_NoStaple"}}},
        {"FinishingSelection_NoPunch", {}, 7, {{0, "FinishingSelection_NoPunch"}}},
        {"BookletFinishing", {"NoneFold", "BookletFold", "BookletFoldStaple"}},
        {"BookletCreation", {}, 2},
        {"PageBorders", {}, 2},
        {"SMSize_A4", {}, sizes.size(), {{0, "SMSize_A4"}}},
        {"SMType_PrtDef", {}, member.paperTypes.size(), {{0, "SMType_PrtDef"}}},
        {"SMTray_Auto", {}, member.trays.size() + 1, {{0, "SMTray_Auto"}}},
        {"AdvSeparatorTray", {}, member.trays.size() + 2, separatorTrays},
        {"SeparatorType", {}, 2},
        {"InstOptHighCapFeeder", {}, 2},
        {"JBAEnabled",
         {"NoJBA", "SendUserAndAccount", "SendUserOnly", "SendAccountOnly", "SendBillingOnly",
          "SendAll"},
         0,
         {},
         "NoJBA"},
        {"AcctPrompt", {"PromptforEveryJob", "DefAcctCodes"}, 0, {}, "PromptforEveryJob"},
        {"SaveAcctCodes", no, 0, {}, "True"},
        {"ConcealUserID", no, 0, {}, "True"},
        {"ConcealAccount", no, 0, {}, "True"},
    };
    // Only the last of the three options is pinned by name; the first two are merely counted.
    if (member.colourCorrection)
        tables.push_back({"OutputColorCorrection", {}, 3, {{2, "OutputColorCorrectionNone"}}});
    // Only the K14's number of options is pinned. For the other two members this feature's
    // presence is checked in DialogsAndFeaturesOfEachModel, but not its size.
    if (std::string(member.name) == "OpalisK14") tables.push_back({"InstOptLowerTrays", {}, 3});
    return tables;
}

// The features the line's lists name that the models give no options for: the definitions leave
// them out, and the host passes over a name its features lack.
const std::set<std::string> kListedWithoutOptions = {
    "ImageQuality", "LightenDarken",      "CMYKSourceColor", "OutputColor",
    "JobOffset",    "FeedEdge",           "TonerSaver",      "BookletOptionSetting",
    "LayoutDuplex", "BookletOrientation", "SPAdvPaperType"};

// Each member's generated feature definition against the option tables of the line's own model
// descriptions, and against the lists it exports: a feature a dialog or tab saves or resets is one
// the definition has, but for those the models give no options.
TEST(KSTarnLineDocuments, TheOptionTablesOfTheLinesModels)
{
    for (const MemberTables& member : LineCTables()) {
        SCOPED_TRACE(member.name);
        // Built anew for each member, so a feature loaded for one model can't make a lookup
        // succeed for the next.
        Features features;
        ASSERT_TRUE(features.load(*member.profile->common.printDriver));
        for (const OptionTable& table : OptionTablesOf(member)) {
            SCOPED_TRACE(table.feature);
            const QelFeature* feature = features.find(table.feature);
            // The pointer is dereferenced right below, so an unknown feature has to end the test
            // here. The trace lines name the member and the feature.
            ASSERT_NE(feature, nullptr);
            std::vector<std::string> options;
            for (const QelOption& option : feature->options) options.push_back(option.keyword);
            // Without places and without a count the row stands for the complete list, and both
            // the order and the number of options must agree.
            if (table.at.empty() && table.count == 0) EXPECT_EQ(options, table.options);
            if (table.count != 0) EXPECT_EQ(options.size(), table.count);
            for (const auto& [place, keyword] : table.at) {
                // Guards the subscript below: a list shorter than expected ends the test instead
                // of being read past its end.
                ASSERT_LT(place, options.size());
                EXPECT_EQ(options[place], keyword);
            }
            if (table.defaultOption != nullptr) {
                // The index is signed, and a negative one would turn into a huge subscript in the
                // cast below, so it is ruled out first.
                ASSERT_GE(feature->index, 0);
                EXPECT_EQ(options[static_cast<std::size_t>(feature->index)], table.defaultOption);
            }
        }
        // Works in both directions: the K14 and K16 must have the feature, and the K15 must not.
        EXPECT_EQ(features.find("OutputColorCorrection") != nullptr, member.colourCorrection);
        const KSTarnLineLists& lists = member.profile->lists;
        for (const char* list :
             {lists.advPaper, lists.qelPaper, lists.separator, lists.mainTab, lists.optionsTab,
              lists.layoutTab, lists.textTab, lists.installableTab, lists.advancedTab,
              lists.customPaperSize, lists.bookletDialog, lists.stmDialog, lists.coversDialog,
              lists.instOptDialog, lists.accountingDialog}) {
            std::stringstream names(list);
            // Splits the list at commas without trimming, so "A, B" would look up " B" with its
            // blank. Two commas in a row give an empty name, which is skipped.
            for (std::string name; std::getline(names, name, ',');) {
                if (name.empty() || kListedWithoutOptions.count(name) != 0) continue;
                // A member without colour correction may still name the feature in its lists. The
                // check before this loop has already settled that its definition lacks it.
                if (name == "OutputColorCorrection" && !member.colourCorrection) continue;
                EXPECT_NE(features.find(name), nullptr) << list << ": " << name;
            }
        }
    }
}

// The accounting entries' filters cut the text at the first byte they refuse (bytes from 0x80
// count as below 0x20); the partial one refuses DEL too.
TEST(KSTarnLineAccounting, TextFiltersCutAtTheFirstRefusedByte)
{
    // The DEL case is written as two adjacent literals because a hex escape takes as many hex
    // digits as follow, and the c and d of "cd" are hex digits. The bytes 0xC3 0xA9 are one
    // accented letter in UTF-8, and the cut falls before the first of them.
    const struct {
        const char* text;
        const char* all;
        const char* part;
    } cases[] = {
        {"alice 42~", "alice 42~", "alice 42~"},
        {"bo\tb", "bo", "bo"},
        {"ab\x7f"
         "cd",
         "ab\x7f"
         "cd",
         "ab"},
        {"caf\xc3\xa9", "caf", "caf"},
        {"\nx", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string all = c.text;
        // The filter works in place on the string's buffer and ends the text with a terminator,
        // while the std::string keeps its old size: "bo\tb" still has size 4 afterwards. That is
        // why the results are compared through c_str() and not as strings.
        ValidateAllASCII(all.data());
        EXPECT_STREQ(all.c_str(), c.all) << c.text;
        // Starts again from the unfiltered text; running the second filter on the first one's
        // result would hide which of them made the cut.
        std::string part = c.text;
        ValidatePartASCII(part.data());
        EXPECT_STREQ(part.c_str(), c.part) << c.text;
    }
}

TEST(KSTarnLineCovers, CoverSheetValuesByOptionAndSource)
{
    // Tray1, Tray2, Tray3, Tray2HC, Tray3HC, Tray5, Tray6.
    const int expected[] = {1, 2, 3, 2, 3, 5, 6};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(K14().coverSheetValue(index), expected[index]) << index;

    // The first three fields are option indexes, and the two texts are the PostScript fragments
    // they should lead to. The blank at the end of a fragment keeps a value such as 1 from
    // matching 10, and the slash at its start keeps /CoverSheet from matching inside
    // /BackCoverSheet.
    struct Case {
        int option, front, back;
        const char* frontValue;
        const char* backValue;
    };
    // CoverNone, CoverFirst, CoverLast with BCTray2HC, CoverFirstLastSame with FCTray5/BCTray1.
    const Case cases[] = {{0, 5, 0, "/CoverSheet 0 ", "/BackCoverSheet 0 "},
                          {1, 6, 1, "/CoverSheet 6 ", "/BackCoverSheet 0 "},
                          {2, 0, 3, "/CoverSheet 0 ", "/BackCoverSheet 2 "},
                          {3, 5, 0, "/CoverSheet 5 ", "/BackCoverSheet 1 "}};
    for (const Case& c : cases) {
        // A source counts only when the option uses that side. With option 0 the front index 5 is
        // ignored and gives 0; with option 2 the back index 3 is Tray2HC and gives 2; with option
        // 3 both sides are coded, index 5 as 5 and index 0 as 1.
        const auto [front, back] = line::CoverCodes(K14(), c.option, c.front, c.back);
        // The front code is compared as a whole because its stack handling matters. If the
        // procedure set knows setcoversheet, the procedure is fetched and run on a one-entry
        // dictionary; otherwise "pop pop" drops the two operands left by "2 copy known", and the
        // job goes on with a clean stack.
        EXPECT_EQ(front,
                  std::string("/Custom /ProcSet findresource /setcoversheet 2 copy known {get 1 "
                              "dict dup ") +
                      c.frontValue + "put exch exec pop} {pop pop} ifelse")
            << c.option;
        EXPECT_THAT(back, ::testing::HasSubstr(c.backValue)) << c.option;
    }
}

// The members' own tables: the Opalis K15's paper types and the Opalis K16's cover values (Tray1 to
// Tray4, Tray3HC, Tray4HC, Tray5), which the K15 follows on its list (Tray6 after Tray5).
TEST(KSTarnLineMembers, PaperTypesAndCoverValuesOfTheK15AndK16)
{
    const KSTarnLineProfile& k15 = older::models::kOpalisK15;
    const KSTarnLineProfile& k16 = older::models::kOpalisK16;
    // Index 10 is AdvFine in the K15's list and gives "fine thick2", while the K14's AdvFine, at
    // index 11, gives plain "fine". Both the index and the code depend on the member, so a
    // profile's table can't stand in for another's.
    EXPECT_EQ(line::PaperTypeCode(k15.paperTypes, 10),
              "<< /MediaClass (fine thick2) >> setpagedevice");
    EXPECT_EQ(line::PaperTypeCode(k15.paperTypes, 13),
              "<< /MediaClass (envelope) /ManualFeed true >> setpagedevice");
    // Index 20 is the K15's last entry, AdvAutoType, which yields no code.
    EXPECT_EQ(line::PaperTypeCode(k15.paperTypes, 20), "");
    // Index 19 is AdvCoating2S2 on the K16; the side-two media tested here ask for manual feed
    // too.
    EXPECT_EQ(line::PaperTypeCode(k16.paperTypes, 19),
              "<< /MediaClass (coating2 side2) /ManualFeed true >> setpagedevice");
    // Index 26 is AdvAutoType on the K16, whereas on the K14 the same index lies beyond the table.
    // Both give an empty code.
    EXPECT_EQ(line::PaperTypeCode(k16.paperTypes, 26), "");

    const int k16Values[] = {1, 2, 3, 4, 3, 4, 5};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(k16.coverSheetValue(index), k16Values[index]) << index;
    const int k15Values[] = {1, 2, 3, 4, 3, 4, 5, 6};
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(k15.coverSheetValue(index), k15Values[index]) << index;
    // On the K16 index 6 is Tray5, hence 5. On the K14 it would be Tray6, so this also shows that
    // the codes use the profile passed in.
    EXPECT_THAT(line::CoverCodes(k16, 3, 5, 6).second, ::testing::HasSubstr("/BackCoverSheet 5 "));
    // Index 5 is Tray4HC on the K16 and gives 4, where the K14 would give 5.
    EXPECT_THAT(line::CoverCodes(k16, 1, 5, 0).first, ::testing::HasSubstr("/CoverSheet 4 "));
}

TEST(KSTarnLinePaper, PaperTypesAndPageSizeCodes)
{
    struct Case {
        int index;
        const char* code;
    };
    // An empty code covers the printer's default at index 0, the automatic type and indexes
    // outside the table on either side, so a caller can pass on an index of -1. Index 17 is
    // AdvCoating1, whose class is nevertheless "coating2": keyword and media class need not share
    // a number.
    const Case cases[] = {
        {0, ""},
        {7, "<< /MediaClass (thick1 side2) /ManualFeed true >> setpagedevice"},
        {11, "<< /MediaClass (fine) >> setpagedevice"},
        {17, "<< /MediaClass (coating2) >> setpagedevice"},
        {25, ""},  // AdvAutoType
        {26, ""},  // beyond the table
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line::PaperTypeCode(K14().paperTypes, c.index), c.code) << c.index;

    int width = 0;
    int height = 0;
    // Writing a size and reading it back must return the same whole points. The assertion is fatal
    // because the outputs mean nothing when the read fails.
    ASSERT_TRUE(line::PageSizeFromCode(line::PageSizeCode(609, 892), width, height));
    EXPECT_EQ(width, 609);
    EXPECT_EQ(height, 892);
    // The reader accepts the form that PageSizeCode writes, not just any PostScript with a
    // /PageSize entry.
    EXPECT_FALSE(line::PageSizeFromCode("<< /PageSize [609 892] >> setpagedevice", width, height));
}

// The a2ps media of line C, one table for its three members: 432 x 648 points is "Postcard6x9"
// (the first line's "6x9Env"), and a2ps's staged configuration defines every medium of it.
TEST(KSTarnLineA2ps, MediaAndLayoutTable)
{
    std::set<std::string> defined;
    std::istringstream config(kest::test::ReadFile(OLDER_A2PS_CONFIG));
    for (std::string row; std::getline(config, row);) {
        std::istringstream words(row);
        std::string key;
        std::string medium;
        // The stream splits at white space, so indentation and the dimensions after the name don't
        // matter. Rows whose first word isn't "Medium:" are passed over, and so is a row with only
        // one word.
        if (words >> key >> medium && key == "Medium:") defined.insert(medium);
    }
    const std::pair<const char*, const KSTarnLineProfile*> members[] = {
        {"K14", &K14()}, {"K15", &older::models::kOpalisK15}, {"K16", &older::models::kOpalisK16}};
    for (const auto& [member, profile] : members) {
        SCOPED_TRACE(member);
        // QVDetermineA2PSMediaSize has no profile argument and works from the one set here, so
        // this has to precede each member's lookup.
        line::UseProfile(*profile);
        std::string name;
        EXPECT_TRUE(QVDetermineA2PSMediaSize(name, 432, 648));
        EXPECT_EQ(name, "Postcard6x9");
        // A name in the table that a2ps's configuration doesn't define could not be used with -M,
        // so each row is checked against the staged file.
        for (const OlderA2psMedium& row : profile->common.a2psMedia)
            EXPECT_EQ(defined.count(row.name), 1u) << row.name << " is not in the staged a2ps.cfg";
    }
    // The loop leaves the K16 in use; going back to the K14 serves the checks below and the tests
    // that run after this one.
    line::UseProfile(K14());
    struct Medium {
        int width, height;
        bool known;
        const char* name;
    };
    // Sizes match to the exact point: 609 x 892 and 609 x 893 are different media. For an unknown
    // size the call returns false but still sets the name to Letter, so the name alone doesn't
    // tell whether a row was found.
    const Medium media[] = {{612, 792, true, "Letter"},       {432, 648, true, "Postcard6x9"},
                            {609, 892, true, "846x124"},      {609, 893, true, "215x315"},
                            {567, 420, true, "DoubleHagaki"}, {600, 800, false, "Letter"}};
    for (const Medium& m : media) {
        std::string name;
        EXPECT_EQ(QVDetermineA2PSMediaSize(name, m.width, m.height), m.known) << m.width;
        EXPECT_EQ(name, m.name) << m.width;
    }

    using Words = std::vector<std::string>;
    // 6-up on Letter without outlines; 2-up on A4 with outlines; no medium for a size without a
    // row; one page per sheet (or a value beyond the table) is no a2ps run.
    EXPECT_THAT(
        line::A2psNUpCommand("/r", 3, 612, 792, false, "/o", "-t"),
        ElementsAreArray(Words{"/r/bin/bin/a2ps", "--rows=2", "--columns=3", "-M", "Letter",
                               "--landscape", "--borders=no", "--no-header", "-o", "/o", "./-t"}));
    // The index follows the order of NUpSetting: 1 is two pages as 1 x 2, and 3 above is six pages
    // as 2 x 3. With outlines on, no border option is passed. The input "t" stays as it is,
    // whereas "-t" above became "./-t", since a leading dash would make a2ps read the file name as
    // an option.
    EXPECT_THAT(line::A2psNUpCommand("/r", 1, 595, 842, true, "/o", "t"),
                ElementsAreArray(Words{"/r/bin/bin/a2ps", "--rows=1", "--columns=2", "-M", "A4",
                                       "--landscape", "--no-header", "-o", "/o", "t"}));
    // For 600 x 800 the lookup fails, and the command leaves out -M instead of using the Letter it
    // was given. Nine pages as 3 x 3 keep the sheet upright.
    EXPECT_THAT(line::A2psNUpCommand("/r", 4, 600, 800, true, "/o", "t"),
                ElementsAreArray(Words{"/r/bin/bin/a2ps", "--rows=3", "--columns=3", "--portrait",
                                       "--no-header", "-o", "/o", "t"}));
    EXPECT_TRUE(line::A2psNUpCommand("/r", 0, 612, 792, true, "/o", "t").empty());
    // The last valid index is 5, for sixteen pages; 6 is the first one beyond the table.
    EXPECT_TRUE(line::A2psNUpCommand("/r", 6, 612, 792, true, "/o", "t").empty());
}

// The page extent from the writer's page size code, a custom size added as an option of its own
// each time, and the fallback without a readable code.
class KSTarnLinePage : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // The writer gets three size options here, while the features list a fourth, AdvCustom,
        // that has no driver option. The first custom size therefore lands at index 3 and brings
        // the writer's count to 4. AdvBroken has a code without a page size, for the fallback.
        install(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main"/>
  <DriverFeature Key="QelPaperSize" DefaultCode="">
    <DriverOption Key="AdvA4" Code=")" +
                    line::PageSizeCode(595, 842) + R"("/>
    <DriverOption Key="Adv215x315" Code=")" +
                    line::PageSizeCode(609, 892) + R"("/>
    <DriverOption Key="AdvBroken" Code="setpagedevice"/>
  </DriverFeature>
</XmlGuiDefinition>)",
                R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="QelPaperSize" Default="AdvA4"><Select Type="Static">
   <Option Keyword="AdvA4" Value="0"/><Option Keyword="Adv215x315" Value="1"/>
   <Option Keyword="AdvBroken" Value="2"/><Option Keyword="AdvCustom" Value="3"/></Select>
 </Feature>
 <Feature Keyword="PaperUnits" Default="Inches"><Select Type="Static">
   <Option Keyword="Inches" Value="0"/><Option Keyword="Millimeters" Value="1"/></Select>
 </Feature>
 <Feature Keyword="CustomPaperWidth" Default="8.5"><Spin Max="17"/></Feature>
 <Feature Keyword="CustomPaperHeight" Default="11"><Spin Max="24"/></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)");
        pDriverPDLWriter = &writer;
        director.registerResource("PostscriptPDLWriter", &writer);
    }
    void TearDown() override
    {
        // The writer is a member of the fixture and is destroyed after TearDown, so the global
        // pointer is cleared while the object still exists.
        pDriverPDLWriter = nullptr;
        OlderHostFixture::TearDown();
    }
    // Hides the base class's install and does its work in two steps: the base loads the features
    // alone, its window definition being null, and the window definition is parsed once the writer
    // is registered. Parsing first would leave the writer without its size options.
    void install(const std::string& gui, const char* features)
    {
        // The writer takes the definition's driver features when the director parses it.
        OlderHostFixture::install(nullptr, features);
        director.registerResource("PostscriptPDLWriter", &writer);
        pDriverPDLWriter = &writer;
        ASSERT_TRUE(director.parseXMLBuffer(gui.c_str()));
    }
    std::pair<float, float> extent()
    {
        // Starting from zero makes an attribute that was never set show up as 0 in a failed
        // comparison and not as an arbitrary number.
        std::pair<float, float> ends{0.0f, 0.0f};
        writer.getPDLAttribute("Page EndX", ends.first);
        writer.getPDLAttribute("Page EndY", ends.second);
        return ends;
    }
    void current(int index)
    {
        // Sets the writer's own current option, which is separate from the selection held in
        // Features. The index counts the writer's options, so 2 is AdvBroken.
        writer.getFeatureByName("QelPaperSize")->setFeatureProperty("CurrentOption", index);
    }
    PostscriptPDLWriter writer;
};

TEST_F(KSTarnLinePage, ExtentFromTheCodeTheCustomSizeAndTheFallback)
{
    current(0);
    SetPageDimensions();
    EXPECT_EQ(extent(), std::make_pair(595.0f, 842.0f));
    current(1);
    SetPageDimensions();
    EXPECT_EQ(extent(), std::make_pair(609.0f, 892.0f));
    // A code that names no size, and no current option: 596 x 764.
    current(2);
    SetPageDimensions();
    // The extent before this call was 609 x 892, so the result shows that the fallback is really
    // written and that the previous page's size isn't kept.
    EXPECT_EQ(extent(), std::make_pair(596.0f, 764.0f));

    // 500 x 700 points: a "Custom" option at the previous count, made current, registered under
    // AdvPaperSize; each job adds one more.
    select("QelPaperSize", "AdvCustom");
    // The features hold inches, and to_string writes six decimals: 500 / 72 becomes 6.944444,
    // which times 72 is 499.99997. The expected 500 therefore needs rounding to whole points;
    // cutting off the fraction would give 499.
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperWidth", std::to_string(500.0 / 72).c_str(), 1));
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperHeight", std::to_string(700.0 / 72).c_str(), 1));
    SetPageDimensions();
    EXPECT_EQ(extent(), std::make_pair(500.0f, 700.0f));
    PostscriptFeature* size = writer.getFeatureByName("QelPaperSize");
    // Three options came from the definition and the custom one makes four. The pointer taken
    // above is used again after the next call, when the same feature has grown once more.
    ASSERT_EQ(size->getOptionCount(), 4);
    const PostscriptOption* custom = size->fetchCurrentOption();
    ASSERT_NE(custom, nullptr);
    std::string label, code;
    custom->getOptionProperty("Label", label);
    // The new option carries a code in the usual form, so a later read of the page size handles it
    // like a built-in one.
    custom->getOptionProperty("Code", code);
    EXPECT_EQ(label, "Custom");
    EXPECT_EQ(code, line::PageSizeCode(500, 700));
    // Calling back() on an empty list is undefined, so an empty one has to stop the test here.
    ASSERT_FALSE(info.registeredOptions().empty());
    EXPECT_EQ(info.registeredOptions().back().first, "AdvPaperSize");
    SetPageDimensions();
    // A second call with the same dimensions still appends: the earlier custom option is not
    // reused, and the count goes from 4 to 5.
    EXPECT_EQ(size->getOptionCount(), 5);
}

// The tooltip of the device picture: a tray gives its line only when its name, size and media
// name all read.
// A job type chosen before the window is up (the queue's settings, the command line): the Opalis
// K16 opens its dialog at once, the K14 and K15 wait for the user's choice in the window.
class KSTarnLineJobType : public OlderHostFixture {
  protected:
    void TearDown() override
    {
        // The profile in use outlives the fixture, and the test's fatal assertions may end it
        // early, so the K14 is put back here and not at the end of the test body.
        line::UseProfile(K14());
        OlderHostFixture::TearDown();
    }
};

TEST_F(KSTarnLineJobType, OnlyTheK16OpensTheSecureDialogBeforeTheWindow)
{
    install(R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main"/>
  <DialogWindow Name="SecureDialog" Title="Secure Print" Visibility="false"/>
</XmlGuiDefinition>)",
            R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="JobType" Default="Normal"><Select Type="Static">
   <Option Keyword="Normal" Value="0"/><Option Keyword="Secure" Value="1"/></Select>
 </Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)");
    // Index 1 is Secure. The choice is made once and holds for the whole loop, so only the profile
    // differs between the rounds.
    ASSERT_TRUE(SetFeatureWithIndex("JobType", 1, 1, 0));
    const struct {
        const KSTarnLineProfile* profile;
        bool opens;
    } members[] = {
        {&K14(), false}, {&older::models::kOpalisK15, false}, {&older::models::kOpalisK16, true}};
    for (const auto& member : members) {
        // Each round starts with the dialog hidden, so what is seen afterwards comes from this
        // member's callback.
        director.widget("SecureDialog")->visible = false;
        line::UseProfile(*member.profile);
        JobTypeSetCallback();
        EXPECT_EQ(shown("SecureDialog"), member.opens) << member.profile->common.mainGui;
    }
    // Once the window is up every member opens it.
    info.setUIInitializedFlag(true);
    line::UseProfile(K14());
    JobTypeSetCallback();
    EXPECT_TRUE(shown("SecureDialog"));
}

class KSTarnLineStatus : public OlderHostFixture {};

TEST_F(KSTarnLineStatus, TheTrayTooltipLeavesOutATrayWithoutItsMediaName)
{
    // Three parallel lists, one per section, with the trays in the same order in each. The last
    // number of an OID is the tray, which is how a name, a size and a media name belong together.
    install(R"(<XmlGuiDefinition Version="0.1">
  <BaseSNMPSettings SNMPVersion="2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.3"/>
  <WindowFrame Name="Main Driver Window" Title="Main">
    <EventBoxContainer Name="New Device Mimic"/>
  </WindowFrame>
</XmlGuiDefinition>)",
            nullptr);
    std::string table;
    const std::string base = "1.3.6.1.2.1.43.8.2.1.";
    for (int n = 1; n <= 3; ++n) {
        // The suffix completes an OID registered above: the base, column 13 and ".1.2" make the
        // name of tray 2.
        const std::string t = ".1." + std::to_string(n);
        table += base + "13" + t + " string Tray" + std::to_string(n) + "\n";
        table += base + "23" + t + " string A4\n";
        // Tray 2 gets a name and a size but no media name, which is the case under test; trays 1
        // and 3 differ in their media so that a mix-up between them would show.
        if (n != 2) table += base + "21" + t + " string " + (n == 1 ? "plain" : "bond") + "\n";
    }
    // The agent's account has version 3 turned off, to go with the version 2 that the session and
    // the definition use.
    kest::test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    kest::test::SnmpAgent agent(table, v2only);
    ASSERT_TRUE(agent.running());
    SnmpSession session;
    // The version is set before the session is opened, and the update comes last, once there is an
    // open session to query.
    ASSERT_TRUE(session.setSessionParameter("Version", 2));
    ASSERT_TRUE(session.initializeBiDiSession(agent.address().c_str(), "161"));
    ASSERT_TRUE(session.updateBiDiInformation(nullptr));

    std::string tooltip;
    pBiDi = nullptr;
    // Without a session the call reports failure, so a caller has to check the result before using
    // the text.
    EXPECT_FALSE(line::TrayTooltip(tooltip));
    pBiDi = &session;
    ASSERT_TRUE(line::TrayTooltip(tooltip));
    // Tray 3 must keep its own "bond". If the gap at tray 2 closed up, the media names would shift
    // and tray 2 would be shown with it. There is no line break after the last tray.
    EXPECT_EQ(tooltip, "Tray1: A4, plain\nTray3: A4, bond");
    // The session is local to this test, and the global must not go on pointing at it once it is
    // destroyed.
    pBiDi = nullptr;
}

}  // namespace

// The Opalis K11, the Opalis K9's model code with the model's own facts: the finishing picture's
// eight steps, the booklet's sheets and the special pages' sizes in the model's order, both
// colour modes written black and white, the separator colours with the custom ones before Other,
// the line's consumables and the start-up's picture; the model's paper menus, page extent, paper
// type lines, print quality and accounting prompts.
#include "OneTonerFixture.h"

#include <olderplugin/DialogLists.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/TabDefaults.h>

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK11 : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK11");
        OneTonerFixture::SetUp();
    }
};

TEST_F(OpalisK11, TheWindowAndTheLinesStatus)
{
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Opalis K11</span>");
    EXPECT_STREQ(model().deviceMimic, "icon/kv_OpalisK11/DeviceMimic.gif");
    // One black toner and six trays, each on the full scale of 1; the toner tooltip on the
    // line's scale (a level of 125 is 1%).
    ASSERT_EQ(model().consumables.size(), 7u);
    EXPECT_EQ(model().consumables[0].maximumLevel, 1);
    EXPECT_EQ(model().consumables[6].index, 5);
    EXPECT_EQ(model().consumables[6].maximumLevel, 1);
    ASSERT_EQ(model().tonerFullLevels.size(), 1u);
    EXPECT_EQ(model().tonerFullLevels[0], 12500);
}

// Eight steps, one a click and from the last back to the first; the fifth click from no
// finishing (step 5) shows the bi-fold with fold option 1.
TEST_F(OpalisK11, TheFinishingPictureStepsThroughEightPictures)
{
    ASSERT_TRUE(startUp(1));
    bind("BMStaplingCB", BMStaplingCB);
    select("InstOptFinisher", "LCSS2K");
    select("HolePunchUnits", "HolePunchTrue");
    const struct {
        int staple, punch, fold;
        const char* picture;
    } steps[] = {
        {0, 0, 0, "NoFinishing"},         {1, 0, 0, "Finishing1Staple"},
        {2, 0, 0, "Finishing2Staple"},    {3, 0, 0, "Finishing4Staple"},
        {0, 1, 0, "Finishing2HolePunch"}, {0, 0, 1, "FinishingBiFold"},
        {0, 0, 2, "FinishingCFold"},      {0, 0, 3, "FinishingZFold"},
    };
    const QelFeature* picture = features.find("FinishingMimic");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->options.size(), 12u);
    for (int from = 0; from < 8; ++from) {
        SCOPED_TRACE(from);
        older::finishingPictureStep = from;
        FinishingMimicCB();
        const int to = from == 7 ? 0 : from + 1;
        EXPECT_EQ(older::finishingPictureStep, to);
        const auto& step = steps[to];
        EXPECT_EQ(features.find("FinishingSelection_NoStaple")->index, step.staple);
        EXPECT_EQ(features.find("FinishingSelection_NoPunch")->index, step.punch);
        EXPECT_EQ(features.find("FinishingSelection_NoFold")->index, step.fold);
        EXPECT_EQ(option("FinishingMimic"), step.picture);
    }
    older::finishingPictureStep = 0;
    for (int click = 0; click < 5; ++click) FinishingMimicCB();
    EXPECT_EQ(option("FinishingMimic"), "FinishingBiFold");
    EXPECT_EQ(features.find("FinishingSelection_NoFold")->index, 1);
}

// The finishing menu's groups, features and widgets alike, take the job's staple, punch and fold
// choices (as the start-up has them do before the window is set up or the job printed).
TEST_F(OpalisK11, TheFinishingMenuFollowsTheFinishing)
{
    ASSERT_TRUE(startUp(1));
    select("InstOptFinisher", "LCSS2K");
    select("PKeyStapleVisible", "DualStaple");
    select("FoldOptions", "CTriFold");
    older::PresetBMStaplingOpts();
    EXPECT_EQ(features.find("FinishingSelection_NoStaple")->index, 2);
    EXPECT_EQ(features.find("FinishingSelection_NoPunch")->index, 0);
    EXPECT_EQ(features.find("FinishingSelection_NoFold")->index, 2);
    EXPECT_EQ(value("FinishingSelection_NoStaple"), 2);
    EXPECT_EQ(value("FinishingSelection_NoFold"), 2);
}

// The main tab's list names the folding beside stapling and punching (the K9's names neither
// punching's place nor folding), so "Default All" takes the fold back to none with the rest of
// the tab while the installed finisher stays.
TEST_F(OpalisK11, TheMainTabHoldsTheFolding)
{
    ASSERT_TRUE(startUp(1));
    EXPECT_STREQ(MainTabFeatureList,
                 ",Copies,JobType,Duplex,PKeyStapleVisible,PKeyPunchVisible,FoldOptions,"
                 "PKeyOutputDest,MediaMimic,MediaOverlay,");
    select("InstOptFinisher", "LCSS2K");
    select("FoldOptions", "ZTriFold", 4);
    select("PKeyStapleVisible", "SingleStaple", 4);
    ASSERT_EQ(option("FoldOptions"), "ZTriFold");
    SetDefaultValueToAll();
    EXPECT_EQ(option("FoldOptions"), "NoFold");
    EXPECT_EQ(option("PKeyStapleVisible"), "NoStaple");
    EXPECT_EQ(option("InstOptFinisher"), "LCSS2K");
}

// Both colour modes write the black-and-white line; the separator colours 14 to 20 are the
// custom ones, 21 Other.
TEST_F(OpalisK11, TheColourModeAndTheSeparatorColoursInTheTicket)
{
    ASSERT_TRUE(startUp(1));
    EXPECT_EQ(option("ColorMode"), "CCBlackAndWhite");
    for (const char* mode : {"CCAutomatic", "CCBlackAndWhite"}) {
        SCOPED_TRACE(mode);
        select("ColorMode", mode);
        PrintButtonInvocation();
        EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"));
    }
    // Separators go between transparencies.
    select("AdvPaperType", "AdvTransparency");
    select("SeparatorType", "PrintedSeparator");
    ASSERT_EQ(option("SeparatorType"), "PrintedSeparator");
    const struct {
        const char* option;
        const char* name;
    } colours[] = {{"SeparatorCustom1", "Custom1"},        {"SeparatorCustom3", "Custom3"},
                   {"SeparatorCustom7", "Custom7"},        {"SeparatorOther", "Other"},
                   {"SeparatorPrtrDef", "System-Default"}, {"SeparatorOrange", "Orange"}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.option);
        select("SeparatorColor", c.option);
        ASSERT_EQ(option("SeparatorColor"), c.option);
        ASSERT_EQ(option("SeparatorType"), "PrintedSeparator");
        PrintButtonInvocation();
        EXPECT_THAT(printed(),
                    HasSubstr("%%OID_ATT_INTERLEAVE_COLOR \"" + std::string(c.name) + "\";\n"));
    }
    // The separators' options in the model's order.
    const QelFeature* separators = features.find("SeparatorColor");
    ASSERT_NE(separators, nullptr);
    ASSERT_EQ(separators->options.size(), 22u);
    EXPECT_EQ(separators->options[14].keyword, "SeparatorCustom1");
    EXPECT_EQ(separators->options[21].keyword, "SeparatorOther");
}

// The punching and folding options under the model's names (the booklet's own fold keeps its
// name): the window's finishing rules act on them and the job's feature comments name them.
TEST_F(OpalisK11, TheFinishingOptionsUnderTheModelsNames)
{
    ASSERT_TRUE(startUp(1));
    const auto keywords = [this](const char* name) {
        std::vector<std::string> names;
        for (const auto& o : features.find(name)->options) names.push_back(o.keyword);
        return names;
    };
    EXPECT_EQ(keywords("PKeyPunchVisible"), (std::vector<std::string>{"NoPunch", "HolePunch"}));
    EXPECT_EQ(keywords("FoldOptions"),
              (std::vector<std::string>{"NoFold", "BiFold", "CTriFold", "ZTriFold"}));
    EXPECT_EQ(features.find("BookletFinishing")->optionIndex("BookletFold"), 1);
    EXPECT_EQ(option("PKeyPunchVisible"), "NoPunch");

    select("InstOptFinisher", "LCSS2K");
    select("HolePunchUnits", "HolePunchTrue");
    select("PKeyStapleVisible", "SingleStaple");
    select("PKeyPunchVisible", "HolePunch");
    EXPECT_EQ(option("FinishingMimic"), "Finishing1Staple2HolePunch");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("%%BeginFeature: *PKeyPunchVisible HolePunch\n"
                                     "corvane$setpagedevice /Punch 4 put "));
    // Without the punch unit the punching goes back to none.
    select("HolePunchUnits", "HolePunchFalse");
    EXPECT_EQ(option("PKeyPunchVisible"), "NoPunch");

    // The bi-fold makes the job a booklet; the catch tray folds nothing.
    select("PKeyStapleVisible", "NoStaple");
    select("FoldOptions", "BiFold");
    EXPECT_EQ(option("FoldOptions"), "BiFold");
    EXPECT_EQ(option("PageLayout"), "BookletLayout");
    select("InstOptFinisher", "OCT");
    EXPECT_EQ(option("FoldOptions"), "NoFold");
}

// The feature definition's counts as they stand: the model's 168 features (110 selections, 17
// spin values, 7 text entries) and 428 constraints (1,370 tests, 902 actions) are known only as
// totals; the rows are the Opalis K9's with the K11's own differences.
TEST_F(OpalisK11, TheFeatureDefinitionsCounts)
{
    ASSERT_TRUE(startUp(1));
    std::map<QelFeature::Kind, int> kinds;
    for (const auto& entry : features.all()) ++kinds[entry.second.kind];
    EXPECT_EQ(features.all().size(), 164u);
    EXPECT_EQ(kinds[QelFeature::Kind::Select], 109);
    EXPECT_EQ(kinds[QelFeature::Kind::Spin], 17);
    EXPECT_EQ(kinds[QelFeature::Kind::Edit], 8);
    std::size_t tests = 0, actions = 0;
    for (const QelConstraint& constraint : features.constraints()) {
        tests += constraint.tests.size();
        actions += constraint.actions.size();
    }
    EXPECT_EQ(features.constraints().size(), 358u);
    EXPECT_EQ(tests, 905u);
    EXPECT_EQ(actions, 774u);
}

}  // namespace

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK11Road : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK11");
        OneTonerFixture::SetUp();
    }
};

// The header ends with the single dictionary; the copies (0 counts as 1) and every feature put
// their keys into it, and one setpagedevice after the features applies it.
TEST_F(OpalisK11Road, OneDictionaryFilledByTheFeaturesAndAppliedOnce)
{
    ASSERT_TRUE(startUp(1));
    SetFeatureOptValue("Copies", "2", 1);
    select("Duplex", "NoTumble");
    PrintButtonInvocation();
    const std::string job = printed();
    const std::string dictionary =
        "\n%% Single setpagedevice dictionary\n  userdict /corvane$setpagedevice <<\n"
        "     /Collate true\n     /FaceUpDown false\n     /Jog 3\n"
        "     /MediaType (Unspecified)\n     /MediaColor (Unspecified)\n     /Staple 0\n"
        "     /Punch 0\n     /Booklet false\n     /LeadingEdge 2\n     /Fold 0\n"
        "     /Duplex false\n     /Tumble false\n     /MediaPosition null\n"
        "     /ManualFeed false\n     /OutputType null\n     /PageSize [612 792]\n"
        "     /ImagingBBox null\n     /NumCopies 1\n     /PostRenderingEnhance true\n"
        "     /HWResolution [600 600]\n  >> put\n\n%%EndComments\n";
    EXPECT_THAT(job, HasSubstr(dictionary));
    EXPECT_THAT(job,
                HasSubstr("%%BeginFeature: *Copies\ncorvane$setpagedevice /NumCopies 2 put\n"));
    EXPECT_THAT(job, HasSubstr("%%BeginFeature: *Duplex NoTumble\ncorvane$setpagedevice /Duplex "
                               "true put corvane$setpagedevice /Tumble false put\n"));
    const std::size_t invocation = job.find(
        "%%BeginFeature: *Single setpagedevice invocation\n"
        "corvane$setpagedevice setpagedevice\n%%EndFeature\n} stopped cleartomark\n%%EndSetup\n\n");
    ASSERT_NE(invocation, std::string::npos) << job;
    // No feature applies a page device of its own.
    EXPECT_EQ(job.find(">> setpagedevice"), std::string::npos) << job;
    EXPECT_GT(invocation, job.rfind("%%BeginFeature: *QelPaperSize"));

    SetFeatureOptValue("Copies", "0", 1);
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("corvane$setpagedevice /NumCopies 1 put\n"));
}

// Standard accounting: with the prompt for every job the Print button opens it filled in from the
// default IDs and prints nothing yet; without the prompt the job prints at once with the
// defaults.
TEST_F(OpalisK11Road, ThePromptOpensWithTheDefaultIdsAndNoPromptPrintsAtOnce)
{
    ASSERT_TRUE(startUp(1));
    select("JBAEnabled", "StandardAccounting");
    select("AcctPrompt", "AcctPromptAlways");
    SetFeatureOptValue("DefUserID", "u1", 1);
    setText("JBAAudUserID", "");
    PrintButtonInvocation();
    EXPECT_TRUE(shown("CorvaneJBADialog"));
    EXPECT_EQ(entry("JBAAudUserID"), "u1");
    EXPECT_EQ(printed(), "");

    select("AcctPrompt", "AcctPromptNone");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n"));
}

// Covers on a booklet job: the same paper front and back (type 2) makes a front cover alone,
// different papers (type 3) both; the printing choices are none, side one and both sides.
TEST_F(OpalisK11Road, ABookletJobsSameCoversAreAFrontCoverAlone)
{
    ASSERT_TRUE(startUp(1));
    const auto ticket = [this](int type, bool booklet) {
        delete pSPObjList;
        pSPObjList = new SpecialPagesObjectList;
        auto* cover = new SpecialPagesObject;
        cover->setPageType(type);
        pSPObjList->addSpecialPage(cover);
        select("PageLayout", booklet ? "BookletLayout" : "PagesPerSheet");
        return ZoltTicketCapture(root / "job.ps");
    };
    SetFeatureWithIndex("SPFCoverPrintingOptions", 1, 4, 0);
    SetFeatureWithIndex("SPBCoverPrintingOptions", 2, 4, 0);
    const std::string front =
        "\t\t<cover-front syntax=\"collection\">\n\t\t\t<cover-type "
        "syntax=\"keyword\">print-front</cover-type>\n";
    const std::string back =
        "\t\t<cover-back syntax=\"collection\">\n\t\t\t<cover-type "
        "syntax=\"keyword\">print-both</cover-type>\n";
    std::string written = ticket(2, true);
    EXPECT_THAT(written, HasSubstr(front)) << written;
    EXPECT_THAT(written, Not(HasSubstr("cover-back"))) << written;
    written = ticket(3, true);
    EXPECT_THAT(written, HasSubstr(front));
    EXPECT_THAT(written, HasSubstr(back)) << written;
    written = ticket(2, false);
    EXPECT_THAT(written, HasSubstr(back)) << written;
    delete pSPObjList;
    pSPObjList = nullptr;
}

}  // namespace

namespace {

using namespace onetoner_test;
using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK11Paper : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK11");
        OneTonerFixture::SetUp();
    }
    std::string keyword(const char* feature, std::size_t index)
    {
        const QelFeature* found = features.find(feature);
        if (found == nullptr || index >= found->options.size()) return "";
        return found->options[index].keyword;
    }
    std::pair<float, float> pageEnd()
    {
        std::pair<float, float> end{0.0f, 0.0f};
        writer.getPDLAttribute("Page EndX", end.first);
        writer.getPDLAttribute("Page EndY", end.second);
        return end;
    }
};

// The model's own menus: the sizes A4 first (Letter the default), the JIS B sizes by name and the
// custom size last; the special pages' sizes between the job's size and the inserter; its paper
// type names; the special pages' colours without a printer's default, the custom ones before
// Other; the print quality in place of an image quality; two accounting prompts.
TEST_F(OpalisK11Paper, TheModelsMenus)
{
    ASSERT_TRUE(startUp(1));
    const struct {
        const char* feature;
        std::size_t count, index;
        const char* keyword;
    } rows[] = {
        {"QelPaperSize", 22, 0, "AdvA4"},
        {"AdvPaperSize", 22, 1, "AdvLetter"},
        {"QelPaperSize", 22, 6, "AdvJISB6"},
        {"QelPaperSize", 22, 13, "AdvA4Oversize"},
        {"QelPaperSize", 22, 20, "AdvCom10Env"},
        {"QelPaperSize", 22, 21, "AdvCustom"},
        {"SMSize_A4", 22, 15, "SMSize_JISB4"},
        {"CFSize_JobSize", 23, 1, "CFSize_A4"},
        {"ExceptionSize_JobSize", 23, 21, "ExceptionSize_Com10Env"},
        {"InsertSize_JobSize", 23, 22, "InsertSize_Inserter"},
        {"AdvPaperType", 21, 4, "AdvPreCutTab"},
        {"QelPaperType", 21, 9, "AdvLabel"},
        {"CFType_AutoType", 22, 12, "CFType_RoughStock"},
        {"CBType_AutoType", 22, 20, "CBType_Other"},
        {"InsertType_AutoType", 22, 21, "InsertType_Inserter"},
        {"CFColor_AutoColor", 22, 1, "CFColor_White"},
        {"CBColor_AutoColor", 22, 13, "CBColor_Custom1"},
        {"InsertColor_AutoColor", 22, 20, "InsertColor_Other"},
        {"ExceptionColor_AutoColor", 22, 21, "ExceptionColor_Inserter"},
        {"PrintQuality", 3, 2, "PQ1800x1800"},
        {"AcctPrompt", 2, 1, "AcctPromptNone"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.feature);
        const QelFeature* feature = features.find(row.feature);
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->options.size(), row.count);
        EXPECT_EQ(keyword(row.feature, row.index), row.keyword);
    }
    EXPECT_EQ(features.find("ImageQuality"), nullptr);
    EXPECT_EQ(features.find("SMSize_Letter"), nullptr);
    EXPECT_EQ(option("QelPaperSize"), "AdvLetter");
    // The size menu's head is A4 and its group the profile's.
    EXPECT_STREQ(model().sizeMenuGroup, "SMSize_A4");
    EXPECT_EQ(text("SMSize_A4"), "A4 (210 x 297 mm)");
}

// A size's page extent is its sheet by the size's place (index + 1), Letter the default row's;
// the job's code puts that size into the single dictionary. A custom size adds a "Custom" option
// that does the same, so the one setpagedevice applies it rather than the dictionary's Letter.
TEST_F(OpalisK11Paper, ThePageExtentAndTheSizeCodes)
{
    ASSERT_TRUE(startUp(1));
    const struct {
        const char* size;
        float width, height;
        const char* code;
    } sizes[] = {
        {"AdvA4", 595, 842, "A4\ncorvane$setpagedevice /PageSize [595 842] put\n"},
        {"AdvLetter", 612, 792, "Letter\ncorvane$setpagedevice /PageSize [612 791] put\n"},
        {"AdvJISB5", 516, 729, "JISB5\ncorvane$setpagedevice /PageSize [516 729] put\n"},
        {"AdvFolio", 612, 936, "Folio\ncorvane$setpagedevice /PageSize [612 936] put\n"},
        {"AdvCom9Env", 279, 639,
         "Com9Env\ncorvane$setpagedevice /PageSize [279 639] put corvane$setpagedevice "
         "/LeadingEdge 3 put\n"},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.size);
        select("QelPaperSize", c.size);
        PrintButtonInvocation();
        EXPECT_THAT(printed(), HasSubstr(std::string("%%BeginFeature: *QelPaperSize ") + c.code));
        EXPECT_EQ(pageEnd(), std::make_pair(c.width, c.height));
    }

    select("QelPaperSize", "AdvCustom");
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperWidth", std::to_string(300.0 / 72).c_str(), 1));
    ASSERT_TRUE(SetFeatureOptValue("CustomPaperHeight", std::to_string(500.0 / 72).c_str(), 1));
    PrintButtonInvocation();
    const std::string job = printed();
    EXPECT_EQ(pageEnd(), std::make_pair(300.0f, 500.0f));
    const std::size_t custom =
        job.find("*QelPaperSize\ncorvane$setpagedevice /PageSize [300 500] put\n");
    ASSERT_NE(custom, std::string::npos) << job;
    EXPECT_GT(job.find("corvane$setpagedevice setpagedevice\n"), custom);
    EXPECT_EQ(job.find(">> setpagedevice"), std::string::npos) << job;
}

// The ticket names the model's paper types: rough stock is stationery of a coarse tooth, labels
// and pre-cut tabs (with their number in sequence) under the model's names; a size is the one at
// its place in the model's order.
TEST_F(OpalisK11Paper, TheSpecialPagesPaperTypesInTheTicket)
{
    ASSERT_TRUE(startUp(1));
    older::SPDialogState() = older::SpecialPagesDialogState{};
    const struct {
        int type;
        const char* lines;
    } types[] = {
        {12,
         "\t\t\t\t<media-type syntax=\"keyword\">stationery</media-type>\n"
         "\t\t\t\t<media-tooth syntax=\"keyword\">coarse</media-tooth>\n"},
        {9, "\t\t\t\t<media-type syntax=\"keyword\">labels</media-type>\n"},
        {4,
         "\t\t\t\t<media-type syntax=\"keyword\">pre-cut-tabs</media-type>\n"
         "\t\t\t\t<media-order-count syntax=\"integer\">7</media-order-count>\n"},
        {1, "\t\t\t\t<media-type syntax=\"keyword\">stationery</media-type>\n"},
        {21, ""},
    };
    for (const auto& c : types) {
        SCOPED_TRACE(c.type);
        std::string text;
        ASSERT_TRUE(SpecialPagesInsertLines(
            "InsertType_AutoType", c.type, &SpecialPagesObject::AssembleZOLTMediaType, text, [&] {
                // Pre-cut tabs open their set-up, whose OK keeps the number in sequence.
                ASSERT_EQ(shown("InsertPreCutTabSetupDialog"), c.type == 4);
                if (c.type == 4) {
                    SetFeatureOptValue("NumberInSequence2", "7", 1);
                    SPTabStockSetupOk();
                }
            }));
        EXPECT_EQ(text, c.lines);
    }
    // An insert's colour by its place in the model's colour menus (no printer's default, the
    // custom colours before Other), named as the covers' list names it.
    const struct {
        int color;
        const char* line;
    } colors[] = {
        {1, "\t\t\t\t<media-color syntax=\"keyword\">white</media-color>\n"},
        {12, "\t\t\t\t<media-color syntax=\"keyword\">orange</media-color>\n"},
        {15, "\t\t\t\t<media-color syntax=\"name\" xml:space=\"preserve\">custom3</media-color>\n"},
        {20, "\t\t\t\t<media-color syntax=\"keyword\">no-color</media-color>\n"},
        {21, ""},
    };
    for (const auto& c : colors) {
        SCOPED_TRACE(c.color);
        std::string text;
        ASSERT_TRUE(SpecialPagesInsertLines("InsertColor_AutoColor", c.color,
                                            &SpecialPagesObject::AssembleZOLTMediaColor, text));
        EXPECT_EQ(text, c.line);
    }
    // The sizes by their place in the model's menus, in hundredths of a millimetre.
    const struct {
        int size;
        long width, height;
    } sizes[] = {{1, 21000, 29700}, {7, 12800, 18200}, {14, 22300, 29700}, {19, 9900, 19100}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.size);
        std::string text;
        ASSERT_TRUE(SpecialPagesInsertLines("InsertSize_JobSize", c.size,
                                            &SpecialPagesObject::AssembleZOLTMediaSize, text));
        EXPECT_THAT(text, HasSubstr(">" + std::to_string(c.width) + "</x-dimension>"));
        EXPECT_THAT(text, HasSubstr(">" + std::to_string(c.height) + "</y-dimension>"));
    }
    SpecialPagesReset();
}

// The print quality writes its resolution into the dictionary; the accounting prompt's menu
// entries past the model's two name no choice.
TEST_F(OpalisK11Paper, ThePrintQualityAndTheTwoPrompts)
{
    ASSERT_TRUE(startUp(1));
    select("PrintQuality", "PQ1200x1200");
    PrintButtonInvocation();
    EXPECT_THAT(printed(), HasSubstr("%%BeginFeature: *PrintQuality PQ1200x1200\n"
                                     "corvane$setpagedevice /DeviceRenderingInfo << /Type 4 "
                                     "/ValuesPerColorComponent 2 >> put\n"
                                     "corvane$setpagedevice /HWResolution [1200 1200] put\n"));
    select("AcctPrompt", "AcctPromptAlways");
    EXPECT_FALSE(SetFeatureWithIndex("AcctPrompt", 2, 1, 0));
    EXPECT_EQ(option("AcctPrompt"), "AcctPromptAlways");
}

}  // namespace

namespace {

using namespace onetoner_test;

class OpalisK11Status : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK11");
        OneTonerFixture::SetUp();
    }
};

// The printer's trays: the first with JIS B6 labels on white, the second with A4 plain paper
// on blue (sizes in micrometres).
std::string TwoTrayPrinter()
{
    const std::string tray = "1.3.6.1.2.1.43.8.2.1.";
    return "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 5000\n"
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n" +
           tray + "13.1.1 string Tray 1\n" + tray + "10.1.1 integer 250\n" + tray +
           "3.1.1 integer 4\n" + tray + "6.1.1 integer 182000\n" + tray + "7.1.1 integer 128000\n" +
           tray + "21.1.1 string labels\n" + tray + "22.1.1 string white\n" + tray +
           "13.1.2 string Tray 2\n" + tray + "10.1.2 integer 500\n" + tray + "3.1.2 integer 4\n" +
           tray + "6.1.2 integer 297000\n" + tray + "7.1.2 integer 210000\n" + tray +
           "21.1.2 string standard\n" + tray + "22.1.2 string blue\n";
}

// The printer's media read under the model's names and places (JIS B6 is size 6, labels type 9);
// at start-up the paper menu chooses the tray that holds the job's paper before the status is
// shown, and a change of the size menu finds the other tray.
TEST_F(OpalisK11Status, TheBestFittingTrayAtStartUpAndOnAChange)
{
    // The job's paper as saved: the second tray's.
    {
        std::ofstream settings(root / ".settings");
        settings << R"(<ZoltSettings Version="1"><Feature Keyword="QelPaperSize" Value="AdvA4"/>)"
                 << R"(<Feature Keyword="QelPaperType" Value="AdvPlain"/>)"
                 << R"(<Feature Keyword="QelMediaColor" Value="MCBlue"/></ZoltSettings>)";
    }
    ASSERT_NO_FATAL_FAILURE(startUpAtVersion2Agent(TwoTrayPrinter()));
    ASSERT_NE(pBiDiMediaList, nullptr);
    ASSERT_EQ(pBiDiMediaList->size(), 2u);
    EXPECT_EQ((*pBiDiMediaList)[0]->sizeIndex, 6);
    EXPECT_EQ((*pBiDiMediaList)[0]->typeIndex, 9);
    EXPECT_EQ((*pBiDiMediaList)[1]->sizeIndex, 0);
    EXPECT_EQ(option("QelPaperSize"), "AdvA4");
    EXPECT_EQ(value("SMSize_A4"), 0);
    EXPECT_EQ(value("BiDiMediaRadioMenuItemList"), 2);

    // Labels on white JIS B6 paper: the first tray.
    bind("MediaSelectionSizeCB", MediaSelectionSizeCB);
    bind("MediaSelectionTypeCB", MediaSelectionTypeCB);
    bind("MediaSelectionColorCB", MediaSelectionColorCB);
    SetWidgetPropertyByName("SMColor_AutoColor", "value", nullptr, 2, 0, 0.0f);
    MediaSelectionColorCB();
    SetWidgetPropertyByName("SMType_AutoType", "value", nullptr, 9, 0, 0.0f);
    MediaSelectionTypeCB();
    EXPECT_EQ(value("BiDiMediaRadioMenuItemList"), 0);
    SetWidgetPropertyByName("SMSize_A4", "value", nullptr, 6, 0, 0.0f);
    MediaSelectionSizeCB();
    EXPECT_EQ(option("QelPaperSize"), "AdvJISB6");
    EXPECT_EQ(value("BiDiMediaRadioMenuItemList"), 1);
}

}  // namespace

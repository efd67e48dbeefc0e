// The second line's page set-up as data: the page size codes and the page extent, the media class
// and output destination codes, and the sheets a booklet is fitted to.
#include <olderplugin/PageSetup.h>

#include <gtest/gtest.h>
#include <testsupport/TempFolder.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <string>

namespace {

using older::kSecondLinePageSetup;

// The tail begins with the bracket that closes the PageSize array, so the custom code expected
// further down is a prefix ending in the two numbers, then this. It sets DeferredMediaSelection to
// false only where the device's PageSize policy lies between 3 and 6. The pop pop branches drop
// the operands of a failed lookup, which leaves the dictionary on the stack for setpagedevice.
constexpr const char* kCustomCodeTail =
    "] put dup /ImagingBBox null put dup /LeadingEdge null put dup /MediaPosition null put "
    "currentpagedevice /Policies 2 copy known {get /PageSize 2 copy known {get dup 3 ge exch 6 le "
    "and {dup /DeferredMediaSelection false put} if} {pop pop} ifelse}{pop pop} ifelse "
    "setpagedevice";

// The paper features of the host (A4, Letter and the custom size last; the custom size's
// dimensions) and a writer whose QelPaperSize codes are A4 in the line's form and Letter in
// another.
class PaperSizes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The host has three sizes, AdvA4 at 0, AdvLetter at 1 and AdvCustom at 2, while the
        // writer below gets only two options. Index 2 therefore has no writer option until the
        // custom size is first used.
        ASSERT_TRUE(features.load(R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="QelPaperSize" Default="AdvA4"><Select Type="Static">
   <Option Keyword="AdvA4" Value="0"/><Option Keyword="AdvLetter" Value="1"/>
   <Option Keyword="AdvCustom" Value="2"/></Select></Feature>
 <Feature Keyword="PaperUnits" Default="SizeInches"><Select Type="Static">
   <Option Keyword="SizeInches" Value="0"/><Option Keyword="SizeMillimeters" Value="1"/>
   </Select></Feature>
 <Feature Keyword="CustomPaperWidth" Default="8" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
 <Feature Keyword="CustomPaperHeight" Default="11" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
</QelFeatures></DocumentProperties><Constraints></Constraints></PrintDriver>)"));
        // Options are added in the order of the list, so A4 gets index 0 and Letter index 1, the
        // numbers the test later puts into CurrentOption.
        PostscriptFeature* sizes = writer.addFeature("QelPaperSize");
        for (auto [key, code] :
             {std::pair{"A4", std::string("6 dict dup /PageSize [595 842]") + kCustomCodeTail},
              std::pair{"Letter", std::string("<< /PageSize [612 792] >> setpagedevice")}}) {
            auto* option = new PostscriptOption(key);
            option->setOptionProperty("Code", code);
            sizes->addOptionToFeature(option);
        }
        // SetPageDimensions is handed only the writer and the page size data. The custom
        // dimensions and the registration of a new option reach it through these two globals, so
        // they must point at the fixture's objects before extent() is called.
        pFeatures = &features;
        pDriverGlobals = &globals;
    }
    // googletest runs this even when the ASSERT in SetUp has failed, so the host's pointers come
    // back before the fixture's members are destroyed.
    void TearDown() override
    {
        pFeatures = hostsFeatures_;
        pDriverGlobals = hostsGlobals_;
    }
    // Runs the calculation and reads the result back from the writer's attributes. Each call also
    // has the effects of SetPageDimensions on the writer and the globals, and the custom size
    // checks rely on that.
    std::pair<float, float> extent()
    {
        older::SetPageDimensions(&writer, kSecondLinePageSetup.pageSize);
        std::pair<float, float> size;
        writer.getPDLAttribute("Page EndX", size.first);
        writer.getPDLAttribute("Page EndY", size.second);
        return size;
    }

    Features features;
    GlobalDriverInfo globals;
    PostscriptPDLWriter writer;

  private:
    // Both pointers are saved while the fixture is constructed, which comes before SetUp replaces
    // them.
    Features* hostsFeatures_ = pFeatures;
    GlobalDriverInfo* hostsGlobals_ = pDriverGlobals;
};

TEST_F(PaperSizes, ExtentFromTheCodeOrTheCustomSize)
{
    PostscriptFeature* sizes = writer.getFeatureByName("QelPaperSize");
    sizes->setFeatureProperty("CurrentOption", 0);
    EXPECT_EQ(extent(), std::make_pair(595.0f, 842.0f));
    // A code not in the line's form, no current option, no paper feature: the fallback.
    sizes->setFeatureProperty("CurrentOption", 1);
    // Letter's code states 612 by 792, but in the << >> form it is not parsed. A result of 612 by
    // 792 here would mean that the fallback was not used.
    EXPECT_EQ(extent(), std::make_pair(596.0f, 764.0f));
    sizes->setFeatureProperty("CurrentOption", -1);
    EXPECT_EQ(extent(), std::make_pair(596.0f, 764.0f));
    PostscriptPDLWriter bare;
    // A writer without a QelPaperSize feature still gets its page extent written.
    older::SetPageDimensions(&bare, kSecondLinePageSetup.pageSize);
    float width = 0.0f;
    EXPECT_TRUE(bare.getPDLAttribute("Page EndX", width));
    EXPECT_EQ(width, 596.0f);

    // 600 x 900 points: an option "Custom" at the next index, registered and current.
    features.find("QelPaperSize")->index = 2;
    features.find("CustomPaperWidth")->number = 600.0f / 72.0f;
    features.find("CustomPaperHeight")->number = 900.0f / 72.0f;
    EXPECT_EQ(extent(), std::make_pair(600.0f, 900.0f));
    // The call to extent() above added the third option. The checks that follow depend on it
    // having run.
    ASSERT_EQ(sizes->getOptionCount(), 3);
    const PostscriptOption* custom = sizes->getCurrentOption();
    ASSERT_EQ(custom, sizes->getOptionByIndex(2));
    std::string label;
    custom->getOptionProperty("Label", label);
    EXPECT_EQ(label, "Custom");
    EXPECT_EQ(custom->code(), std::string("6 dict dup /PageSize [600 900") + kCustomCodeTail);
    // The entry joins the new option's index and its name, 2 and Custom, and is filed under
    // AdvPaperSize although the size was chosen through QelPaperSize.
    ASSERT_EQ(globals.registeredOptions().size(), 1u);
    EXPECT_EQ(globals.registeredOptions()[0],
              std::make_pair(std::string("AdvPaperSize"), std::string("2:Custom")));
}

TEST(PageSetup, MediaClassByPaperType)
{
    // With 27 entries the valid paper types are 0 to 26, so 27 and -1 in the table below lie just
    // outside and must give no code.
    EXPECT_EQ(kSecondLinePageSetup.mediaClasses.size(), 27u);
    const struct {
        int paperType;
        const char* code;
    } cases[] = {
        {0, ""},  // AdvPrinterDefault
        {1, "<< /MediaClass (stationary) >> setpagedevice"},
        {6, "<< /MediaClass (thin) /ManualFeed true >> setpagedevice"},
        {15, "<< /MediaClass (envelope) /ManualFeed true >> setpagedevice"},
        {19, "<< /MediaClass (coating2 side2) >> setpagedevice"},
        {25, "<< /MediaClass (other) >> setpagedevice"},
        {26, ""},  // AdvAutoType
        {27, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        older::PageSetupChoice choice;
        choice.paperType = c.paperType;
        choice.outputDestination = 8;  // the booklet maker: no code
        const older::PageSetupCode code = older::BuildPageSetupCode(kSecondLinePageSetup, choice);
        EXPECT_EQ(code.paperType, c.code) << c.paperType;
        EXPECT_EQ(code.outputDestination, "") << c.paperType;
    }
}

TEST(PageSetup, OutputDestinationByOptionAndFinishing)
{
    EXPECT_EQ(kSecondLinePageSetup.outputKeys.size(), 9u);
    // The key appears twice, in the test for its presence and in the fetch. A missing key or a
    // null entry only clears the stack, while a dictionary is copied before it goes to
    // setpagedevice.
    EXPECT_EQ(older::OutputAttributesCode(31),
              "currentpagedevice /OutputAttributes get dup 31 known {31 get dup null eq {pop} "
              "{dup length dict copy setpagedevice}ifelse}{pop}ifelse");
    // Only destination 0 looks at the finishing: booklet finishing gives no code, otherwise
    // finisher 0 gives key 0 and finisher 1 gives key 30. Destination 1 keeps its own key even
    // with booklet finishing on.
    const struct {
        const char* name;
        int destination, finisher, booklet;
        int key;  // -1: no code
    } cases[] = {
        {"OutputAuto with booklet finishing", 0, 0, 1, -1},
        {"OutputAuto, FinisherOCT", 0, 0, 0, 0},
        {"OutputAuto, FinisherTypeA", 0, 1, 0, 30},
        {"OutputCenterTrayUpper", 1, 0, 1, 1},
        {"OutputCenterTrayLower", 2, 0, 0, 0},
        {"OutputTopTray", 4, 0, 0, 31},
        {"OutputLeftTray", 5, 0, 0, 2},
        {"OutputCFinisherTray", 7, 0, 0, 50},
        {"OutputBookletMaker", 8, 0, 0, -1},
        {"no such option", 9, 0, 0, -1},
    };
    for (const auto& c : cases) {
        older::PageSetupChoice choice;
        choice.outputDestination = c.destination;
        choice.finisher = c.finisher;
        choice.bookletFinishing = c.booklet;
        // Key 0 is a real output key, so "no code" is tested as a negative number and not as zero.
        EXPECT_EQ(older::BuildPageSetupCode(kSecondLinePageSetup, choice).outputDestination,
                  c.key < 0 ? "" : older::OutputAttributesCode(c.key))
            << c.name;
    }
}

TEST(PageSetup, BookletSheetsByFitNewPaperSize)
{
    // Indexes count from 1, so 32 rows make 1 to 32 valid. 0, 33 and -1 fall outside and give 612
    // by 792.
    EXPECT_EQ(kSecondLinePageSetup.fitPaperSizes.size(), 32u);
    const struct {
        int index, width, height;
    } cases[] = {{1, 595, 842}, {3, 612, 1008}, {18, 609, 892}, {26, 907, 1274}, {32, 649, 918},
                 {0, 612, 792}, {2, 612, 792},  {33, 612, 792}, {-1, 612, 792}};
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        older::GetPaperSizeByPoints(kSecondLinePageSetup, c.index, width, height);
        EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.width, c.height)) << c.index;
    }
    // By name, whatever the place: Letter has its row, a name without one leaves the size.
    const struct {
        const char* keyword;
        bool found;
        int width, height;
    } named[] = {
        {"FitNewPaperSizeB6", true, 363, 516},    {"FitNewPaperSizeLetter", true, 612, 792},
        {"FitNewPaperSizeC4Env", true, 649, 918}, {"FitNewPaperSizeOff", false, 1, 2},
        {"FitNewPaperSizeb6", false, 1, 2},       {"", false, 1, 2}};
    for (const auto& c : named) {
        // The sizes start at 1 and 2, which no row has, so a failed lookup that wrote anything
        // would show. Unlike the lookup by index, this one has no default size. The match is
        // case-sensitive: B6 is found and b6 is not.
        int width = 1;
        int height = 2;
        EXPECT_EQ(older::GetPaperSizeByName(kSecondLinePageSetup, c.keyword, width, height),
                  c.found)
            << c.keyword;
        EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.width, c.height)) << c.keyword;
    }
}

// The fragments go into the job's setup as two features, paper type first.
TEST(PageSetup, FragmentsGoIntoTheSetupAsFeatures)
{
    kest::test::TempFolder folder;
    PostscriptPDLWriter writer;
    ASSERT_TRUE(writer.openPDLFile(folder.file("job")));
    older::PageSetupChoice choice;
    choice.paperType = 1;
    choice.outputDestination = 4;
    older::InsertPageSetupCode(&writer, older::BuildPageSetupCode(kSecondLinePageSetup, choice));
    // An empty set of fragments adds nothing, not even an empty feature, so the file below holds
    // just the two features of the first call.
    older::InsertPageSetupCode(&writer, {});
    // The file is closed before it is read, so that the comparison sees everything written.
    ASSERT_TRUE(writer.closePDLFile());
    // The opening bracket pushes a mark, stopped catches an error raised inside the fragment, and
    // cleartomark removes whatever is left. A device that rejects a fragment can therefore go on
    // with the job.
    EXPECT_EQ(folder.read("job"),
              "[{\n%%BeginFeature: *Paper Type\n<< /MediaClass (stationary) >> setpagedevice\n"
              "%%EndFeature\n} stopped cleartomark\n"
              "[{\n%%BeginFeature: *Output Destination\n" +
                  older::OutputAttributesCode(31) + "\n%%EndFeature\n} stopped cleartomark\n");
}

}  // namespace

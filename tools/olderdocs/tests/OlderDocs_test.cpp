// olderdocs' tables and patches: a small model folder, models written as its differences (a chain
// of them), and the documents built from them.
#include "OlderDocs.h"

#include <gtest/gtest.h>
#include <testsupport/TempFolder.h>

#include <sstream>
#include <string>

namespace {

using olderdocs::Failure;
using olderdocs::Resolve;
using olderdocs::Source;

// Its rows are counted by later tests: the ComboBoxItem row is row 7, which the message
// "main.gui:7" relies on, so a row added above it breaks that case. SIZES and SIZES.text are read
// in step: one row becomes three items, the second pairing AdvLetter with "Letter". A quoted text
// with blanks, such as "A4 (210 x 297 mm)", is one list element.
const char kGui[] = R"table(# A window with a size menu.
@list SIZES A4 Letter Custom
@list SIZES.text "A4 (210 x 297 mm)" Letter Custom
XmlGuiDefinition Version=0.1
  WindowFrame Main Title="Base Printer"
    ComboBoxMain Size Text="Size:"
      ComboBoxItem Adv@SIZES Text="@SIZES.text"
    Button Ok Text="OK" AddCallback=OkCB
)table";

// The whole document kGui must give, compared byte for byte by two tests. A bare word after the
// element's name becomes its Name attribute, the other attributes keep the order of the row, and
// an element without children closes itself. A change to kGui needs the same change here.
const char kGuiXml[] = R"table(<?xml version="1.0"?>
<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main" Title="Base Printer">
    <ComboBoxMain Name="Size" Text="Size:">
      <ComboBoxItem Name="AdvA4" Text="A4 (210 x 297 mm)"/>
      <ComboBoxItem Name="AdvLetter" Text="Letter"/>
      <ComboBoxItem Name="AdvCustom" Text="Custom"/>
    </ComboBoxMain>
    <Button Name="Ok" Text="OK" AddCallback="OkCB"/>
  </WindowFrame>
</XmlGuiDefinition>
)table";

// Later expectations depend on this table's rows and counts. The FORCE_SELECTION_UNI_DIR rule is
// row 7, the place the failures for a removed feature or option must name. Both rules under "##
// trays" name Finisher, one as its action and one as its test, so removing the rules that mention
// Finisher empties that group.
const char kFeatures[] = R"table(@list TRAYS Auto Tray1 Tray2
select InputSlot Default=Auto : @TRAYS
select Finisher Default=0 : None Stapler
spin Copies Default=1 Max=999
none Label
## trays
FORCE_SELECTION_UNI_DIR InputSlot=Tray2 -> Finisher=None
DISABLE_ENABLE_FEATURE Finisher=None -> Copies
)table";

// The fragments stand in the order pA, pB and the pages are registered as pB, pA, so a builder
// that mixed up the two orders would be noticed. The @register row is row 3, which one failure
// message must name. pA has one label and pB two, so a key appended to pA has to become label 2.
const char kHelp[] = R"table(pA A TopicA ---A-Help---
pB B TopicB ---B1-Help--- ---B2-Help---
@register pB pA
)table";

// Gives the tests a folder Base with one table of each kind and a folder Model that has no tables,
// only the name of its base. The helpers gui, features and help each write a patch into Model,
// resolve the document through the chain and build it. Every call starts again from Base's table,
// so the edits of one call do not add up with those of the call before.
class OlderDocsTest : public testing::Test {
  protected:
    // gtest makes a new fixture object and runs this before each test, so a test may overwrite
    // Base's tables or add model folders without putting them back for the next one.
    void SetUp() override
    {
        folder.write("Base/main.gui", kGui);
        folder.write("Base/features.features", kFeatures);
        folder.write("Base/help.help", kHelp);
        folder.write("Base/cover.ps", "%!PS\nshowpage\n");
        // The file holds the bare name of a folder standing beside Model, followed by a line end.
        // Since Model has no table, Resolve has to go on to Base for every document asked of it
        // here.
        folder.write("Model/based-on", "Base\n");
    }
    // The document of Model with this patch.
    std::string gui(const std::string& patch)
    {
        // The patch has to be written before Resolve runs, because Resolve lists a patch in the
        // Source only when the folder has one. It takes its name from the stem of the document:
        // main.gui is changed by main.patch.
        folder.write("Model/main.patch", patch);
        return olderdocs::BuildGui(Resolve(folder.file("Model"), "main.gui"));
    }
    std::string features(const std::string& patch)
    {
        folder.write("Model/features.patch", patch);
        // BuildFeatures needs a stream for its counts; here they are dropped. The test that checks
        // the counts calls BuildFeatures itself.
        std::ostringstream report;
        return olderdocs::BuildFeatures(Resolve(folder.file("Model"), "features.features"), report);
    }
    olderdocs::Help help(const std::string& patch)
    {
        folder.write("Model/help.patch", patch);
        return olderdocs::BuildHelp(Resolve(folder.file("Model"), "help.help"));
    }
    // Runs any callable and gives the text of the Failure it throws, so that a test can look for a
    // part of the message. Only olderdocs::Failure is caught: another exception leaves the helper
    // and fails the test through gtest. When nothing is thrown the result is "no failure", which a
    // search for an expected message does not match and which then shows in the output.
    template <typename Build>
    std::string failure(Build build)
    {
        try {
            build();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "no failure";
    }
    // Names given to write() are relative to this folder, while file() gives the full path. The
    // full path is what Resolve and Source take, and what the report and the failure messages
    // repeat, so expected texts that hold a path are put together with file().
    kest::test::TempFolder folder;
};

// Builds from Base directly: each Source is written out with a table and an empty list of patches,
// so neither Resolve nor a patch takes part.
TEST_F(OlderDocsTest, TheTablesBuildTheirDocuments)
{
    EXPECT_EQ(olderdocs::BuildGui({folder.file("Base/main.gui"), {}}), kGuiXml);
    std::ostringstream report;
    const std::string xml =
        olderdocs::BuildFeatures({folder.file("Base/features.features"), {}}, report);
    // An option's value is its place in the row, counted from 0, so Auto, the first element of the
    // list TRAYS, gets 0.
    EXPECT_NE(xml.find("<Feature Keyword=\"InputSlot\" Default=\"Auto\"><Select Type=\"Static\">\n"
                       "      <Option Keyword=\"Auto\" Value=\"0\"/>\n"),
              std::string::npos);
    // The row "spin Copies Default=1 Max=999" is split over two elements: the default goes to the
    // Feature, the limit to the Spin inside it.
    EXPECT_NE(xml.find("<Feature Keyword=\"Copies\" Default=\"1\"><Spin Max=\"999\"/></Feature>"),
              std::string::npos);
    // The "##" row becomes an XML comment ahead of the rules below it. In the rule, the part left
    // of the arrow, InputSlot=Tray2, becomes a Test with the state Equal, and the part right of
    // it, Finisher=None, becomes an Action.
    EXPECT_NE(xml.find("    <!--  trays -->\n    <Constraint Type=\"FORCE_SELECTION_UNI_DIR\">\n"
                       "      <Test Keyword=\"InputSlot\" State=\"Equal\" Value=\"Tray2\"/>\n"
                       "      <Action Keyword=\"Finisher\" Value=\"None\"/>\n"),
              std::string::npos);
    // The four features are InputSlot, Finisher, Copies and Label. The five options are the three
    // trays and the two of Finisher; the range of a spin adds none. Both rules have one test and
    // one action.
    EXPECT_EQ(report.str(), folder.file("Base/features.features") +
                                ": 4 features, 5 options, 2 constraints, 2 tests, 2 actions\n");

    // The documents keep the order of the fragment rows, so index 1 is pB. It is the one compared
    // because its two labels show the numbering, which starts at 1 within the fragment.
    const olderdocs::Help built = olderdocs::BuildHelp({folder.file("Base/help.help"), {}});
    ASSERT_EQ(built.documents.size(), 2u);
    EXPECT_EQ(built.documents[1].text,
              "<?xml version=\"1.0\"?>\n<HelpContainer Name=\"B Content Fixed\" Parent=\"Help "
              "Browser Fixed Container\" HyperlinkTarget=\"TopicB\">\n  <BoxContainer Name=\"B "
              "TextBox\" Alignment=\"Vertical\" XPos=\"5\" YPos=\"5\">\n    <Label Name=\"B "
              "Label1\" Text=\"---B1-Help---\"/>\n    <Label Name=\"B Label2\" "
              "Text=\"---B2-Help---\"/>\n  </BoxContainer>\n</HelpContainer>\n");
    // ASSERT ends the test here when the count is wrong, so the indexing below stays within the
    // vector. The order comes from the @register row, and the topic, which that row does not give,
    // from the fragment of the same symbol.
    ASSERT_EQ(built.registered.size(), 2u);
    EXPECT_EQ(built.registered[0].symbol, "pB");
    EXPECT_EQ(built.registered[0].topic, "TopicB");
    // Without a namespace the documents are declared as the C names themselves. The table of help
    // pages holds the address of each pointer, &pB and not pB, in the registered order.
    const std::string header = olderdocs::CppHeader(built.documents, built.registered);
    EXPECT_NE(header.find("extern const char* pA;\n"), std::string::npos);
    EXPECT_NE(header.find("    {&pB, \"TopicB\"},\n    {&pA, \"TopicA\"},\n"), std::string::npos);
}

// A family's feature definition names its signature and product; a model based on it keeps them
// through its patch.
TEST_F(OlderDocsTest, TheProductRowNamesTheSignatureAndProduct)
{
    std::ostringstream report;
    // A table without an @product row gets YLBR and T38K; these two checks fix that default before
    // the base is rewritten with a row of its own.
    const std::string family =
        olderdocs::BuildFeatures({folder.file("Base/features.features"), {}}, report);
    EXPECT_NE(family.find("<QelSignature>YLBR</QelSignature>"), std::string::npos);
    EXPECT_NE(family.find("<ProductData1>T38K</ProductData1>"), std::string::npos);

    // The row is added to the base alone. The model's patch changes only the default of Copies, so
    // ZK01 and T41 can reach the document only from the base's table.
    folder.write("Base/features.features", std::string("@product ZK01 T41\n") + kFeatures);
    const std::string xml = features("set //Feature[@Keyword='Copies'] Default 2\n");
    EXPECT_NE(xml.find("<QelSignature>ZK01</QelSignature>\n  <Diagnostic></Diagnostic>\n"
                       "  <ProductData1>T41</ProductData1>\n"),
              std::string::npos)
        << xml;
    // One word where two are needed. The patch is empty, so the failure comes from the table's row
    // and not from an edit.
    folder.write("Base/features.features", std::string("@product ZK01\n") + kFeatures);
    EXPECT_NE(failure([&] { features(""); }).find("@product takes a signature and a product"),
              std::string::npos);
}

// A patch that changes nothing writes the base's bytes: the document written back after edits
// has the layout of one built from a table.
TEST_F(OlderDocsTest, AnEditedDocumentKeepsTheTablesLayout)
{
    // The edit gives Version the value it already has. It therefore selects and sets like any
    // other edit, while the document must come out equal to the one built with no patch at all.
    EXPECT_EQ(gui("set /XmlGuiDefinition Version 0.1\n"), kGuiXml);
    std::ostringstream report;
    const std::string base =
        olderdocs::BuildFeatures({folder.file("Base/features.features"), {}}, report);
    // The same check for a feature document, which also has comments and option values that are
    // filled in after the edits; both must come out as in the unpatched build.
    EXPECT_EQ(features("set //Feature[@Keyword='Copies'] Default 1\n"), base);
}

TEST_F(OlderDocsTest, GuiEditsSelectElementsAndListElements)
{
    // A selector that starts with a slash picks elements of the document; one that starts with @
    // picks elements of a list, by their text as in [Custom] or by their place from 0 as in [#2].
    // Edits of SIZES come in pairs with the same edit of SIZES.text, since the two must stay
    // equally long. A row with two unrelated lists gives every pairing, the first list changing
    // slowest: P@N@LEVEL gives P1_Unknown, P1-Full, P2_Unknown, P2-Full.
    const struct {
        // Rows to put in may follow on the edit's own line or stand indented below it. A slice
        // counts from 0 and also cuts the list read in step: @SIZES[#1..] leaves Letter and
        // Custom, and @SIZES.text then starts at its own second element, so names and texts still
        // match.
        const char* patch;
        const char* expected;  // a part of the document
    } cases[] = {
        {"set //WindowFrame[@Name='Main'] Title Derived Printer\n",
         "<WindowFrame Name=\"Main\" Title=\"Derived Printer\">"},
        {"set //Button Tooltip \"\"\n", "AddCallback=\"OkCB\" Tooltip=\"\"/>"},
        {"remove //ComboBoxItem[@Name='AdvLetter']\n",
         "Text=\"A4 (210 x 297 mm)\"/>\n      <ComboBoxItem Name=\"AdvCustom\""},
        {"insert-before //ComboBoxItem[@Name='AdvCustom'] ComboBoxItem AdvB4 Text=\"JIS B4\"\n",
         "\"Letter\"/>\n      <ComboBoxItem Name=\"AdvB4\" Text=\"JIS B4\"/>\n"
         "      <ComboBoxItem Name=\"AdvCustom\""},
        // The lists change before the rows are expanded: every row naming them follows.
        {"insert-before @SIZES[Custom] B4 B5\ninsert-before @SIZES.text[#2] \"JIS B4\" B5\n",
         "\"Letter\"/>\n      <ComboBoxItem Name=\"AdvB4\" Text=\"JIS B4\"/>\n"
         "      <ComboBoxItem Name=\"AdvB5\" Text=\"B5\"/>\n      <ComboBoxItem "
         "Name=\"AdvCustom\""},
        {"remove @SIZES[A4]\nremove @SIZES.text[#0]\n",
         "Text=\"Size:\">\n      <ComboBoxItem Name=\"AdvLetter\""},
        {"replace @SIZES A3\nreplace @SIZES.text A3\n",
         "<ComboBoxItem Name=\"AdvA3\" Text=\"A3\"/>\n    </ComboBoxMain>"},
        // New rows below the edit, indented as the table's; references stay references.
        {"append //WindowFrame\n  FixedContainer Extra\n    Label Note Text=\"a&#13;b &lt;\"\n",
         "OkCB\"/>\n    <FixedContainer Name=\"Extra\">\n"
         "      <Label Name=\"Note\" Text=\"a&#13;b &#38;lt;\"/>\n    </FixedContainer>\n"},
        {"replace //Button[@Name='Ok'] Button Print Text=\"Print\"\n",
         "    <Button Name=\"Print\" Text=\"Print\"/>\n  </WindowFrame>"},
        // An element moved, its children with it.
        {"move-after //ComboBoxMain[@Name='Size'] //Button[@Name='Ok']\n",
         "AddCallback=\"OkCB\"/>\n    <ComboBoxMain Name=\"Size\" Text=\"Size:\">\n"
         "      <ComboBoxItem Name=\"AdvA4\""},
        {"insert-after //Button Label @SIZES\n",
         "OkCB\"/>\n    <Label Name=\"A4\"/>\n    <Label Name=\"Letter\"/>\n"},
        // An element put in does not join the text after it into another list's name.
        {"@list N 1 2\n@list LEVEL _Unknown -Full\nappend //WindowFrame Picture P@N@LEVEL "
         "PicFile=\"Tray@N@LEVEL.gif\"\n",
         "<Picture Name=\"P1_Unknown\" PicFile=\"Tray1_Unknown.gif\"/>\n    <Picture "
         "Name=\"P1-Full\" PicFile=\"Tray1-Full.gif\"/>\n    <Picture Name=\"P2_Unknown\""},
        // A radio menu group: the head is the list's first element, the items the rest of it
        // (a slice takes the lists that go with it along).
        {"append //WindowFrame\n  OptionMenu M\n    PopupMenu P\n      RadioMenuItemPrimary SM_A4 "
         "Text=A4\n        RadioMenuItem SM_@SIZES[#1..] Text=\"@SIZES.text\"\n",
         "<RadioMenuItemPrimary Name=\"SM_A4\" Text=\"A4\">\n          <RadioMenuItem "
         "Name=\"SM_Letter\" Text=\"Letter\"/>\n          <RadioMenuItem Name=\"SM_Custom\" "
         "Text=\"Custom\"/>\n        </RadioMenuItemPrimary>"},
    };
    // Most expected parts begin with the end of the neighbour before the edited place, such as
    // "Letter\"/>", so they check where an element went as well as what was written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        // The text after << is evaluated only when the check fails, so the second build with the
        // same patch is run just to print the whole document.
        EXPECT_NE(gui(c.patch).find(c.expected), std::string::npos) << gui(c.patch);
    }
}

// Each patch must stop the build with a message containing the given part. Where that part starts
// with "main.patch:" and a number, the row is checked too, and comment rows count: the edit below
// "# none" is on row 2.
TEST_F(OlderDocsTest, AnEditThatSelectsNothingOrCannotApplyFails)
{
    // Some cases depend on the sizes in kGui. Adding B4 to SIZES alone makes it four long against
    // three texts, so the row that reads both cannot be expanded. //ComboBoxItem selects three
    // elements where move-after needs one target. SIZES has the places 0 to 2, so the slice [#3..]
    // is empty. A patch may define a new list, but SIZES exists already in the table.
    const struct {
        const char* patch;
        const char* message;
    } cases[] = {
        {"# none\nremove //Button[@Name='Nope']\n",
         "main.patch:2: selects nothing: //Button[@Name='Nope']"},
        {"remove @SIZES[Nope]\n", "main.patch:1: selects nothing: @SIZES[Nope]"},
        {"append @NOPE X\n", "selects nothing: @NOPE"},
        {"insert-before @SIZES[Custom] B4\n", "list SIZES.text is not as long as SIZES"},
        {"remove @SIZES\n", "remove selects elements"},
        {"frobnicate //Button\n", "main.patch:1: unknown edit \"frobnicate\""},
        {"remove /XmlGuiDefinition\n", "the document's root stays"},
        {"insert-after //Button\n", "insert-after needs rows to put in"},
        {"set //Button Tooltip\n", "set needs an attribute and a value"},
        {"move-after //Button\n", "move-after needs the element to move after"},
        {"move-after //Button //ComboBoxItem\n", "needs one element to move after"},
        {"move-after //ComboBoxMain //ComboBoxItem[@Name='AdvA4']\n", "cannot move after itself"},
        {"remove //Button Label\n", "remove takes a selector only"},
        {"remove //Button[@Name='Ok'\n", "unbalanced selector"},
        {"remove //Button/@Name\n", "selects no element"},
        {"remove //Button[\n", "unbalanced selector"},
        {"append //WindowFrame\n    Label A\n  Label B\n", "main.patch:3: a row indented less"},
        {"append //WindowFrame Label A\n  Label B\n", "on the edit's line or below it"},
        {"  Label A\n", "main.patch:1: an indented row belongs to the edit above it"},
        {"append //WindowFrame\n  Label A\n      Label B\n", "main.patch:3: indent jumps"},
        {"@list SIZES B4\n", "list SIZES is defined twice"},
        {"append //WindowFrame\n  OptionMenu M\n    PopupMenu P\n      RadioMenuItemPrimary SM_A4\n"
         "        RadioMenuItem SM_@SIZES\n",
         "main.patch:5: the radio menu group SM_A4 repeats its head as an item"},
        {"append //WindowFrame Label @SIZES[#3..]\n", "the slice of list SIZES leaves no element"},
        {"append //WindowFrame Label @SIZES[#1..]@SIZES.text[#2..]\n",
         "list SIZES is sliced two ways in one row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        // Kept in a variable so that the message really given is printed beside the one expected.
        const std::string message = failure([&] { gui(c.patch); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The host finds a list's items among its children: an item that the rows' indentation puts under
// anything but its list fails the build, naming the item's row, whether the table or a patch put
// it there.
TEST_F(OlderDocsTest, AnItemOutsideItsListFailsTheBuildNamingItsRow)
{
    // A button written between a combo box and its items takes them as its children.
    folder.write("Base/main.gui", R"table(XmlGuiDefinition Version=0.1
  WindowFrame Main Title="Base Printer"
    ComboBoxMain Size Text="Size:"
    Button Help Text="Help"
      ComboBoxItem AdvA4 Text="A4"
)table");
    // The one case that compares the complete message: the path of the table, the row, the item,
    // the parent it fell under and the kind of list it needs. The raw string starts directly with
    // the XmlGuiDefinition row, so the item is on row 5.
    EXPECT_EQ(failure([&] {
                  olderdocs::BuildGui({folder.file("Base/main.gui"), {}});
              }),
              folder.file("Base/main.gui") +
                  ":5: ComboBoxItem AdvA4 is an item of Button Help, which holds no items of its "
                  "kind (ComboBoxMain); indent it under its list");
    // The cases below patch Base's main.gui again and need kGui's button Ok, its item AdvLetter
    // and its row numbers.
    folder.write("Base/main.gui", kGui);

    // Standing in some list is not enough: a RadioButtonItem under a ComboBoxMain fails too, as
    // the list is of another kind. AdvLetter, moved by a patch, is still reported at main.gui row
    // 7, the row that made it. DriverOption has only the attribute Key and no name, so the message
    // gives its kind alone.
    const struct {
        const char* patch;
        const char* message;
    } cases[] = {
        {"insert-after //ComboBoxMain\n  Button Help Text=Help\n    ComboBoxItem AdvB4\n",
         "main.patch:3: ComboBoxItem AdvB4 is an item of Button Help"},
        {"append //Button[@Name='Ok'] ComboBoxItem AdvB4\n",
         "main.patch:1: ComboBoxItem AdvB4 is an item of Button Ok"},
        // A moved item is named by the row it was written on.
        {"move-after //ComboBoxItem[@Name='AdvLetter'] //Button\n",
         "main.gui:7: ComboBoxItem AdvLetter is an item of WindowFrame Main"},
        {"append //WindowFrame\n  RadioMenuItemPrimary SM_A4\n",
         "main.patch:2: RadioMenuItemPrimary SM_A4 is an item of WindowFrame Main, which holds no "
         "items of its kind (PopupMenu or SubPopupMenu)"},
        {"append //WindowFrame\n  ComboBoxMain Tray\n    RadioButtonItem Tray1\n",
         "main.patch:3: RadioButtonItem Tray1 is an item of ComboBoxMain Tray"},
        {"append //ComboBoxMain DriverOption Key=A4\n",
         "main.patch:1: DriverOption is an item of ComboBoxMain Size, which holds no items of its "
         "kind (DriverFeature)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        const std::string message = failure([&] { gui(c.patch); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // Items in their lists build, and the places the checks read are not written.
    const std::string xml =
        gui("append //WindowFrame\n  OptionMenu M\n    PopupMenu P\n      PopupMenuItem I\n"
            "        SubPopupMenu S\n          RadioMenuItemPrimary SM_A4\n"
            "            RadioMenuItem SM_Letter\n      SeparatorMenuItem Line\n"
            "  RadioButton Side\n    RadioButtonItem Simplex\n");
    // The build itself is the main check, since an item refused anywhere in this nest would throw
    // a Failure out of the test. SM_Letter is the deepest item, reached through an option menu,
    // its popup menu, a submenu and the head of a radio group.
    EXPECT_NE(xml.find("<RadioMenuItem Name=\"SM_Letter\"/>"), std::string::npos) << xml;
    // The search covers the whole text, so neither rows from the table nor rows put in by the
    // patch may leave such an attribute behind.
    EXPECT_EQ(xml.find("_at="), std::string::npos);
}

TEST_F(OlderDocsTest, FeatureEditsRenumberOptionsAndTheWholeDocumentIsChecked)
{
    // Option values are positions, written after the edits.
    std::string xml = features("insert-after //Option[@Keyword='Tray1'] TrayA TrayB\n");
    // The two words put in are two options, and everything after them moves up: Auto 0, Tray1 1,
    // TrayA 2, TrayB 3, and Tray2 from 2 to 4.
    EXPECT_NE(xml.find("\"Tray1\" Value=\"1\"/>\n      <Option Keyword=\"TrayA\" Value=\"2\"/>\n"
                       "      <Option Keyword=\"TrayB\" Value=\"3\"/>\n"
                       "      <Option Keyword=\"Tray2\" Value=\"4\"/>"),
              std::string::npos);
    // Here the list is changed and no option is named. The select row is expanded afterwards from
    // four elements, so Tray3 gets the next place, 3.
    xml = features("append @TRAYS Tray3\n");
    EXPECT_NE(xml.find("<Option Keyword=\"Tray3\" Value=\"3\"/>"), std::string::npos);
    // The first edit leaves both rules naming a feature that is gone, and the second removes them.
    // This passes because the references are checked on the finished document, not after each
    // edit. The selector .//@Keyword='Finisher' finds a rule whether Finisher is in its test or in
    // its action.
    xml = features(
        "remove //Feature[@Keyword='Finisher']\nremove //Constraint[.//@Keyword='Finisher']\n"
        "insert-after //Feature[@Keyword='Label'] select Punch Default=Off : Off On\n"
        "append //Constraints\n  ## punching\n  FORCE_SELECTION_UNI_DIR InputSlot=Tray1 -> "
        "Punch=Off\n");
    EXPECT_EQ(xml.find("Finisher"), std::string::npos);
    // The group whose rules all went leaves no comment over the next group.
    EXPECT_EQ(xml.find("trays"), std::string::npos);
    EXPECT_NE(xml.find("<Feature Keyword=\"Label\"/>\n    <Feature Keyword=\"Punch\" "
                       "Default=\"Off\"><Select Type=\"Static\">"),
              std::string::npos);
    // A "##" row works in a patch as in a table: it becomes the comment above the rule put in with
    // it.
    EXPECT_NE(xml.find("    <!--  punching -->\n    <Constraint Type=\"FORCE_SELECTION_UNI_DIR\">\n"
                       "      <Test Keyword=\"InputSlot\" State=\"Equal\" Value=\"Tray1\"/>\n"
                       "      <Action Keyword=\"Punch\" Value=\"Off\"/>\n    </Constraint>\n"),
              std::string::npos);
    EXPECT_EQ(xml.find("_at="), std::string::npos);

    // A rule is reported where it was written: the first two patches break the rule on row 7 of
    // the table, so the message names features.features and not the patch. Rows must also suit the
    // element they go into: a rule is refused among the features, and a feature inside a
    // Constraint. DISABLE_ENABLE_FEATURE acts on a whole feature, so its action has no value,
    // unlike that of the other rule.
    const struct {
        const char* patch;
        const char* message;
    } cases[] = {
        // A rule left naming a removed feature or option fails where the rule stands.
        {"remove //Feature[@Keyword='Finisher']\n", "features.features:7: no feature Finisher"},
        {"remove //Option[@Keyword='Tray2']\n",
         "features.features:7: InputSlot has no option Tray2"},
        {"set //Feature[@Keyword='Finisher'] Default Folder\n", "Finisher has no option Folder"},
        {"append //Constraints FORCE_SELECTION_UNI_DIR InputSlot=Tray1 -> Stapler=On\n",
         "features.patch:1: no feature Stapler"},
        {"append //QelFeatures none Label\n", "feature given twice: Label"},
        {"insert-after //Option[@Keyword='Auto'] Tray1\n", "option Tray1 twice"},
        {"append //Constraint[1] select X : a\n", "no rows go into Constraint"},
        {"append //QelFeatures FORCE_SELECTION_UNI_DIR InputSlot=Tray1 -> Finisher=None\n",
         "a feature row (select, spin, edit, none) expected"},
        {"append //Constraints DISABLE_ENABLE_FEATURE InputSlot=Tray1 -> Finisher=None\n",
         "feature actions have no value, the others one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch);
        const std::string message = failure([&] { features(c.patch); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// An option whose value is not its place keeps it through later edits; rules and defaults name
// the option by its keyword alone.
TEST_F(OlderDocsTest, AnOptionMayCarryAValueOtherThanItsPlace)
{
    const std::string xml = features(
        "insert-after //Feature[@Keyword='Label'] select JobType Default=Secure : Normal Secure=4 "
        "Proof=1\n"
        "append //Constraints FORCE_SELECTION_UNI_DIR JobType=Secure -> Finisher=None\n"
        "insert-before //Feature[@Keyword='JobType'] none Note\n");
    // Normal has no number and takes its place, 0. Secure stands at place 1 but keeps the 4 it was
    // given, and Proof stands at place 2 but keeps 1.
    EXPECT_NE(xml.find("<Option Keyword=\"Normal\" Value=\"0\"/>\n"
                       "      <Option Keyword=\"Secure\" Value=\"4\"/>\n"
                       "      <Option Keyword=\"Proof\" Value=\"1\"/>"),
              std::string::npos)
        << xml;
    // The rule holds the option's keyword, not its value 4, so changing an option's number does
    // not touch the rules.
    EXPECT_NE(xml.find("<Test Keyword=\"JobType\" State=\"Equal\" Value=\"Secure\"/>"),
              std::string::npos);
    // With text() in place of an attribute name, set changes the text inside the element. This is
    // how a model changes its product through a patch when the base has no @product row.
    EXPECT_NE(features("set //ProductData1 text() K20\n").find("<ProductData1>K20</ProductData1>"),
              std::string::npos);
    for (const char* patch :
         {"append //QelFeatures select X : a=b\n", "append //QelFeatures select X : a=1 a=2\n"}) {
        SCOPED_TRACE(patch);
        EXPECT_FALSE(failure([&] { features(patch); }).empty());
    }
}

// A renamed option keeps its former name, which saved settings may still hold: written beside the
// option, whether the rename is a table's word or a patch's; a former name that would read as two
// options, or a bracket that is not NEW(OLD), fails.
TEST_F(OlderDocsTest, ARenamedOptionCarriesItsFormerName)
{
    // The new name is written first and the former one in brackets; with a value of its own, the
    // value stands between them, as in Secure=4(Locked). Renaming Stapler breaks no reference, as
    // the rules of the base name only Finisher's option None.
    std::string xml = features(
        "replace //Option[@Keyword='Stapler'] Staple(Stapler)\n"
        "insert-after //Feature[@Keyword='Label'] select JobType : Normal Secure=4(Locked)\n");
    EXPECT_NE(xml.find("<Option Keyword=\"None\" Value=\"0\"/>\n"
                       "      <Option Keyword=\"Staple\" Value=\"1\" FormerKeyword=\"Stapler\"/>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Option Keyword=\"Secure\" Value=\"4\" FormerKeyword=\"Locked\"/>"),
              std::string::npos)
        << xml;
    for (const char* patch :
         {"append //QelFeatures select X : a b(a)\n", "append //QelFeatures select X : a(c) b(c)\n",
          "append //QelFeatures select X : a() b\n", "append //QelFeatures select X : a(b)c\n"}) {
        SCOPED_TRACE(patch);
        EXPECT_FALSE(failure([&] { features(patch); }).empty());
    }
}

// The printer's values of a feature's options (PGMaps ahead of the document's properties): added
// by a patch, written only where a model has them, their feature and default checked.
TEST_F(OlderDocsTest, PGMapsStandAheadOfThePropertiesWhereAModelHasThem)
{
    // The edit is there only to have a patch that adds no pgmap row. The PGMaps element can be
    // selected by an edit even when the base has no such rows, as the next patch does, but it is
    // left out of the document while it is empty.
    EXPECT_EQ(features("set //Feature[@Keyword='Label'] Max 1\n").find("PGMaps"),
              std::string::npos);
    // InputSlot must be a feature of the document, but the names after the colon are the printer's
    // own: None and OneExtraTray are not options of the InputSlot select. Their values are written
    // as given.
    const std::string xml =
        features("append //PGMaps pgmap InputSlot Default=None : None=0 OneExtraTray=1\n");
    EXPECT_NE(xml.find("  <PGMaps>\n    <PGFeature Keyword=\"InputSlot\" Default=\"None\">\n"
                       "      <PGOption Keyword=\"None\" Value=\"0\"/>\n"
                       "      <PGOption Keyword=\"OneExtraTray\" Value=\"1\"/>\n"
                       "    </PGFeature>\n  </PGMaps>\n  <DocumentProperties>"),
              std::string::npos)
        << xml;
    for (const char* patch : {"append //PGMaps pgmap Stapler Default=A : A=0\n",
                              "append //PGMaps pgmap InputSlot Default=B : A=0\n",
                              "append //PGMaps pgmap InputSlot Default=A : A=x\n"}) {
        SCOPED_TRACE(patch);
        EXPECT_FALSE(failure([&] { features(patch); }).empty());
    }
}

TEST_F(OlderDocsTest, HelpEditsChangeFragmentsAndRegisteredPages)
{
    // Fragments and registered pages are edited apart. Afterwards the fragments are pA, pB, pC and
    // the registered pages pB, pC: pA keeps its document though it is no longer registered.
    olderdocs::Help built = help(
        "remove //Register[@Symbol='pA']\nappend //Page[@Symbol='pA'] ---A2-Help---\n"
        "insert-after //Page[@Symbol='pB'] pC C TopicC ---C-Help---\n"
        "insert-after //Register[@Symbol='pB'] @register pC\n");
    ASSERT_EQ(built.documents.size(), 3u);
    EXPECT_NE(built.documents[0].text.find("<Label Name=\"A Label2\" Text=\"---A2-Help---\"/>"),
              std::string::npos);
    EXPECT_EQ(built.documents[2].symbol, "pC");
    ASSERT_EQ(built.registered.size(), 2u);
    EXPECT_EQ(built.registered[1].symbol, "pC");
    // The @register row put in gives only the symbol; the topic is taken from the fragment pC that
    // the same patch adds.
    EXPECT_EQ(built.registered[1].topic, "TopicC");

    EXPECT_NE(failure([&] {
                  // Removing a fragment does not remove its registration. The @register row on row
                  // 3 of the table still names pA, and that row is the one reported.
                  help("remove //Page[@Symbol='pA']\n");
              }).find("help.help:3: registers pA, no fragment"),
              std::string::npos);
    EXPECT_NE(failure([&] {
                  help("append //Page[@Symbol='pA'] Text\n");
              }).find("a help key reads ---...-Help--- or names a .htm page: Text"),
              std::string::npos);
    // A page name is taken as it is; one that could leave its attribute is not.
    EXPECT_NE(help("append //Page[@Symbol='pA'] T8_0-copyright.htm\n")
                  .documents[0]
                  .text.find("Text=\"T8_0-copyright.htm\""),
              std::string::npos);
    EXPECT_NE(failure([&] {
                  help("append //Page[@Symbol='pA'] a<b.htm\n");
              }).find("names a .htm page: a<b.htm"),
              std::string::npos);
    EXPECT_NE(
        failure([&] { help("append /HelpTable @register pB\n"); }).find("pB is registered twice"),
        std::string::npos);
}

TEST_F(OlderDocsTest, AFragmentKeepsCommentedLabelsAndItsClosingIndentation)
{
    // The fragment form with a label kept as a comment and a closing indentation of two blanks.
    folder.write("Lib/help.help",
                 "@form fragment\npL L TopicL @close=2 !OldHelp OneHelp=---L1-Help---\n");
    const olderdocs::Help built = olderdocs::BuildHelp({folder.file("Lib/help.help"), {}});
    ASSERT_EQ(built.documents.size(), 1u);
    // Compared with the plugin form, this one begins with an empty line in place of the XML
    // declaration, indents by three blanks a level, and takes a label's name from the word before
    // the equals sign, OneHelp, in place of "L Label1". @close=2 changes only the closing
    // BoxContainer, which would otherwise line up with its opening tag at three blanks.
    EXPECT_EQ(built.documents[0].text,
              "\n<HelpContainer Name=\"L Content Fixed\" Parent=\"Help Browser Fixed Container\" "
              "HyperlinkTarget=\"TopicL\">\n   <BoxContainer Name=\"L TextBox\" "
              "Alignment=\"Vertical\" XPos=\"5\" YPos=\"5\">\n"
              "      <!--<Label Name=\"OldHelp\"/>-->\n"
              "      <Label Name=\"OneHelp\" Text=\"---L1-Help---\"/>\n"
              "  </BoxContainer>\n</HelpContainer>\n");
    // Reports by throwing, so reaching the next line is the check. It shows that neither the
    // missing declaration nor the commented label makes the fragment ill-formed.
    olderdocs::CheckWellFormed(built.documents[0]);

    // A plugin's document keeps no comments; the indentation is a number of blanks.
    EXPECT_NE(failure([&] {
                  // The base's help table has no "@form fragment" row, so its pages are full
                  // documents, and the "!" label the fragment form accepts is refused.
                  help("append //Page[@Symbol='pA'] !OldHelp\n");
              }).find("a document keeps no commented label"),
              std::string::npos);
    folder.write("Lib/help.help", "@form fragment\npL L TopicL @close=x OneHelp=---L1-Help---\n");
    EXPECT_NE(failure([&] {
                  olderdocs::BuildHelp({folder.file("Lib/help.help"), {}});
              }).find("@close takes a number of blanks"),
              std::string::npos);
}

TEST_F(OlderDocsTest, AChainOfBasesAppliesEachModelsPatchInOrder)
{
    // Model and Top set the same title. Top's must win because its patch is applied after Model's;
    // in the other order the title would be "Model".
    folder.write("Model/main.patch", "set //WindowFrame Title Model\n");
    folder.write("Top/based-on", "Model\n");
    folder.write("Top/main.patch",
                 "set //WindowFrame Title \"Top of Model\"\nremove @SIZES[Letter]\n"
                 "remove @SIZES.text[Letter]\n");
    folder.write("Top/help.help", "pT T TopicT ---T-Help---\n");

    // Neither Top nor Model has a main.gui, so the table is Base's. The patches are collected on
    // the way from Top down to Base but listed the other way round, the one nearest the table
    // first.
    const Source main = Resolve(folder.file("Top"), "main.gui");
    EXPECT_EQ(main.table, folder.file("Base/main.gui"));
    ASSERT_EQ(main.patches.size(), 2u);
    EXPECT_EQ(main.patches[0], folder.file("Model/main.patch"));
    EXPECT_EQ(main.patches[1], folder.file("Top/main.patch"));
    const std::string xml = olderdocs::BuildGui(main);
    EXPECT_NE(xml.find("Title=\"Top of Model\""), std::string::npos);
    // Top removes Letter from both lists, which keeps them equally long. The item's name and its
    // text both go, so the word may not be left anywhere.
    EXPECT_EQ(xml.find("Letter"), std::string::npos);
    // A model's own table stands in place of its base's; a program is carried as it is.
    EXPECT_EQ(Resolve(folder.file("Top"), "help.help").table, folder.file("Top/help.help"));
    EXPECT_EQ(olderdocs::ReadProgram("p", Resolve(folder.file("Top"), "cover.ps")).text,
              "%!PS\nshowpage\n");

    // Top now has a patch for a program it takes from Base. Resolve accepts it, since it only
    // collects files, and ReadProgram refuses it.
    folder.write("Top/cover.patch", "remove //x\n");
    EXPECT_NE(failure([&] {
                  olderdocs::ReadProgram("p", Resolve(folder.file("Top"), "cover.ps"));
              }).find("a program is not patched"),
              std::string::npos);
    // A model has either its own table or a patch for its base's. With both in one folder Resolve
    // itself fails, before anything is built.
    folder.write("Top/features.features", kFeatures);
    folder.write("Top/features.patch", "remove //x\n");
    EXPECT_NE(failure([&] {
                  Resolve(folder.file("Top"), "features.features");
              }).find("the model has its own features.features"),
              std::string::npos);
    EXPECT_NE(failure([&] {
                  // This has to run while Base still has no based-on file. No folder has a
                  // lanfax.gui, so the search ends at Base with nothing found.
                  Resolve(folder.file("Base"), "lanfax.gui");
              }).find("no lanfax.gui and no based-on"),
              std::string::npos);
    // Closes a ring from Top to Model to Base and back to Top. It comes last because it changes
    // Base for every later Resolve. The missing lanfax.gui is asked for again, as no table on the
    // way can end the search before the ring is noticed.
    folder.write("Base/based-on", "Top\n");
    EXPECT_NE(failure([&] {
                  Resolve(folder.file("Top"), "lanfax.gui");
              }).find("the chain of bases does not end"),
              std::string::npos);
}

}  // namespace

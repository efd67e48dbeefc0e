#include <uikit/Host.h>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/Validation.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <typename T>
T* PluginSymbol(const char* name)
{
    void* plugin = dlopen(UIKIT_FIXTURE_PLUGIN, RTLD_LAZY | RTLD_NOLOAD);
    return plugin != nullptr ? reinterpret_cast<T*>(dlsym(plugin, name)) : nullptr;
}

// The host runs once per process: the one test drives the fixture plugin through a script, then
// looks at what the host and the plugin hold.
TEST(Host, RunsTheFixturePluginThroughAScript)
{
    const std::string folder = ::testing::TempDir();
    const std::string script = folder + "uikit_script.txt";
    const std::string transcript = folder + "uikit_transcript.txt";
    std::ofstream(script) << R"(expect "Main Driver Window" shown
expect SecureDialog hidden
expect Duplex = Tumble
choose Duplex "Long edge"
type DefUserID alice
press "Undefined Button"
press "Empty Button"
press "Shared Button"
press "Library Button"
type PassCode 12ab34
expect PassCode = 1234
press "Open Button"
type ConfirmPass 1234
close SecureDialog
expect SecureDialog hidden
expect "Model Label" = "<span weight='bold'>Fixture Model</span>"
choose Finisher FinisherOCT
expect Duplex = Simplex
show Tray_Auto
choose Tray_Auto Tray_2
expect Tray_Auto = Tray_2
expect Tray_2 = on
choose "Paper Menu" Tray_Auto
expect Tray_Auto = Tray_Auto
expect Tray_2 = off
press Tray_1
expect Tray_Auto = Tray_1
type Lightness -1
expect Lightness = -1
type CustomPaperWidth 2
expect CustomPaperWidth = 5.82
type CustomPaperWidth 9
expect CustomPaperWidth = 9
select Jobs 3
select Jobs +1
select Jobs +2
select Jobs -2
expect Jobs = 0
press "Cancel Button"
press "Print Button"
)";
    unlink(transcript.c_str());
    setenv("KEST_GuiScript", script.c_str(), 1);
    setenv("KEST_GuiTranscript", transcript.c_str(), 1);

    GlobalDriverInfo info;
    info.setDriverMode(1);
    info.setModelName("Fixture Model");
    info.setExecutableLocation(UIKIT_FIXTURE_ROOT);
    info.getReqOptList() = {"Copies=2", "Duplex=Tumble"};
    ASSERT_EQ(UIKitRunHost(&info, UIKIT_FIXTURE_PLUGIN), 0);

    const std::string written = ReadFile(transcript);
    EXPECT_EQ(written.find("script stopped"), std::string::npos) << written;
    EXPECT_NE(written.find("window \"Main Driver Window\" \"Fixture PS\" opened"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("dialog SecureDialog \"Secure Print Setup\" opened"), std::string::npos);
    EXPECT_NE(written.find("dialog SecureDialog \"Secure Print Setup\" closed"), std::string::npos);
    // Masked entries are **** everywhere.
    EXPECT_NE(written.find("> type PassCode ****"), std::string::npos) << written;
    EXPECT_NE(written.find("> expect PassCode = ****"), std::string::npos) << written;
    EXPECT_EQ(written.find("1234"), std::string::npos) << written;
    // Exit ends the script: the print button is never pressed.
    EXPECT_EQ(written.find("Print Button"), std::string::npos) << written;
    // A radio menu group offers its head first; each choice set the option of its place.
    EXPECT_NE(written.find("  RadioMenuItemPrimary Tray_Auto: Tray_Auto\n    option Tray_Auto "
                           "Automatic\n    option Tray_1 \"Tray 1\"\n"),
              std::string::npos)
        << written;
    std::string option;
    ASSERT_TRUE(GetFeatureOptStr("Tray_Auto", option));
    EXPECT_EQ(option, "Tray_1");
    // The slider's number chose the option of that name; an option set shows as the number.
    ASSERT_TRUE(GetFeatureOptStr("Lightness", option));
    EXPECT_EQ(option, "-1");
    ASSERT_TRUE(SetFeatureWithIndex("Lightness", 3, 1, 0));
    EXPECT_EQ(GetWidgetByName("Lightness")->number, 1.0f);
    // The custom size's point limits held the width in inches.
    EXPECT_EQ(pFeatures->find("CustomPaperWidth")->number, 9.0f);
    // "+N" and "-N" add to and take from the selection of a list that keeps several rows.
    EXPECT_EQ(GetWidgetByName("Jobs")->getSelectedListRows(), (std::vector<int>{2, 0}));

    int* calls = PluginSymbol<int>("fixtureCalls");
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls[0], 1);  // "ValidateDefUserID-SwitchOverToValidationData" binds the name
    EXPECT_EQ(calls[1], 1);  // a name both export binds the plugin's
    EXPECT_EQ(calls[2], 1);  // the script's choice runs DuplexCB once; the constraint's does not
    EXPECT_EQ(calls[3], 1);  // close runs the window's close callback
    EXPECT_EQ(calls[5], 0);

    // A variable both define is one object: the library's writes are read by the plugin.
    auto* readShared = PluginSymbol<int()>("ReadSharedCounter");
    ASSERT_NE(readShared, nullptr);
    EXPECT_EQ(readShared(), 110);
    // The library's call to its own function stays in it.
    auto* libraryCall = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "LibraryCallsShared"));
    ASSERT_NE(libraryCall, nullptr);
    EXPECT_EQ(libraryCall(), 2);

    // Binding rules.
    void* plugin = dlopen(UIKIT_FIXTURE_PLUGIN, RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(reinterpret_cast<void*>(
                  pDriverDirector->resolveCallback("ValidateDefUserID-SwitchOverToValidationData")),
              dlsym(plugin, "ValidateDefUserID"));
    EXPECT_EQ(pDriverDirector->resolveCallback(""), nullptr);
    EXPECT_EQ(pDriverDirector->resolveCallback("SelectPagesPerSheet"), nullptr);
    // A function the plugin exports though its list leaves it off binds; one it keeps local not.
    EXPECT_EQ(reinterpret_cast<void*>(pDriverDirector->resolveCallback("UnlistedCB")),
              dlsym(plugin, "UnlistedCB"));
    EXPECT_NE(pDriverDirector->resolveCallback("UnlistedCB"), nullptr);
    EXPECT_EQ(pDriverDirector->resolveCallback("HiddenCB"), nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(pDriverDirector->resolveCallback("SharedName")),
              dlsym(plugin, "SharedName"));
    EXPECT_NE(pDriverDirector->resolveCallback("LibraryOnly"), nullptr);

    // Mode 4 acts as a click, mode 1 is silent (with the finisher that lets duplex be chosen).
    ASSERT_TRUE(SetFeatureWithIndex("Finisher", 1, 1, 0));
    ASSERT_TRUE(SetFeatureWithIndex("Duplex", 2, 4, 0));
    EXPECT_EQ(calls[2], 2);
    ASSERT_TRUE(SetFeatureWithIndex("Duplex", 1, 1, 0));
    EXPECT_EQ(calls[2], 2);
    int value = -1;
    ASSERT_TRUE(GetWidgetPropertyByName("Duplex", "Value", nullptr, 0, nullptr, &value, nullptr));
    EXPECT_EQ(value, 1);
    // Clicking the item already chosen runs nothing; a list read as text gives its item's text.
    ASSERT_TRUE(SetFeatureWithIndex("Duplex", 1, 4, 0));
    EXPECT_EQ(calls[2], 2);
    char item[8] = {};
    ASSERT_TRUE(
        GetWidgetPropertyByName("Duplex", "Value", item, sizeof item, nullptr, nullptr, nullptr));
    EXPECT_STREQ(item, "Long ed");  // bounded by the buffer
    int previous = -1, current = -1;
    ASSERT_TRUE(GetPreviousCurrentOption("Duplex", &previous, &current));
    EXPECT_EQ(previous, 2);
    EXPECT_EQ(current, 1);
    EXPECT_FALSE(GetPreviousCurrentOption("NoSuchFeature", &previous, &current));

    // Command-line options.
    struct Case {
        const char* option;
        bool accepted;
    } cases[] = {{"Copies=5", true},
                 {"Copies=1000", false},
                 {"Copies=x", false},
                 {"Duplex=Tumble", true},
                 {"Duplex=2", true},
                 {"Duplex=Both", false},
                 {"DefUserID=bob", true},
                 {"PassCode=99", true},
                 {"NoSuchFeature=1", false},
                 {"Duplex", false},
                 // The custom size within its frame's limits (419 to 1009 points) in the unit it
                 // is read in; a unit set alone converts the width the features hold into it, as
                 // the frame does (14.02 in comes to 355.95 mm, the frame's upper limit).
                 {"CustomPaperWidth=5.82", true},
                 {"CustomPaperWidth=5.81", false},
                 {"CustomPaperWidth=14.02", false},
                 {"PaperUnits=Millimeters", true},
                 {"CustomPaperWidth=355.95", true},
                 {"CustomPaperWidth=355.96", false}};
    for (const Case& c : cases) {
        std::vector<std::string> options{c.option};
        EXPECT_EQ(ProcessCommandLineOptions(options), c.accepted) << c.option;
    }
    {
        // Back to inches: the 355.96 mm the features hold is 14.01 in, to the hundredth.
        std::vector<std::string> inches{"PaperUnits=SizeInches"};
        EXPECT_TRUE(ProcessCommandLineOptions(inches));
        EXPECT_FLOAT_EQ(pFeatures->find("CustomPaperWidth")->number, 14.01f);
    }
    // What the window's entries would not take: past an entry's length, a character outside its
    // list.
    for (const char* option :
         {"PassCode=12345678901", "PassCode=12a", "DefUserID=abcdefghijklmnopqrstuvwxyz0123456"}) {
        std::vector<std::string> options{option};
        EXPECT_FALSE(ProcessCommandLineOptions(options)) << option;
    }
    // The features the options set are noted as given with the job.
    EXPECT_TRUE(info.givenWithJob("DefUserID"));
    EXPECT_TRUE(info.givenWithJob("Duplex"));
    EXPECT_FALSE(info.givenWithJob("Finisher"));
    // A settings file given with the job is held to the same entries.
    const std::string file = folder + "uikit_given.settings";
    {
        std::ofstream out(file);
        out << "<ZoltSettings Version=\"1\"><Feature Keyword=\"PassCode\" Value=\"12a\"/>"
               "</ZoltSettings>\n";
    }
    std::vector<std::string> given{"s=" + file};
    EXPECT_FALSE(ProcessCommandLineOptions(given));
    std::remove(file.c_str());
    // "Options" asks for the option list: the run goes on to the option help (refused, so that
    // kestrun shows it), and no error is logged for it.
    {
        kest::test::LogCapture log;
        std::vector<std::string> options{"Options"};
        info.setOptionsRefused(false);
        EXPECT_FALSE(ProcessCommandLineOptions(options));
        EXPECT_TRUE(info.optionsRefused());
        EXPECT_FALSE(log.contains("ERROR")) << log.text();
    }
    info.removeFeatureFromCLOptionList(",Copies,");
    std::vector<std::string> removed{"Copies=3"};
    EXPECT_FALSE(ProcessCommandLineOptions(removed));
    // The run's driver information ends with the test: later tests find none.
    pDriverGlobals = nullptr;
}

TEST(Host, WidgetPropertiesReadAndWriteInAnyCase)
{
    GTKObject entry("TextEntry", "Entry");
    char small[4];
    entry.setProperty("WidgetText", "a long text", 0, 0, 0.0f);
    ASSERT_TRUE(entry.getProperty("value", small, sizeof small, nullptr, nullptr, nullptr));
    EXPECT_STREQ(small, "a l");  // bounded to the caller's buffer
    // An entry holds no more characters than its maximum, whoever sets its text.
    GTKObject shortEntry("TextEntry", "Short");
    shortEntry.setAttribute("SetMaximum", "5");
    shortEntry.setProperty("WidgetText", "a_long_file_name.ps", 0, 0, 0.0f);
    EXPECT_EQ(shortEntry.text, "a_lon");
    shortEntry.setProperty("WidgetText", "\xc3\xa9t\xc3\xa9 \xc3\xa0 Paris", 0, 0, 0.0f);
    EXPECT_EQ(shortEntry.text, "\xc3\xa9t\xc3\xa9 \xc3\xa0");
    for (const char* word : {"True", "true", "TRUE"}) {
        entry.setProperty("Visibility", word, 0, 0, 0.0f);
        EXPECT_TRUE(entry.visible) << word;
        entry.setProperty("visibility", "False", 0, 0, 0.0f);
        EXPECT_FALSE(entry.visible);
    }
    entry.setProperty("Size", nullptr, 300, 200, 0.0f);
    int height = 0;
    float width = 0;
    ASSERT_TRUE(entry.getProperty("SIZE", nullptr, 0, &width, &height, nullptr));
    EXPECT_EQ(width, 300.0f);
    EXPECT_EQ(height, 200);
    entry.setProperty("TextEntryVisibility", nullptr, 0, 0, 0.0f);
    EXPECT_EQ(entry.shownText(), "****");
    EXPECT_FALSE(entry.setProperty("NoSuchProperty", "x", 0, 0, 0.0f));
}

// A radio menu group read as text: its head is the first item, its own items follow.
TEST(Host, ARadioMenuGroupReadsAsItsChosenItemsText)
{
    GTKObject head("RadioMenuItemPrimary", "Punch_None");
    GTKObject two("RadioMenuItem", "Punch_Two");
    GTKObject three("RadioMenuItem", "Punch_Three");
    head.text = "No Hole Punching";
    two.text = "2 Holes";
    three.text = "3 Holes";
    head.addChild(&two);
    head.addChild(&three);
    const char* expected[] = {"No Hole Punching", "2 Holes", "3 Holes"};
    for (int value = 0; value < 3; ++value) {
        head.value = value;
        std::string text;
        ASSERT_TRUE(head.getProperty("Value", text));
        EXPECT_EQ(text, expected[value]) << value;
    }
}

// The list operations the Print-With lists use: integer cells, a cell of the selected row or of
// any row, one row removed, rows swapped with the selection moving along.
TEST(Host, ListRowsAreReadRemovedAndSwapped)
{
    GTKObject list("MVCListBox", "Document List");
    list.value = -1;  // as the window builds a list: nothing selected
    const auto add = [&list](const char* name, const char* kind) {
        list.setWidgetProperty("AddMVCListRow");
        EXPECT_TRUE(list.setWidgetProperty("SetMVCListRowData", "String", name, 1));
        EXPECT_TRUE(list.setWidgetProperty("SetMVCListRowData", "Integer", kind, 2));
    };
    add("Current Job", "3");
    add("shared", "1");
    add("mine", "2");
    for (const char* notANumber : {"", "1x", "-", "123456789012"})
        EXPECT_FALSE(list.setWidgetProperty("SetMVCListRowData", "Integer", notANumber, 2))
            << notANumber;
    EXPECT_FALSE(list.setWidgetProperty("SetMVCListRowData", "Colour", "red", 0));
    EXPECT_EQ(list.getMVCListLastRow(), 3);
    list.setMVCListSearchColumn(1);
    EXPECT_EQ(list.searchColumn, 1);

    std::string text = "stale";
    int number = -1;
    EXPECT_FALSE(list.getMVCListSelectedColumnData(1, text, &number));
    EXPECT_EQ(text, "");
    EXPECT_EQ(number, 0);
    ASSERT_TRUE(list.selectListRow(1));
    ASSERT_TRUE(list.getMVCListSelectedColumnData(2, text, &number));
    EXPECT_EQ(text, "1");
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(list.getMVCListIndexedColumnData(2, 1, text, &number));
    EXPECT_EQ(text, "mine");
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(list.getMVCListIndexedColumnData(3, 1, text, &number));

    // Moving the selected row up takes the selection along.
    ASSERT_TRUE(list.swapMVCListRows(1, true));
    EXPECT_EQ(list.value, 0);
    list.getMVCListSelectedColumnData(1, text, nullptr);
    EXPECT_EQ(text, "shared");
    EXPECT_FALSE(list.swapMVCListRows(0, true));
    EXPECT_FALSE(list.swapMVCListRows(2, false));
    ASSERT_TRUE(list.swapMVCListRows(1, false));  // the current job below the last row
    list.getMVCListIndexedColumnData(2, 1, text, nullptr);
    EXPECT_EQ(text, "Current Job");
    EXPECT_EQ(list.value, 0);

    // Removing a row before the selected one keeps the selection on its row; removing the
    // selected row leaves none.
    ASSERT_TRUE(list.selectListRow(2));
    ASSERT_TRUE(list.clearListItem(0));
    EXPECT_EQ(list.getMVCListLastRow(), 2);
    EXPECT_EQ(list.value, 1);
    ASSERT_TRUE(list.clearListItem(1));
    EXPECT_EQ(list.value, -1);
    EXPECT_FALSE(list.clearListItem(1));
    EXPECT_FALSE(list.clearListItem(-1));

    GTKObject button("Button", "Remove");
    EXPECT_FALSE(button.clearListItem(0));
    EXPECT_FALSE(button.swapMVCListRows(0, false));
}

TEST(Host, ListsKeepOneOrSeveralSelectedRows)
{
    GTKObject several("MVCListBox", "Several");
    several.setAttribute("SelectionMode", "Multiple");
    GTKObject one("MVCListBox", "One");
    for (GTKObject* list : {&several, &one}) {
        for (int row = 0; row < 3; ++row) list->setWidgetProperty("AddMVCListRow");
    }
    EXPECT_TRUE(several.selectListRow(2));
    EXPECT_TRUE(several.selectListRow(0, true));
    EXPECT_TRUE(several.selectListRow(2, true));  // again: now the row selected last
    EXPECT_EQ(several.getSelectedListRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(several.value, 2);
    EXPECT_FALSE(several.selectListRow(3, true));
    EXPECT_FALSE(several.unselectListRow(1));
    EXPECT_TRUE(several.unselectListRow(2));
    EXPECT_EQ(several.value, 0);
    EXPECT_TRUE(several.unselectListRow(0));
    EXPECT_EQ(several.value, -1);
    EXPECT_TRUE(several.getSelectedListRows().empty());
    // "Value" set by code chooses that row alone; emptying the list forgets the selection.
    several.selectListRow(0);
    several.selectListRow(1, true);
    several.setProperty("Value", nullptr, 2, 0, 0.0f);
    EXPECT_EQ(several.getSelectedListRows(), (std::vector<int>{2}));
    several.selectListRow(1, true);
    several.clearListItems();
    EXPECT_TRUE(several.getSelectedListRows().empty());

    // A list of one selection: adding is refused, the row of "Value" is the selection.
    EXPECT_FALSE(one.selectListRow(0, true));
    EXPECT_TRUE(one.selectListRow(1));
    EXPECT_EQ(one.getSelectedListRows(), (std::vector<int>{1}));
    one.value = 7;  // past the rows
    EXPECT_TRUE(one.getSelectedListRows().empty());
}

TEST(Host, RefusesDefinitionsWithUnknownElements)
{
    ComponentDirector director;
    EXPECT_FALSE(director.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"><Blink Name=\"B\"/></WindowFrame>"
        "</XmlGuiDefinition>"));
    EXPECT_EQ(director.widget("W"), nullptr);
    EXPECT_FALSE(director.parseXMLBuffer("<XmlGuiDefinition>"));
    EXPECT_FALSE(director.parseXMLBuffer(nullptr));
    ASSERT_TRUE(director.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"/><DialogWindow Name=\"W\" "
        "Visibility=\"FALSE\"/></XmlGuiDefinition>"));
    EXPECT_EQ(director.widget("W")->kind(), "WindowFrame");  // the first of the name
    EXPECT_FALSE(director.windows()[1]->visible);
    int resource = 0;
    director.registerResource("PrinterIPAddress", &resource);
    EXPECT_EQ(director.fetchResource("PrinterIPAddress"), &resource);
    EXPECT_EQ(director.fetchResource("FaxSession"), nullptr);
}

}  // namespace

namespace {

// The director as the host's global for the free functions, restored afterwards.
struct ActiveDirector {
    explicit ActiveDirector(ComponentDirector& director) : before(pDriverDirector)
    {
        pDriverDirector = &director;
    }
    ~ActiveDirector() { pDriverDirector = before; }
    ComponentDirector* before;
};

}  // namespace

TEST(Host, AMainWindowBringsTheHostsErrorWindowUnlessItHasOne)
{
    ComponentDirector director;
    const ActiveDirector active(director);
    // A dialog alone is no main document: no error window yet.
    ASSERT_TRUE(director.parseXMLBuffer(
        "<XmlGuiDefinition><DialogWindow Name=\"D\" Visibility=\"false\"/></XmlGuiDefinition>"));
    EXPECT_EQ(director.widget("SecureDialog Error Window"), nullptr);
    ASSERT_TRUE(
        director.parseXMLBuffer("<XmlGuiDefinition><WindowFrame Name=\"W\"/>"
                                "</XmlGuiDefinition>"));
    GTKObject* window = director.widget("SecureDialog Error Window");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(window->title, "Error!");
    ASSERT_TRUE(SetWidgetPropertyByName("SecureDialog Error Label", "WidgetText", "No.", 0, 0, 0));
    ASSERT_TRUE(
        SetWidgetPropertyByName("SecureDialog Error Window", "Visibility", nullptr, 1, 0, 0));
    EXPECT_TRUE(director.widget("SecureDialog Error Label")->shown());
    // Its Close button and its close box hide it.
    director.widget("SecureDialog Error Close Button")->callback();
    EXPECT_FALSE(window->visible);
    window->visible = true;
    window->callback();
    EXPECT_FALSE(window->visible);

    // A definition with its own error window keeps it.
    ComponentDirector own;
    const ActiveDirector ownActive(own);
    ASSERT_TRUE(own.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"/><DialogWindow Name=\"SecureDialog Error "
        "Window\" Title=\"Oops\"/></XmlGuiDefinition>"));
    EXPECT_EQ(own.widget("SecureDialog Error Window")->title, "Oops");
    EXPECT_EQ(own.widget("SecureDialog Error Label"), nullptr);
    // A window's text is its title.
    ASSERT_TRUE(SetWidgetPropertyByName("W", "WidgetText", "Main", 0, 0, 0));
    EXPECT_EQ(own.widget("W")->title, "Main");
}

TEST(Host, NameChecksAndMadeTexts)
{
    const struct {
        const char* value;
        const char* allowed;
        const char* error;  // null: valid
    } cases[] = {
        {"Ann-Lee 2", "- .", nullptr},
        {"", "", nullptr},
        {"a<b", "-", "Invalid character '<'."},
        {"a+b\\c", "+\\", nullptr},
        {"a\nb", " ", "Invalid character (code 10)."},
        {"caf\xc3\xa9", "", "Invalid character (code 195)."},
        {"x y", nullptr, "Invalid character ' '."},
    };
    for (const auto& c : cases) {
        char* error = ValidateName(c.value, c.allowed);
        EXPECT_EQ(error != nullptr ? std::string(error) : "(valid)",
                  c.error != nullptr ? c.error : "(valid)")
            << c.value;
        delete[] error;
    }
    EXPECT_EQ(ValidateName(nullptr, "-"), nullptr);
    // The value is put in as it stands: no directive of it or of the rest of the format is read.
    char* made = SaveString("%d %s %x", "100%s %n");
    EXPECT_STREQ(made, "%d 100%s %n %x");
    delete[] made;
    made = SaveString(nullptr, "v");
    EXPECT_STREQ(made, "");
    delete[] made;
}

TEST(Host, EntriesDeleteCharactersAndFeaturesWithoutValueAreTheirEntrysText)
{
    GTKObject entry("TextEntry", "E");
    const struct {
        const char* text;
        int start, end;
        const char* left;
    } cases[] = {{"abcd", 3, 4, "abc"},    {"abcd", 0, 2, "cd"}, {"ab\xc3\xa9", 2, 3, "ab"},
                 {"\xc3\xa9x", 0, 1, "x"}, {"abc", 2, 9, "ab"},  {"abc", 5, 6, "abc"},
                 {"abc", -1, 1, "abc"},    {"", 0, 1, ""}};
    for (const auto& c : cases) {
        entry.text = c.text;
        entry.deleteCharacterRange(c.start, c.end);
        EXPECT_EQ(entry.text, c.left) << c.text << " " << c.start << "-" << c.end;
    }

    ComponentDirector director;
    const ActiveDirector active(director);
    ASSERT_TRUE(director.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"><FixedContainer Name=\"F\">"
        "<TextEntry Name=\"UserID\"/></FixedContainer></WindowFrame></XmlGuiDefinition>"));
    Features features;
    features.setDirector(&director);
    ASSERT_TRUE(features.load(
        "<PrintDriver><DocumentProperties><QelFeatures><Feature Keyword=\"UserID\"/>"
        "<Feature Keyword=\"Label\"/></QelFeatures></DocumentProperties></PrintDriver>"));
    Features* before = pFeatures;
    pFeatures = &features;
    std::string text = "unchanged";
    ASSERT_TRUE(GetFeatureOptStr("UserID", text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(SetFeatureOptValue("UserID", "u1", 1));
    EXPECT_EQ(director.widget("UserID")->text, "u1");
    ASSERT_TRUE(GetFeatureOptStr("UserID", text));
    EXPECT_EQ(text, "u1");
    // Without an entry such a feature has no text.
    EXPECT_FALSE(GetFeatureOptStr("Label", text));
    pFeatures = before;
}

// What the printer base library asks of the host: the widget's name and tooltip, the job's user,
// the secure dialog's passcodes and the job type control's check.
TEST(Host, TooltipsUserNameAndTheSecureDialogsPasscodes)
{
    GTKObject picture("EventPicture", "Device Mimic");
    EXPECT_STREQ(picture.getObjectName(), "Device Mimic");
    EXPECT_TRUE(picture.setWidgetProperty("Tooltip", "Tray1: A4, plain"));
    EXPECT_TRUE(picture.setWidgetProperty("EnableTooltips", false));
    EXPECT_EQ(picture.tooltip, "Tray1: A4, plain");
    EXPECT_FALSE(picture.tooltipsEnabled);

    GlobalDriverInfo info;
    GlobalDriverInfo* before = pDriverGlobals;
    pDriverGlobals = &info;
    char user[4];
    EXPECT_FALSE(GetCurrentUserName(user, sizeof user));
    EXPECT_STREQ(user, "");
    info.setCurrentUserName("annabel");
    EXPECT_TRUE(GetCurrentUserName(user, sizeof user));
    EXPECT_STREQ(user, "ann");  // cut to the buffer

    ComponentDirector director;
    const ActiveDirector active(director);
    ASSERT_TRUE(director.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"><FixedContainer Name=\"F\">"
        "<TextEntry Name=\"PassCode\"/><TextEntry Name=\"ConfirmPass\"/>"
        "</FixedContainer></WindowFrame><DialogWindow Name=\"SecureDialog\"/>"
        "</XmlGuiDefinition>"));
    JobTypeFeature jobType;
    const struct {
        const char* passcode;
        const char* confirmation;
        bool taken;
    } cases[] = {{"1234", "1235", false}, {"123", "123", false}, {"12345", "12345", true}};
    for (const auto& c : cases) {
        director.widget("PassCode")->text = c.passcode;
        director.widget("ConfirmPass")->text = c.confirmation;
        EXPECT_EQ(jobType.validatePassCodes(true), c.taken) << c.passcode;
        EXPECT_EQ(jobType.NeedSecurePasswd(), !c.taken) << c.passcode;
        EXPECT_EQ(director.widget("SecureDialog Error Window")->visible, !c.taken) << c.passcode;
        director.widget("SecureDialog Error Window")->visible = false;
    }
    EXPECT_EQ(jobType.GetSecurePasswd(), "12345");
    pDriverGlobals = before;
}

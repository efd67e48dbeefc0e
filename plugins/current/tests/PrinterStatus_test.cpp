// Printer status: the display of a status answer, the device's job lists, the paper in the
// device, the refresh against a loopback status service, and the status dialogs.
#include <productplugin/PrinterStatus.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <basekit/UnicodeString.h>
#include <dbkit/DBTranslator.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureDynamicGroup.h>
#include <netkit/BiDiSession.h>
#include <productplugin/DynamicGroups.h>
#include <testsupport/DeviceServer.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"
#include "StatusTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/OpalisK1.h"
#include "profiles/RavelR2.h"

namespace {

using kest::test::Column;
using kest::test::IntOf;
using kest::test::Shown;
using kest::test::TextOf;

// A translator that knows only the texts a test gives it.
class TestTranslator : public DBTranslator {
  public:
    // Filled and changed while a test runs; the next call sees the new text.
    std::map<std::string, std::string> texts;
    // For an unknown key the key itself is handed back along with false, so a caller that ignores
    // the result still has a text to show.
    bool translate(const std::string& key, UnicodeString& out) override
    {
        const auto found = texts.find(key);
        out = found == texts.end() ? key : found->second;
        return found != texts.end();
    }
};

// Everything is text, so that a test can leave a value empty or use one that no option matches.
struct Tray {
    std::string name, level, size, type, color;
};

// An empty value leaves the attribute out altogether. The leading blank lets the pieces be joined
// directly. Values go in unescaped, so they must not contain quotes or other XML marks.
std::string attribute(const char* name, const std::string& value)
{
    return value.empty() ? "" : std::string(" ") + name + "=\"" + value + "\"";
}

// Without trays the element is still written, only empty, which differs from an answer that has no
// InputTrays element at all.
std::string trayEntries(const std::vector<Tray>& trays)
{
    std::string xml = "<InputTrays>";
    for (const Tray& tray : trays) {
        xml += "<entry" + attribute("tray-name", tray.name) + attribute("tray-level", tray.level) +
               attribute("media-size-name", tray.size) + attribute("media-type", tray.type) +
               attribute("media-color", tray.color) + "/>";
    }
    return xml + "</InputTrays>";
}

// The order counts, because levels and status lines follow an entry's position and not the number
// in its name. tray-9 stands third and matches no tray option, and mauve matches no colour option.
const std::vector<Tray> kTrays = {
    {"tray-1", "50", "na_letter_8.5x11in", "stationery", "white"},
    {"tray-2", "100", "iso_a4_210x297mm", "stationery", "blue"},
    {"tray-9", "20", "na_letter_8.5x11in", "stationery", "white"},
    {"tray-3", "0", "iso_a4_210x297mm", "labels", "yellow"},
    {"tray-4", "75", "na_letter_8.5x11in", "stationery", "mauve"},
};

// The toner levels are fixed to cover a normal level, a low one, an empty one and one above 100.
// The alerts mix upper and lower case in the severity, and the third has no time stamp and is
// expected to be left out.
std::string statusAnswer(const std::string& state, const std::string& message,
                         const std::vector<Tray>& trays = kTrays, const std::string& more = "")
{
    return "<printer-status><GeneralInfo" + attribute("printer-state", state) +
           attribute("printer-state-message", message) +
           "/><ColorantHousing>"
           "<entry colorant=\"Black\" colorant-level=\"80\" colorant-type=\"toner-black\"/>"
           "<entry colorant=\"Cyan\" colorant-level=\"24\" colorant-type=\"toner-cyan\"/>"
           "<entry colorant=\"Magenta\" colorant-level=\"\" colorant-type=\"toner-magenta\"/>"
           "<entry colorant=\"Yellow\" colorant-level=\"101\" colorant-type=\"toner-yellow\"/>"
           "</ColorantHousing>" +
           trayEntries(trays) +
           "<AlertStatus>"
           "<entry alert-severity-level=\"WARNING\" alert-text-brief=\"Toner low\" "
           "alert-time-stamp=\"1\"/>"
           "<entry alert-severity-level=\"critical\" alert-text-brief=\"Jam\" "
           "alert-time-stamp=\"2\"/>"
           "<entry alert-severity-level=\"warning\" alert-text-brief=\"Not listed\"/>"
           "</AlertStatus>" +
           more + "</printer-status>";
}

// The display joins the texts of matching options, so the tests set texts they can compare. A
// missing feature or option is reported by name, but the fatal check ends only this helper.
void setDisplayText(const char* feature, const char* option, const char* text)
{
    CoreFeature* found = pMasterFeatureList->FindFeatureInFeatureList(feature);
    ASSERT_NE(found, nullptr) << feature;
    CoreOption* item = found->fetchOptionByName(option);
    ASSERT_NE(item, nullptr) << option;
    item->setOptionProperty("DisplayText", std::string(text));
}

bool sensitive(const char* feature)
{
    return kest::test::Enabled(feature);
}

// The status code works through global pointers, which are aimed at this fixture's buffer and
// media list for the length of one test.
class PrinterStatusTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        setDisplayText("AdvPaperTray", "AdvTray1", "Tray 1");
        setDisplayText("AdvPaperTray", "AdvTray2", "Tray 2");
        setDisplayText("AdvPaperTray", "AdvTray3", "Tray 3");
        setDisplayText("AdvPaperTray", "AdvTray4", "Tray 4");
        setDisplayText("AdvPaperSize", "AdvSizeLetter", "Letter");
        setDisplayText("AdvPaperSize", "AdvSizeA4", "A4");
        setDisplayText("AdvPaperType", "AdvTypePlain", "Plain");
        setDisplayText("AdvPaperType", "AdvTypeLabels", "Labels");
        setDisplayText("AdvPaperColor", "AdvColorWhite", "White");
        setDisplayText("AdvPaperColor", "AdvColorBlue", "Blue");
        setDisplayText("AdvPaperColor", "AdvColorYellow", "Yellow");
        media.clear();
        pBiDiMediaList = &media;
        pBiDiStatusBuffer = &buffer;
        pTranslator = nullptr;
    }
    void TearDown() override
    {
        // The list holds plain pointers to entries made while the paper strings were parsed, and
        // clearing a vector of pointers would not free them. The globals are reset afterwards
        // because the objects they point to end with the fixture.
        for (BiDiMediaEntry* entry : media) delete entry;
        pBiDiMediaList = nullptr;
        pBiDiStatusBuffer = nullptr;
        pTranslator = nullptr;
    }
    // Parses into the shared buffer first and then updates the display. An answer that cannot be
    // parsed ends the helper before the display is touched.
    void show(const std::string& answer)
    {
        std::string problem;
        ASSERT_TRUE(buffer.parseAnswer(answer, problem)) << problem;
        UpdateGeneralPrinterStatus(&buffer);
    }

    std::vector<BiDiMediaEntry*> media;
    BiDiDataBuffer buffer;
    kest::test::LogCapture log;
};

TEST(PrinterStatusValues, LevelPicturesAndDeviceNumbers)
{
    // The steps are 100, 75 to 99, 50 to 74, 25 to 49 and 1 to 24, for pictures 6 down to 2.
    // Picture 1 stands for zero, for a number outside 0 to 100 and for text that is no number,
    // while picture 0 is kept for an empty level.
    const std::pair<const char*, int> levels[] = {
        {"100", 6}, {"99", 5},  {"75", 5}, {"74", 4},  {"50", 4},
        {"49", 3},  {"25", 3},  {"24", 2}, {"1", 2},   {"0", 1},
        {"-2", 1},  {"101", 1}, {"", 0},   {"abc", 1}, {"99999999999999999999", 1},
    };
    for (const auto& [level, picture] : levels)
        EXPECT_EQ(kest::LevelPicture(level), picture) << level;
    // Leading blanks are skipped and reading stops at the first other character. A value beyond
    // the range of int ends at its limit, and null counts as 0.
    EXPECT_EQ(kest::DeviceNumber(" 42x"), 42);
    EXPECT_EQ(kest::DeviceNumber("-99999999999999999999"), INT_MIN);
    EXPECT_EQ(kest::DeviceNumber(nullptr), 0);
}

TEST(PrinterStatusValues, UsableDeviceAddresses)
{
    // Accepted are a host name, an IPv4 address or an IPv6 address in brackets, each with an
    // optional port.
    for (const char* good : {"printer", "printer.example.com", "10.0.0.7", "10.0.0.7:8080", "[::1]",
                             "[fe80::1]:631", "print-1.lan:1"}) {
        EXPECT_TRUE(kest::IsUsableDeviceAddress(good)) << good;
    }
    // Anything that would turn the address into more than host and port is refused: a path, query,
    // fragment, user part or scheme. So are blanks and control bytes, ports outside 1 to 65535,
    // unclosed or empty brackets, and names with an empty part or a leading hyphen.
    for (const char* bad :
         {"",      "a/b",    "host?x=1",   "host#frag", "user@host",   "a b",   "host\x01",
          "host:", "host:0", "host:65536", "host:80x",  "[::1",        "[]",    "[::1]x",
          "[::g]", ".host",  "-host",      "a..b",      "http://host", "host\n"}) {
        EXPECT_FALSE(kest::IsUsableDeviceAddress(bad)) << bad;
    }
}

TEST_F(PrinterStatusTest, StateAndTonerDisplay)
{
    // The pictures do not follow the order of the states: 5 gives 3 and 6 gives 2. An absent state
    // gets the same picture as 6.
    const std::pair<const char*, int> states[] = {{"3", 0}, {"4", 1}, {"5", 3}, {"6", 2}, {"", 2}};
    for (const auto& [state, picture] : states) {
        show(statusAnswer(state, "Ready"));
        EXPECT_EQ(IntOf("DeviceStatusImage"), picture) << state;
    }
    // The levels 80, 24, empty and 101 from the answer go through the same steps as in the level
    // table, which gives 5, 2, 0 and 1.
    EXPECT_EQ(IntOf("BlackTonerStatus"), 5);
    EXPECT_EQ(IntOf("CyanTonerStatus"), 2);
    EXPECT_EQ(IntOf("MagentaTonerStatus"), 0);
    EXPECT_EQ(IntOf("YellowTonerStatus"), 1);
    // The text repeats the device's level unchecked, so the empty level leaves a bare percent sign
    // and 101 is shown as it came.
    EXPECT_EQ(TextOf("TonerStatus"),
              "Ready\n-  Black:  80%\n-  Cyan:  24%\n-  Magenta:  %\n-  Yellow:  101%");
    // An empty message adds no line of its own. The 15 characters are the whole first toner line
    // with its line end, so nothing stands before it.
    show(statusAnswer("3", ""));
    EXPECT_EQ(TextOf("TonerStatus").substr(0, 15), "-  Black:  80%\n");
}

TEST_F(PrinterStatusTest, TraysAlertsAndConsumables)
{
    // With one set of lower trays this model shows four trays, so the fifth entry gets no line and
    // trays 5 and 6 are hidden.
    ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 1));
    show(statusAnswer("3", "Ready"));
    // Pictures go by position. The fourth entry is tray-3 with level 0, so Tray4Status gets
    // picture 1, not the one for tray-4's 75.
    EXPECT_EQ(IntOf("Tray1Status"), 4);
    EXPECT_EQ(IntOf("Tray2Status"), 6);
    EXPECT_EQ(IntOf("Tray4Status"), 1);
    EXPECT_FALSE(Shown("Tray5Status"));
    EXPECT_FALSE(Shown("Tray6Status"));
    // tray-9 matches no tray option: its line has no name part.
    EXPECT_EQ(TextOf("TrayStatus"),
              "-  Tray 1:  Letter,  Plain,  White,  50%\n"
              "-  Tray 2:  A4,  Plain,  Blue,  100%\n"
              "-  Letter,  Plain,  White,  20%\n"
              "-  Tray 3:  A4,  Labels,  Yellow,  0%");

    EXPECT_EQ(Column("BiDiAlertDataGroup", "BiDiAlertImagePath"),
              (std::vector<std::string>{"icon/JMZ5.0/Status_Printer_Warning.png",
                                        "icon/JMZ5.0/Status_Printer_Fault.png"}));
    EXPECT_EQ(Column("BiDiAlertDataGroup", "BiDiAlertDisplayText"),
              (std::vector<std::string>{"Toner low", "Jam"}));

    // An unmatched tray has no row; the unmatched colour of tray-4 is left out of its text.
    EXPECT_EQ(Column("BiDiConsumableDataGroup", "BiDiConsumableName"),
              (std::vector<std::string>{"Tray 1", "Tray 2", "Tray 3", "Tray 4", "toner-black",
                                        "toner-cyan", "toner-magenta", "toner-yellow"}));
    // The separator after the type stays when the colour has no match, which is why the tray-4
    // text ends in a comma and blanks.
    EXPECT_EQ(Column("BiDiConsumableDataGroup", "BiDiConsumableStatusText"),
              (std::vector<std::string>{"Letter,  Plain,  White", "A4,  Plain,  Blue",
                                        "A4,  Labels,  Yellow", "Letter,  Plain,  ", "Black",
                                        "Cyan", "Magenta", "Yellow"}));
    EXPECT_EQ(Column("BiDiConsumableDataGroup", "BiDiConsumableLevel")[0], "50%");

    // Two lower trays: tray 5 gets its level and line. A device without entries empties the lists.
    ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 2));
    // The number of lines comes from the installed trays, not from the answer: five lines appear
    // without any tray entry, each with only its dash.
    show(statusAnswer("3", "", {}));
    EXPECT_EQ(TextOf("TrayStatus"), "-  \n-  \n-  \n-  \n-  ");
    std::string problem;
    // An answer without any section still has to empty the lists; otherwise alerts and supplies
    // from the previous answer would stay on screen.
    ASSERT_TRUE(buffer.parseAnswer("<printer-status/>", problem));
    UpdateGeneralPrinterStatus(&buffer);
    EXPECT_TRUE(Column("BiDiAlertDataGroup", "BiDiAlertDisplayText").empty());
    EXPECT_TRUE(Column("BiDiConsumableDataGroup", "BiDiConsumableName").empty());
}

TEST_F(PrinterStatusTest, LowerTraysByTheModelsTable)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    // In this model the values 1 and 2 both stand for five trays and 0 for three, so the expected
    // number of lines cannot be computed from the setting.
    const struct {
        int lowerTrays;
        std::size_t lines;
        std::vector<const char*> hidden;
    } cases[] = {
        {1, 5, {"Tray6Status"}},
        {2, 5, {"Tray6Status"}},
        {0, 3, {"Tray4Status", "Tray5Status", "Tray6Status"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lowerTrays);
        for (const char* tray : {"Tray4Status", "Tray5Status", "Tray6Status"}) {
            // The tray features are shown and set back to 0 for each row, so that what is hidden
            // or filled afterwards comes from this update alone.
            SetFeatureBoolValue(tray, "Visibility", true);
            SetFeatureIntValue(tray, "CurrentIntValue", 0);
        }
        ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", c.lowerTrays));
        show(statusAnswer("3", "Ready"));
        const std::string lines = TextOf("TrayStatus");
        // The lines are separated, not ended, by line ends, so there is one more line than there
        // are line ends.
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1,
                  c.lines)
            << lines;
        // Picture 0 can mean "not touched" here, because the fourth entry's level 0 gives picture
        // 1.
        EXPECT_EQ(IntOf("Tray4Status") != 0, c.lines > 3);
        for (const char* tray : {"Tray4Status", "Tray5Status", "Tray6Status"}) {
            // The string_view makes the search compare the names' text. Two plain character
            // pointers would be compared by address.
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(),
                                          std::string_view(tray)) != c.hidden.end();
            EXPECT_EQ(Shown(tray), !hidden) << tray;
        }
    }
}

// Trays 1 and 2 always, 3 to 5 only for the three lower trays (value 2); the model has no tray 6,
// so its status feature is left alone.
TEST_F(PrinterStatusTest, RavelR2ShowsItsLowerTraysForValueTwoOnly)
{
    kest::test::ScopedActiveModel model(kest::kRavelR2Profile);
    const char* const lower[] = {"Tray3Status", "Tray4Status", "Tray5Status"};
    // Only 2 brings the lower trays. The unknown value 3 is treated like 0 and 1, so two lines
    // remain.
    for (int lowerTrays : {2, 0, 1, 3}) {
        SCOPED_TRACE(lowerTrays);
        for (const char* tray : {"Tray3Status", "Tray4Status", "Tray5Status", "Tray6Status"}) {
            // Tray 6 gets a known start as well: the checks at the end of the loop expect to find
            // exactly these two values again.
            SetFeatureBoolValue(tray, "Visibility", true);
            SetFeatureIntValue(tray, "CurrentIntValue", 0);
        }
        ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", lowerTrays));
        show(statusAnswer("3", "Ready"));
        const std::string lines = TextOf("TrayStatus");
        const bool three = lowerTrays == 2;
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1,
                  three ? 5u : 2u)
            << lines;
        EXPECT_NE(IntOf("Tray2Status"), 0);
        for (const char* tray : lower) {
            // The third to fifth entries have the levels 20, 0 and 75, which give the pictures 2,
            // 1 and 5. A tray that was updated therefore never shows 0.
            EXPECT_EQ(IntOf(tray) != 0, three) << tray;
            EXPECT_EQ(Shown(tray), three) << tray;
        }
        EXPECT_EQ(IntOf("Tray6Status"), 0);
        EXPECT_TRUE(Shown("Tray6Status"));
    }
}

TEST_F(PrinterStatusTest, PaperInDeviceMenu)
{
    std::string problem;
    // Six trays give three menu entries: tray-1 with its double tray-2 counted once, then tray-4
    // and tray-6. One unmatched or absent property is enough to leave a tray out.
    const std::vector<Tray> trays = {
        {"tray-1", "50", "na_letter_8.5x11in", "stationery", "white"},
        {"tray-2", "50", "na_letter_8.5x11in", "stationery", "white"},  // the same medium again
        {"tray-3", "50", "iso_a4_210x297mm", "stationery", "mauve"},    // no such colour
        {"tray-4", "50", "iso_a4_210x297mm", "labels", "yellow"},
        {"tray-5", "50", "iso_a4_210x297mm", "", "blue"},  // no type: skipped
        {"tray-6", "50", "iso_a4_210x297mm", "stationery", "blue"},
    };
    ASSERT_TRUE(buffer.parseAnswer(statusAnswer("3", "", trays), problem));
    // The first call collects the media of the answer in the list, and the second fills the menu
    // from that list, so the order cannot be swapped.
    ParseBiDiPaperStrings();
    SetBiDiPaperTypes();
    ASSERT_EQ(media.size(), 3u);
    EXPECT_EQ(media[1]->sizeName, "iso_a4_210x297mm");
    EXPECT_EQ(media[1]->typeText, "Labels");
    CoreFeature* menu = pMasterFeatureList->FindFeatureInFeatureList("PaperInDeviceMedia");
    // Folds text, visibility and sensitivity into one string, so that a failed check shows the
    // whole state of the menu entry.
    const auto item = [&](int index) {
        std::string text;
        bool visible = false;
        bool enabled = false;
        CoreOption* option = menu->fetchOptionByIndex(index);
        option->getOptionProperty("DisplayText", text);
        option->getOptionProperty("Visibility", visible);
        option->getOptionProperty("Sensitivity", enabled);
        return text + (visible ? "|shown" : "|hidden") + (enabled ? "|enabled" : "|disabled");
    };
    // The menu names size, colour and type, while the tray lines of the status display put the
    // type before the colour.
    EXPECT_EQ(item(0), "Letter, White, Plain|shown|enabled");
    EXPECT_EQ(item(1), "A4, Yellow, Labels|shown|enabled");
    EXPECT_EQ(item(2), "A4, Blue, Plain|shown|enabled");
    // Menu places beyond the number of media have to be emptied, hidden and disabled, so that none
    // can be chosen without a medium behind it.
    for (int index = 3; index < 8; ++index) EXPECT_EQ(item(index), "|hidden|disabled") << index;
    EXPECT_TRUE(Shown("PaperInDeviceMedia"));
    EXPECT_TRUE(Shown("1stSeparator"));

    // A medium once reported stays when the device no longer has it.
    ASSERT_TRUE(buffer.parseAnswer(statusAnswer("3", "", {}), problem));
    ParseBiDiPaperStrings();
    EXPECT_EQ(media.size(), 3u);

    // Index 1 is the second medium, the yellow A4 labels from tray-4. The callback carries its
    // three properties over to the paper settings.
    ASSERT_TRUE(SetFeatureIntValue("PaperInDeviceMedia", "CurrentIntValue", 1));
    BiDiMediaMenuSelectionCB();
    // Compared by option name, so the check does not depend on where the option stands in its
    // feature.
    EXPECT_EQ(kest::OptionNameAt(*pMasterFeatureList->FindFeatureInFeatureList("AdvPaperSize"),
                                 IntOf("AdvPaperSize")),
              "AdvSizeA4");
    EXPECT_EQ(kest::OptionNameAt(*pMasterFeatureList->FindFeatureInFeatureList("AdvPaperColor"),
                                 IntOf("AdvPaperColor")),
              "AdvColorYellow");
    EXPECT_EQ(kest::OptionNameAt(*pMasterFeatureList->FindFeatureInFeatureList("AdvPaperType"),
                                 IntOf("AdvPaperType")),
              "AdvTypeLabels");
    // Remembered before the reset. The last comparison shows that the choice had really moved the
    // size away from 0, so finding 0 after the second call means that index -1 changed nothing.
    const int size = IntOf("AdvPaperSize");
    SetFeatureIntValue("AdvPaperSize", "CurrentIntValue", 0);
    SetFeatureIntValue("PaperInDeviceMedia", "CurrentIntValue", -1);
    BiDiMediaMenuSelectionCB();
    EXPECT_EQ(IntOf("AdvPaperSize"), 0);
    EXPECT_NE(size, 0);
    // The flag has to be down again after both calls, also after the one without a chosen medium.
    EXPECT_FALSE(BiDiMediaSelectionBusy);
}

TEST_F(PrinterStatusTest, JobStatesAndNames)
{
    // States are compared as text, so "07" is not taken for 7. Values outside 3 to 9 give an empty
    // text.
    const std::pair<const char*, const char*> states[] = {
        {"3", "Pending"},    {"4", "Pending-Held"},
        {"5", "Processing"}, {"6", "Processing-Stopped"},
        {"7", "Cancelled"},  {"8", "Aborted"},
        {"9", "Completed"},  {"2", ""},
        {"10", ""},          {"07", ""},
    };
    TestTranslator translator;
    // Only one state is translated. The others come back as their English key, so a missing
    // translation still shows a usable text.
    translator.texts["Cancelled"] = "Abgebrochen";
    pTranslator = &translator;
    for (const auto& [state, text] : states) {
        UnicodeString out;
        TranslateJobState(state, out);
        EXPECT_EQ(std::string(out.c_str()), std::string(state) == "7" ? "Abgebrochen" : text)
            << state;
    }
}

// The refresh against one status service shared by the tests below (starting one is slow).
class PrinterStatusRefreshTest : public PrinterStatusTest {
  protected:
    static void SetUpTestSuite() { server = new kest::test::DeviceServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        PrinterStatusTest::SetUp();
        // The refresh makes its own status buffer.
        pBiDiStatusBuffer = nullptr;
        ASSERT_TRUE(server->running());
        // The server outlives a single test, so answers set by an earlier one are removed here and
        // a path without an answer fails as the test expects.
        for (const std::string& path : {kOptions, kAll, activeJobs(), completedJobs()})
            server->forget(path);
        // The server keeps its list of requests from test to test, and this marks where the
        // current test begins.
        asked = server->requests().size();
    }
    void TearDown() override
    {
        // The buffer was made by the refresh and nothing else frees it. It has to go before the
        // base class sets the pointer to null. A test without a refresh deletes null, which does
        // nothing.
        delete pBiDiStatusBuffer;
        PrinterStatusTest::TearDown();
    }
    std::vector<std::string> newRequests() { return kest::test::NewRequests(*server, asked); }
    // Answers are registered under the full request path, so this text has to match the request
    // byte for byte, including the order of the attributes. The two lists differ only in which
    // jobs they ask for and in which time.
    static std::string jobs(const char* which, const char* time)
    {
        return std::string(
                   "/get-jobs?attributes-charset=utf-8&attributes-natural-language=en-us&which-"
                   "jobs=") +
               which +
               "&job-originating-user-name=kestrun&job-originating-user-domain=localhost&my-jobs="
               "true&limit=50"
               "&requested-attributes=" +
               time + ",job-copies,job-id,job-name,job-originating-user-name,job-state";
    }
    static std::string activeJobs() { return jobs("active", "date-time-at-creation"); }
    static std::string completedJobs() { return jobs("completed", "date-time-at-completed"); }
    // Only fills in the two settings, as a user would. Nothing is sent until a refresh runs.
    void switchOn(const std::string& address)
    {
        ASSERT_TRUE(SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 1));
        ASSERT_TRUE(SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", address));
    }

    static inline kest::test::DeviceServer* server = nullptr;
    static inline const std::string kOptions =
        "/get-printer-attributes?requested-attributes=installable-options-actual-col";
    static inline const std::string kAll = "/get-printer-attributes?requested-attributes=all";
    std::size_t asked = 0;
};

TEST_F(PrinterStatusRefreshTest, ARefreshAsksInOrderAndShowsTheStatus)
{
    // The device reports three options, but the checks below expect only two of them to be taken
    // over; InstOptPPI stays at 0.
    server->answer(kOptions,
                   "<printer-status><InstallableOptions>"
                   "<option feature=\"InstOptLowerTrays\" value=\"2\"/>"
                   "<option feature=\"HolePunchUnits\" value=\"1\"/>"
                   "<option feature=\"InstOptPPI\" value=\"1\"/>"
                   "</InstallableOptions></printer-status>");
    server->answer(kAll, statusAnswer("4", "Printing"));
    // The third entry has no job id and ends the list, so the complete entry after it is not shown
    // either. The second lacks owner, copies and time, to see that its cells stay empty.
    server->answer(
        activeJobs(),
        "<printer-status><JobData>"
        "<entry job-id=\"1\" job-name=\"/home/u/report.ps\" job-originating-user-name=\"u\" "
        "job-state=\"7\" job-copies=\"2\" date-time-at-creation=\"t1\"/>"
        "<entry job-id=\"2\" job-name=\"plain\" job-state=\"2\"/>"
        "<entry job-name=\"not listed\"/>"
        "<entry job-id=\"4\" job-name=\"after the gap\"/>"
        "</JobData></printer-status>");
    server->answer(completedJobs(),
                   "<printer-status><JobData>"
                   "<entry job-id=\"9\" job-name=\"done.ps\" job-state=\"10\" "
                   "date-time-at-completed=\"t9\"/></JobData></printer-status>");
    switchOn(server->address());
    RefreshBiDiData();
    // The order is part of the check: options first, then the status, and the two job lists last.
    EXPECT_EQ(newRequests(),
              (std::vector<std::string>{kOptions, kAll, activeJobs(), completedJobs()}));
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
    EXPECT_TRUE(Shown("BiDiStatusFrame Label"));
    EXPECT_EQ(IntOf("DeviceStatusImage"), 1);
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 2);
    // A value set by the device is also locked, so the user cannot change it while status is on.
    EXPECT_FALSE(sensitive("InstOptLowerTrays"));
    EXPECT_EQ(IntOf("HolePunchUnits"), 1);
    EXPECT_EQ(IntOf("InstOptPPI"), 0);  // not the device's to set
    // A name that looks like a path is cut after its last slash, so "/home/u/report.ps" becomes
    // "report.ps".
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobName"),
              (std::vector<std::string>{"report.ps", "plain"}));
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobType"),
              (std::vector<std::string>{"report.ps", "plain"}));
    // State 7 has a text; state 2 lies outside the known range and leaves the cell empty.
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobStatus"),
              (std::vector<std::string>{"Cancelled", ""}));
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobCopies"),
              (std::vector<std::string>{"2", ""}));
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobOwner"),
              (std::vector<std::string>{"u", ""}));
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobSubmissionTime"),
              (std::vector<std::string>{"t1", ""}));
    EXPECT_EQ(Column("BiDiCompletedJobDataGroup", "BiDiCompletedJobName"),
              (std::vector<std::string>{"done.ps"}));
    EXPECT_EQ(Column("BiDiCompletedJobDataGroup", "BiDiCompletedJobSubmissionTime"),
              (std::vector<std::string>{"t9"}));
    EXPECT_TRUE(Shown("PaperInDeviceMedia"));

    // A second refresh reuses the session; a failed completed-jobs query keeps that list, and a
    // failed installable-options query leaves the options as they are.
    BiDiStatusSession* session = pBiDiSession;
    BiDiDataBuffer* statusBuffer = pBiDiStatusBuffer;
    // Forgetting an answer makes that query fail, which is different from the empty but valid
    // answer given for the active jobs.
    server->forget(completedJobs());
    server->forget(kOptions);
    server->answer(activeJobs(), "<printer-status/>");
    // Set away from the device's 2, so that a value wrongly applied again would be noticed.
    SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 0);
    RefreshBiDiData();
    EXPECT_EQ(pBiDiSession, session);
    EXPECT_EQ(pBiDiStatusBuffer, statusBuffer);
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 0);
    // A valid answer without jobs empties its list, while the failed query for completed jobs
    // leaves the old rows in place.
    EXPECT_TRUE(Column("BiDiActiveJobDataGroup", "BiDiActiveJobName").empty());
    EXPECT_EQ(Column("BiDiCompletedJobDataGroup", "BiDiCompletedJobName"),
              (std::vector<std::string>{"done.ps"}));

    // Status off hands the options back, except the hole punch the device set.
    DisableBiDi();
    EXPECT_FALSE(Shown("BiDiStatusFrame"));
    EXPECT_FALSE(Shown("PaperInDeviceMedia"));
    EXPECT_TRUE(sensitive("InstOptLowerTrays"));
    EXPECT_TRUE(sensitive("InstOptPPI"));
    EXPECT_TRUE(sensitive("InstOptFoldUnit"));
    // Switching off must not unlock this one, although it was set in the same way as the lower
    // trays.
    EXPECT_FALSE(sensitive("HolePunchUnits"));
    EXPECT_EQ(IntOf("BiDiActivation"), 0);
    EXPECT_EQ(TextOf("BiDiIPAddress"), "");
}

TEST_F(PrinterStatusRefreshTest, ADeviceThatDoesNotAnswerSwitchesStatusOff)
{
    switchOn(server->address());
    RefreshBiDiData();
    // A failed options query does not stop the refresh, but a failed status query does: neither
    // job list is asked for after it.
    EXPECT_EQ(newRequests(), (std::vector<std::string>{kOptions, kAll}));
    EXPECT_FALSE(Shown("BiDiStatusFrame"));
    EXPECT_EQ(IntOf("BiDiActivation"), 0);
    EXPECT_EQ(TextOf("BiDiIPAddress"), "");
}

TEST_F(PrinterStatusRefreshTest, AnUnusableAddressSendsNothing)
{
    // The server's own address is used with parts added, so if one of these were accepted, the
    // request could reach the server and be counted.
    for (const std::string& address : {std::string(), server->address() + "/x?y#",
                                       "user@" + server->address(), std::string("printer name")}) {
        // Needed on each round, because the refusal has switched status off and emptied the
        // address.
        switchOn(address);
        RefreshBiDiData();
        EXPECT_FALSE(Shown("BiDiStatusFrame")) << address;
        EXPECT_EQ(IntOf("BiDiActivation"), 0) << address;
        EXPECT_EQ(TextOf("BiDiIPAddress"), "") << address;
    }
    EXPECT_TRUE(newRequests().empty());
    // Four addresses but three messages: the empty one ends with status off without being logged
    // as refused.
    EXPECT_EQ(log.count("RefreshBiDiData() - Device address refused: "), 3);
}

TEST_F(PrinterStatusRefreshTest, SetupDialogSwitchesStatus)
{
    // Only the status query has an answer. The options and job queries of the last step fail, and
    // the status is still expected to be shown.
    server->answer(kAll, statusAnswer("3", "Ready"));
    // OK with status off empties a typed address and sends nothing.
    InvokeBiDiSetupDialog();
    EXPECT_TRUE(Shown("BiDiSetupDialog"));
    SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", server->address());
    BiDiSetupDialogOK();
    EXPECT_FALSE(Shown("BiDiSetupDialog"));
    EXPECT_EQ(TextOf("BiDiIPAddress"), "");
    // On with an empty address ends off.
    InvokeBiDiSetupDialog();
    // The address is still empty from the step before, so only the switch is changed here.
    SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 1);
    BiDiSetupDialogOK();
    EXPECT_EQ(IntOf("BiDiActivation"), 0);
    EXPECT_TRUE(newRequests().empty());
    // Cancel puts both back and asks nothing.
    InvokeBiDiSetupDialog();
    SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 1);
    SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", server->address());
    // Both settings go back to what they were when the dialog opened, which is off and empty after
    // the step before.
    BiDiSetupDialogCancel();
    EXPECT_FALSE(Shown("BiDiSetupDialog"));
    EXPECT_EQ(IntOf("BiDiActivation"), 0);
    EXPECT_EQ(TextOf("BiDiIPAddress"), "");
    EXPECT_TRUE(newRequests().empty());
    // On with the device's address shows its status.
    InvokeBiDiSetupDialog();
    switchOn(server->address());
    BiDiSetupDialogOK();
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
    EXPECT_EQ(IntOf("DeviceStatusImage"), 0);
}

TEST(PrinterStatusDeadDevice, RefreshOfADeadDeviceEndsWithStatusOff)
{
    ASSERT_TRUE(kest::test::LoadTintaraModel());
    // This server runs but gives no reply, so the refresh has to end through its timeout. The test
    // stands outside the fixture and does not use the shared server.
    kest::test::DeviceServer silent(true);
    ASSERT_TRUE(silent.running());
    // Keeps the wait short; the setting is read from the environment, so it has to be in place
    // before the refresh.
    kest::test::ScopedEnvironment timeout("KEST_StatusTimeout", "1");
    ASSERT_TRUE(SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 1));
    ASSERT_TRUE(SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", silent.address()));
    kest::test::LogCapture log;
    pBiDiStatusBuffer = nullptr;
    RefreshBiDiData();
    // No fixture cleans up here, so the buffer made by the refresh is freed by hand and the global
    // is cleared for later tests.
    delete pBiDiStatusBuffer;
    pBiDiStatusBuffer = nullptr;
    EXPECT_FALSE(Shown("BiDiStatusFrame"));
    EXPECT_EQ(IntOf("BiDiActivation"), 0);
}

TEST_F(PrinterStatusTest, StatusWindowTitle)
{
    TestTranslator translator;
    pTranslator = &translator;
    // Without a translation of the title pattern the window shows the plain word, without the
    // product.
    InvokeBiDiStatusDialog();
    EXPECT_EQ(TextOf("BiDi Status Window"), "Status");
    EXPECT_TRUE(Shown("BiDi Status Window"));
    translator.texts["Status - %s"] = "Status - %s";
    InvokeBiDiStatusDialog();
    EXPECT_EQ(TextOf("BiDi Status Window"), "Status - Tintara T1");
    // Other directives of a translation are text, never a format.
    translator.texts["Status - %s"] = "%d%% %n - %s - %s";
    InvokeBiDiStatusDialog();
    // Only the first %s is replaced. The other directives, and even a second %s, stay in the title
    // as they are.
    EXPECT_EQ(TextOf("BiDi Status Window"), "%d%% %n - Tintara T1 - %s");
    // A long product is cut to 255 bytes, never inside a character.
    translator.texts["Status - %s"] = "Status - %s";
    // The pattern gives 9 bytes before the product, so of the 300 letters 246 remain and the title
    // has 255 bytes.
    const std::string product(300, 'x');
    SetFeatureTextValue("InstOptProductString", "CurrentTextValue", product);
    InvokeBiDiStatusDialog();
    const std::string title = TextOf("BiDi Status Window");
    EXPECT_EQ(title.size(), 255u);
    EXPECT_EQ(title.substr(0, 9), "Status - ");
    EXPECT_EQ(kest::StatusWindowTitle("Status - %s", product).size(), 255u);
    // In the second case 254 letters and a two-byte character make 256 bytes. A cut at 255 would
    // leave half of that character, so it is dropped whole and 254 bytes remain.
    EXPECT_EQ(kest::StatusWindowTitle("%s", std::string(254, 'y') + "\xC3\xA9").size(), 254u);
}

}  // namespace

// libKSTarn as its thin plugins have the host load it: the test plugin's GUI definition loads the
// host library and libKSTarn (KSTInitialize) into a host of the test's own; the library is then
// reached only by the names it exports. Each test runs in a process of its own (ctest), since the
// library keeps its state for the process.
#include "FaxLibraryScript.h"
#include "KSTarnExportList.h"
#include "OlderHostFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/HelpBrowser.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
namespace test = kest::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class KSTarnLibrary : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        info.setCurrentUserName("user1");
        info.setQueue("q1", "q1-kdw", "0");
        director.setInstallRoot(root.string());
        fs::create_directories(root / "lib");
        fs::create_directories(root / "db");
        fs::create_directories(root / "spool" / "q1-kdw");
        spool.emplace("KEST_SpoolDirectory", (root / "spool").string());
        fs::create_symlink(KSTARN_LIBRARY, root / "lib" / "libKSTarn.so");
        fs::create_symlink(UIKIT_LIBRARY, root / "lib" / "libuikit.so");
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
        plugin = dlopen(KSTARN_FIXTURE, RTLD_NOW | RTLD_GLOBAL);
        ASSERT_NE(plugin, nullptr) << dlerror();
        ASSERT_TRUE(director.parseXMLBuffer(*data<const char*>(plugin, "pKSTarnFixtureGui")));
        ASSERT_TRUE(features.load(*data<const char*>(plugin, "pKSTarnFixtureFeatures")));
        library = dlopen(KSTARN_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }

    template <typename T>
    static T* data(void* object, const char* name)
    {
        auto* found = static_cast<T*>(dlsym(object, name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A function of the library by its exported (plain or typed) name.
    template <typename Function>
    Function call(const char* name)
    {
        auto found = reinterpret_cast<Function>(dlsym(library, name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void callback(const char* name) { call<void (*)()>(name)(); }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    int value(const char* widget) { return director.widget(widget)->value; }
    std::string spoolFile(const std::string& name) const
    {
        return (root / "spool" / "q1-kdw" / name).string();
    }

    HelpBrowser help;
    JobTypeFeature jobType;
    std::optional<ScopedEnvironment> spool;
    void* plugin = nullptr;
    void* library = nullptr;
};

TEST_F(KSTarnLibrary, TheEntryStartsTheFaxComponentAndRegistersFifteenHelpPages)
{
    // The fax component's session, made by the library's entry for the plugin.
    EXPECT_NE(*data<void*>(plugin, "pFaxSession"), nullptr);
    EXPECT_EQ(director.fetchResource("FaxSession"), *data<void*>(plugin, "pFaxSession"));
    for (const char* topic :
         {"PaperOutput", "InstallableOptions", "ImageOptions", "AdvancedPaperSelection",
          "LanFaxRecipients", "LanFaxOptions", "LanFaxPreferences", "Layout", "BookletLayout",
          "TextFileOptions", "Advanced", "TransparencySeparator", "Covers", "JobType",
          "SaveToMailbox"}) {
        EXPECT_TRUE(help.hasPage(topic)) << topic;
    }
    // Exported, not registered.
    EXPECT_FALSE(help.hasPage("Accounting"));
    EXPECT_FALSE(help.hasPage("SavedJobType"));
    EXPECT_NE(data<const char*>(library, "pAccountingHelp"), nullptr);
    // The commented labels do not show.
    EXPECT_THAT(help.pageLabels("PaperOutput"),
                ElementsAre("---KS-2-Sided-Printing-Help---", "---KS-Stapling-Help---",
                            "---KS-Output-Destination-Help---"));
    EXPECT_EQ(std::string(*data<const char*>(library, "_CorvaneSODisplayName")),
              "Saikai Corvane Tarn Family Library");
    EXPECT_EQ(std::string(*data<const char*>(library, "_CorvaneSOExportList")), kListB);
}

TEST_F(KSTarnLibrary, HelpFragmentsKeepTheirBytes)
{
    EXPECT_EQ(std::string(*data<const char*>(library, "pCoversHelp")),
              "\n<HelpContainer Name=\"Covers Content Fixed\" Parent=\"Help Browser Fixed "
              "Container\" HyperlinkTarget=\"Covers\">\n"
              "   <BoxContainer Name=\"Covers TextBox\" Alignment=\"Vertical\" XPos=\"5\" "
              "YPos=\"5\">\n"
              "      <Label Name=\"CoversHelp\" Text=\"---KS-Covers-Help---\"/>\n"
              "  </BoxContainer>\n</HelpContainer>\n");
    EXPECT_EQ(std::string(*data<const char*>(library, "pSavedJobTypeHelp")),
              "\n<HelpContainer Name=\"SavedJobType Content Fixed\" Parent=\"Help Browser Fixed "
              "Container\" HyperlinkTarget=\"SavedJobType\">\n"
              "   <BoxContainer Name=\"SavedJobType TextBox\" Alignment=\"Vertical\" XPos=\"5\" "
              "YPos=\"5\">\n"
              "      <Label Name=\"SavedJobHelp\" Text=\"---M5-Saved-Job-Help---\"/>\n"
              "   </BoxContainer>\n</HelpContainer>\n");
    const std::string paperOutput = *data<const char*>(library, "pPaperOutputHelp");
    for (const char* commented : {"JobTypeHelp", "HolePunchHelp", "OutputColorHelp"}) {
        EXPECT_THAT(paperOutput,
                    HasSubstr(std::string("      <!--<Label Name=\"") + commented + "\"/>-->\n"));
    }
}

TEST_F(KSTarnLibrary, SecurePasscodesAreCheckedByTheLibrary)
{
    auto validate =
        call<bool (*)(const char*, const char*)>("_Z27ValidateSecurePrintPasscodePKcS0_");
    const std::string required =
        "In order to use the Secure Print feature a 1-12 digit Passcode is required.";
    const std::string confirm =
        "You must enter a 1-12 digit Passcode and re-enter it for confirmation in order to use "
        "the Secure Print feature.";
    struct Case {
        const char* passcode;
        const char* confirmation;
        bool accepted;
        std::string message;
    };
    for (const Case& c :
         {Case{"1234", "1234", true, ""}, Case{"", "", false, required},
          Case{nullptr, "1234", false, required}, Case{"1234", "1235", false, confirm},
          Case{"1234", nullptr, false, confirm}}) {
        EXPECT_EQ(validate(c.passcode, c.confirmation), c.accepted) << c.message;
        EXPECT_EQ(CurrentPopupText(), c.message);
        closePopups();
    }

    // The secure dialog's OK: a refused passcode keeps the dialog open and asks for it again; an
    // accepted one is the job type's.
    SetWidgetPropertyByName("SecureDialog", "Visibility", nullptr, 1, 0, 0.0f);
    setText("PassCode", "1234");
    setText("ConfirmPass", "1243");
    callback("SecureDialogOk");
    EXPECT_TRUE(shown("SecureDialog"));
    EXPECT_TRUE(jobType.doSecurePasswd());
    EXPECT_EQ(CurrentPopupText(), confirm);
    closePopups();
    setText("ConfirmPass", "1234");
    callback("SecureDialogOk");
    EXPECT_FALSE(shown("SecureDialog"));
    EXPECT_FALSE(jobType.doSecurePasswd());
    EXPECT_EQ(jobType.GetSecurePasswd(), "1234");
    EXPECT_TRUE(OpenPopups().empty());

    // The saved job dialog checks them only for a secured saved job, and stays open on a refusal.
    SetWidgetPropertyByName("SavedJobType Dialog", "Visibility", nullptr, 1, 0, 0.0f);
    select("SaveSecureJob", "SaveSecure");
    setText("SecureSavedPassCode", "42");
    setText("SecureSavedConfirmPass", "24");
    callback("SavedJobDialogOk");
    EXPECT_TRUE(shown("SavedJobType Dialog"));
    EXPECT_EQ(CurrentPopupText(), confirm);
    closePopups();
    setText("SecureSavedConfirmPass", "42");
    callback("SavedJobDialogOk");
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    EXPECT_TRUE(OpenPopups().empty());
    SetWidgetPropertyByName("SavedJobType Dialog", "Visibility", nullptr, 1, 0, 0.0f);
    select("SaveSecureJob", "SaveOpen");
    setText("SecureSavedPassCode", "");
    callback("SavedJobDialogOk");
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    SetWidgetPropertyByName("SavedJobType Dialog", "Visibility", nullptr, 1, 0, 0.0f);
    callback("SavedJobDialogCancel");
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(KSTarnLibrary, PagesPerSheetButtonsAndTheirChoiceFollowEachOther)
{
    int& pagesPerSide = *data<int>(library, "iPagesPerSide");
    bool& buttonPressed = *data<bool>(library, "nupbuttonpressed");
    ASSERT_EQ(pagesPerSide, 1);
    // The four-per-sheet button with one page per sheet current.
    callback("SelectNupRadio4");
    EXPECT_EQ(value("NUpSetting"), 2);
    EXPECT_TRUE(sensitive("Nup1Button"));
    EXPECT_FALSE(sensitive("Nup4Button"));
    EXPECT_EQ(pagesPerSide, 3);
    EXPECT_TRUE(buttonPressed);
    // The choice's own callback that follows changes nothing.
    callback("NUpSettingChanged");
    EXPECT_FALSE(buttonPressed);
    EXPECT_EQ(pagesPerSide, 3);
    EXPECT_EQ(value("NUpSetting"), 2);

    // Nine per sheet chosen in the choice: the buttons follow, the choice is not written back.
    director.widget("NUpSetting")->value = 4;
    callback("NUpSettingChanged");
    EXPECT_EQ(pagesPerSide, 5);
    EXPECT_TRUE(sensitive("Nup4Button"));
    EXPECT_FALSE(sensitive("Nup9Button"));
    EXPECT_FALSE(buttonPressed);
    EXPECT_EQ(value("NUpSetting"), 4);

    // Pages per sheet after a booklet, which left the choice at one page a sheet: every button
    // but the first sensitive.
    director.widget("NUpSetting")->value = 0;
    callback("SelectPagesPerSheet");
    EXPECT_EQ(pagesPerSide, 1);
    EXPECT_FALSE(sensitive("Nup1Button"));
    for (const char* button :
         {"Nup2Button", "Nup4Button", "Nup6Button", "Nup9Button", "Nup16Button"}) {
        EXPECT_TRUE(sensitive(button)) << button;
    }

    // The fax job type: only a type named "Fax" with the custom width enabled goes back to one
    // page per sheet ("FaxV1", the plugins' fax type, changes nothing).
    callback("SelectNupRadio2");
    SetEnableFlag("CustomPaperWidth");
    select("JobType", "FaxV1");
    callback("SelectedFaxJobtype");
    EXPECT_EQ(pagesPerSide, 2);
    select("JobType", "Fax");
    callback("SelectedFaxJobtype");
    EXPECT_EQ(pagesPerSide, 1);
    EXPECT_EQ(value("NUpSetting"), 0);
}

TEST_F(KSTarnLibrary, BookletSheetsByName)
{
    auto sheet = call<void (*)(const char*, int*, int*)>("_Z20getPaperSizeByPointsPKcPiS1_");
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"Legal", 612, 1008}, Case{"A4", 595, 842}, Case{"8x10", 576, 720},
                          Case{"Postcard6x9", 432, 648}, Case{"Custom", 612, 792},
                          Case{"", 612, 792}, Case{nullptr, 612, 792}}) {
        int width = 0;
        int height = 0;
        sheet(c.name, &width, &height);
        EXPECT_EQ(width, c.width) << (c.name ? c.name : "(null)");
        EXPECT_EQ(height, c.height) << (c.name ? c.name : "(null)");
    }
}

// A DSC job of `pages` pages, each page of 612 x 792 points.
std::string PostScriptPages(int pages)
{
    std::string job =
        "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 612 792\n%%Pages: " + std::to_string(pages) +
        "\n%%EndComments\n%%BeginProlog\n%%EndProlog\n";
    for (int page = 1; page <= pages; ++page) {
        job += "%%Page: " + std::to_string(page) + " " + std::to_string(page) +
               "\nnewpath 100 100 moveto 200 200 lineto stroke\nshowpage\n";
    }
    return job + "%%Trailer\n%%EOF\n";
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(KSTarnLibrary, TheBookletReplacesTheSpoolFile)
{
    auto booklet = call<bool (*)(std::string&)>(
        "_Z21M5BookletManipulationRNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
    // No sheet to fit to: the job's paper, A3; margins of 12 points; creep 0.5 is 5 tenths.
    const std::string spool = spoolFile("dfA123host");
    std::ofstream(spool) << PostScriptPages(8);
    std::string file = spool;
    select("AdvPaperSize", "AdvA3");
    ASSERT_TRUE(SetFeatureOptValue("CreepValue", "0.5", 1));
    ASSERT_TRUE(booklet(file));
    EXPECT_EQ(file, spool + ".booklet");
    EXPECT_FALSE(fs::exists(spool));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    const test::GhostscriptRun run = test::RenderWithGhostscript(file);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 4);
    // The imposition's operands: copies, collate, duplex, sheet, custom, margins, gutter + the
    // largest creep (none on two sheets), outlines off.
    EXPECT_THAT(Read(file), HasSubstr("\n0 1 2 842 1191 0 12 12 24 0 "));

    // A sheet to fit to wins over the paper; creep is cut to tenths (0.59: 5, so eleven sheets
    // creep 5 points more at the fold); outlines on.
    std::ofstream(spool) << PostScriptPages(44);
    file = spool;
    select("FitNewPaperSize", "FitNewPaperSizeTabloid");
    select("N-UpOutlines", "True");
    ASSERT_TRUE(SetFeatureOptValue("CreepValue", "0.59", 1));
    fs::remove(spool + ".booklet");
    ASSERT_TRUE(booklet(file));
    EXPECT_THAT(Read(file), HasSubstr("\n0 1 2 792 1224 0 12 12 29 2 "));
}

TEST_F(KSTarnLibrary, AFailedBookletLeavesTheSpoolFile)
{
    auto booklet = call<bool (*)(std::string&)>(
        "_Z21M5BookletManipulationRNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
    const std::string spool = spoolFile("dfA124host");
    // Nothing to impose; a booklet name that is taken; a transmit queue that may not be a path.
    std::ofstream(spool) << "%!PS\nshowpage\n";
    std::string file = spool;
    EXPECT_FALSE(booklet(file));
    EXPECT_EQ(file, spool);
    std::ofstream(spool) << PostScriptPages(4);
    std::ofstream(spool + ".booklet") << "mine";
    EXPECT_FALSE(booklet(file));
    EXPECT_EQ(file, spool);
    EXPECT_EQ(Read(spool + ".booklet"), "mine");
    EXPECT_EQ(Read(spool), PostScriptPages(4));
    fs::remove(spool + ".booklet");
    info.setQueue("q1", "../q1-kdw", "0");
    EXPECT_FALSE(booklet(file));
    EXPECT_EQ(Read(spool), PostScriptPages(4));
    EXPECT_FALSE(fs::exists(spool + ".booklet"));
}

TEST_F(KSTarnLibrary, TheBookletDialogHandsOverToThePlugin)
{
    // OK: the plugin's finishing summary from the dialog's staple, punch and booklet choices.
    struct Case {
        const char* staple;
        const char* punch;
        const char* bookletFinishing;
        std::string summary;
    };
    director.widget("PKeyStapleVisible")->value = 1;
    director.widget("FinishingSelection Menu")->value = 1;
    for (const Case& c :
         {Case{"Staple", "Punch", "BookletNone", "- 1 Staple&#13;- 2 Holes"},
          Case{"NoStaple", "NoPunch", "BookletNone", "No Finishing"},
          Case{"NoStaple", "NoPunch", "BookletFold", "&#13;- Booklet Fold"},
          Case{"Staple", "NoPunch", "BookletFoldStaple", "&#13;- Booklet Fold and Staple"}}) {
        select("FinishingSelection_NoStaple", c.staple);
        select("FinishingSelection_NoPunch", c.punch);
        select("BookletFinishing", c.bookletFinishing);
        SetWidgetPropertyByName("BookletOptionsDialog", "Visibility", nullptr, 1, 0, 0.0f);
        callback("BookletDialogOK");
        EXPECT_FALSE(shown("BookletOptionsDialog"));
        EXPECT_EQ(text("BookletFinishing Summary"), c.summary);
    }
    EXPECT_EQ(value("FinishingSelection Menu"), 0);

    // Cancel: the plugin puts the dialog's features back as they were when it opened.
    SaveFeaturesWithCurrentValue(*data<const char*>(plugin, "BookletDialogFeatureList"));
    select("BookletFinishing", "BookletFold");
    select("N-UpOutlines", "True");
    SetWidgetPropertyByName("BookletOptionsDialog", "Visibility", nullptr, 1, 0, 0.0f);
    callback("BookletDialogCancel");
    EXPECT_FALSE(shown("BookletOptionsDialog"));
    EXPECT_EQ(option("BookletFinishing"), "BookletFoldStaple");
    EXPECT_EQ(option("N-UpOutlines"), "False");
}

TEST_F(KSTarnLibrary, PaperAndSeparatorSummaries)
{
    auto paper = call<int (*)(bool)>("UpdateAdvPaperSummary");
    const char* const labels[] = {"Main Media Summary", "Transparency Separators Summary"};
    // A disabled size changes nothing.
    EXPECT_EQ(paper(false), 1);
    EXPECT_EQ(text("Main Media Summary"), "");
    SetEnableFlag("AdvPaperSize");
    // An automatic tray: size, colour and type.
    callback("UpdateAdvPaperSummaryViaComboBox");
    for (const char* label : labels) EXPECT_EQ(text(label), "- Letter&#13;- White&#13;- Plain");
    // A chosen tray ends it: size and tray lines only.
    select("AdvPaperSize", "AdvA4");
    select("AdvPaperTray", "AdvTray1");
    callback("UpdateAdvPaperSizeSummary");
    for (const char* label : labels) EXPECT_EQ(text(label), "- A4&#13;- Tray 1&#13;");

    // The separators: a dash and two blanks before each item whose label can be read.
    callback("UpdateTransparencySeparatorPaperSummary");
    EXPECT_EQ(text("Transparency Separators Summary"), "-  A4&#13;-  Plain&#13;-  Blue");
}

// What the plugins over the library call by plain name: the Base64 encoder of their passcodes,
// the passcode scrambling, and the ticket routines it shares with the multifunction base library.
TEST_F(KSTarnLibrary, TheTicketRoutinesThePluginsCallByName)
{
    auto encode = call<bool (*)(const void*, unsigned, char*, unsigned)>("base64_encode");
    auto triple = call<void (*)(const void*, char*)>("base64_encode_triple");
    ASSERT_NE(encode, nullptr);
    ASSERT_NE(triple, nullptr);
    for (const auto& [in, out] : {std::pair{"", ""},
                                  {"f", "Zg=="},
                                  {"fo", "Zm8="},
                                  {"foo", "Zm9v"},
                                  {"foob", "Zm9vYg=="},
                                  {"foobar", "Zm9vYmFy"}}) {
        char text[16] = "unchanged";
        EXPECT_TRUE(encode(in, std::strlen(in), text, sizeof text)) << in;
        EXPECT_STREQ(text, out);
    }
    // Four characters and their end need five places: four are too few, and left as they were.
    char small[4] = {'w', 'x', 'y', 'z'};
    EXPECT_FALSE(encode("foo", 3, small, sizeof small));
    EXPECT_EQ(std::string(small, sizeof small), "wxyz");
    char group[4] = {};
    triple("Man", group);
    EXPECT_EQ(std::string(group, sizeof group), "TWFu");

    // The scrambling is its own inverse, byte for byte.
    auto scramble = call<void (*)(std::string&, std::string&)>("EncryptM4Password");
    ASSERT_NE(scramble, nullptr);
    std::string passcode = "1234", once, twice;
    scramble(once, passcode);
    EXPECT_EQ(once.size(), passcode.size());
    EXPECT_NE(once, passcode);
    scramble(twice, once);
    EXPECT_EQ(twice, passcode);

    // The ticket groups, written into the host's writer.
    PostscriptPDLWriter writer;
    pDriverPDLWriter = &writer;
    const std::string job = (root / "job.ps").string();
    ASSERT_TRUE(writer.openPDLFile(job));
    writer.writeHeaderBegin(nullptr);
    select("QelPaperType", "AdvTransparency");
    select("SeparatorType", "SepImaged");
    select("MonoColorMode", "Mono");
    call<int (*)()>("SerializeZOLTHeader")();
    call<void (*)(PostscriptPDLWriter*)>("_Z28SerializeTransparencyPDLCodeP19PostscriptPDLWriter")(
        &writer);
    call<void (*)(PostscriptPDLWriter*)>(
        "_Z31SerializeColorCorrectionPDLCodeP19PostscriptPDLWriter")(&writer);
    call<int (*)()>("SerializeZOLTEnd")();
    call<void (*)()>("getCurrentFeatureOptions")();
    writer.writeHeaderEnd();
    writer.closePDLFile();
    pDriverPDLWriter = nullptr;
    const std::string written = Read(job);
    const std::size_t ticket = written.find("<ZOLTTicket version=\"6\">\n");
    ASSERT_NE(ticket, std::string::npos) << written;
    EXPECT_NE(written.find("%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\r\n"
                           "%%OID_ATT_INTERLEAVE_COLOR \"Blue\";\r\n"
                           "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\r\n"
                           "</ZOLTTicket>\n",
                           ticket),
              std::string::npos)
        << written;
}

// The print helpers the thin plugins call by plain name: the spool name in the transmit queue's
// folder (none for a queue whose name cannot go into a path), text at one page per sheet left to
// the writer, no job handed over without its spool file.
TEST_F(KSTarnLibrary, ThePrintHelpersThePluginsCallByPlainName)
{
    for (const char* name :
         {"SetFontInformation", "PerformPDLFileManipulation", "ConvertManPageToPostscript",
          "TransformImageFileToPostscript", "PerformBookletManipulation", "DisplayAdvPaperDialog"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    auto assemble = call<void (*)(std::string&)>("AssembleSpoolFilename");
    ASSERT_NE(assemble, nullptr);
    std::string spool = "stale";
    assemble(spool);
    EXPECT_EQ(spool.rfind(spoolFile("dfA"), 0), 0u) << spool;
    info.setQueue("q1", "../q1", "0");
    assemble(spool);
    EXPECT_EQ(spool, "");
    info.setQueue("q1", "q1-kdw", "0");

    std::string text = (root / "notes.txt").string();
    std::ofstream(text) << "one\n";
    EXPECT_FALSE(
        call<bool (*)(std::string&, int, int)>("PerformPDLFileManipulation")(text, 612, 792));
    EXPECT_EQ(text, (root / "notes.txt").string());

    // A spool file that is not there is not handed over.
    std::string missing = spoolFile("dfA999none");
    EXPECT_FALSE(call<bool (*)(std::string&)>("SendJobToTransmitQueue")(missing));
}

TEST_F(KSTarnLibrary, SettingsAreSavedAsASettingsFile)
{
    // The settings mode names the family when the plugin names no model.
    info.setDriverMode(2);
    call<void (*)(const char*)>("SetDriverState")(nullptr);
    EXPECT_EQ(windowTitle("Main Driver Window"), "Corvane Opalis Pro PS");

    auto save = call<bool (*)(const char*, bool)>("SaveAttributes");
    // True also when the file could not be written (the host logs why).
    EXPECT_TRUE(save((root / "missing" / "settings").c_str(), true));
    EXPECT_FALSE(fs::exists(root / "missing"));
    select("NUpSetting", "Nup4");
    callback("SaveQueueSettings");
    EXPECT_THAT(Read((root / ".settings").string()), HasSubstr("Nup4"));
}

// libKSTarn's fax windows through the script, the test plugin over the library run by the host.
class KSTarnFaxScript : public FaxLibraryScript {
  protected:
    void SetUp() override { prepare({{"libuikit", UIKIT_LIBRARY}, {"libKSTarn", KSTARN_LIBRARY}}); }
};

TEST_F(KSTarnFaxScript, ARecipientRemovedWhileTheGroupWindowIsOpenLeavesTheGroup)
{
    std::string transcript;
    EXPECT_EQ(run(KSTARN_FIXTURE, faxscript::kGroupOfTheRecipientsLeft, transcript), 0)
        << transcript;
    EXPECT_EQ(phonebook(), (Records{{"gTeam", kest::GroupEntryValue(",uAnn", "\r\n")}}));
}

TEST_F(KSTarnFaxScript, NumbersAndMailboxesFromAnySourceAreCheckedAsTyped)
{
    writePhonebook(faxscript::DialFieldsPhonebook());
    std::string transcript;
    EXPECT_EQ(run(KSTARN_FIXTURE, faxscript::kDialFieldsChecked, transcript), 0) << transcript;
    EXPECT_EQ(director.widget("LanFax Recipient List")->rows,
              (std::vector<std::vector<std::string>>{{"Ann", "5551111", "", "", "", ""},
                                                     {"Kim", "5553333", "", "", "", "12"}}));
}

}  // namespace

// The job ticket loader: the job type, the generic read, the client defaults, separators,
// accounting id and finishings, the special pages, and the round trip through the writer.
#include <productplugin/JobTicketLoader.h>

#include <gtest/gtest.h>

#include <productplugin/DynamicGroups.h>
#include <productplugin/SpecialPagesObjectList.h>
#include <productplugin/TicketDestination.h>
#include <xmlkit/ComponentDirector.h>

#include "TicketTestSupport.h"

namespace {

using kest::test::Set;

// Both groups are written even when their content is empty, so a test of an absent element still
// gives the loader a complete ticket.
std::string Document(const std::string& jobTemplate, const std::string& operation = "")
{
    return "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-attributes>" +
           jobTemplate + "</job-template-attributes><operation-attributes>" + operation +
           "</operation-attributes></vrmk-job-ticket>\n";
}

// Reads a ticket the way kestrun does: a job ticket file, or the queue's default ticket.
bool Apply(const std::string& document, bool queueDefaults = false)
{
    // The root handler decides how strictly the ticket is read. As a job's ticket, a bad value
    // refuses the whole document and the result is false; as the queue's defaults, the same value
    // is read loosely or passed over.
    return FetchComponentDirector()->processXMLText(
        document, queueDefaults ? InstOptVRMKTagHandler : JobTicketVRMKTagHandler);
}

std::string Value(const std::string& feature)
{
    // For a feature with options this is the name of the selected one. A feature that cannot be
    // read fails the test but lets it run on, so the remaining checks still report.
    std::string value;
    EXPECT_TRUE(GetFeatureTextValue(feature, "ValueString", value)) << feature;
    return value;
}

int Number(const std::string& feature)
{
    // The number is the option's index for a feature with options, or the entered value for a
    // number feature.
    int value = -1;
    EXPECT_TRUE(GetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
    return value;
}

std::vector<std::pair<int, int>> Entries(SpecialPagesObjectList& list)
{
    std::vector<std::pair<int, int>> entries;
    // The walk ends at the first index for which the list gives null. The last page of a range is
    // read but not returned, so the range 3-5 shows up as its type and 3.
    for (int i = 0; SpecialPagesObject* entry = list.fetchPageAtIndex(i); ++i) {
        int first = 0, last = 0;
        entry->getPageRange(first, last);
        entries.emplace_back(entry->getPageType(), first);
    }
    return entries;
}

class JobTicketLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        // The loader reaches the media table and the special pages through these globals, so they
        // must point at the fixture's own objects before a ticket is applied.
        pMediaLookup = &lookup;
        pSPObjList = &list;
    }
    void TearDown() override
    {
        // The globals are cleared while the members still exist; the next test points them at its
        // own objects.
        pMediaLookup = nullptr;
        pSPObjList = nullptr;
    }

    kest::test::TestMediaLookup lookup;
    SpecialPagesObjectList list;
    kest::test::LogCapture log;
};

TEST_F(JobTicketLoaderTest, JobTypeFromThePresenceOfItsElements)
{
    const std::string none =
        "<job-save-disposition syntax=\"collection\"><save-disposition syntax=\"keyword\">none"
        "</save-disposition></job-save-disposition>";
    const std::string password = "<job-password syntax=\"octetString\">00</job-password>";
    const std::string hold =
        "<job-hold-until-time syntax=\"dateTime\">2026-12-14T21:30:00+00:00</job-hold-until-time>";
    struct Case {
        const char* before;
        std::string jobTemplate;
        std::string operation;
        const char* after;
    };
    // Where "before" and "after" differ, the ticket must set the type; where they are equal, it
    // must leave it. A save collection without a disposition inside still decides: the password
    // next to it does not turn the proof job into a secure one. A proof print in turn outranks a
    // hold time.
    const Case cases[] = {
        // The save disposition decides, whatever else the ticket holds.
        {"JobTypeProof", none, password, "JobTypeNormal"},
        {"JobTypeProof",
         "<job-save-disposition syntax=\"collection\"><save-disposition "
         "syntax=\"keyword\">print-save"
         "</save-disposition></job-save-disposition>",
         "", "JobTypeSaved"},
        {"JobTypeProof",
         "<job-save-disposition syntax=\"collection\"><other/></job-save-disposition>", password,
         "JobTypeProof"},
        {"JobTypeNormal", "", password, "JobTypeSecure"},
        {"JobTypeNormal", "<proof-print syntax=\"collection\"/>", hold, "JobTypeProof"},
        {"JobTypeNormal", "", hold, "JobTypeDelay"},
        // A delayed fax: the hold time inside the fax collection is the fax's own.
        {"JobTypeNormal", "<fax-out-col syntax=\"collection\">" + hold + "</fax-out-col>", "",
         "JobTypeLanFax"},
        {"JobTypeNormal", "<fax-col syntax=\"collection\"/>", "", "JobTypeLanFax"},
        {"JobTypeSecure", "<mystery-attribute syntax=\"keyword\">x</mystery-attribute>", "",
         "JobTypeSecure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jobTemplate + " / " + c.operation);
        // The type is set anew for each case, as the result of the previous ticket would otherwise
        // be the starting point.
        Set("JobType", c.before);
        ASSERT_TRUE(Apply(Document(c.jobTemplate, c.operation)));
        EXPECT_EQ(Value("JobType"), c.after);
    }
}

// A delayed job's release time comes back as the delay dialog's hour, minute and half of the
// day; a time of another form leaves them.
TEST_F(JobTicketLoaderTest, ADelayedJobsTimeComesBack)
{
    const auto held = [](const std::string& time) {
        return Document(
            "", "<job-hold-until-time syntax=\"dateTime\">" + time + "</job-hold-until-time>");
    };
    // The clock time is taken as written and the offset does not shift it: 21:30+01:00 becomes
    // 9:30 PM. Hour 0 becomes 12 AM and hour 12 stays 12 but is PM. The last three rows depend on
    // the order, as they expect the 7:59 AM that the row before them left.
    const struct {
        const char* time;
        int hour, minute;
        const char* half;
    } cases[] = {
        {"2026-12-14T21:30:00+01:00", 9, 30, "PrintPM"},
        {"2026-12-14T00:05:00+00:00", 12, 5, "PrintAM"},
        {"2026-12-14T12:00:00-05:00", 12, 0, "PrintPM"},
        {"2026-12-14T07:59:00+00:00", 7, 59, "PrintAM"},
        // Not the writer's form: the dialog's values stay.
        {"2026-12-14T7:59:00+00:00", 7, 59, "PrintAM"},
        {"2026-12-14T25:00:00+00:00", 7, 59, "PrintAM"},
        {"soon", 7, 59, "PrintAM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        ASSERT_TRUE(Apply(held(c.time)));
        // The type comes from the presence of the element, so even the text "soon" makes a delayed
        // job; just the time is left as it was.
        EXPECT_EQ(Value("JobType"), "JobTypeDelay");
        EXPECT_EQ(Number("DelayHr"), c.hour);
        EXPECT_EQ(Number("DelayMin"), c.minute);
        EXPECT_EQ(Value("PrintAmpm"), c.half);
    }
}

TEST_F(JobTicketLoaderTest, ClientDefaultsSizeTraySidesAndQuality)
{
    const auto media = [](const std::string& children) {
        return Document(
            "<client-default-attributes-col syntax=\"collection\"><media-col "
            "syntax=\"collection\">" +
            children + "</media-col></client-default-attributes-col>");
    };
    // The dimensions are taken as text so that a test can pass values that are no numbers.
    const auto size = [](const char* name, const char* x, const char* y) {
        return std::string("<media-size-name syntax=\"keyword\">") + name +
               "</media-size-name><media-size syntax=\"collection\"><x-dimension "
               "syntax=\"integer\">" +
               x + "</x-dimension><y-dimension syntax=\"integer\">" + y +
               "</y-dimension></media-size>";
    };
    // A size no option names, with both dimensions: the custom size.
    ASSERT_TRUE(Apply(media(size("oversize_210x297mm", "21000", "29700"))));
    // The 210 by 297 mm in the name correspond to 21000 and 29700, so the dimensions count
    // hundredths of a millimetre.
    EXPECT_EQ(Value("AdvPaperSize"), "AdvSizeCustom");
    EXPECT_EQ(Number("MediaSizeXDim"), 21000);
    EXPECT_EQ(Number("MediaSizeYDim"), 29700);
    // Without a width it is not applied.
    Set("AdvPaperSize", "AdvSizeLegal");
    ASSERT_TRUE(Apply(media(size("oversize_210x297mm", "0", "29700"))));
    // A width of 0 does not refuse the ticket, unlike the widths below: the size is passed over
    // and the Legal size set beforehand stays.
    EXPECT_EQ(Value("AdvPaperSize"), "AdvSizeLegal");
    // A dimension past its feature's limits or no number refuses a job's ticket.
    for (const char* width : {"99999", "-5", "20abc"}) {
        // 99999 is past the upper limit, -5 is below the lower one and "20abc" is not a number.
        // The refusal does not depend on the size name, so both an unadorned "custom" and a name
        // with measures are tried.
        EXPECT_FALSE(Apply(media(size("custom", width, "25400")))) << width;
        EXPECT_FALSE(Apply(media(size("oversize_210x297mm", width, "25400")))) << width;
        // The refused ticket must leave the selection alone, not just report the failure.
        EXPECT_EQ(Value("AdvPaperSize"), "AdvSizeLegal");
    }
    EXPECT_TRUE(
        log.contains("The ticket's x-dimension 99999 is refused: MediaSizeXDim=99999 (the "
                     "feature takes 8890 to 32004)"));
    // A size an option names: selected, and the dimensions follow the media table.
    ASSERT_TRUE(Apply(media(size("iso_a4_210x297mm", "1", "2"))));
    // The ticket's own dimensions, 1 by 2, are far below the limits, yet they neither refuse the
    // ticket nor reach the features, because the named option decides.
    EXPECT_EQ(Value("AdvPaperSize"), "AdvSizeA4");
    EXPECT_EQ(Number("MediaSizeXDim"), 21000);
    EXPECT_EQ(Number("MediaSizeYDim"), 29700);

    const auto tray = [&](const std::string& text, bool queueDefaults = false) {
        return Apply(media("<input-tray syntax=\"keyword\">" + text + "</input-tray>"),
                     queueDefaults);
    };
    // A tray by number, automatic, and a keyword of neither form passed over.
    const std::pair<const char*, const char*> trays[] = {{"tray-3", "AdvTray3"},
                                                         {"automatic", "AdvTrayAuto"},
                                                         {"tray-5", "AdvTray5"},
                                                         {"tray", "AdvTray5"}};
    // The type is set to a recognisable value before the tray tickets, none of which names a type,
    // so that the check after them can tell whether they changed it.
    Set("AdvPaperType", "AdvTypeLabels");
    // The rows run in order, and the last one expects tray 5 because the row before it selected
    // that tray.
    for (const auto& [text, option] : trays) {
        ASSERT_TRUE(tray(text));
        EXPECT_EQ(Value("AdvPaperTray"), option) << text;
    }
    // A tray the model lacks or no number: a job's ticket is refused; the queue's defaults keep
    // the loose reading and pass over only a tray the model lacks.
    const std::pair<const char*, const char*> refused[] = {{"tray-7", "AdvTray5"},
                                                           {"tray--1", "AdvTray5"},
                                                           {"tray-", "AdvTrayAuto"},
                                                           {"tray-2x", "AdvTray2"}};
    // Each text is read both ways. As a job's ticket it is refused and tray 5 stays. As a queue
    // default, "tray-" without a number gives the automatic tray and "tray-2x" gives tray 2, while
    // 7 and -1 name no tray of the model and change nothing.
    for (const auto& [text, asDefault] : refused) {
        EXPECT_FALSE(tray(text)) << text;
        EXPECT_EQ(Value("AdvPaperTray"), "AdvTray5") << text;
        EXPECT_TRUE(tray(text, true)) << text;
        EXPECT_EQ(Value("AdvPaperTray"), asDefault) << text;
        // The loose reading may have moved the tray, and the next row again expects to start from
        // tray 5.
        Set("AdvPaperTray", "AdvTray5");
    }
    EXPECT_TRUE(
        log.contains("The ticket's input-tray tray-7 is refused: the model has trays 1 to 6"));
    // A ticket without type and colour leaves them.
    EXPECT_EQ(Value("AdvPaperType"), "AdvTypeLabels");

    const auto sides = [](const char* keyword) {
        return Document(
            std::string(
                "<client-default-attributes-col syntax=\"collection\"><sides syntax=\"keyword\">") +
            keyword +
            "</sides><print-quality-level syntax=\"keyword\">enhanced</print-quality-level>"
            "<tray-feed syntax=\"keyword\">stack</tray-feed></client-default-attributes-col>");
    };
    ASSERT_TRUE(Apply(sides("two-sided-short-edge")));
    // One sides keyword sets two features, and both must agree on the short edge.
    EXPECT_EQ(Value("VRMKDuplex"), "VRMKTwoSidedShortEdge");
    EXPECT_EQ(Value("Duplex"), "DuplexShortEdge");
    EXPECT_EQ(Value("PrintQuality"), "PrintQualityEnhanced");
    ASSERT_TRUE(Apply(sides("three-sided")));
    // An unknown keyword does not refuse the ticket; both duplex features keep the values from the
    // ticket before.
    EXPECT_EQ(Value("VRMKDuplex"), "VRMKTwoSidedShortEdge");
    EXPECT_EQ(Value("Duplex"), "DuplexShortEdge");
}

TEST_F(JobTicketLoaderTest, SeparatorsAccountAndFinishings)
{
    const auto separators = [](const std::string& mediaChildren) {
        return "<interleaved-sheets-col syntax=\"collection\"><interleaved-sheets-type "
               "syntax=\"keyword\">printed"
               "</interleaved-sheets-type><media-col syntax=\"collection\">" +
               mediaChildren + "</media-col></interleaved-sheets-col>";
    };
    ASSERT_TRUE(Apply(Document(separators("<media-color syntax=\"keyword\">blue</media-color>"))));
    EXPECT_EQ(Value("SeparatorType"), "PrintedSeparator");
    EXPECT_EQ(Value("SeparatorColor"), "SeparatorBlue");
    // The colour counts only as the first member of its collection.
    ASSERT_TRUE(
        Apply(Document(separators("<media-type syntax=\"keyword\">x</media-type>"
                                  "<media-color syntax=\"keyword\">pink</media-color>"))));
    // Pink stands behind a media type here, so the blue of the previous ticket is still selected.
    EXPECT_EQ(Value("SeparatorColor"), "SeparatorBlue");

    ASSERT_TRUE(
        Apply(Document("<job-account-group-id syntax=\"name\">G7</job-account-group-id>"
                       "<job-account-id syntax=\"name\">N1</job-account-id>")));
    // The group id G7 stands first in the ticket but does not reach the account feature; the value
    // comes from job-account-id.
    EXPECT_EQ(Value("JBAAccountID"), "N1");

    // The values are passed as text, in the order given, so that a set can also hold one that is
    // not a number.
    const auto finishings = [](std::initializer_list<const char*> values) {
        std::string set = "<finishings syntax=\"1setOf\">";
        for (const char* value : values)
            set += std::string("<value syntax=\"integer\">") + value + "</value>";
        return Document(set + "</finishings>");
    };
    const auto state = [] {
        return std::vector<int>{Number("Stapling"), Number("StapleOverlay"), Number("Punching"),
                                Number("PunchOverlay"), Number("BookletFinishing")};
    };
    // The booklet and overlay choices are set beforehand to show what a set of finishings clears.
    // With 20 and 90 the booklet choice falls from folding to 0, while the staple overlay keeps
    // its 2.
    Set("BookletFinishing", "BookletFold");
    Set("StapleOverlay", "2");
    ASSERT_TRUE(Apply(finishings({"20", "90"})));
    EXPECT_EQ(state(), (std::vector<int>{1, 2, 1, 0, 0}));
    ASSERT_TRUE(Apply(finishings({"3", "28", "30", "x"})));
    // A new set replaces the earlier one: punching and the staple overlay return to 0. The "x" is
    // passed over and does not refuse the ticket.
    EXPECT_EQ(state(), (std::vector<int>{2, 0, 0, 0, 0}));
    // Booklet values depend on the installed finisher.
    Set("InstOptFinisher", "FinisherOffice");
    ASSERT_TRUE(Apply(finishings({"110"})));
    // This finisher has no booklet choice for 110, so the value is passed over and the stapling
    // from the ticket before stays too.
    EXPECT_EQ(state(), (std::vector<int>{2, 0, 0, 0, 0}));
    Set("InstOptFinisher", "FinisherOfficeBooklet");
    ASSERT_TRUE(Apply(finishings({"110"})));
    // With a booklet finisher the same 110 is taken, and it replaces the stapling: the 2 moves
    // from the first place of the state to the last.
    EXPECT_EQ(state(), (std::vector<int>{0, 0, 0, 0, 2}));
    Set("InstOptFinisher", "FinisherProfessional");
    ASSERT_TRUE(Apply(finishings({"111"})));
    EXPECT_EQ(Number("BookletFinishing"), 3);
}

TEST_F(JobTicketLoaderTest, InstallableOptionsOnlyFromTheQueueDefaults)
{
    const std::string ticket = Document(
        "<installed-finisher syntax=\"keyword\">professional-finisher</installed-finisher>"
        "<copies syntax=\"integer\">3</copies>");
    ASSERT_TRUE(Apply(ticket));
    // The same ticket goes through both handlers. Copies reaches 3 on the first pass, which shows
    // that the rest of the job's ticket was applied although its finisher was ignored.
    EXPECT_EQ(Value("InstOptFinisher"), "FinisherNone");
    EXPECT_EQ(Number("Copies"), 3);
    ASSERT_TRUE(Apply(ticket, true));
    EXPECT_EQ(Value("InstOptFinisher"), "FinisherProfessional");
}

// A queue settings file of this model brings its installable options and the choices it keeps
// beyond the ticket; nothing else of the feature set, and no value a feature refuses.
TEST_F(JobTicketLoaderTest, QueueSettingsBringTheirHardwareAndTheChoicesTheyKeep)
{
    // The finisher stands in the job template group and the settings in the operation group. The
    // model name is what later decides whether the finisher counts.
    const auto settings = [](const std::string& model, const std::string& choices) {
        return Document(
            "<installed-finisher syntax=\"keyword\">professional-finisher"
            "</installed-finisher>",
            "<queue-settings syntax=\"collection\"><settings-model syntax=\"name\">" + model +
                "</settings-model><settings-choices syntax=\"1setOf\">" + choices +
                "</settings-choices></queue-settings>");
    };
    std::string choices;
    // The five choices cover the ways a choice can go: an option by name, a number, two features
    // that are not kept in the settings, and a text without an equals sign.
    for (const char* choice : {"PageLayout=BookletLayout", "GutterValue=36", "PassCode=1234",
                               "Copies=9", "TonerSaver"}) {
        choices += std::string("<value syntax=\"text\">") + choice + "</value>";
    }
    ASSERT_TRUE(Apply(settings("TintaraT1", choices)));
    // This went through the job ticket handler, which ignores installed options otherwise; the
    // settings naming the active model make it accept them.
    EXPECT_EQ(Value("InstOptFinisher"), "FinisherProfessional");
    EXPECT_EQ(Value("PageLayout"), "BookletLayout");
    EXPECT_EQ(Number("GutterValue"), 36);
    std::string passcode;
    EXPECT_TRUE(GetFeatureTextValue("PassCode", "CurrentTextValue", passcode));
    // A passcode in a settings file must not reach the feature: the text stays empty although the
    // file gave one.
    EXPECT_EQ(passcode, "");
    EXPECT_EQ(Number("Copies"), 1);
    const std::string logged = log.text();
    // A choice that is not kept is skipped with a line of its own and does not refuse the file, as
    // the layout and gutter checked above came from the same set.
    for (const char* line :
         {"VRMKJobTicketLoader() - TintaraT1 - The settings' choice PassCode is none this model "
          "keeps in its settings - skipped",
          "The settings' choice Copies is none", "The settings' choice TonerSaver is none"}) {
        EXPECT_NE(logged.find(line), std::string::npos) << line;
    }
    // A value its feature's entry would not take refuses the whole file, as the command line
    // refuses it: a number past its limits, a name of no option.
    EXPECT_FALSE(
        Apply(settings("TintaraT1", choices + "<value syntax=\"text\">LightenDarken=99</value>")));
    // 99 is outside the feature's range of -5 to 5, and the value is still the default 0 after the
    // refusal.
    EXPECT_EQ(Number("LightenDarken"), 0);
    EXPECT_TRUE(
        log.contains("The ticket's settings-choices LightenDarken=99 is refused: "
                     "LightenDarken=99 (the feature takes -5 to 5) - nothing printed"));
    const std::string upside = "<value syntax=\"text\">Orientation=Upside</value>";
    EXPECT_FALSE(Apply(settings("TintaraT1", choices + upside)));
    EXPECT_EQ(Value("Orientation"), "Portrait");
    EXPECT_TRUE(
        log.contains("The ticket's settings-choices Orientation=Upside is refused: "
                     "Orientation=Upside (the feature has no option of that name) - "
                     "nothing printed"));
    // The queue's own defaults keep the loose reading: the option is left, and said so.
    ASSERT_TRUE(Apply(settings("TintaraT1", upside), true));
    // The same bad option is used again, now alone and as a queue default: the load succeeds, the
    // orientation stays and the log names the value that was passed over.
    EXPECT_EQ(Value("Orientation"), "Portrait");
    EXPECT_TRUE(
        log.contains("VRMKJobTicketLoader() - TintaraT1 - The settings' Orientation "
                     "refused the value Upside - it keeps its current setting"));

    // Saved for another model: another printer's hardware, which the queue's keeps out.
    ASSERT_TRUE(kest::test::LoadTintaraModel());
    // Loading the model again puts the finisher and the layout back to their defaults, so what is
    // read below comes from this ticket alone.
    ASSERT_TRUE(
        Apply(settings("OtherModel", "<value syntax=\"text\">PageLayout=BookletLayout</value>")));
    // The foreign model name holds back just the hardware. The layout choice is still applied,
    // since the active model has that feature.
    EXPECT_EQ(Value("InstOptFinisher"), "FinisherNone");
    EXPECT_EQ(Value("PageLayout"), "BookletLayout");
    EXPECT_TRUE(
        log.contains("The settings were saved for OtherModel - the installable options "
                     "they hold are not applied"));
}

// The installable options of a settings file of this model, and those of the queue's defaults,
// are read before the choices that need them: the finisher decides the finishings' booklet
// values, and the walk reaches it only after them.
TEST_F(JobTicketLoaderTest, InstallableOptionsAreReadBeforeTheChoicesThatNeedThem)
{
    // The finisher stands after the finishings on purpose. A loader that took the elements purely
    // in document order would meet 110 while no finisher is installed and pass it over.
    const std::string jobTemplate =
        "<finishings syntax=\"1setOf\"><value syntax=\"integer\">3</value>"
        "<value syntax=\"integer\">110</value></finishings>"
        "<installed-finisher syntax=\"keyword\">professional-finisher</installed-finisher>";
    // These settings hold no choices; naming the active model is enough to let a job's ticket
    // bring its finisher.
    const std::string settingsFile =
        "<queue-settings syntax=\"collection\"><settings-model syntax=\"name\">TintaraT1"
        "</settings-model></queue-settings>";
    for (const bool queueDefaults : {false, true}) {
        SCOPED_TRACE(queueDefaults ? "queue defaults" : "settings file");
        // Without this reload the finisher installed by the first pass would still be there, and
        // the second pass would succeed whatever the order of reading.
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        ASSERT_TRUE(Apply(Document(jobTemplate, queueDefaults ? "" : settingsFile), queueDefaults));
        EXPECT_EQ(Value("InstOptFinisher"), "FinisherProfessional");
        EXPECT_EQ(Value("BookletFinishing"), "BookletFoldStaplePro");
    }
}

TEST_F(JobTicketLoaderTest, CoversFromTheirElements)
{
    const std::string a4 =
        "<media-col syntax=\"collection\"><media-size-name syntax=\"keyword\">iso_a4_210x297mm"
        "</media-size-name></media-col><cover-type syntax=\"keyword\">print-front</cover-type>";
    const std::string front = "<cover-front syntax=\"collection\">" + a4 + "</cover-front>";
    // The number in coverOptions is 0 for no cover, 1 for front, 2 for back, 3 for both alike and
    // 4 for both different. The entries are pairs of entry type and first page, and a cover has
    // page 0.
    struct Case {
        std::string ticket;
        int coverOptions;
        std::vector<std::pair<int, int>> entries;
    };
    // Front and back covers share a single list entry in both combined cases; whether their
    // settings match decides its type and the number 3 or 4.
    const Case cases[] = {
        {front + "<cover-back syntax=\"collection\">" + a4 + "</cover-back>",
         3,
         {{kFrontBackCoverSame, 0}}},
        // The back cover's size is not given: the covers differ.
        {front + "<cover-back syntax=\"collection\"><cover-type "
                 "syntax=\"keyword\">print-front</cover-type></cover-back>",
         4,
         {{kFrontBackCoverDifferent, 0}}},
        {"<cover-front syntax=\"collection\"/>", 1, {{kFrontCover, 0}}},
        {"<cover-back syntax=\"collection\"/>", 2, {{kBackCover, 0}}},
        // Without cover elements the job's cover goes.
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticket);
        // Each load starts from the defaults, as the ticket dialog does.
        Set("CFSize", "SPSizeJob");
        Set("CBSize", "SPSizeJob");
        Set("CFPrinting", "CoverBlank");
        Set("CBPrinting", "CoverBlank");
        ASSERT_TRUE(Apply(Document(c.ticket)));
        EXPECT_EQ(Number("CoverOptions"), c.coverOptions);
        // The list is not emptied between the cases, so each load has to replace the cover entry
        // of the one before. The last case shows the removal, as the back cover of the previous
        // ticket is still listed when it starts.
        EXPECT_EQ(Entries(list), c.entries);
    }
}

TEST_F(JobTicketLoaderTest, InsertsAndExceptionsRebuildTheList)
{
    // The page number decides the kind of insert: after page 0 means before the first page, and
    // after page 7 is an ordinary insert. The first names its medium by keyword, the second by a
    // collection.
    const std::string inserts =
        "<insert-sheet syntax=\"1setOf\">"
        "<value syntax=\"collection\"><insert-after-page-number "
        "syntax=\"integer\">0</insert-after-page-number>"
        "<insert-count syntax=\"integer\">2</insert-count><media "
        "syntax=\"keyword\">post-fuser-inserter</media></value>"
        "<value syntax=\"collection\"><insert-after-page-number "
        "syntax=\"integer\">7</insert-after-page-number>"
        "<insert-count syntax=\"integer\">1</insert-count><media-col syntax=\"collection\">"
        "<media-type syntax=\"keyword\">cardstock</media-type></media-col></value></insert-sheet>";
    // An empty bound is left out of the range. The outer value element is left open on purpose, so
    // that the caller can add sides and media to it, and the caller must close it.
    const auto range = [](const char* lower, const char* upper) {
        std::string text =
            "<value syntax=\"collection\"><pages syntax=\"1setOf\"><value "
            "syntax=\"rangeOfInteger\">";
        if (*lower)
            text += std::string("<lower-bound syntax=\"integer\">") + lower + "</lower-bound>";
        if (*upper)
            text += std::string("<upper-bound syntax=\"integer\">") + upper + "</upper-bound>";
        return text + "</value></pages>";
    };
    // Three exceptions: 3-5 with sides and colour, 4-4 with neither, and 3 without an upper bound.
    const std::string exceptions =
        "<page-overrides syntax=\"1setOf\">" + range("3", "5") +
        "<sides syntax=\"keyword\">one-sided</sides><media-col syntax=\"collection\">"
        "<media-color syntax=\"keyword\">pink</media-color></media-col></value>" +
        range("4", "4") + "</value>" + range("3", "") + "</value></page-overrides>";
    // An entry for page 9 is in the list beforehand; it must be gone after the load, because the
    // ticket rebuilds the list and does not add to it.
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 9, 9));
    ASSERT_TRUE(Apply(Document(inserts + exceptions)));

    // The entries come out by page, 0, 3, 4, 7, although the ticket holds both inserts ahead of
    // the exceptions.
    EXPECT_EQ(Entries(list), (std::vector<std::pair<int, int>>{{kInsertBeforeFirstPage, 0},
                                                               {kExceptionRange, 3},
                                                               {kExceptionRange, 4},
                                                               {kInsertAfterPage, 7}}));
    EXPECT_EQ(Number("NumInserts"), 2);
    // "3-" makes no entry but counts.
    EXPECT_EQ(Number("NumExceptions"), 3);
    // The entry feature is left with the range of the last exception read.
    EXPECT_EQ(Value("ExceptionPageRanges"), "3-");
    // The second exception takes the sides and colour the first one set.
    const SpecialPagesObject& second = *list.fetchPageAtIndex(2);
    // 1 is the number of the one-sided choice, and 5 below is that of pink; the exception for page
    // 4 names neither itself.
    EXPECT_EQ(second.getDuplexType(), 1);
    EXPECT_EQ(second.getPaperColorId(), 5);
    // Index 3 is the insert after page 7, whose cardstock was given inside its media collection.
    EXPECT_EQ(list.fetchPageAtIndex(3)->getPaperTypeId(), 11);
    // The dialog groups follow the list, not the counters: two exception records stand against the
    // count of 3, because the open range made no entry.
    EXPECT_EQ(kest::FindDynamicGroup("InsertsDataGroup")->getNumDynamicEntries(), 2);
    EXPECT_EQ(kest::FindDynamicGroup("ExceptionsDataGroup")->getNumDynamicEntries(), 2);

    // An empty ticket clears them all.
    ASSERT_TRUE(Apply(Document("")));
    // Groups without insert or exception elements mean that the job has none, so the list and both
    // counters go back to empty.
    EXPECT_TRUE(Entries(list).empty());
    EXPECT_EQ(Number("NumInserts") + Number("NumExceptions"), 0);
}

// The callback is a plain function without an argument to carry state, so its calls are counted in
// a global that the test sets to 0 first.
int gUpdates = 0;
bool CountingUpdate()
{
    ++gUpdates;
    return true;
}

TEST_F(JobTicketLoaderTest, TheUpdateCallbackWaitsForTheWholeTicket)
{
    // The callback is shared by the whole process, so the one in place is remembered here and put
    // back at the end of the test.
    const DriverFeatureUpdateCallback previous = pUpdateCallback;
    setDriverFeatureUpdateCallback(CountingUpdate);
    gUpdates = 0;
    // Rebuilding the inserts adds and removes records, which notify even while a ticket loads.
    const std::string ticket = Document(
        "<insert-sheet syntax=\"1setOf\"><value syntax=\"collection\">"
        "<insert-after-page-number syntax=\"integer\">3</insert-after-page-number>"
        "</value></insert-sheet>");
    ASSERT_TRUE(Apply(ticket, true));
    // The queue's defaults load without a single call, although the ticket makes an insert record.
    EXPECT_EQ(gUpdates, 0);
    ASSERT_TRUE(Apply(ticket));
    // The job ticket handler's one call at the end.
    EXPECT_EQ(gUpdates, 1);
    // However the load holds the calls back, the same callback must be in place once it is over.
    EXPECT_EQ(pUpdateCallback, &CountingUpdate);
    EXPECT_EQ(Entries(list), (std::vector<std::pair<int, int>>{{kInsertAfterPage, 3}}));
    setDriverFeatureUpdateCallback(previous);
}

// A model whose sections' features carry ticket names of their own, and plain number features.
const char* const kGenericModel = R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="Stapling" DefaultValue="None" ZOLTJTAttributeName="stapling"
           ZOLTAttributeSyntax="keyword">
    <Option Name="None" ZOLTCommand="none"/><Option Name="One" ZOLTCommand="one"/>
  </Feature>
  <Feature FeatureType="IntEntry" Name="Level" IntMinValue="0" IntMaxValue="99" DefaultValue="5"
           ZOLTOAAttributeName="level" ZOLTAttributeSyntax="integer"/>
  <Feature FeatureType="FloatEntry" Name="Gamma" FloatMinValue="0" FloatMaxValue="9" DefaultValue="1"
           NonVRMKAttributeName="gamma" ZOLTAttributeSyntax="text"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback" LoadVRMKCallbackHandler="VRMKJobTicketLoader"/>
</FeatureDefinitions>)xml";

TEST(JobTicketLoaderGeneric, NumbersTextsAndUnmatchedOptions)
{
    kest::test::LogCapture log;
    ASSERT_TRUE(kest::test::LoadModel(kGenericModel));
    // The loose ticket joins an option that does not exist, a finishing value that would select
    // stapling in the full model, a valid float and a number with trailing letters.
    const std::string loose = Document(
        "<stapling syntax=\"keyword\">two</stapling>"
        "<finishings syntax=\"1setOf\"><value syntax=\"integer\">20</value></finishings>"
        "<gamma syntax=\"text\">2.75</gamma>",
        "<level syntax=\"integer\">12abc</level>");
    // A job's ticket whose number is no typed number within its feature's limits sets nothing.
    for (const char* level : {"12abc", "abc", "100", "1e1", "2.5"}) {
        SCOPED_TRACE(level);
        // "100" is past the limit of 99, while "1e1" and "2.5" are numbers but not plain whole
        // ones; a job's ticket refuses them just like the letters.
        EXPECT_FALSE(
            Apply(Document("<stapling syntax=\"keyword\">one</stapling>",
                           std::string("<level syntax=\"integer\">") + level + "</level>")));
        // The stapling choice is valid and stands before the level in the document, yet it is not
        // applied: a refused ticket sets nothing, whatever the order of its elements.
        EXPECT_EQ(Value("Stapling"), "None");
        EXPECT_EQ(Number("Level"), 5);
        // The expected text stops before the limits, so one check fits each of the refused levels.
        EXPECT_TRUE(log.contains("The ticket's level " + std::string(level) +
                                 " is refused: Level=" + level + " (the feature takes "));
    }
    EXPECT_FALSE(Apply(Document("<gamma syntax=\"text\">9.5</gamma>")));
    EXPECT_TRUE(
        log.contains("The ticket's gamma 9.5 is refused: Gamma=9.5 (the feature takes 0 to 9)"));
    // The queue's own defaults keep the loose reading. An unmatched option keeps its value, and
    // the finishings section does not run for it.
    ASSERT_TRUE(Apply(loose, true));
    // The 20 in the finishings does not select stapling, because the feature's own ticket name was
    // found and left unmatched.
    EXPECT_EQ(Value("Stapling"), "None");
    // The loose reading takes the leading digits, so "12abc" gives 12.
    EXPECT_EQ(Number("Level"), 12);
    float gamma = 0;
    ASSERT_TRUE(GetFeatureFloatValue("Gamma", "CurrentFloatValue", gamma));
    EXPECT_FLOAT_EQ(gamma, 2.75f);
    ASSERT_TRUE(Apply(Document("<stapling syntax=\"keyword\">one</stapling>",
                               "<level syntax=\"integer\">7</level>")));
    // With a known option and a plain number within the limits, the strict reading applies both,
    // so the refusals above were due to the values.
    EXPECT_EQ(Value("Stapling"), "One");
    EXPECT_EQ(Number("Level"), 7);
}

TEST(JobTicketLoaderGeneric, ATicketThatIsNotWellFormedChangesNothing)
{
    kest::test::LogCapture log;
    ASSERT_TRUE(kest::test::LoadModel(kGenericModel));
    // The end tag of job-template-attributes is left out. The level element itself is complete and
    // stands before the error, yet the feature keeps its default of 5.
    EXPECT_FALSE(
        Apply("<vrmk-job-ticket><job-template-attributes><level>7</level></vrmk-job-ticket>"));
    EXPECT_EQ(Number("Level"), 5);
    EXPECT_TRUE(log.contains("ERROR/XMLParser:  Document not well-formed"));
}

// The options of a job that the ticket carries in full (see the loader's limits in the report).
void ChooseRoundTripOptions()
{
    // Numbers are given as text as well, which lets one loop set options, entries and texts. Most
    // choices differ from the defaults, so that a value lost on the way shows up in the
    // comparison.
    for (const auto& [feature, value] :
         std::vector<std::pair<const char*, const char*>>{{"JobType", "JobTypeSecure"},
                                                          {"PassCode", "1234"},
                                                          {"Copies", "3"},
                                                          {"Collation", "Uncollated"},
                                                          {"ColorMode", "ColorModeBlack"},
                                                          {"AdvPaperSize", "AdvSizeCustom"},
                                                          {"MediaSizeXDim", "20000"},
                                                          {"MediaSizeYDim", "30000"},
                                                          {"AdvPaperType", "AdvTypeTransparency"},
                                                          {"AdvPaperColor", "AdvColorClear"},
                                                          {"VRMKDuplex", "VRMKOneSided"},
                                                          {"PrintQuality", "PrintQualityEnhanced"},
                                                          {"SeparatorType", "PrintedSeparator"},
                                                          {"SeparatorColor", "SeparatorGreen"},
                                                          {"JBAEnabled", "AccountingNetwork"},
                                                          {"JBAAccountID", "dept 7 & co"},
                                                          {"CFPrinting", "CoverPrintBoth"},
                                                          {"CFSize", "SPSizeA4"},
                                                          {"CBPrinting", "CoverPrintSide1"},
                                                          {"CBColor", "SPColorBlue"}}) {
        Set(feature, value);
    }
    // Covers, inserts and exceptions as the special pages dialogs make them.
    Set("CoverOptions", "FrontBackCoversDifferent");
    // Saving turns the current cover features into a list entry, so the printing, size and colour
    // of both covers must be set before this call.
    SaveSpecialPageData(kFrontBackCoverDifferent);
    Set("InsertedPages", "2,4");
    Set("InsertQuantity", "3");
    Set("InsertSize", "SPSizeLetter");
    Set("InsertType", "SPTypeCardstock");
    // The page list "2,4" makes two entries, one after each page, which share the quantity, size
    // and type set above.
    SaveSpecialPageData(kInsertAfterPage);
    Set("ExceptionPageRanges", "5-6");
    Set("ExceptionDuplex", "ExceptionTwoSidedShortEdge");
    Set("ExceptionSize", "SPSizeA4");
    Set("ExceptionType", "SPTypeBond");
    Set("ExceptionColor", "SPColorIvory");
    // The range "5-6" becomes a single entry that starts at page 5.
    SaveSpecialPageData(kExceptionRange);
}

// The ticket without "finishings": its hidden member features follow the finishing choices
// through the constraints, which these tests do not run.
std::string WithoutFinishings(std::string ticket)
{
    // The trailing space makes sure that the element name ends there; a longer name that merely
    // begins the same way is not matched.
    const std::size_t start = ticket.find("<finishings ");
    if (start == std::string::npos) return ticket;
    const std::size_t close = ticket.find('>', start);
    // A slash before the closing bracket marks an element without content, which ends right there.
    // Otherwise the cut runs through the end tag, whose 13 characters are added to the position
    // where it starts.
    const std::size_t end =
        ticket[close - 1] == '/' ? close + 1 : ticket.find("</finishings>", start) + 13;
    return ticket.erase(start, end - start);
}

TEST_F(JobTicketLoaderTest, RoundTripThroughATicketFile)
{
    ChooseRoundTripOptions();
    // This ticket is written outside the file scope and still holds the passcode, so it serves as
    // the reference for the comparison at the end.
    const std::string written = WithoutFinishings(kest::test::WholeTicket());
    std::string file;
    {
        // The scope makes the ticket one meant for a file. It ends with this block, so the ticket
        // written after the load is an ordinary one again.
        kest::FileTicketScope scope;
        file = kest::test::WholeTicket();
    }

    // A fresh run: the model's defaults, an empty special pages list.
    ASSERT_TRUE(kest::test::LoadTintaraModel());
    // The fixture's list still holds the covers, inserts and exceptions chosen above. An empty one
    // takes its place, so entries found later can come from the file alone.
    SpecialPagesObjectList fresh;
    pSPObjList = &fresh;
    Set("JBAEnabled", "AccountingNetwork");  // the queue's, not the ticket's
    ASSERT_TRUE(Apply(file));
    // The passcode went empty into the file; everything else comes back.
    const std::size_t password = written.find("<job-password ");
    // The space after the name in the search keeps it from matching the element for the password's
    // encryption, which begins with the same letters.
    ASSERT_NE(password, std::string::npos);
    // The expected text is the reference ticket with just its password element swapped for an
    // empty one; the parts before and after it must match character for character.
    EXPECT_EQ(WithoutFinishings(kest::test::WholeTicket()),
              written.substr(0, password) + "<job-password syntax=\"octetString\"/>" +
                  written.substr(written.find("</job-password>") +
                                 std::string("</job-password>").size()));
    // The two inserts and the exception come back as separate entries behind the shared cover
    // entry, ordered by page.
    EXPECT_EQ(Entries(fresh), (std::vector<std::pair<int, int>>{{kFrontBackCoverDifferent, 0},
                                                                {kInsertAfterPage, 2},
                                                                {kInsertAfterPage, 4},
                                                                {kExceptionRange, 5}}));
    // The local list ends with this function, before TearDown runs, so the global goes back to the
    // fixture's list first.
    pSPObjList = &list;
}

}  // namespace

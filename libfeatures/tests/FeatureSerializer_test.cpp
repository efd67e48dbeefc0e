/*
 * Checks how a feature set is written out as PJL, PostScript or a VRMK job ticket, and how such a
 * ticket is read back into the features. The fixture loads a sample model from XML, and its tests
 * compare whole outputs, log lines and the counters that the test callbacks keep in the global
 * gTestCallbacks. The remaining tests build small sets by hand to pin down single rules: escaping,
 * command templates and the choice of ticket element names. Since the master list and the callback
 * state are global, the fixture resets the model before and after each test.
 */
#include <features/DriverFeatureSet.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <features/FeatureAPI.h>
#include <xmlkit/ComponentDirector.h>

#include "FeatureTestSupport.h"
#include "TestCallbacks.h"

using kest::test::LogCapture;

namespace {

class Serialization : public ::testing::Test {
  protected:
    void SetUp() override
    {
        kest::test::ResetFeatureModelState();
        // The list pointer may be fetched only after a successful load. A fatal failure here makes
        // the framework skip the test body, which would otherwise use a null list.
        ASSERT_TRUE(kest::test::LoadFeatureXML(kest::test::ReadTestData("sample_features.xml")));
        list = GetMasterFeatureList();
    }
    void TearDown() override { kest::test::ResetFeatureModelState(); }

    std::string serialize(FeatureCommandType kind, bool installableOptions = false)
    {
        std::string out;
        list->serialize(out, kind, installableOptions, "", "");
        return out;
    }

    // Compares whole lines. A search for the message ending in "callback: " therefore matches only
    // an empty routine name, not the line that ends in NoSuchRoutine.
    static bool contains(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    DriverFeatureSet* list = nullptr;
};

// The set owns the new feature. The returned pointer lets a test add more properties afterwards,
// which serialize still picks up.
DriverFeature* addFeature(DriverFeatureSet& set, const std::string& name, int type)
{
    DriverFeature* feature = set.adopt(std::make_unique<DriverFeature>(name));
    feature->setFeaturePropertyWithConstraintControl("FeatureType", type, true);
    set.addFeatureToFeatureSet(feature);
    return feature;
}

}  // namespace

TEST_F(Serialization, SampleModelInTheThreeKinds)
{
    const struct {
        FeatureCommandType kind;
        const char* golden;
    } kinds[] = {{FEATURE_COMMAND_PJL, "sample.pjl"},
                 {FEATURE_COMMAND_PS, "sample.ps"},
                 {FEATURE_COMMAND_VRMK, "sample_ticket.xml"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.golden);
        const std::string out = serialize(k.kind);
        // Has to run before the comparison, so that ReadGolden sees the file as this call leaves
        // it.
        kest::test::MaybeUpdateGolden(k.golden, out);
        EXPECT_EQ(out, kest::test::ReadGolden(k.golden));
    }
    // The routines named in the XML got the master list, and member routines their group's node.
    EXPECT_EQ(gTestCallbacks.lastFeatureSet, list);
    // A total over all three passes of the loop, since nothing zeroes the counter between them.
    EXPECT_EQ(gTestCallbacks.ticketCalls, 3);
}

TEST_F(Serialization, RoutinesThatDoNotResolveAreLoggedEachTime)
{
    LogCapture log;
    serialize(FEATURE_COMMAND_PJL);
    auto lines = log.take();
    EXPECT_TRUE(contains(
        lines,
        "ERROR/DriverFeature:  serialize() - Cannot load PJL Command callback: NoSuchRoutine"));
    // A feature whose PJL routine property is empty names no routine: nothing is looked up or
    // logged, as in PostScript.
    EXPECT_FALSE(
        contains(lines, "ERROR/DriverFeature:  serialize() - Cannot load PJL Command callback: "));
    EXPECT_TRUE(contains(lines, "DriverFeature:  serialize() - Feature 10 is in a group"));
    serialize(FEATURE_COMMAND_PS);
    // Taking the lines also empties the capture, so the checks that follow see the PostScript pass
    // alone.
    lines = log.take();
    EXPECT_FALSE(
        contains(lines, "ERROR/DriverFeature:  serialize() - Cannot load PS Command callback: "));
    serialize(FEATURE_COMMAND_VRMK);
    lines = log.take();
    EXPECT_TRUE(contains(lines,
                         "ERROR/DriverFeature:  serialize() - Cannot load VRMK Command callback: "
                         "NoSuchTicketRoutine"));
    // A feature without a ticket routine names none: nothing is looked up, nothing logged.
    EXPECT_FALSE(
        contains(lines, "ERROR/DriverFeature:  serialize() - Cannot load VRMK Command callback: "));
    EXPECT_TRUE(contains(
        lines,
        "DriverFeature:  processVRMKStaticGroup() - Static group is not a standard static group"));
    EXPECT_TRUE(
        contains(lines, "DriverFeature:  processVRMKStaticGroup() - Static group is in a group"));
}

TEST_F(Serialization, InstallableOptionNamesOnlyWhenAsked)
{
    // The custom width carries an element name that is used only for installable options, so the
    // plain ticket omits it. With the flag set, its default of 8.25 is printed with six decimals.
    EXPECT_EQ(serialize(FEATURE_COMMAND_VRMK, false).find("custom-width"), std::string::npos);
    EXPECT_NE(serialize(FEATURE_COMMAND_VRMK, true)
                  .find("<custom-width syntax=\"text\">8.250000</custom-width>"),
              std::string::npos);
}

TEST_F(Serialization, InvalidKindLeavesTheOutputAlone)
{
    LogCapture log;
    // Starts with text in it to show that the kind is checked before the output is changed; a
    // valid kind replaces the old contents.
    std::string out = "kept";
    list->serialize(out, static_cast<FeatureCommandType>(3), false, "", "");
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(log.single(), "ERROR/DriverFeature:  serialize() - Invalid PDL type");
}

TEST_F(Serialization, ATicketReadBackRestoresItsValues)
{
    SetFeatureIntValue("PaperSize", "CurrentIntValue", 0);
    SetFeatureIntValue("Duplex", "CurrentIntValue", 1);
    SetFeatureIntValue("Copies", "CurrentIntValue", 42);
    // The angle brackets and the ampersand would break the ticket's markup if they were not
    // escaped on writing and decoded on reading.
    SetFeatureTextValue("JobName", "CurrentTextValue", "Quarterly <figures> & notes");
    SetFeatureIntValue("HoleCount", "CurrentIntValue", 4);
    const std::string ticket = serialize(FEATURE_COMMAND_VRMK);

    // Every value is moved away from what the ticket holds, so a match at the end can only come
    // from reading the ticket.
    SetFeatureIntValue("PaperSize", "CurrentIntValue", 2);
    SetFeatureIntValue("Duplex", "CurrentIntValue", 0);
    SetFeatureIntValue("Copies", "CurrentIntValue", 1);
    SetFeatureTextValue("JobName", "CurrentTextValue", "other");
    SetFeatureIntValue("HoleCount", "CurrentIntValue", 0);
    // The setters above notify too; zeroing here leaves only the updates caused by the load.
    gTestCallbacks.updates = 0;

    ASSERT_TRUE(FetchComponentDirector()->processXMLText(ticket, JobTicketVRMKTagHandler));
    EXPECT_EQ(gTestCallbacks.loads, 1);
    EXPECT_EQ(gTestCallbacks.lastMode, 0);
    // Features are set while the ticket loads, but no update is sent until the load is over. Then
    // a single one covers all the changes, and the loading flag is down again.
    EXPECT_EQ(gTestCallbacks.updatesDuringLoad, 0);
    EXPECT_EQ(gTestCallbacks.updates, 1);
    EXPECT_FALSE(kest::IsLoadingJobTicket());

    // PaperSize is expected to be 0, so the variable starts at -1 to tell a real read from one
    // that wrote nothing.
    int number = -1;
    std::string text;
    GetFeatureIntValue("PaperSize", "CurrentIntValue", number);
    EXPECT_EQ(number, 0);
    GetFeatureIntValue("Duplex", "CurrentIntValue", number);
    EXPECT_EQ(number, 1);
    GetFeatureIntValue("Copies", "CurrentIntValue", number);
    EXPECT_EQ(number, 42);
    GetFeatureIntValue("HoleCount", "CurrentIntValue", number);
    EXPECT_EQ(number, 4);
    GetFeatureTextValue("JobName", "CurrentTextValue", text);
    EXPECT_EQ(text, "Quarterly <figures> & notes");

    // A document that is no ticket is refused: nothing is loaded, and the caller learns of it.
    gTestCallbacks.loads = 0;
    gTestCallbacks.updates = 0;
    // The child element has a plausible name, but the root decides: with foo as root the loader is
    // not even called.
    EXPECT_FALSE(FetchComponentDirector()->processXMLText("<foo><copies>3</copies></foo>",
                                                          JobTicketVRMKTagHandler));
    EXPECT_EQ(gTestCallbacks.loads, 0);
    EXPECT_EQ(gTestCallbacks.updates, 0);
}

TEST_F(Serialization, QueueDefaultsLoadWithoutAnyUpdate)
{
    const std::string ticket = serialize(FEATURE_COMMAND_VRMK, true);
    gTestCallbacks.updates = 0;
    // Makes the loader report a failure. The handler prints its message for that, yet still
    // returns true, so the parse below counts as successful.
    gTestCallbacks.loadStatus = 3;
    // Capturing must begin before the parse, because the message goes to standard output and not
    // to the log.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(FetchComponentDirector()->processXMLText(ticket, InstOptVRMKTagHandler));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Queue Defaults Load Error\n");
    // The loader is told which handler called it: mode 1 for queue defaults, mode 0 for a job
    // ticket. Unlike a job ticket, queue defaults send no update even at the end.
    EXPECT_EQ(gTestCallbacks.lastMode, 1);
    EXPECT_EQ(gTestCallbacks.updates, 0);
    EXPECT_FALSE(kest::IsLoadingJobTicket());

    // Without a loader both handlers do nothing.
    kest::SetCustomLoadVRMKHandler(nullptr);
    gTestCallbacks.loads = 0;
    // A missing loader is not an error: both handlers still return true.
    EXPECT_TRUE(FetchComponentDirector()->processXMLText(ticket, JobTicketVRMKTagHandler));
    EXPECT_TRUE(FetchComponentDirector()->processXMLText(ticket, InstOptVRMKTagHandler));
    EXPECT_EQ(gTestCallbacks.loads, 0);
    EXPECT_EQ(gTestCallbacks.updates, 0);
}

TEST(SerializationRules, TypedTextIsEscapedForTheLanguageItGoesInto)
{
    DriverFeatureSet set;
    DriverFeature* name = addFeature(set, "JobName", FEATURE_TYPE_TEXTENTRY);
    // The value holds parentheses, a backslash, a double quote, a carriage return and a line feed,
    // which the two languages treat differently.
    name->setFeaturePropertyWithConstraintControl("CurrentTextValue", "a(b)\\c\"d\r\ne", true);
    name->setFeaturePropertyWithConstraintControl("PSCommand", "(%s) show", true);
    name->setFeaturePropertyWithConstraintControl("PJLCommand", "@PJL JOB NAME=\"%s\"\n", true);
    std::string out;
    set.serialize(out, FEATURE_COMMAND_PS, false, "", "");
    // In a PostScript string the parentheses and the backslash get a backslash in front, and the
    // line break becomes octal \015\012. The double quote has no meaning there and stays as it is.
    EXPECT_EQ(out, "(a\\(b\\)\\\\c\"d\\015\\012e) show");
    set.serialize(out, FEATURE_COMMAND_PJL, false, "", "");
    // PJL text sits between double quotes, so the quote and both line break characters are dropped
    // from the value, while parentheses and backslash pass through. The newline at the end belongs
    // to the template and is kept.
    EXPECT_EQ(out, "@PJL JOB NAME=\"a(b)\\cde\"\n");
}

TEST(SerializationRules, TemplatesOfTheWrongShapeAddNothing)
{
    DriverFeatureSet set;
    DriverFeature* label = addFeature(set, "Label", FEATURE_TYPE_UIONLY);
    // A UIOnly feature has no value to put in place of %d, so its type is reported and nothing is
    // written.
    label->setFeaturePropertyWithConstraintControl("PJLCommand", "@PJL X=%d\n", true);
    DriverFeature* copies = addFeature(set, "Copies", FEATURE_TYPE_INTENTRY);
    // Copies holds an integer. Formatting it with %s would treat the number as a pointer, and %n
    // would write to memory, so the template is rejected as a whole.
    copies->setFeaturePropertyWithConstraintControl("PJLCommand", "@PJL COPIES=%s %n\n", true);
    DriverFeature* width = addFeature(set, "Width", FEATURE_TYPE_FLOATENTRY);
    width->setFeaturePropertyWithConstraintControl("CurrentFloatValue", 2.5f, true);
    width->setFeaturePropertyWithConstraintControl("PJLCommand", "@PJL W=%.1f\n", true);
    LogCapture log;
    std::string out;
    set.serialize(out, FEATURE_COMMAND_PJL, false, "", "");
    // Width comes last and is still written, which shows that a rejected template does not end the
    // walk.
    EXPECT_EQ(out, "@PJL W=2.5\n");
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(
        lines[0],
        "ERROR/DriverFeature:  createTicketPDLAttributes() - Feature has an invalid feature type");
    // The newline of the template appears in the log as a backslash and an n, which keeps the
    // message on one line.
    EXPECT_EQ(
        lines[1],
        "ERROR/DriverFeature:  createTicketPDLAttributes() - Unusable command template \"@PJL "
        "COPIES=%s %n\\n\" for feature \"Copies\".");
}

TEST(SerializationRules, TicketNamesAreTriedInOrder)
{
    DriverFeatureSet set;
    DriverFeature* both = addFeature(set, "Both", FEATURE_TYPE_FLOATENTRY);
    both->setFeaturePropertyWithConstraintControl("ZOLTJTAttributeName", "jt-name", true);
    both->setFeaturePropertyWithConstraintControl("ZOLTOAAttributeName", "oa-name", true);
    both->setFeaturePropertyWithConstraintControl("ZOLTAttributeSyntax", "text", true);
    both->setFeaturePropertyWithConstraintControl("CurrentFloatValue", 2.5f, true);
    DriverFeature* plain = addFeature(set, "Plain", FEATURE_TYPE_INTENTRY);
    // Which of the two names is used depends on the installable options flag: plain-name without
    // it, inst-opt with it.
    plain->setFeaturePropertyWithConstraintControl("InstOptAttributeName", "inst-opt", true);
    plain->setFeaturePropertyWithConstraintControl("NonVRMKAttributeName", "plain-name", true);
    plain->setFeaturePropertyWithConstraintControl("ZOLTAttributeSyntax", "integer", true);
    // No text is ever set here, and a text feature without text gets no element at all, whereas
    // the untouched integer in Plain is written as 0.
    DriverFeature* empty = addFeature(set, "Empty", FEATURE_TYPE_TEXTENTRY);
    empty->setFeaturePropertyWithConstraintControl("ZOLTOAAttributeName", "empty-text", true);

    std::string out;
    set.serialize(out, FEATURE_COMMAND_VRMK, false, "", "");
    EXPECT_NE(out.find("<job-template-attributes><jt-name syntax=\"text\">2.500000</jt-name>"
                       "<plain-name syntax=\"integer\">0</plain-name></job-template-attributes>"),
              std::string::npos)
        << out;
    // When both names are set, the ZOLTJT one wins and the ZOLTOA one is left out, not written as
    // a second element.
    EXPECT_EQ(out.find("oa-name"), std::string::npos);
    EXPECT_EQ(out.find("empty-text"), std::string::npos);
    set.serialize(out, FEATURE_COMMAND_VRMK, true, "", "");
    EXPECT_NE(out.find("<inst-opt syntax=\"integer\">0</inst-opt>"), std::string::npos) << out;
}

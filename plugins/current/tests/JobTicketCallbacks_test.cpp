/*
 * Checks the text that JobTypeVRMKCallback puts into a job ticket, and the errors it logs, for
 * valid, failing and missing job types. A test sets features on the loaded model; write() then
 * starts an empty ticket, runs the callback, serialises the result and cuts it into its two
 * attribute groups for comparison. The features belong to the loaded model, not to a ticket, so a
 * setting made for one write still holds for the next in the same test. SetUp loads the model
 * again before each test.
 */
#include <productplugin/JobTicketCallbacks.h>

#include <gtest/gtest.h>

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <xmlkit/VRMKWriter.h>

#include "PluginTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

// The ticket's job template and operation attributes, as the writer serialises them.
struct Ticket {
    std::string jobTemplate;
    std::string operation;
};

// The text between <group> and </group>; empty for an empty group.
std::string Between(const std::string& text, const std::string& group)
{
    const std::string open = "<" + group + ">";
    // The opening tag is matched without attributes. A group serialised as one self-closing tag
    // does not contain it, so that form gives an empty text too.
    const std::size_t start = text.find(open);
    const std::size_t end = text.find("</" + group + ">");
    if (start == std::string::npos || end == std::string::npos) return "";
    return text.substr(start + open.size(), end - start - open.size());
}

Ticket Parse(const std::string& text)
{
    return {Between(text, "job-template-attributes"), Between(text, "operation-attributes")};
}

// Refuses to make nodes of one name.
class RefusingWriter : public VRMKWriter {
  public:
    explicit RefusingWriter(std::string refused) : refused_(std::move(refused)) {}
    xmlNode* createChildCommandNode(xmlNode* parent, const std::string& name,
                                    const std::string& syntax, const std::string& value) override
    {
        // A null node is how the callback learns that a node could not be made. Other names go on
        // to the real writer, so the ticket up to the refused node is a genuine one.
        return name == refused_ ? nullptr
                                : VRMKWriter::createChildCommandNode(parent, name, syntax, value);
    }

  private:
    std::string refused_;
};

class JobTypeTicketTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(kest::test::LoadModel()); }

    void set(const char* feature, int value)
    {
        ASSERT_TRUE(SetFeatureIntValue(feature, "CurrentIntValue", value));
    }
    void set(const char* feature, const char* text)
    {
        ASSERT_TRUE(SetFeatureTextValue(feature, "CurrentTextValue", text));
    }

    Ticket write(VRMKWriter& writer)
    {
        writer.initializeJobTicketDOM(nullptr, nullptr);
        // Lines logged so far are dropped here, so a test can compare the log with the callback's
        // own lines exactly. After two writes, a check of the log therefore speaks for the second
        // one.
        log.take();
        JobTypeVRMKCallback(pMasterFeatureList, &writer, nullptr);
        std::string text;
        writer.serializeTicket(text);
        return Parse(text);
    }
    Ticket write()
    {
        VRMKWriter writer;
        return write(writer);
    }

    kest::test::LogCapture log;
    // The variable stays set as long as the fixture object lives, which covers both the setting of
    // a passcode and the writing of the ticket.
    kest::test::ScopedEnvironment key{"KEST_PassCodeKey", "31328000"};
};

TEST_F(JobTypeTicketTest, NormalAndProofPrint)
{
    // No job type is set before this write, so the model's default is what gives the disposition
    // "none".
    EXPECT_EQ(write().jobTemplate,
              "<job-save-disposition syntax=\"collection\"><save-disposition "
              "syntax=\"keyword\">none</save-disposition>"
              "</job-save-disposition>");
    set("JobType", 3);
    EXPECT_EQ(write().jobTemplate,
              "<proof-print syntax=\"collection\"><proof-print-copies "
              "syntax=\"integer\">1</proof-print-copies>"
              "</proof-print>");
    EXPECT_TRUE(log.take().empty());
}

TEST_F(JobTypeTicketTest, SecurePrintCarriesTheScrambledPasscodeAsOperationAttribute)
{
    set("JobType", 1);
    set("PassCode", "1234");
    const Ticket ticket = write();
    // A secure job leaves the job template group empty: the password and the keyword of its
    // encryption both go to the operation group, in that order.
    EXPECT_EQ(ticket.jobTemplate, "");
    EXPECT_EQ(
        ticket.operation,
        "<job-password syntax=\"octetString\">00ffffffb334</job-password>"
        "<job-password-encryption syntax=\"keyword\">wrafemx-oawwaq-9</job-password-encryption>");
}

TEST_F(JobTypeTicketTest, DelayPrintHoldsUntilTheChosenTime)
{
    set("JobType", 2);
    set("DelayHr", 7);
    set("DelayMin", 5);
    set("PrintAmpm", 1);
    // Today or tomorrow at 19:05, with the offset of now.
    const std::string operation = write().operation;
    const std::string open = "<job-hold-until-time syntax=\"dateTime\">";
    // Searching backwards from position 0 can match at the start alone, so this tests that the
    // text begins with the element.
    ASSERT_EQ(operation.rfind(open, 0), 0u) << operation;
    // The 25 characters are 10 for the date, 9 for "T19:05:00" and 6 for an offset such as
    // "+01:00", which puts the sign at index 19 and the colon at index 22.
    const std::string time = operation.substr(open.size(), 25);
    // Hour 7 in the afternoon half gives 19. The date and the digits of the offset depend on the
    // clock and zone of the machine, so they are not compared.
    EXPECT_EQ(time.substr(10, 9), "T19:05:00") << time;
    EXPECT_TRUE((time[19] == '+' || time[19] == '-') && time[22] == ':') << time;
    EXPECT_EQ(operation.substr(open.size() + 25), "</job-hold-until-time>");
}

TEST_F(JobTypeTicketTest, SavedJobWithAndWithoutPasscode)
{
    set("JobType", 4);
    set("SavedFilename", "report.ps");
    set("SecureSavedPassCode", "12");
    const std::string head = "<job-save-disposition syntax=\"collection\">";
    const std::string info =
        "<save-disposition syntax=\"1setOf\"><value syntax=\"collection\">"
        "<save-name syntax=\"name\">report.ps</save-name>";
    const std::string tail = "</value></save-disposition></job-save-disposition>";

    // The saved job's passcode is already set, yet it stays out of the ticket until SaveSecureJob
    // is 1.
    EXPECT_EQ(
        write().jobTemplate,
        head + "<save-disposition syntax=\"keyword\">save-only</save-disposition>" + info + tail);
    set("SaveAndPrint", 1);
    set("SaveSecureJob", 1);
    EXPECT_EQ(write().jobTemplate,
              head + "<save-disposition syntax=\"keyword\">print-save</save-disposition>" + info +
                  "<job-password syntax=\"octetString\">00</job-password>"
                  "<save-password-encryption "
                  "syntax=\"keyword\">wrafemx-oawwaq-9</save-password-encryption>" +
                  tail);
    EXPECT_TRUE(log.take().empty());
}

TEST_F(JobTypeTicketTest, FailuresLogOneLineAndKeepEarlierNodes)
{
    set("JobType", 4);
    set("SaveAndPrint", 2);
    // The collection node is made before the disposition value is judged, so the bad value 2
    // leaves an empty collection behind.
    EXPECT_EQ(write().jobTemplate, "<job-save-disposition syntax=\"collection\"/>");
    EXPECT_EQ(log.take(),
              std::vector<std::string>{"ERROR/ProductPlugin:  JobTypeVRMKCallback() - TintaraT1 - "
                                       "Bad saved job disposition feature value"});

    set("SaveAndPrint", 0);
    RefusingWriter refusing("save-name");
    const Ticket partial = write(refusing);
    // The inner collection exists by the time save-name is refused, and nothing is added to it
    // afterwards: a failure stops the writing but does not undo it.
    EXPECT_NE(partial.jobTemplate.find("<value syntax=\"collection\"/>"), std::string::npos)
        << partial.jobTemplate;
    EXPECT_TRUE(
        log.contains("JobTypeVRMKCallback() - TintaraT1 - Cannot create save-name command"));

    // Another model could let the job type take any number.
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JobType" IntMinValue="-9" IntMaxValue="9" DefaultValue="0"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    for (int invalid : {7, -1}) {
        set("JobType", invalid);
        // 7 lies above and -1 below the job types of the other tests, and the model's range of -9
        // to 9 lets set() store both. Neither makes a node, and both log the same single line.
        const Ticket none = write();
        EXPECT_EQ(none.jobTemplate + none.operation, "") << invalid;
        EXPECT_EQ(log.take(),
                  std::vector<std::string>{"ERROR/ProductPlugin:  JobTypeVRMKCallback() - "
                                           "TintaraT1 - Invalid job type value"});
    }
}

TEST_F(JobTypeTicketTest, LogTextsCarryTheModelTokenButTheDelayTextKeepsTheFixedOne)
{
    // OpalisK1 is the active model until the test ends. The invalid job type is logged with its
    // token, while the missing delay features are still logged with TintaraT1.
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JobType" IntMinValue="-9" IntMaxValue="9" DefaultValue="0"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    set("JobType", 2);  // delay print without its features
    write();
    EXPECT_TRUE(
        log.contains("ERROR/ProductPlugin:  JobTypeVRMKCallback() - TintaraT1 - Cannot "
                     "get delay information"));
    log.take();
    set("JobType", 7);
    write();
    EXPECT_EQ(log.take(), std::vector<std::string>{"ERROR/ProductPlugin:  JobTypeVRMKCallback() - "
                                                   "OpalisK1 - Invalid job type value"});
}

TEST_F(JobTypeTicketTest, MissingJobTypeWritesNothing)
{
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="UIOnly" Name="Other"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    // The feature itself is missing here, so the callback stops before it makes a node and both
    // groups stay empty.
    const Ticket none = write();
    EXPECT_EQ(none.jobTemplate + none.operation, "");
    EXPECT_TRUE(log.contains("JobTypeVRMKCallback() - TintaraT1 - Cannot get job type value"));
}

}  // namespace

// The accounting id and the operation attributes in the ticket.
#include <productplugin/JobTicketCallbacks.h>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Utilities.h>

#include "TicketTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

using kest::test::Set;
using kest::test::WriteWith;

// Accounting features as plain numbers, so that values outside the tables can be tried.
const char* const kAccountingModel = R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JBAEnabled" IntMinValue="-9" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="AcctType" IntMinValue="-9" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="TextEntry" Name="JBAAccountID" MaxTextLength="32"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml";

// Each row gives the system, the account type and the ID, and expects either one node, one error
// line or nothing at all.
TEST(AccountingTicket, NodeBySystemAndAccountType)
{
    kest::test::LogCapture log;
    ASSERT_TRUE(kest::test::LoadModel(kAccountingModel));
    struct Case {
        int system;
        int type;
        const char* id;
        const char* node;   // empty: no node
        const char* error;  // empty: no log line
    };
    // System 1 chooses the node by type: 1 gives the general ID, 2 the group ID, 0 nothing, and 3
    // is an error. System 2 ignores the type, so 7 and 0 both give "job-account-id". Two blanks
    // count as an ID and are written, while an empty one writes no node and logs nothing. System 3
    // is an error whatever the type.
    const Case cases[] = {
        {0, 1, "4711", "", ""},
        {1, 0, "4711", "", ""},
        {1, 1, "4711", "job-account-general-id", ""},
        {1, 2, "4711", "job-account-group-id", ""},
        {1, 3, "4711", "", "Invalid account type value"},
        {2, 7, "4711", "job-account-id", ""},
        {2, 0, "  ", "job-account-id", ""},
        {2, 1, "", "", ""},
        {3, 1, "4711", "", "Invalid accounting system value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.system << "/" << c.type << "/'" << c.id << "'");
        kest::test::SetNumber("JBAEnabled", c.system);
        kest::test::SetNumber("AcctType", c.type);
        ASSERT_TRUE(SetFeatureTextValue("JBAAccountID", "CurrentTextValue", c.id));
        // Drops what the setters may have logged, so that the lines taken after the callback are
        // its own.
        log.take();
        // An empty node name stands for an empty ticket part; otherwise the ID appears unchanged
        // between the tags, blanks included.
        const std::string expected =
            *c.node ? "<" + std::string(c.node) + " syntax=\"name\">" + c.id + "</" + c.node + ">"
                    : "";
        EXPECT_EQ(WriteWith(AccountIDVRMKCallback).jobTemplate, expected);
        const auto lines = log.take();
        if (*c.error) {
            // The whole log is compared, so an error row must give exactly one line, with the
            // active model's name in it.
            EXPECT_EQ(lines, std::vector<std::string>{
                                 std::string("ERROR/ProductPlugin:  AccountIDVRMKCallback() - "
                                             "TintaraT1 - ") +
                                 c.error});
        } else {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        }
    }
}

class OperationAttributesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(kest::test::LoadTintaraModel()); }
    // The tests point pDriverOptions at the member below, which dies with the fixture. Without
    // this reset, the global would be left pointing at a destroyed map.
    void TearDown() override { pDriverOptions = nullptr; }

    // The callback sees it through a pointer, so entries changed after pDriverOptions is set count
    // for the next call without setting it again.
    AttributeMap options;
};

// Builds the whole expected operation part: three fixed rows, then the job name and the user. Both
// arguments must already be escaped for XML, since they are inserted as they are.
std::string OperationAttributes(const std::string& jobName, const std::string& user)
{
    // Returns what follows the element's name. An empty value closes the element at once, which is
    // why the callers below add an end tag only for a value that is not empty.
    const auto name = [](const std::string& value) {
        return value.empty() ? std::string(" syntax=\"name\"/>") : " syntax=\"name\">" + value;
    };
    return "<creator-name-attributes syntax=\"keyword\">unix-ps-driver</creator-name-attributes>"
           "<creator-name-pdl syntax=\"name\">unknown</creator-name-pdl>"
           "<document-format syntax=\"mimeMediaType\">application/postscript</document-format>"
           "<job-name" +
           name(jobName) + (jobName.empty() ? "" : "</job-name>") + "<requesting-user-name" +
           name(user) + (user.empty() ? "" : "</requesting-user-name>");
}

TEST_F(OperationAttributesTest, JobNameAndUserFromTheDriverOptions)
{
    // The path goes into the ticket whole, directory included, and its ampersand comes out
    // escaped.
    options["TargetPrintFile"] = std::string("/home/ann/report & notes.ps");
    options["UserName"] = std::string("ann");
    pDriverOptions = &options;
    EXPECT_EQ(WriteWith(OperationAttributesVRMKCallback).operation,
              OperationAttributes("/home/ann/report &amp; notes.ps", "ann"));

    // A user name given empty stays empty.
    options["UserName"] = std::string("");
    EXPECT_EQ(WriteWith(OperationAttributesVRMKCallback).operation,
              OperationAttributes("/home/ann/report &amp; notes.ps", ""));

    // Without either: no job name, and the login name.
    options.clear();
    std::string login;
    ASSERT_TRUE(GetCurrentUserName(login, false, true));
    EXPECT_EQ(WriteWith(OperationAttributesVRMKCallback).operation, OperationAttributes("", login));
}

TEST_F(OperationAttributesTest, WithoutTheLoginFallBackAMissingUserNameStaysEmpty)
{
    // Makes another model the active one for this test; with it a missing user name is not
    // replaced by the login name.
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    std::string login;
    ASSERT_TRUE(GetCurrentUserName(login, false, true));
    // With an empty login name the expectation below would hold with or without the fallback, so
    // the test would prove nothing.
    ASSERT_FALSE(login.empty());
    options["TargetPrintFile"] = std::string("a.ps");
    pDriverOptions = &options;
    EXPECT_EQ(WriteWith(OperationAttributesVRMKCallback).operation,
              OperationAttributes("a.ps", ""));
    options["UserName"] = std::string("ann");
    EXPECT_EQ(WriteWith(OperationAttributesVRMKCallback).operation,
              OperationAttributes("a.ps", "ann"));
    // Without any options both names are empty, but all rows are still written.
    pDriverOptions = nullptr;
    EXPECT_EQ(WriteWith(OperationAttributesVRMKCallback).operation, OperationAttributes("", ""));
}

// Refuses one top-level name.
class RefusingWriter : public VRMKWriter {
  public:
    explicit RefusingWriter(std::string refused) : refused_(std::move(refused)) {}
    // Returns null for the refused name, which stands in for a node that could not be created, and
    // leaves every other name to the base class.
    xmlNode* createCommandNode(const std::string& name, const std::string& syntax,
                               const std::string& value, bool jobTemplate) override
    {
        return name == refused_ ? nullptr
                                : VRMKWriter::createCommandNode(name, syntax, value, jobTemplate);
    }

  private:
    std::string refused_;
};

TEST_F(OperationAttributesTest, ARefusedRowIsLoggedAndTheOthersFollow)
{
    options["UserName"] = std::string("ann");
    pDriverOptions = &options;
    kest::test::LogCapture log;
    RefusingWriter writer("creator-name-pdl");
    const std::string operation = WriteWith(OperationAttributesVRMKCallback, writer).operation;
    EXPECT_EQ(operation.find("creator-name-pdl"), std::string::npos);
    // The user row comes after the refused one in the ticket, so finding it shows that the
    // callback carried on after the failure.
    EXPECT_NE(operation.find("<requesting-user-name syntax=\"name\">ann</requesting-user-name>"),
              std::string::npos);
    // One refused row gives one log line and no other; the job name missing from the options is
    // not reported.
    EXPECT_EQ(log.take(),
              std::vector<std::string>{
                  "ERROR/ProductPlugin:  OperationAttributeVRMKCallback() - TintaraT1 - "
                  "Cannot create creator-name-pdl command"});
}

}  // namespace

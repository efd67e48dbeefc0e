// The status dialects: the base one over HTTP and the HTTPS one with its lasting fall-back to
// HTTP, against real loopback devices (one speaking HTTPS with a certificate made for the test,
// one speaking HTTP only), with the test model, whose profile takes the HTTPS dialect.
#include <productplugin/StatusTransport.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <basekit/UnicodeString.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureDynamicGroup.h>
#include <netkit/BiDiSession.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/FinishingDialogs.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PrinterStatus.h>
#include <testsupport/DeviceServer.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"
#include "StatusTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/RavelR3.h"
#include "profiles/TestModel.h"

namespace {

using kest::test::Column;
using kest::test::DeviceServer;
using kest::test::DeviceServerMode;
using kest::test::IntOf;
using kest::test::Shown;

// The queries of the HTTPS dialect, as the device must see them.
const std::string kOptions =
    "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us&document-"
    "format=application%2Foctet-stream&requested-attributes=installable-options-actual-col";
// Shares its opening with the options query and differs in the attributes asked for. The tests
// also file the device's answers under these exact texts, so a changed order or encoding leaves a
// query unanswered.
const std::string kAll =
    "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us&document-"
    "format=application%2Foctet-stream&requested-attributes=all";
// Active jobs are asked for their creation time and completed ones for their completion time; this
// matches the different time columns of the two record groups.
const std::string kActive =
    "/get-jobs?attributes-charset=utf-8&attributes-natural-language=en-us&which-jobs=not-"
    "completed&my-jobs=false&limit=50&requested-attributes=date-time-at-creation,job-copies,job-"
    "id,job-id-from-client,job-name,job-originating-user-name,job-state,job-state-reasons,job-uri,"
    "job-message-from-operator";
const std::string kCompleted =
    "/get-jobs?attributes-charset=utf-8&attributes-natural-language=en-us&which-jobs=completed&my-"
    "jobs=false&limit=50&requested-attributes=date-time-at-completed,job-copies,job-id,job-id-"
    "from-client,job-name,job-originating-user-name,job-state,job-state-reasons,job-uri,job-"
    "message-from-operator";
// The order counts, since the device's request list is compared with this vector element by
// element: options, full status, active jobs, completed jobs.
const std::vector<std::string> kFourQueries = {kOptions, kAll, kActive, kCompleted};

// The tests expect each value in the feature of the same name, for example InstOptLowerTrays at 2.
const char* const kOptionsAnswer =
    "<printer-status><InstallableOptions>"
    "<option feature=\"InstOptLowerTrays\" value=\"2\"/>"
    "<option feature=\"InstOptDuplexUnit\" value=\"1\"/>"
    "<option feature=\"CSAFDI\" value=\"1\"/>"
    "</InstallableOptions></printer-status>";

// The full status answer, with state 4, black toner at 80 and six trays. Tray n has level 10 times
// n, so a level shown for the wrong tray is noticed.
std::string statusAnswer()
{
    std::string trays;
    for (int tray = 1; tray <= 6; ++tray) {
        trays += "<entry tray-name=\"tray-" + std::to_string(tray) + "\" tray-level=\"" +
                 std::to_string(tray * 10) + "\"/>";
    }
    return "<printer-status><GeneralInfo printer-state=\"4\" printer-state-message=\"Printing\"/>"
           "<ColorantHousing><entry colorant=\"Black\" colorant-level=\"80\"/></ColorantHousing>"
           "<InputTrays>" +
           trays + "</InputTrays></printer-status>";
}

// The first job has all fields and a name with slashes in it. The second has only a number and a
// name, which checks that absent fields become empty texts and the record is still added.
const char* const kActiveAnswer =
    "<printer-status><JobData>"
    "<entry job-id=\"1\" job-name=\"a/b/c.ps\" job-originating-user-name=\"u\" job-state=\"5\" "
    "job-copies=\"2\" date-time-at-creation=\"t1\"/>"
    "<entry job-id=\"2\" job-name=\"plain\"/>"
    "</JobData></printer-status>";
// The name begins with a slash and the job has no copies attribute; one record must still come of
// it.
const char* const kCompletedAnswer =
    "<printer-status><JobData>"
    "<entry job-id=\"9\" job-name=\"/x/done.ps\" job-originating-user-name=\"v\" job-state=\"9\" "
    "date-time-at-completed=\"t9\"/>"
    "</JobData></printer-status>";

// The sample model's features with the test model's differences: a duplex unit in place of the
// LAN fax option, up to nine lower-tray values, and job records without a job type (the
// completed ones with a completion time). A record that does not fit its template is refused.
std::string testModelFeatures()
{
    std::string xml = kest::test::TintaraFeatures();
    // Changes the first match only. A text that is no longer in the sample model fails the test
    // and leaves the XML as it was, so an edit of the sample model shows up here.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) xml.replace(at, from.size(), to);
    };
    // Only the name changes; the duplex unit keeps the options and default of the feature it
    // replaces.
    replace("Name=\"InstOptLanFax\"", "Name=\"InstOptDuplexUnit\"");
    // The test model's profile has no job type column, so the member is taken out of both record
    // templates to match.
    replace("<Feature FeatureType=\"TextEntry\" Name=\"BiDiActiveJobType\"/>", "");
    replace("<Feature FeatureType=\"TextEntry\" Name=\"BiDiCompletedJobType\"/>", "");
    replace("Name=\"BiDiCompletedJobSubmissionTime\"", "Name=\"BiDiCompletedJobCompletionTime\"");
    std::string lowerTrays;
    // Adds LowerTrays3 to LowerTrays9, so that the tray test can set values up to 9.
    for (int value = 3; value <= 9; ++value) {
        lowerTrays += "<Option Name=\"LowerTrays" + std::to_string(value) + "\" ZOLTCommand=\"" +
                      std::to_string(value) + "\"/>";
    }
    // The matched option is put back in front of the new ones, because the replacement would
    // otherwise remove it.
    replace(
        "<Option Name=\"LowerTraysTwoTrayFeeders\" ZOLTCommand=\"two-tray-module-high-capacity\"/>",
        "<Option Name=\"LowerTraysTwoTrayFeeders\" "
        "ZOLTCommand=\"two-tray-module-high-capacity\"/>" +
            lowerTrays);
    return xml;
}

// A missing group counts as 0 records, the same as an empty one.
std::size_t records(const char* group)
{
    CoreFeatureGroup* found = kest::FindDynamicGroup(group);
    return found == nullptr ? 0 : static_cast<std::size_t>(found->getNumDynamicEntries());
}

// Takes the pointer by reference so that the caller's own variable, often a global, becomes null.
// Calling it again is harmless, as deleting a null pointer does nothing.
template <class T>
void forget(T*& object)
{
    delete object;
    object = nullptr;
}

// A fresh process for each test: no session, no buffers, no media; what the test made is freed.
struct FreshStatusObjects {
    // Clears first what an earlier test may have left, then lends the plugin a media list that
    // belongs to this object.
    FreshStatusObjects()
    {
        forgetAll();
        pBiDiMediaList = &media;
    }
    ~FreshStatusObjects()
    {
        forgetAll();
        // The entries that were put in the list are owned here. They are freed after the session
        // and the buffers, and before the global lets go of the list.
        for (BiDiMediaEntry* entry : media) delete entry;
        pBiDiMediaList = nullptr;
    }
    // A copy would free the same media entries twice and clear the globals while the other object
    // still relies on them.
    FreshStatusObjects(const FreshStatusObjects&) = delete;
    FreshStatusObjects& operator=(const FreshStatusObjects&) = delete;
    static void forgetAll()
    {
        forget(pBiDiSession);
        forget(pBiDiStatusBuffer);
        forget(pBiDiActiveJobBuffer);
        forget(pBiDiCompletedJobBuffer);
    }
    std::vector<BiDiMediaEntry*> media;
};

// Both devices serve the whole suite, while the plugin's globals, the profile, the environment and
// the log are made afresh for each test.
class HttpsDialectTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // Started once for all tests, so their request lists keep growing; each test therefore
        // counts from a mark taken in SetUp. They must exist before any fixture object, because a
        // member initializer asks tls for its certificate.
        tls = new DeviceServer(DeviceServerMode::Tls);
        plain = new DeviceServer(DeviceServerMode::Plain);
    }
    static void TearDownTestSuite()
    {
        forget(tls);
        forget(plain);
    }
    void SetUp() override
    {
        ASSERT_TRUE(tls->running());
        ASSERT_TRUE(plain->running());
        ASSERT_TRUE(loadModel());
        // Expected texts are compared word for word, so a translator set elsewhere must not take
        // part.
        pTranslator = nullptr;
        // The flag belongs to the whole process and the fall-back turns it off for good. Without
        // this line the result of a test would depend on which ones ran before it.
        BiDiUseHTTPS = true;
        // Answers outlast a test too, so both devices start without any for these four queries.
        for (DeviceServer* server : {tls, plain}) {
            for (const std::string& path : kFourQueries) server->forget(path);
        }
        // Marks where this test's requests begin; NewRequests moves the mark on with each call.
        tlsAsked = tls->requests().size();
        plainAsked = plain->requests().size();
    }
    static void answerAll(DeviceServer& server)
    {
        server.answer(kOptions, kOptionsAnswer);
        server.answer(kAll, statusAnswer());
        server.answer(kActive, kActiveAnswer);
        server.answer(kCompleted, kCompletedAnswer);
    }
    static bool loadModel()
    {
        // Built on the first call only, so a failed text replacement is reported once, in
        // whichever test loads the model first.
        static const std::string features = testModelFeatures();
        pDriverOptions = nullptr;
        return kest::test::LoadModel(features);
    }
    // Sets activation and address each time, since a refresh that fails clears both. The
    // assertions leave this helper, not the calling test.
    void refresh(const std::string& address)
    {
        ASSERT_TRUE(SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 1));
        ASSERT_TRUE(SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", address));
        RefreshBiDiData();
    }
    // Counts logged HTTPS queries. A query that succeeds leaves no such line, as the count of 0
    // after two good refreshes shows, so this is in effect the number of failed ones.
    std::size_t httpsAttempts() const
    {
        return log.count("BiDiStatusSession::queryDevice() - https://");
    }

    static inline DeviceServer* tls = nullptr;
    static inline DeviceServer* plain = nullptr;
    std::size_t tlsAsked = 0;
    std::size_t plainAsked = 0;
    // Declared before the profile, the environment and the log, so it is destroyed after them: the
    // session and buffers are freed once those are restored.
    FreshStatusObjects fresh;
    kest::test::ScopedActiveModel model{kest::test::kTestModelProfile};
    // By default a test trusts the TLS device through its own certificate. Tests that need another
    // trust setting cover this one with a ScopedEnvironment of their own.
    kest::test::ScopedEnvironment trust{"KEST_StatusCAFile", tls->certificateFile()};
    kest::test::LogCapture log;
};

TEST_F(HttpsDialectTest, AnHttpsDeviceIsAskedEverythingOverTls)
{
    answerAll(*tls);
    refresh(tls->address());
    // Comparing the whole list checks the order too, and that no query is sent twice.
    EXPECT_EQ(kest::test::NewRequests(*tls, tlsAsked), kFourQueries);
    EXPECT_TRUE(BiDiUseHTTPS);
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
    EXPECT_EQ(IntOf("DeviceStatusImage"), 1);
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 2);
    EXPECT_EQ(IntOf("InstOptDuplexUnit"), 1);
    EXPECT_EQ(IntOf("CSAFDI"), 1);
    // An option that the device reports can no longer be changed by the user.
    EXPECT_FALSE(kest::test::Enabled("InstOptDuplexUnit"));
    // Five fields an active job, four a completed one; a name from after its last slash.
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobName"),
              (std::vector<std::string>{"c.ps", "plain"}));
    // The second job has no copies attribute: its cell is empty, but the row is there, so the
    // columns stay in line.
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobCopies"),
              (std::vector<std::string>{"2", ""}));
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobSubmissionTime"),
              (std::vector<std::string>{"t1", ""}));
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobOwner"),
              (std::vector<std::string>{"u", ""}));
    // Job state 5 is shown as Processing; a job without a state gets an empty text.
    EXPECT_EQ(Column("BiDiActiveJobDataGroup", "BiDiActiveJobStatus"),
              (std::vector<std::string>{"Processing", ""}));
    EXPECT_EQ(Column("BiDiCompletedJobDataGroup", "BiDiCompletedJobName"),
              (std::vector<std::string>{"done.ps"}));
    EXPECT_EQ(Column("BiDiCompletedJobDataGroup", "BiDiCompletedJobCompletionTime"),
              (std::vector<std::string>{"t9"}));
    EXPECT_EQ(Column("BiDiCompletedJobDataGroup", "BiDiCompletedJobStatus"),
              (std::vector<std::string>{"Completed"}));

    // The next refresh stays on HTTPS.
    refresh(tls->address());
    EXPECT_EQ(kest::test::NewRequests(*tls, tlsAsked), kFourQueries);
    EXPECT_TRUE(BiDiUseHTTPS);
    // Eight queries went over TLS by now and none of them failed.
    EXPECT_EQ(httpsAttempts(), 0u);
    EXPECT_TRUE(kest::test::NewRequests(*plain, plainAsked).empty());
}

TEST_F(HttpsDialectTest, AnHttpOnlyDeviceMovesTheProcessToHttpForGood)
{
    // Without a CA file or a pinned key the device need not prove who it is.
    kest::test::ScopedEnvironment untrusted("KEST_StatusCAFile", "");
    answerAll(*plain);
    // The device speaks HTTP only, so the first query fails over HTTPS and is sent again over
    // HTTP, while the other three go over HTTP at once.
    refresh(plain->address());
    // The HTTPS attempt failed (the device never saw it); its repeat and the rest went over HTTP.
    EXPECT_EQ(httpsAttempts(), 1u);
    EXPECT_TRUE(
        log.contains("BiDiStatusSession::queryDevice() - https://" + plain->address() + kOptions));
    // Four requests and not five: the device records only the repeat of the options query, as the
    // failed attempt never reached it as a request.
    EXPECT_EQ(kest::test::NewRequests(*plain, plainAsked), kFourQueries);
    EXPECT_FALSE(BiDiUseHTTPS);
    // The move is logged once, not for each query that follows.
    EXPECT_EQ(log.count("ERROR/ProductPlugin:  RefreshBiDiData() - Device " + plain->address() +
                        " answered over HTTP only - its status is read over HTTP from now on"),
              1);
    // The values come from the repeated query, so the failed first attempt loses nothing.
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 2);
    EXPECT_EQ(IntOf("InstOptDuplexUnit"), 1);
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
    EXPECT_EQ(records("BiDiActiveJobDataGroup"), 2u);
    EXPECT_EQ(records("BiDiCompletedJobDataGroup"), 1u);

    // The next refresh asks over HTTP at once; its failing options query is not repeated.
    plain->forget(kOptions);
    // The options query now has no answer, but the device still records it, so the same four paths
    // are expected.
    refresh(plain->address());
    EXPECT_EQ(kest::test::NewRequests(*plain, plainAsked), kFourQueries);
    // Still the one attempt from the first refresh: once on HTTP, the plugin does not try HTTPS
    // again.
    EXPECT_EQ(httpsAttempts(), 1u);
    EXPECT_FALSE(BiDiUseHTTPS);
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
}

// A CA file or a pinned key asks for a verified device: one that answers only over plain HTTP
// gets no request at all, sets nothing and leaves the process on HTTPS.
TEST_F(HttpsDialectTest, ATrustedDeviceIsNeverAskedOverHttp)
{
    // The HTTP device is given every answer on purpose, so a query sent to it would succeed and
    // change the features checked below.
    answerAll(*plain);
    for (const char* setting : {"KEST_StatusCAFile", "KEST_StatusPinnedKey"}) {
        SCOPED_TRACE(setting);
        // Hides the fixture's CA file, so that on the second turn the pinned key is the only trust
        // setting. On the first turn the next line sets the CA file again; both are undone in
        // reverse order at the end of the turn.
        kest::test::ScopedEnvironment noCA("KEST_StatusCAFile", "");
        kest::test::ScopedEnvironment trusted(setting, std::string(setting) == "KEST_StatusCAFile"
                                                           ? tls->certificateFile()
                                                           : tls->publicKeyPin());
        // A value that differs from the 2 the device would report, so that an unwanted answer
        // would show.
        ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 1));
        refresh(plain->address());
        EXPECT_TRUE(kest::test::NewRequests(*plain, plainAsked).empty());
        EXPECT_TRUE(BiDiUseHTTPS);
        EXPECT_EQ(IntOf("InstOptLowerTrays"), 1);
        // The option stays open to the user, since no device has reported it.
        EXPECT_TRUE(kest::test::Enabled("InstOptLowerTrays"));
        EXPECT_FALSE(Shown("BiDiStatusFrame"));
        EXPECT_TRUE(log.contains("ERROR/ProductPlugin:  RefreshBiDiData() - Device " +
                                 plain->address() +
                                 " did not answer over verified HTTPS - not asked over HTTP, "
                                 "since StatusCAFile or StatusPinnedKey is set"));
        EXPECT_EQ(log.count("answered over HTTP only"), 0);
    }
}

TEST_F(HttpsDialectTest, WithoutADeviceStatusGoesOffAndStaysOnHttps)
{
    // Nothing listens on port 1 of the loopback.
    ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 1));
    // The address refuses the connection, so no query gets an answer, over either protocol.
    refresh("127.0.0.1:1");
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 1);
    EXPECT_FALSE(Shown("BiDiStatusFrame"));
    // A failed refresh switches activation off and empties the address, which is why refresh()
    // sets both again on each call.
    EXPECT_EQ(IntOf("BiDiActivation"), 0);
    EXPECT_EQ(kest::test::TextOf("BiDiIPAddress"), "");
    EXPECT_TRUE(BiDiUseHTTPS);
    // With no device to report them, all six options must be left to the user.
    for (const char* name : {"InstOptLowerTrays", "InstOptFinisher", "InstOptDuplexUnit",
                             "InstOptSavedJob", "JBAEnabled", "CSAFDI"})
        EXPECT_TRUE(kest::test::Enabled(name)) << name;

    // An HTTPS device that is neither trusted nor pinned gets no request at all.
    answerAll(*tls);
    // Covers the fixture's CA file, so neither kind of trust is set. A repeat over HTTP is then
    // allowed, but this device speaks HTTPS only, and the process stays on HTTPS.
    kest::test::ScopedEnvironment untrusted("KEST_StatusCAFile", "");
    refresh(tls->address());
    EXPECT_TRUE(kest::test::NewRequests(*tls, tlsAsked).empty());
    EXPECT_FALSE(Shown("BiDiStatusFrame"));
    EXPECT_TRUE(BiDiUseHTTPS);
    // Pinned by its key, it is asked everything.
    kest::test::ScopedEnvironment pinned("KEST_StatusPinnedKey", tls->publicKeyPin());
    refresh(tls->address());
    EXPECT_EQ(kest::test::NewRequests(*tls, tlsAsked), kFourQueries);
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
}

TEST_F(HttpsDialectTest, FailedOptionsQueriesLeaveTheOptionsAndShowTheStatus)
{
    // Only the full status has an answer; the options query and both job queries fail.
    tls->answer(kAll, statusAnswer());
    ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 1));
    refresh(tls->address());
    // The device is trusted through the CA file: its failed query is not repeated over HTTP.
    EXPECT_EQ(kest::test::NewRequests(*tls, tlsAsked), kFourQueries);
    // A repeat over HTTP would be expected to fail against this TLS device and leave such a line.
    EXPECT_FALSE(
        log.contains("BiDiStatusSession::queryDevice() - http://" + tls->address() + kOptions));
    EXPECT_TRUE(BiDiUseHTTPS);
    // Whether the status is shown depends on the full query, not on the options or the jobs.
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
    // The value set before the refresh survives, and the feature stays enabled because no device
    // value replaced it.
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 1);
    EXPECT_TRUE(kest::test::Enabled("InstOptLowerTrays"));
}

TEST_F(HttpsDialectTest, AnEmptyAddressMakesNoSession)
{
    refresh("");
    // Activation is on but there is no address, so the refresh ends before a session is made and
    // switches activation off again.
    EXPECT_EQ(pBiDiSession, nullptr);
    EXPECT_EQ(IntOf("BiDiActivation"), 0);
    EXPECT_TRUE(kest::test::NewRequests(*tls, tlsAsked).empty());
}

// Trays 1 and 2 always; 3 to 6 by the installed lower trays; a hidden tray is never shown again.
TEST_F(HttpsDialectTest, TraysByTheInstalledLowerTrays)
{
    // Fills the buffer directly, without a device. It is kept in the global so that the fixture
    // frees it.
    pBiDiStatusBuffer = CreateBiDiDataBuffer();
    BiDiDataBuffer& buffer = *pBiDiStatusBuffer;
    std::string problem;
    ASSERT_TRUE(buffer.parseAnswer(statusAnswer(), problem)) << problem;
    const char* const trays[] = {"Tray3Status", "Tray4Status", "Tray5Status", "Tray6Status"};
    struct Case {
        int lowerTrays;
        int filled;  // of trays 3 to 6
    };
    // Each lower-tray value up to 4 adds one tray to the two fixed ones; 9 lies past that and adds
    // none.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{9, 0}}) {
        SCOPED_TRACE(c.lowerTrays);
        // The model is loaded anew for each case because a tray hidden by one case would stay
        // hidden in the next.
        ASSERT_TRUE(loadModel());
        ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", c.lowerTrays));
        UpdateGeneralPrinterStatus(&buffer);
        const std::string lines = kest::test::TextOf("TrayStatus");
        // Line breaks stand between the lines, so there is one fewer than there are trays. With
        // three lower trays that makes five lines and four breaks.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1 + c.filled);
        EXPECT_EQ(IntOf("Tray2Status"), kest::LevelPicture("20"));
        for (int i = 0; i < 4; ++i) {
            // Trays fill from the front: a value of 2 shows trays 3 and 4 and hides 5 and 6.
            EXPECT_EQ(Shown(trays[i]), i < c.filled) << trays[i];
            if (i < c.filled) {
                // Index 0 is tray 3 with level 30, and index 3 is tray 6 with level 60, as
                // statusAnswer() gives them.
                EXPECT_EQ(IntOf(trays[i]), kest::LevelPicture(std::to_string(30 + 10 * i).c_str()));
            }
        }
    }
    ASSERT_TRUE(loadModel());
    // The first update hides trays 4 to 6. The second, with 4 lower trays, would show all of them
    // on a freshly loaded model, yet only tray 3 is visible.
    ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 1));
    UpdateGeneralPrinterStatus(&buffer);
    ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 4));
    UpdateGeneralPrinterStatus(&buffer);
    EXPECT_TRUE(Shown("Tray3Status"));
    for (const char* tray : {"Tray4Status", "Tray5Status", "Tray6Status"})
        EXPECT_FALSE(Shown(tray)) << tray;
}

TEST_F(HttpsDialectTest, InstallableOptionsDialogAndStatusOff)
{
    const char* const four[] = {"InstOptLowerTrays", "InstOptFinisher", "InstOptDuplexUnit",
                                "InstOptSavedJob"};
    // Set before the dialog opens, so that the cancel has a value of 1 to come back to.
    ASSERT_TRUE(SetFeatureIntValue("InstOptFinisher", "CurrentIntValue", 1));
    InvokeInstallableOptionsDialog();
    EXPECT_TRUE(Shown("InstallableOptionsDialog"));
    // The four are moved away from the values expected after the cancel, so that each check proves
    // a change was undone: the finisher goes from 1 to 0, for example, and the lower trays end on
    // 2.
    for (const char* name : four) ASSERT_TRUE(SetFeatureIntValue(name, "CurrentIntValue", 0));
    ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", 2));
    // These two are changed while the dialog is open but are not among its four features, so the
    // cancel must leave them at 2 and 1.
    ASSERT_TRUE(SetFeatureIntValue("JBAEnabled", "CurrentIntValue", 2));
    ASSERT_TRUE(SetFeatureIntValue("CSAFDI", "CurrentIntValue", 1));
    InstallableOptionsDialogCancel();
    EXPECT_FALSE(Shown("InstallableOptionsDialog"));
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 0);
    EXPECT_EQ(IntOf("InstOptFinisher"), 1);
    EXPECT_EQ(IntOf("InstOptDuplexUnit"), 1);  // its default: installed
    EXPECT_EQ(IntOf("InstOptSavedJob"), 1);
    EXPECT_EQ(IntOf("JBAEnabled"), 2);
    EXPECT_EQ(IntOf("CSAFDI"), 1);

    // Status off hands all six back, whether or not a device had set them.
    for (const char* name : {"InstOptLowerTrays", "InstOptFinisher", "InstOptDuplexUnit",
                             "InstOptSavedJob", "JBAEnabled", "CSAFDI"})
        ASSERT_TRUE(SetFeatureBoolValue(name, "Sensitivity", false));
    // Called without any refresh before it, so no session or device answer is involved; the six
    // are disabled by hand just above.
    DisableBiDi();
    for (const char* name : {"InstOptLowerTrays", "InstOptFinisher", "InstOptDuplexUnit",
                             "InstOptSavedJob", "JBAEnabled", "CSAFDI"})
        EXPECT_TRUE(kest::test::Enabled(name)) << name;
}

// The first checks run without a chosen profile and see the base dialect. Once the test model's
// profile is active the same functions give other queries and columns, so the dialect is picked
// from the active profile at the time of the call.
TEST(StatusDialects, TheBaseDialectAsksOverHttpWithItsOwnQueries)
{
    EXPECT_EQ(kest::StatusQueryText(kest::StatusQuery::InstallableOptions),
              "/get-printer-attributes?requested-attributes=installable-options-actual-col");
    EXPECT_EQ(kest::StatusQueryText(kest::StatusQuery::FullStatus),
              "/get-printer-attributes?requested-attributes=all");
    EXPECT_STREQ(kest::ActiveJobColumns().type, "BiDiActiveJobType");
    EXPECT_STREQ(kest::CompletedJobColumns().time, "BiDiCompletedJobSubmissionTime");
    kest::test::ScopedActiveModel model(kest::test::kTestModelProfile);
    EXPECT_EQ(kest::StatusQueryText(kest::StatusQuery::ActiveJobs), kActive);
    EXPECT_EQ(kest::StatusQueryText(kest::StatusQuery::CompletedJobs), kCompleted);
    // A null column name stands for a dialect without a job type; code that reads the columns must
    // expect it.
    EXPECT_EQ(kest::ActiveJobColumns().type, nullptr);
    EXPECT_EQ(kest::CompletedJobColumns().type, nullptr);
    EXPECT_STREQ(kest::CompletedJobColumns().time, "BiDiCompletedJobCompletionTime");
}

// --- The dialect that names the asking user (the monochrome model) ---------------------------

TEST(StatusDialects, NamesGoIntoAQueryPercentEncoded)
{
    // Letters, digits and the marks - _ . ~ stay as they are. All else is encoded byte by byte
    // with two uppercase hex digits, so the two bytes of an accented letter become %C3%A9 and a
    // line feed becomes %0A.
    const std::pair<const char*, const char*> cases[] = {
        {"lab host&x", "lab%20host%26x"},
        {"Plain-name_1.x~", "Plain-name_1.x~"},
        {"a=b?c/d%e+f#", "a%3Db%3Fc%2Fd%25e%2Bf%23"},
        {"\xc3\xa9\n", "%C3%A9%0A"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(kest::PercentEncoded(text), encoded) << text;
}

class UserQueryDialectTest : public ::testing::Test {
  protected:
    // One HTTP device is enough, as this dialect is asked over plain HTTP. It is shared by the
    // suite, so answers stay until a test takes them back.
    static void SetUpTestSuite() { device = new DeviceServer(DeviceServerMode::Plain); }
    static void TearDownTestSuite() { forget(device); }
    void SetUp() override
    {
        ASSERT_TRUE(device->running());
        static const std::string features = kest::test::ModelFeatures("RavelR3");
        pDriverOptions = nullptr;
        ASSERT_TRUE(kest::test::LoadModel(features));
        pTranslator = nullptr;
        asked = device->requests().size();
    }
    // The printer query as the device must see it, for this host and user.
    static std::string printerQuery(const std::string& requested)
    {
        // Host and user differ from machine to machine, so the expected query is put together at
        // run time and not kept as a constant.
        std::string host;
        GetLocalHostname(host);
        std::string user;
        // A fatal assertion cannot be used in a function that returns a value, so a failure here
        // is noted and the query is built all the same.
        EXPECT_TRUE(GetCurrentUserName(user, false, true));
        const std::string encodedUser = kest::PercentEncoded(user);
        // The user goes in twice, as the job's owner and as the one who asks; the host serves as
        // the domain.
        return "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-"
               "us&document-format=application%2Foctet-stream&job-originating-user-domain=" +
               kest::PercentEncoded(host) + "&job-originating-user-name=" + encodedUser +
               "&requesting-user-name=" + encodedUser + "&requested-attributes=" + requested;
    }
    // Returns what RefreshBiDiData() returns: 1 when the full status was read and 0 when status
    // went off.
    int refresh()
    {
        EXPECT_TRUE(SetFeatureIntValue("BiDiActivation", "CurrentIntValue", 1));
        EXPECT_TRUE(SetFeatureTextValue("BiDiIPAddress", "CurrentTextValue", device->address()));
        return RefreshBiDiData();
    }
    // A status answer with the device state and message; toner and six trays as statusAnswer().
    static void answerState(BiDiDataBuffer& buffer, const std::string& state)
    {
        std::string answer = statusAnswer();
        // Must match the element in statusAnswer() to the letter. If it is not found, replace() is
        // given a position past the end and throws std::out_of_range.
        const std::string general =
            "<GeneralInfo printer-state=\"4\" printer-state-message=\"Printing\"/>";
        answer.replace(
            answer.find(general), general.size(),
            "<GeneralInfo printer-state=\"" + state + "\" printer-state-message=\"Paper jam\"/>");
        std::string problem;
        ASSERT_TRUE(buffer.parseAnswer(answer, problem)) << problem;
    }

    static inline DeviceServer* device = nullptr;
    std::size_t asked = 0;
    FreshStatusObjects fresh;
    kest::test::ScopedActiveModel model{kest::kRavelR3Profile};
    kest::test::LogCapture log;
};

TEST_F(UserQueryDialectTest, BothPrinterQueriesNameHostAndUserAndOneSessionServesEveryRefresh)
{
    const std::string options = printerQuery("installable-options-actual-col");
    const std::string all = printerQuery("all");
    const std::string active = kest::StatusQueryText(kest::StatusQuery::ActiveJobs);
    const std::string completed = kest::StatusQueryText(kest::StatusQuery::CompletedJobs);
    // The query put together by the test must equal the plugin's own before it is used to file an
    // answer, or the device would have none for the real query.
    EXPECT_EQ(options, kest::StatusQueryText(kest::StatusQuery::InstallableOptions));
    // The active-jobs query is given no answer, yet the refresh returns 1: a failed job query does
    // not switch status off.
    device->answer(options,
                   "<printer-status><InstallableOptions>"
                   "<option feature=\"InstOptLowerTrays\" value=\"4\"/>"
                   "<option feature=\"InstOptHardDrive\" value=\"0\"/>"
                   "</InstallableOptions></printer-status>");
    device->answer(all, statusAnswer());
    device->answer(completed, kCompletedAnswer);

    EXPECT_EQ(refresh(), 1);
    EXPECT_EQ(kest::test::NewRequests(*device, asked),
              (std::vector<std::string>{options, all, active, completed}));
    EXPECT_EQ(IntOf("InstOptLowerTrays"), 4);
    EXPECT_EQ(IntOf("InstOptHardDrive"), 0);
    // A reported 0 counts as well: the hard drive is set to absent and closed to the user.
    EXPECT_FALSE(kest::test::Enabled("InstOptHardDrive"));
    EXPECT_TRUE(Shown("BiDiStatusFrame"));
    // The message in a text of its own; the toner text is the black toner's line alone.
    EXPECT_EQ(IntOf("DeviceStatusImage"), 1);
    EXPECT_EQ(kest::test::TextOf("DeviceStatus"), "Printing");
    EXPECT_EQ(kest::test::TextOf("TonerStatus"), "-  Black:  80%");
    EXPECT_EQ(Column("BiDiCompletedJobDataGroup", "BiDiCompletedJobCompletionTime"),
              (std::vector<std::string>{"t9"}));

    // The addresses are kept to show that a second refresh uses the same session and buffer again
    // and does not make new ones.
    BiDiStatusSession* const session = pBiDiSession;
    BiDiDataBuffer* const buffer = pBiDiStatusBuffer;
    EXPECT_EQ(refresh(), 1);
    EXPECT_EQ(pBiDiSession, session);
    EXPECT_EQ(pBiDiStatusBuffer, buffer);
    EXPECT_EQ(kest::test::NewRequests(*device, asked),
              (std::vector<std::string>{options, all, active, completed}));

    // A device that does not answer the full query switches status off.
    device->forget(all);
    // The options query still succeeds here, so the missing full answer alone makes the refresh
    // fail.
    EXPECT_EQ(refresh(), 0);
    EXPECT_FALSE(Shown("BiDiStatusFrame"));
    EXPECT_EQ(refresh(), 0);  // no address any more
    // The device outlives this test and SetUp does not clear its answers, so they are removed
    // here.
    device->forget(options);
    device->forget(completed);
}

TEST_F(UserQueryDialectTest, StatePictureAndTraysOfTheMonochromeDevice)
{
    pBiDiStatusBuffer = CreateBiDiDataBuffer();
    struct StateCase {
        const char* state;
        int picture;
    };
    // States 3, 4, 5 and 6 give pictures 0, 1, 3 and 2. An empty state is treated like 6.
    for (const StateCase c : {StateCase{"3", 0}, StateCase{"4", 1}, StateCase{"5", 3},
                              StateCase{"6", 2}, StateCase{"", 2}}) {
        // The same buffer is filled again for each case, so a new answer has to replace the state
        // of the one before.
        answerState(*pBiDiStatusBuffer, c.state);
        UpdateGeneralPrinterStatus(pBiDiStatusBuffer);
        EXPECT_EQ(IntOf("DeviceStatusImage"), c.picture) << c.state;
        // The message is shown as the device sent it, whatever the state.
        EXPECT_EQ(kest::test::TextOf("DeviceStatus"), "Paper jam");
    }

    // Trays 1 and 2 always, then one tray for each pair of values; anything past 7 hides 3 to 6
    // (the model's feature has no such value, the device may still report one).
    const kest::LowerTrayTable& table = kest::kRavelR3Profile.lowerTrays;
    // The index is the device's lower-tray value. Values 3 and 4 both fill two trays, so four are
    // shown in all, and 7 fills all four for a total of six.
    const int filled[] = {0, 1, 1, 2, 2, 3, 3, 4, 0, 0};
    for (int value = 0; value <= 9; ++value)
        EXPECT_EQ(table.firstTrays + table.filledFor(value), 2 + filled[value]) << value;
    // A negative value fills no tray either.
    EXPECT_EQ(table.filledFor(-1), 0);

    const char* const lower[] = {"Tray3Status", "Tray4Status", "Tray5Status", "Tray6Status"};
    // A middle value and the highest one that fills trays: 4 shows trays 3 and 4, and 7 shows
    // trays 3 to 6.
    for (const int value : {4, 7}) {
        SCOPED_TRACE(value);
        // Trays hidden for value 4 would stay hidden for value 7 without a fresh model.
        ASSERT_TRUE(kest::test::LoadModel(kest::test::ModelFeatures("RavelR3")));
        ASSERT_TRUE(SetFeatureIntValue("InstOptLowerTrays", "CurrentIntValue", value));
        UpdateGeneralPrinterStatus(pBiDiStatusBuffer);
        const std::string lines = kest::test::TextOf("TrayStatus");
        // For value 4 there are four tray lines and so three line breaks; for value 7 there are
        // six lines and five breaks.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1 + filled[value]);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Shown(lower[i]), i < filled[value]) << lower[i];
            if (i < filled[value]) {
                EXPECT_EQ(IntOf(lower[i]), kest::LevelPicture(std::to_string(30 + 10 * i).c_str()));
            }
        }
    }
}

}  // namespace

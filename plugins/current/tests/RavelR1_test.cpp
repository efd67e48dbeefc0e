// The colour printer's profile on the shared code: its job types in the ticket and back, covers by
// type and colour, exception pages' input range, the operation attributes, the finishings it
// loads, and its Print button and saved-job dialog.
#include <productplugin/JobTicketCallbacks.h>

#include <map>

#include <features/CoreFeature.h>
#include <features/CoreOption.h>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/JobTypeDialogs.h>
#include <productplugin/PrintButton.h>
#include <productplugin/PrintRoad.h>
#include <productplugin/SpecialPageMedia.h>
#include <productplugin/SpecialPagesObjectList.h>
#include <productplugin/StatusDialogs.h>
#include <xmlkit/ComponentDirector.h>

#include "DialogTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/RavelR1.h"

namespace {

using kest::test::Set;
using kest::test::SetNumber;
using kest::test::WriteWith;

// Refuses the n-th node it is asked for (counted from 1 over all four create operations); 0
// refuses none. Counts every request.
class CountingWriter : public VRMKWriter {
  public:
    // With the default 0 the writer refuses nothing, because the count is already 1 at the first
    // comparison. Such a run is used to learn how many nodes a callback asks for.
    explicit CountingWriter(int refused = 0) : refused_(refused) {}
    xmlNode* createCommandNode(const std::string& name, const std::string& syntax,
                               const std::string& value, bool jobTemplate) override
    {
        // A refused request does not reach the base class, so the ticket holds just the nodes made
        // by the other requests. The three overrides below work the same way.
        return next() ? VRMKWriter::createCommandNode(name, syntax, value, jobTemplate) : nullptr;
    }
    xmlNode* createGroupCommandNode(const std::string& name, const std::string& syntax,
                                    bool jobTemplate) override
    {
        return next() ? VRMKWriter::createGroupCommandNode(name, syntax, jobTemplate) : nullptr;
    }
    xmlNode* createChildCommandNode(xmlNode* parent, const std::string& name,
                                    const std::string& syntax, const std::string& value) override
    {
        return next() ? VRMKWriter::createChildCommandNode(parent, name, syntax, value) : nullptr;
    }
    xmlNode* createChildGroupCommandNode(xmlNode* parent, const std::string& name,
                                         const std::string& syntax) override
    {
        return next() ? VRMKWriter::createChildGroupCommandNode(parent, name, syntax) : nullptr;
    }
    // After a refusal this tells whether the callback went on: a request made after the refused
    // one would raise the count above n.
    int requests() const { return requests_; }

  private:
    // Counts first, then compares, so a single request is refused and later ones succeed again.
    // With refused_ at 2 the calls give true, false, true. A callback that ignored the null node
    // would therefore be seen by its higher count.
    bool next() { return ++requests_ != refused_; }
    int refused_;
    int requests_ = 0;
};

// Gives each test a freshly loaded RavelR1 model, a media lookup and an empty log. Tests that run
// several cases in one body call SetUp() again between them to get the same fresh start. The
// global pointers set here refer to fixture members, so TearDown() clears them before those
// members are destroyed.
class RavelR1Test : public ::testing::Test {
  protected:
    void SetUp() override
    {
        pDriverOptions = nullptr;
        // Static, so the feature text is built once per test process, while the model itself is
        // loaded from it anew at each call.
        static const std::string features = kest::test::ModelFeatures("RavelR1");
        ASSERT_TRUE(kest::test::LoadModel(features));
        pMediaLookup = &lookup;
        // Drops whatever loading the model logged. Many tests compare the whole log with an exact
        // list, so a leftover line would fail them.
        log.take();
    }
    void TearDown() override
    {
        pMediaLookup = nullptr;
        // The operation attributes test points this at a map on its own stack, which is gone by
        // now. Clearing it keeps the next test from reading through the old pointer.
        pDriverOptions = nullptr;
    }
    // Adds one record to a dynamic group of the loaded model, with features left out of the map
    // staying unnamed. It returns void because the ASSERT macros need that; a failed one leaves
    // this helper, not the calling test.
    void addRecord(const char* group, const std::map<std::string, std::string>& values)
    {
        CoreFeatureGroup* records = kest::FindDynamicGroup(group);
        ASSERT_NE(records, nullptr);
        ASSERT_TRUE(kest::AddRecord(*records, values));
    }

    kest::test::ScopedActiveModel model{kest::kRavelR1Profile};
    kest::test::ScopedEnvironment key{"KEST_PassCodeKey", "31328000"};
    kest::test::TestMediaLookup lookup;
    kest::test::LogCapture log;
};

// Builds the full log line for a text that names the printer model. The personal release failure
// has no model name in it, so its case below spells the line out instead of using this.
std::string Token(const std::string& text)
{
    return "ERROR/ProductPlugin:  JobTypeVRMKCallback() - RavelR1 - " + text;
}

// The scrambled passcode of a ticket text: the text of its first octetString.
std::string OctetString(const std::string& ticket)
{
    // The closing \"> is part of the search text, so an empty element written as <job-password
    // syntax="octetString"/> does not match and gives "", the same as no passcode at all. For a
    // first element holding "ab" the result is "ab".
    const std::string open = "syntax=\"octetString\">";
    const std::size_t at = ticket.find(open);
    if (at == std::string::npos) return "";
    const std::size_t start = at + open.size();
    return ticket.substr(start, ticket.find('<', start) - start);
}

// Each job type's nodes in order; refusing the n-th logs the n-th text, ends the callback and
// leaves the nodes made before it.
TEST_F(RavelR1Test, JobTypesNodeByNodeAgainstARefusingWriter)
{
    // The opening that both saved-job cases share, left unclosed after save-name because the
    // private case adds two more nodes inside the same value. Counting the nodes gives
    // job-save-disposition, save-disposition, save-info, value and save-name: five requests for a
    // public job and seven for a private one, which is also the length of their failure lists.
    const std::string saved =
        "<job-save-disposition syntax=\"collection\"><save-disposition "
        "syntax=\"keyword\">save-only</save-disposition><save-info "
        "syntax=\"1setOf\"><value syntax=\"collection\"><save-name "
        "syntax=\"name\">report</save-name>";
    // Each failures list has one text per requested node, in request order, so entry n - 1 belongs
    // to the refusal of node n. Where two texts are equal, as for the secure print, only the
    // request count tells the two refusals apart.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> settings;
        std::string ticket;  // with the passcode as "*"
        std::vector<std::string> failures;
    } cases[] = {
        {"normal",
         {{"JobType", "JobTypeNormal"}},
         "<job-save-disposition syntax=\"collection\"><save-disposition "
         "syntax=\"keyword\">none</save-disposition></job-save-disposition>",
         {Token("Cannot create command for normal print"),
          Token("Cannot create  child command for normal print")}},
        {"secure",
         {{"JobType", "JobTypeSecure"}},
         "<job-password syntax=\"octetString\">*</job-password><job-password-encryption "
         "syntax=\"keyword\">wrafemx-oawwaq-9</job-password-encryption>",
         {Token("Cannot create command for secure print"),
          Token("Cannot create command for secure print")}},
        {"proof",
         {{"JobType", "JobTypeProof"}},
         "<proof-print syntax=\"collection\"><proof-print-copies "
         "syntax=\"integer\">1</proof-print-copies></proof-print>",
         {Token("Cannot create command for proof print"),
          Token("Cannot create  child command for proof print")}},
        {"public saved job",
         {{"JobType", "JobTypeSaved"}, {"SavePublicPrivateJob", "SavedJobPublic"}},
         saved + "</value></save-info></job-save-disposition>",
         {Token("Cannot create command for saved job"),
          Token("Cannot create ave-disposition command"),
          Token("Cannot create save-disposition command for saved job"),
          Token("Cannot create save-disposition value command for saved job"),
          Token("Cannot create save-name command")}},
        {"private saved job",
         {{"JobType", "JobTypeSaved"}, {"SavePublicPrivateJob", "SavedJobPrivate"}},
         saved + "<save-password syntax=\"octetString\">*</save-password><save-password-encryption "
                 "syntax=\"keyword\">wrafemx-oawwaq-9</save-password-encryption></value></"
                 "save-info></job-save-disposition>",
         {Token("Cannot create command for saved job"),
          Token("Cannot create ave-disposition command"),
          Token("Cannot create save-disposition command for saved job"),
          Token("Cannot create save-disposition value command for saved job"),
          Token("Cannot create save-name command"),
          Token("Cannot create passcode command for secure save"),
          Token("Cannot create save-password-encryption command")}},
        {"personal release",
         {{"JobType", "JobTypePersonalRelease"}},
         "<job-hold-until syntax=\"keyword\">personal-release</job-hold-until>",
         {"ERROR/ProductPlugin:  JobTypeVRMKCallback() - Cannot create command for delay print"}},
    };
    // Both passcode features get the same value, so that the texts written for the secure print
    // and the private saved job can be compared. These three settings are made once and hold for
    // the whole table.
    SetFeatureTextValue("PassCode", "CurrentTextValue", "1234");
    SetFeatureTextValue("SecureSavedPassCode", "CurrentTextValue", "1234");
    SetFeatureTextValue("SavedFilename", "CurrentTextValue", "report");
    std::string securePasscode;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is not reloaded between cases, so settings of earlier cases remain. Each case
        // therefore sets JobType itself, and the saved ones also choose public or private.
        for (const auto& [feature, value] : c.settings) Set(feature, value);
        CountingWriter all;
        // Top-level attributes go to the operation attributes.
        const kest::test::Ticket written = WriteWith(JobTypeVRMKCallback, all);
        // The two sections are joined, so the table need not say in which of them a node lands.
        // The job template part comes first.
        std::string ticket = written.jobTemplate + written.operation;
        // A run without refusals must log nothing. Taking the log also empties it for the refusing
        // runs below.
        EXPECT_EQ(log.take(), std::vector<std::string>{});
        const std::string passcode = OctetString(ticket);
        // The scrambled text is not written in the table. It is checked here against the clear
        // digits and against the first one seen, then replaced by "*" so that the rest of the
        // ticket can be compared exactly.
        if (!passcode.empty()) {
            // The same passcode gives the same text for a secure print and a private saved job.
            if (securePasscode.empty()) securePasscode = passcode;
            EXPECT_EQ(passcode, securePasscode);
            EXPECT_EQ(passcode.find("1234"), std::string::npos);
            ticket.replace(ticket.find(passcode), passcode.size(), "*");
        }
        EXPECT_EQ(ticket, c.ticket);
        // Must stop the test on a mismatch: the loop below runs to requests() and indexes failures
        // with n - 1, which would read past the end if there were more requests than texts.
        ASSERT_EQ(all.requests(), static_cast<int>(c.failures.size()));
        for (int n = 1; n <= all.requests(); ++n) {
            // A new writer for each n, since the count starts at 0 only in a new object. For the
            // proof case n runs from 1 to 2: first the collection is refused, then its copies
            // node.
            CountingWriter refusing(n);
            WriteWith(JobTypeVRMKCallback, refusing);
            EXPECT_EQ(refusing.requests(), n) << "the callback ends at the refused node";
            // Exactly one line is expected, so a callback that logged again on its way out would
            // fail here too.
            EXPECT_EQ(log.take(), std::vector<std::string>{c.failures[n - 1]}) << n;
        }
    }
}

// Replaces the printer's model by one whose JobType is a plain integer from -9 to 9, so that it
// can hold numbers that stand for no job type. The job types run from 0 (normal) to 5 (fax), which
// makes 6 and -1 the nearest values on either side.
TEST_F(RavelR1Test, JobTypesOutsideTheTableWriteNothing)
{
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JobType" IntMinValue="-9" IntMaxValue="9" DefaultValue="0"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    log.take();
    for (int invalid : {6, -1}) {
        SetNumber("JobType", invalid);
        const kest::test::Ticket none = WriteWith(JobTypeVRMKCallback);
        EXPECT_EQ(none.jobTemplate + none.operation, "") << invalid;
        EXPECT_EQ(log.take(), std::vector<std::string>{Token("Invalid job type value")});
    }
}

TEST_F(RavelR1Test, InsertsTakeTheirMediaAndExceptionsNameTheirInputDocuments)
{
    // The record names a type but no size or colour, so media-col ends up with media-type as its
    // only child. The page number 7 and the quantity 1 come out as insert-after-page-number and
    // insert-count.
    addRecord("InsertsDataGroup", {{"InsertedPages", "7"},
                                   {"InsertQuantity", "1"},
                                   {"InsertType", "SPTypeCardstock"},
                                   {"AddInsertOptions", "5"}});
    EXPECT_EQ(WriteWith(InsertsVRMKCallback).jobTemplate,
              "<insert-sheet syntax=\"1setOf\"><value syntax=\"collection\">"
              "<insert-after-page-number syntax=\"integer\">7</insert-after-page-number>"
              "<insert-count syntax=\"integer\">1</insert-count><media-col syntax=\"collection\">"
              "<media-type syntax=\"keyword\">cardstock</media-type></media-col></value>"
              "</insert-sheet>");
    EXPECT_EQ(log.take(), std::vector<std::string>{}) << "no read of a missing inserter";

    // A single page is written as a range with equal bounds, 7 to 7. The records come out in the
    // order they were added, not by page number, and share one page-overrides element.
    addRecord("ExceptionsDataGroup", {{"ExceptionPageRanges", "7"}});
    addRecord("ExceptionsDataGroup", {{"ExceptionPageRanges", "3-5"}});
    // The expected text of one exception. Its input-documents range is 1 to 1 whatever the pages
    // are, and it stands before the pages.
    const auto value = [](const char* lower, const char* upper) {
        return std::string(
                   "<value syntax=\"collection\"><input-documents syntax=\"1setOf\">"
                   "<value syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">1"
                   "</lower-bound><upper-bound syntax=\"integer\">1</upper-bound></value>"
                   "</input-documents><pages syntax=\"1setOf\"><value "
                   "syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">") +
               lower + "</lower-bound><upper-bound syntax=\"integer\">" + upper +
               "</upper-bound></value></pages></value>";
    };
    EXPECT_EQ(WriteWith(ExceptionsVRMKCallback).jobTemplate, "<page-overrides syntax=\"1setOf\">" +
                                                                 value("7", "7") + value("3", "5") +
                                                                 "</page-overrides>");

    // The input range's texts name the set, but for the upper bound's.
    const std::string prefix = "ERROR/ProductPlugin:  ExceptionsVRMKCallback() - RavelR1 - ";
    // The numbers follow the order of the nodes in the text above: page-overrides is 1, the first
    // record's value is 2, and its input-documents, their value, the lower bound and the upper
    // bound are 3 to 6.
    const std::pair<int, const char*> refusals[] = {
        {3, "Cannot create input-documents command"},
        {4, "Cannot create input-documents value command"},
        {5, "Cannot create input-documents lower-bound command"},
        {6, "Cannot create input-document upper-bound command"},
    };
    log.take();
    for (const auto& [n, text] : refusals) {
        CountingWriter refusing(n);
        WriteWith(ExceptionsVRMKCallback, refusing);
        EXPECT_EQ(log.take(), std::vector<std::string>{prefix + text}) << n;
    }
}

TEST_F(RavelR1Test, OperationAttributesComeFromTheDriverOptionsOnly)
{
    AttributeMap options;
    // The map is passed by address and filled further down, so the second write sees the new
    // entries without setting the pointer again.
    pDriverOptions = &options;
    // With an empty map all five attributes are still written: the PDL falls back to "unknown",
    // while the job name and the user name become empty elements.
    EXPECT_EQ(WriteWith(OperationAttributesVRMKCallback).operation,
              "<creator-name-attributes syntax=\"keyword\">unix-ps-driver</creator-name-attributes>"
              "<creator-name-pdl syntax=\"name\">unknown</creator-name-pdl>"
              "<document-format syntax=\"mimeMediaType\">application/postscript</document-format>"
              "<job-name syntax=\"name\"/><requesting-user-name syntax=\"name\"/>");
    options["UserName"] = std::string("ann");
    // The target file's name is what comes out as job-name.
    options["TargetPrintFile"] = std::string("report.ps");
    const std::string operation = WriteWith(OperationAttributesVRMKCallback).operation;
    EXPECT_NE(operation.find("<job-name syntax=\"name\">report.ps</job-name><requesting-user-name "
                             "syntax=\"name\">ann</requesting-user-name>"),
              std::string::npos)
        << operation;
}

// --- Loading ------------------------------------------------------------------------------

std::string Document(const std::string& jobTemplate)
{
    return kest::test::TicketDocument(jobTemplate);
}

bool Apply(const std::string& document, bool queueDefaults)
{
    return kest::test::ApplyTicket(document, queueDefaults);
}

int Number(const std::string& feature)
{
    return kest::test::NumberOf(feature);
}

// Applies one ticket per case, once as a job ticket and once as queue defaults, and expects the
// same result both ways. Features start from known values, so the table shows what a ticket
// changes as well as what it must leave alone.
TEST_F(RavelR1Test, LoaderMapsJobTypesAndStaplingByTheModel)
{
    SpecialPagesObjectList list;
    pSPObjList = &list;
    const std::string disposition = "<job-save-disposition syntax=\"collection\">";
    // An empty list gives a finishings element without values, which must leave the stapling as it
    // was.
    const auto finishings = [](std::initializer_list<const char*> values) {
        std::string text = "<finishings syntax=\"1setOf\">";
        for (const char* value : values)
            text += "<value syntax=\"integer\">" + std::string(value) + "</value>";
        return text + "</finishings>";
    };
    // Finishings are applied in order and the last one wins: 20 then 3 ends at stapling 0, while 3
    // then 21 ends at 1. The value 3 clears StapleOverlay as well, but a staple value leaves it
    // alone, so 43 by itself keeps the starting 3. A job-save-disposition without children still
    // decides the job type question: the job-password after it does not make the job secure.
    const struct {
        const char* name;
        std::string ticket;
        int jobType, stapling, stapleOverlay;  // from 9, 2 and 3 (JobType 9 stands for unchanged)
    } cases[] = {
        {"none", disposition + "<save-disposition>none</save-disposition></job-save-disposition>",
         0, 2, 3},
        {"save-only",
         disposition + "<save-disposition>save-only</save-disposition></job-save-disposition>", 3,
         2, 3},
        {"print-save",
         disposition + "<save-disposition>print-save</save-disposition></job-save-disposition>", 3,
         2, 3},
        {"disposition without child",
         disposition + "</job-save-disposition><job-password>x</job-password>", 9, 2, 3},
        {"other first child", disposition + "<save-info/></job-save-disposition>", 9, 2, 3},
        {"secure before proof", "<job-password>x</job-password><proof-print/>", 1, 2, 3},
        {"proof", "<proof-print/>", 2, 2, 3},
        {"delay of another model",
         "<job-hold-until-time>2026-12-14T10:00:00Z</job-hold-until-time>", 9, 2, 3},
        {"personal release", "<job-hold-until>personal-release</job-hold-until>", 4, 2, 3},
        {"other hold", "<job-hold-until>indefinite</job-hold-until>", 9, 2, 3},
        {"fax", "<fax-col/>", 5, 2, 3},
        {"fax as written", "<fax-out-col/>", 5, 2, 3},
        {"staple then none", finishings({"20", "3"}), 9, 0, 0},
        {"none then staple", finishings({"3", "21"}), 9, 1, 0},
        // The stapling its window offers comes back at every staple position; its finisher
        // neither punches nor folds.
        {"four staples", finishings({"43"}), 9, 3, 3},
        {"none then two staples", finishings({"3", "29"}), 9, 2, 0},
        {"punch and booklet values", finishings({"90", "110", "111"}), 9, 2, 3},
        {"empty finishings", finishings({}), 9, 2, 3},
    };
    for (bool queueDefaults : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (queueDefaults ? " (queue)" : ""));
            // Reloads the model so that no case starts from the result of the one before. The list
            // pointer is set again afterwards, so the case does not depend on what the reload
            // leaves in it.
            SetUp();
            pSPObjList = &list;
            // The start value 2 is also the result expected for 3 followed by 29. That still
            // proves something: the 3 sets stapling to 0 first, so the 2 has to come from the 29.
            SetNumber("Stapling", 2);
            SetNumber("StapleOverlay", 3);
            // A start that no case sets tells "unchanged" apart.
            const int start = c.jobType == 5 ? 0 : 5;
            SetNumber("JobType", start);
            ASSERT_TRUE(Apply(Document(c.ticket), queueDefaults));
            EXPECT_EQ(Number("JobType"), c.jobType == 9 ? start : c.jobType);
            EXPECT_EQ(Number("Stapling"), c.stapling);
            EXPECT_EQ(Number("StapleOverlay"), c.stapleOverlay);
        }
    }
    // The list is local to this test and TearDown() does not clear this pointer, so it has to be
    // reset before the list goes out of scope.
    pSPObjList = nullptr;
}

// --- Print button and the saved-job dialog -----------------------------------------------

TEST_F(RavelR1Test, SavedJobDialogCycle)
{
    SetNumber("JBAEnabled", 0);
    Set("JobType", "JobTypeSaved");
    Set("SavePublicPrivateJob", "SavedJobPrivate");
    SetNumber("PromptForSavedPassCode", 1);
    SetFeatureTextValue("SavedFilename", "CurrentTextValue", "report");
    // A private saved job with its prompt still owed opens the dialog instead of printing.
    // Printing would end the process, and the test with it.
    PrintButtonInvocation();
    EXPECT_TRUE(kest::test::Shown("SavedJobType Dialog"));

    // A wrong confirmation keeps the dialog open and the prompt owed.
    SetFeatureTextValue("SavedFilename", "CurrentTextValue", "changed");
    SetFeatureTextValue("SecureSavedPassCode", "CurrentTextValue", "1234");
    SetFeatureTextValue("SecureSavedConfirmPass", "CurrentTextValue", "4321");
    SavedJobDialogOK();
    EXPECT_TRUE(kest::test::Shown("SavedJobType Dialog"));
    EXPECT_EQ(Number("PromptForSavedPassCode"), 1);

    // Cancel brings the four features back as they were when the dialog opened.
    SavedJobDialogCancel();
    EXPECT_FALSE(kest::test::Shown("SavedJobType Dialog"));
    EXPECT_EQ(kest::test::TextOf("SavedFilename"), "report");
    EXPECT_EQ(kest::test::TextOf("SecureSavedPassCode"), "");
    // 1 is SavedJobPrivate, as set before the dialog opened.
    EXPECT_EQ(Number("SavePublicPrivateJob"), 1);
    EXPECT_EQ(Number("PromptForSavedPassCode"), 1);

    // The right pair closes it and clears the prompt.
    InvokeSavedJobDialog();
    SetFeatureTextValue("SecureSavedPassCode", "CurrentTextValue", "1234");
    SetFeatureTextValue("SecureSavedConfirmPass", "CurrentTextValue", "1234");
    SavedJobDialogOK();
    EXPECT_FALSE(kest::test::Shown("SavedJobType Dialog"));
    EXPECT_EQ(Number("PromptForSavedPassCode"), 0);

    // A public saved job leaves the prompt as it is.
    Set("SavePublicPrivateJob", "SavedJobPublic");
    // The accepted passcode above cleared the prompt, so it is set again to show that OK on a
    // public job does not touch it.
    SetNumber("PromptForSavedPassCode", 1);
    InvokeSavedJobDialog();
    SavedJobDialogOK();
    EXPECT_FALSE(kest::test::Shown("SavedJobType Dialog"));
    EXPECT_EQ(Number("PromptForSavedPassCode"), 1);
}

TEST_F(RavelR1Test, JobTypeSetupOpensSecureAndSavedDialogsOnly)
{
    // A null dialog means that no window may open for that job type.
    const std::pair<const char*, const char*> cases[] = {
        {"JobTypeNormal", nullptr},          {"JobTypeSecure", "SecureDialog"},
        {"JobTypeProof", nullptr},           {"JobTypeSaved", "SavedJobType Dialog"},
        {"JobTypePersonalRelease", nullptr}, {"JobTypeLanFax", nullptr},
    };
    for (const auto& [jobType, dialog] : cases) {
        // The reload also hides the window that the previous job type opened; otherwise it would
        // count as shown for the next one.
        SetUp();
        Set("JobType", jobType);
        JobTypeSetup();
        for (const char* shown :
             {"SecureDialog", "SavedJobType Dialog", "Delay Dialog", "Lan Fax Window"}) {
            // All four windows are checked for each job type, so a wrong one opening is caught as
            // well as the right one staying closed. The null test comes first because a
            // std::string must not be built from a null pointer.
            EXPECT_EQ(kest::test::Shown(shown), dialog && std::string(dialog) == shown)
                << jobType << " " << shown;
        }
    }
}

// Jobs that ask nothing go to the print road, which ends the process (status 1 without a file).
TEST_F(RavelR1Test, PrintButtonPrintsWithoutDialogs)
{
    const std::vector<std::pair<const char*, const char*>> cases[] = {
        {{"JobType", "JobTypeProof"}},
        {{"JobType", "JobTypePersonalRelease"}},
        {{"JobType", "JobTypeLanFax"}},
        {{"JobType", "JobTypeSaved"}, {"SavePublicPrivateJob", "SavedJobPublic"}},
    };
    for (const auto& settings : cases) {
        SetUp();
        SetNumber("JBAEnabled", 0);
        // The prompt is owed in each case, yet none of these jobs may stop for it, not even the
        // public saved one.
        SetNumber("PromptForSavedPassCode", 1);
        for (const auto& [feature, value] : settings) Set(feature, value);
        // EXPECT_EXIT runs the call in a child process, so the exit ends the child and the loop
        // goes on in the parent.
        EXPECT_EXIT(PrintButtonInvocation(), ::testing::ExitedWithCode(1), "")
            << settings.back().second;
    }
}

// --- Covers by type and colour in the special pages ---------------------------------------

// Gives every option of the features the display text "<option name>".
void LabelOptions(std::initializer_list<const char*> features)
{
    // Makes the expected texts in the tests independent of the model's own wording: an option
    // shows as its name, such as SPTypePlain.
    for (const char* name : features) {
        CoreFeature* feature = pMasterFeatureList->FindFeatureInFeatureList(name);
        ASSERT_NE(feature, nullptr) << name;
        // The index past the last option is logged; the caller drops the log.
        for (int i = 0; CoreOption* option = feature->fetchOptionByIndex(i); ++i) {
            std::string text;
            option->getOptionProperty("Name", text);
            option->setOptionProperty("DisplayText", text);
        }
    }
}

std::string MediaSetup(const SpecialPagesObject& entry, bool backCover)
{
    // Starts with other text on purpose. Callers compare the whole result, so getMediaSetup() has
    // to replace what is there, not append to it.
    std::string text = "before";
    EXPECT_TRUE(entry.getMediaSetup(text, backCover));
    return text;
}

TEST_F(RavelR1Test, ACoverIsItsTypeAndColour)
{
    LabelOptions(
        {"CFType", "CFColor", "CBType", "CBColor", "InsertSize", "InsertType", "InsertColor"});
    // Drops the lines that LabelOptions() caused by asking for the index past the last option,
    // since the log must be empty at the end of this test.
    log.take();
    Set("CFSize", "SPSizeCustom");  // option 16: no size text for a cover all the same
    Set("CFType", "SPTypeCardstock");
    Set("CFColor", "SPColorBlue");
    Set("CBSize", "SPSizeCustom");
    Set("CBType", "SPTypePlain");
    Set("CBColor", "SPColorWhite");
    SpecialPagesObject entry(kFrontBackCoverDifferent, 0, 0);
    // Copies the current CF and CB features into the entry. The size is kept too, as id 16, though
    // the texts below leave it out.
    ASSERT_TRUE(entry.saveCoverMedia());
    EXPECT_EQ(entry.getPaperSizeId(), 16);
    EXPECT_EQ(entry.getCoverPrintingOption(), 0);
    EXPECT_EQ(entry.getBCCoverPrintingOption(), 0);
    EXPECT_EQ(MediaSetup(entry, false), "SPTypeCardstock, SPColorBlue");
    EXPECT_EQ(MediaSetup(entry, true), "SPTypePlain, SPColorWhite");

    // An insert still shows its size; a custom one its own dimensions, in the model's inches.
    Set("InsertSize", "SPSizeCustom");
    Set("InsertType", "SPTypePlain");
    // The dimensions are in hundredths of a millimetre and shown in inches: 20320 / 2540 = 8.00
    // and 25400 / 2540 = 10.00. InsertColor is not set here, so the text ends with the default
    // SPColorJob.
    SetNumber("InsertSizeXDim", 20320);
    SetNumber("InsertSizeYDim", 25400);
    SpecialPagesObject insert(kInsertAfterPage, 3, 3);
    ASSERT_TRUE(insert.saveInsertMedia());
    insert.setInsertQuantity(3);
    EXPECT_EQ(MediaSetup(insert, false),
              "Quantity [3];  SPSizeCustom [8.00 x 10.00 Inches], SPTypePlain, SPColorJob");
    EXPECT_EQ(log.take(), std::vector<std::string>{});
}

// Shows the order in which a cover is saved. The front comes first, so its type is already stored
// (1) when the lookup of CBSize fails, while the back's type, read after its size, is still 0. A
// false result does not undo the front part.
TEST_F(RavelR1Test, AMissingBackCoverSizeStopsTheSave)
{
    std::string features = kest::test::ModelFeatures("RavelR1");
    const std::string name = "Name=\"CBSize\"";
    // Renames the feature in the model text before loading, so that the lookup by name finds
    // nothing. The fixture's own copy of the text stays unchanged.
    features.replace(features.find(name), name.size(), "Name=\"Elsewhere\"");
    ASSERT_TRUE(kest::test::LoadModel(features));
    Set("CFType", "SPTypePlain");
    Set("CBType", "SPTypePlain");
    SpecialPagesObject entry(kFrontBackCoverDifferent, 0, 0);
    EXPECT_FALSE(entry.saveCoverMedia());
    EXPECT_EQ(entry.getPaperTypeId(), 1);
    EXPECT_EQ(entry.getBCPaperTypeId(), 0);
    // Two lines, in this order: the feature list warns about the failed lookup, then
    // saveCoverMedia() reports the feature it needed.
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{
                  "WARNING/DriverFeature:  FindFeatureInFeatureList() - Did not find feature "
                  "\"CBSize\".",
                  "ERROR/ProductPlugin:  saveCoverMedia() - Cannot find feature CBSize"}));
}

// Follows the cover features through the dialogs in one run without reloading the model, so later
// steps build on earlier values. CFSize is set to 3 near the start and is expected to be 3 still
// after each cover option change.
TEST_F(RavelR1Test, CoverDialogsKeepTypeAndColourOnly)
{
    log.take();
    LabelOptions({"CFType", "CFColor", "CBType", "CBColor"});
    // The summary: the type alone while neither is chosen, else type and colour.
    CFMediaSelectionCB();
    EXPECT_EQ(kest::test::TextOf("CFMediaSummary"), "- SPTypeJob");
    SetNumber("CFType", 2);
    // Set to show that the size stays out of the summary, which has just the type and the colour.
    SetNumber("CFSize", 3);
    CFMediaSelectionCB();
    EXPECT_EQ(kest::test::TextOf("CFMediaSummary"), "- SPTypeRecycled&#13;- SPColorJob");

    // Both covers alike: a front change goes to the back, but the size and printing stay.
    Set("CoverOptions", "FrontBackCoversSame");
    CFMediaSelectionCB();
    EXPECT_EQ(Number("CBType"), 2);
    EXPECT_EQ(Number("CBSize"), 0);
    // A copy that starts while one runs changes nothing.
    SetNumber("CFColor", 4);
    // Sets the flag by hand to act as a copy already in progress. The new front colour 4 must then
    // not reach the back, whose colour stays 0. The flag is cleared right after, or later copies
    // would be skipped as well.
    CoverMediaSyncBusy = true;
    SynchronizeFrontBackCoverMedia(true);
    CoverMediaSyncBusy = false;
    EXPECT_EQ(Number("CBColor"), 0);

    // The cover option clears the type and colour of the side it leaves out.
    const struct {
        const char* option;
        bool frontCleared, backCleared;
    } changes[] = {{"FrontBackCoversDifferent", false, false},
                   {"FrontCover", false, true},
                   {"BackCover", true, false},
                   {"NoCovers", true, true}};
    for (const auto& c : changes) {
        // All four features get a value other than 0 first, so a 0 found afterwards comes from the
        // option change and not from the previous round.
        SetNumber("CFType", 2);
        SetNumber("CFColor", 3);
        SetNumber("CBType", 1);
        SetNumber("CBColor", 4);
        Set("CoverOptions", c.option);
        CoverOptionChange();
        EXPECT_EQ(Number("CFType") == 0 && Number("CFColor") == 0, c.frontCleared) << c.option;
        EXPECT_EQ(Number("CBType") == 0 && Number("CBColor") == 0, c.backCleared) << c.option;
        EXPECT_EQ(Number("CFSize"), 3) << c.option;
    }

    // Editing a cover loads its type and colour only.
    SpecialPagesObjectList list;
    auto* cover = new SpecialPagesObject(kFrontBackCoverDifferent, 0, 0);
    SetNumber("CFType", 2);
    SetNumber("CBColor", 4);
    // The entry takes the values of this moment: front type 2, back colour 4 and front size 3. The
    // features are changed afterwards, so what returns on editing can only come from the entry.
    cover->saveCoverMedia();
    list.addSpecialPage(cover);
    SetNumber("CFType", 0);
    SetNumber("CBColor", 0);
    // Differs from the 3 saved with the entry. It must still be 5 after the edit, which shows that
    // the saved size is not loaded back.
    SetNumber("CFSize", 5);
    Set("CoverOptions", "NoCovers");
    ASSERT_TRUE(list.ObjectListEdit(0));
    // The edit also sets the cover option to match the entry's kind, replacing the NoCovers chosen
    // just before.
    EXPECT_EQ(Number("CoverOptions"), 4);
    EXPECT_EQ(Number("CFType"), 2);
    EXPECT_EQ(Number("CBColor"), 4);
    EXPECT_EQ(Number("CFSize"), 5);
    EXPECT_TRUE(kest::test::Shown("Add Cover Special Pages Dialog"));
}

}  // namespace

// The LAN fax job of every staged model whose window loads liblanfax, set up in liblanfax's fax
// window as a user does: each choice of the window reaches the job's fax lines (cover sheet,
// confirmation sheet, resolution, speed, the recipient with its dialing prefix and mailbox, the
// send time, the credit card), whether or not the model's feature definition has the choices.
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"
#include "StatusOffQueues.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A model that loads liblanfax: its window queue, what its run adds to the command line, and
// whether its road prints the cover sheet page (its road writes the cover sheet line either way).
struct LanFaxModel {
    const char* model;
    const char* queue;
    std::vector<std::string> options;
    bool coverPage;
};

const LanFaxModel kModels[] = {
    {"OpalisK17", "opalis17", {"-oInstOptLanFax=LanFaxInstalled"}, true},
    // Its road writes the fax lines into the PJL head and no cover sheet page; the model has no
    // installable LAN fax to set.
    {"RavelR16", "ravel16", {}, false},
};

// The lists of the fax window whose choice the job's lines follow, with the items they offer.
const std::map<std::string, std::vector<std::string>> kFaxLists = {
    {"LanFax Cover Sheet Option", {"LanFax No Cover Sheet", "LanFax Cover Sheet"}},
    {"LanFaxConfSheet", {"LanFax Print Conf Sheet", "LanFax No Conf Sheet"}},
    {"LanFax Resolution", {"Standard", "Superfine", "Fine"}},
    {"LanFax Send Speed", {"4800", "14.4", "Super G3"}},
    {"LanFax Send Time", {"LanFax Send Now", "LanFax Send At"}},
    {"SendAtAmPm", {"SendAm", "SendPm"}},
};

// A job set up in the fax window: the item of each list, the send time typed, the recipient's
// entries, the dialing prefix and credit card (none when empty), and the fax lines expected
// after the line prefix, in order.
struct FaxJob {
    const char* name;
    const char* cover;
    const char* confirmation;
    const char* resolution;
    const char* speed;
    const char* sendTime;
    const char* sendAt;  // "hour minute item" of the send time's spin boxes and AM/PM
    const char* number;
    const char* mailbox;
    const char* dialingPrefix;
    const char* creditCard;
    std::vector<std::string> lines;
};

// The host's clock stands at 13 December 2026 18:30 UTC: a send time before it is tomorrow's.
const FaxJob kJobs[] = {
    {"the first item of each list",
     "LanFax No Cover Sheet",
     "LanFax Print Conf Sheet",
     "Standard",
     "4800",
     "LanFax Send Now",
     "",
     "(555) 123-4567",
     "",
     "",
     "",
     {"OID_ATT_FAX_COVER_SHEET FALSE;\r\n", "OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n",
      "OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n", "OID_ATT_FAX_RESOLUTION 0;\r\n",
      "OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_FORCED_4800;\r\n",
      "OID_ATT_FAX_DESTINATION_PHONE \"5551234567\";\r\n"}},
    {"cover sheet, no confirmation, superfine, 14.4, at 8:05 AM tomorrow, prefix, mailbox, card",
     "LanFax Cover Sheet",
     "LanFax No Conf Sheet",
     "Superfine",
     "14.4",
     "LanFax Send At",
     "8 5 SendAm",
     "(555) 123-4567",
     "12",
     "9",
     "73115528",
     {"OID_ATT_FAX_COVER_SHEET TRUE;\r\n", "OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n",
      "OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n", "OID_ATT_FAX_RESOLUTION 2;\r\n",
      "OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_14400;\r\n",
      "OID_ATT_FAX_DESTINATION_PHONE \"9,5551234567\";\r\n", "OID_ATT_FAX_MAILBOX \"12\";\r\n",
      "OID_ATT_JOB_FAX_AFTER \"20261214080500\";\r\n", "OID_ATT_CREDIT_CARD \"73115528\";\r\n"}},
    {"fine, super G3, at 9:45 PM today",
     "LanFax No Cover Sheet",
     "LanFax Print Conf Sheet",
     "Fine",
     "Super G3",
     "LanFax Send At",
     "9 45 SendPm",
     "5550001",
     "",
     "",
     "",
     {"OID_ATT_FAX_COVER_SHEET FALSE;\r\n", "OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n",
      "OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n", "OID_ATT_FAX_RESOLUTION 1;\r\n",
      "OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n",
      "OID_ATT_FAX_DESTINATION_PHONE \"5550001\";\r\n",
      "OID_ATT_JOB_FAX_AFTER \"20261213214500\";\r\n"}},
};

// The item names of the list `widget` in a window definition (one element a line).
std::vector<std::string> ItemsOf(const std::string& document, const std::string& widget)
{
    std::vector<std::string> items;
    std::istringstream lines(document);
    bool inList = false;
    for (std::string line; std::getline(lines, line);) {
        const bool list = line.find("<ComboBoxMain ") != std::string::npos ||
                          line.find("<RadioButton ") != std::string::npos;
        if (list) {
            inList = AttributeOf(line, "Name") == widget;
        } else if (inList && (line.find("<ComboBoxItem ") != std::string::npos ||
                              line.find("<RadioButtonItem ") != std::string::npos)) {
            items.push_back(AttributeOf(line, "Name"));
        } else if (inList && line.find("</") != std::string::npos) {
            inList = false;
        }
    }
    return items;
}

std::size_t Count(const std::string& text, const std::string& piece)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// The staged models whose window definition loads liblanfax.
std::set<std::string> ModelsLoadingLanFax()
{
    std::set<std::string> models;
    for (const std::string& model : StagedOlderModels()) {
        for (const std::string& document : StagedPluginDocuments(model)) {
            if (document.find("SharedObjectFilename=\"lib/liblanfax\"") != std::string::npos)
                models.insert(model);
        }
    }
    return models;
}

// The table covers what is staged: a row for every model that loads liblanfax, and every item of
// the fax window's lists the job's lines follow.
TEST(LanFaxWindowJobs, TheTableCoversEveryModelAndEveryChoice)
{
    std::set<std::string> rows;
    for (const LanFaxModel& row : kModels) rows.insert(row.model);
    EXPECT_EQ(ModelsLoadingLanFax(), rows);

    std::string window;
    for (const std::string& document : EmbeddedDocuments(StageDir() / "lib" / "liblanfax.so")) {
        if (document.find("Name=\"Lan Fax Window\"") != std::string::npos) window = document;
    }
    ASSERT_FALSE(window.empty());
    for (const auto& [widget, items] : kFaxLists) {
        EXPECT_EQ(ItemsOf(window, widget), items) << widget;
        // Each item is chosen by a job of the table.
        for (const std::string& item : items) {
            bool chosen = false;
            for (const FaxJob& job : kJobs) {
                for (const char* choice :
                     {job.cover, job.confirmation, job.resolution, job.speed, job.sendTime}) {
                    chosen = chosen || item == choice;
                }
                chosen = chosen || std::string(job.sendAt).ends_with(item);
            }
            EXPECT_TRUE(chosen) << item;
        }
    }
}

class LanFaxWindowJobs : public ::testing::TestWithParam<LanFaxModel> {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseEveryStagedOlderModel(installation, missing)) << missing;
        const LanFaxModel& row = GetParam();
        installation.writeQueues(StatusOffQueuesText(row.model, {{row.queue, "yes"}}, "127.0.0.1"));
        environment = OlderPrinting(installation, std::string(row.queue) + "-kdw");
        environment["KEST_OlderClock"] = "1797186600";  // 13 December 2026 18:30 UTC
        installation.writeFile("job.ps", kTwoPagePostScript);
    }

    // The script that sets the job up in the fax window (opened by Print on the fax job type,
    // which has no recipients yet) and prints it.
    static std::string Script(const FaxJob& job)
    {
        std::string script =
            "choose JobType FaxV1\npress \"Print Button\"\nexpect \"Lan Fax Window\" shown\n"
            "press AddFaxRcpt\ntype RecipientName Sales\n"
            "type RecipientNumber \"" +
            std::string(job.number) + "\"\n";
        if (*job.mailbox != '\0')
            script += "type RecipientMailbox " + std::string(job.mailbox) + "\n";
        script += "press \"LanFaxAddRcpt OK Button\"\n";
        script += "choose \"LanFax Cover Sheet Option\" \"" + std::string(job.cover) + "\"\n";
        script += "choose LanFaxConfSheet \"" + std::string(job.confirmation) + "\"\n";
        script += "choose \"LanFax Resolution\" \"" + std::string(job.resolution) + "\"\n";
        script += "choose \"LanFax Send Speed\" \"" + std::string(job.speed) + "\"\n";
        script += "choose \"LanFax Send Time\" \"" + std::string(job.sendTime) + "\"\n";
        if (*job.sendAt != '\0') {
            std::istringstream words(job.sendAt);
            std::string hour, minute, half;
            words >> hour >> minute >> half;
            script += "type SendAtHr " + hour + "\ntype SendAtMin " + minute +
                      "\nchoose SendAtAmPm " + half + "\n";
        }
        if (*job.dialingPrefix != '\0') {
            script += "check \"LanFax Dialing Prefix\" on\ntype \"LanFax Dialing Prefix Info\" " +
                      std::string(job.dialingPrefix) + "\n";
        }
        if (*job.creditCard != '\0') {
            script += "check \"LanFax Credit Card\" on\ntype \"LanFax Credit Card Info\" " +
                      std::string(job.creditCard) + "\n";
        }
        return script +
               "press \"LanFax OK Button\"\nexpect \"Lan Fax Window\" hidden\n"
               "press \"Print Button\"\n";
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

// Each job's fax lines stand together in the job, in the order given, as PJL comments; the cover
// sheet page follows the choice where the model's road prints it; the credit card is never
// logged.
TEST_P(LanFaxWindowJobs, EachChoiceOfTheFaxWindowReachesTheFaxLines)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const LanFaxModel& row = GetParam();
    for (const FaxJob& job : kJobs) {
        SCOPED_TRACE(std::string(row.model) + ": " + job.name);
        std::filesystem::remove(installation.root() / "spooler" / "job");
        std::vector<std::string> arguments = {"-d" + std::string(row.queue), "-ualice"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.push_back("job.ps");
        RunResult run;
        const std::string transcript =
            RunOlderScript(installation, environment, arguments, Script(job), run);
        ASSERT_TRUE(ScriptRanThrough(installation, run, transcript));
        EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
        const std::string sent = installation.readFile("spooler/job");
        std::string lines;
        for (const std::string& line : job.lines) lines += "@PJL COMMENT " + line;
        EXPECT_THAT(sent, HasSubstr(lines));
        // No fax line before them or elsewhere.
        EXPECT_EQ(sent.find("@PJL COMMENT OID_ATT_FAX_"), sent.find(lines)) << sent;
        for (const char* piece : {"OID_ATT_FAX_", "OID_ATT_JOB_FAX_AFTER", "OID_ATT_CREDIT_CARD"})
            EXPECT_EQ(Count(sent, piece), Count(lines, piece)) << piece << "\n" << sent;
        const bool cover = std::string(job.cover) == "LanFax Cover Sheet" && row.coverPage;
        EXPECT_EQ(sent.find("%%Page: FaxCover 1\n") != std::string::npos, cover);
        if (*job.creditCard != '\0') EXPECT_FALSE(installation.logContains(job.creditCard));
    }
}

INSTANTIATE_TEST_SUITE_P(ModelsLoadingLanFax, LanFaxWindowJobs, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace kest::e2e

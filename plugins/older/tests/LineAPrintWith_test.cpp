// Line A's Print-With list without the window: the saved job names' order and the printer file
// list's rows by saved job type.
#include <olderplugin/Ravel5PrintWith.h>

#include <gtest/gtest.h>

#include <testsupport/DeviceServer.h>
#include <testsupport/ScopedEnvironment.h>
#include <testsupport/TempFolder.h>
#include <uikit/XercesXMLObject.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <string>
#include <vector>

namespace {

using namespace older::ravel5line;

TEST(LineAPrintWith, JobSort)
{
    struct Row {
        const char* a;
        const char* b;
        bool before;
    };
    // Several pairs stand both ways round, because a sort needs a strict order: at most one
    // direction may be true, and neither for names that are equal without case.
    const Row rows[] = {
        {"Job", "job2", true},     // a proper prefix without case first
        {"job2", "Job", false},    //
        {"apple", "Zebra", true},  // letters without case
        {"Zebra", "apple", false},
        {"Alpha", "alpha", false},  // equal without case: not ordered either way
        {"alpha", "Alpha", false},
        {"\xe9t\xe9", "a", true},  // a byte from 128 up before ASCII
        {"a", "\xe9t\xe9", false},
        {"a_b", "a[b", false},  // '_' (95) after '[' (91): only letters fold
        {"", "a", true},
        {"", "", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(JobSort(row.a, row.b), row.before) << row.a << " " << row.b;
}

// Turns the rows into standard pairs, which already have the comparison that EXPECT_EQ needs and
// are printed readably when a test fails.
std::vector<std::pair<std::string, int>> Pairs(const std::vector<PrintWithRow>& rows)
{
    std::vector<std::pair<std::string, int>> pairs;
    for (const PrintWithRow& row : rows) pairs.emplace_back(row.name, row.kind);
    return pairs;
}

TEST(LineAPrintWith, PrinterFileRowsBySavedJobType)
{
    // The shared names come first and the personal ones second. In the rows they are told apart by
    // kind, 1 for shared and 2 for personal.
    const SavedJobNames names{{"Alpha", "beta"}, {"alpha", "zed"}};
    using Rows = std::vector<std::pair<std::string, int>>;
    // Merged: names equal without case put the personal one first.
    EXPECT_EQ(Pairs(PrinterFileRows(names, 0)),
              (Rows{{"alpha", 2}, {"Alpha", 1}, {"beta", 1}, {"zed", 2}}));
    EXPECT_EQ(Pairs(PrinterFileRows(names, 1)), (Rows{{"Alpha", 1}, {"beta", 1}}));
    EXPECT_EQ(Pairs(PrinterFileRows(names, 2)), (Rows{{"alpha", 2}, {"zed", 2}}));
    // 0 merges both lists, 1 and 2 pick one, and another type gives no rows.
    EXPECT_TRUE(PrinterFileRows(names, 3).empty());
    EXPECT_TRUE(PrinterFileRows({}, 0).empty());
    EXPECT_EQ(Pairs(PrinterFileRows({{}, {"b", "c"}}, 0)), (Rows{{"b", 2}, {"c", 2}}));
}

// Parses an answer and reads its names. The parser must have the document before the names are
// read, and it is freed on return, so the result has to own its strings.
SavedJobNames Read(const char* answer)
{
    std::unique_ptr<XercesXMLObject> parser(CreateXMLParser());
    // Filled beforehand so that a reader that appended to the lists, or left them alone, would
    // show up as "stale" in the results.
    SavedJobNames names{{"stale"}, {"stale"}};
    EXPECT_TRUE(parser->DOMParseXMLBuffer(answer, nullptr)) << answer;
    EXPECT_TRUE(ReadSavedJobNames(*parser, names)) << answer;
    return names;
}

TEST(LineAPrintWith, SavedJobNamesOfAnAnswer)
{
    // The orphan stands outside both groups and is ignored, the empty name is dropped, and the two
    // sharedJobs groups are gathered into one list before sorting.
    const SavedJobNames names = Read(
        "<savedJobs><name>orphan</name><sharedJobs><name>beta</name><name/>"
        "<name>Alpha</name></sharedJobs><personalJobs><name>zed</name><name>alpha</name>"
        "</personalJobs><sharedJobs><name>gamma</name></sharedJobs></savedJobs>");
    EXPECT_EQ(names.shared, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(names.personal, (std::vector<std::string>{"alpha", "zed"}));
    // A name is cut to 511 bytes.
    const std::string longName(600, 'n');
    const SavedJobNames cut =
        Read(("<j><sharedJobs><name>" + longName + "</name></sharedJobs></j>").c_str());
    ASSERT_EQ(cut.shared.size(), 1u);
    EXPECT_EQ(cut.shared[0], longName.substr(0, 511));
    EXPECT_TRUE(Read("<savedJobs/>").shared.empty());

    std::unique_ptr<XercesXMLObject> empty(CreateXMLParser());
    SavedJobNames none;
    // This parser was never given a document, which is reported as a failure. A document without
    // names, as just above, succeeds with empty lists.
    EXPECT_FALSE(ReadSavedJobNames(*empty, none));
}

TEST(LineAPrintWith, TheSavedJobListFromThePrinter)
{
    kest::test::DeviceServer printer;
    ASSERT_TRUE(printer.running());
    // "alice:1234"
    const std::string credentials = "YWztP6D7HVWfFE==";
    // This answer is tied to the Authorization header, so the call below succeeds only if the
    // credentials are sent as Basic and unchanged.
    printer.answer("/savedjoblist.xml?type=0",
                   "<savedJobs><sharedJobs><name>b</name><name>a</name></sharedJobs>"
                   "<personalJobs><name>A</name></personalJobs></savedJobs>",
                   200, "Basic " + credentials);
    printer.answer("/savedjoblist.xml?type=1", "<savedJobs><sharedJobs>", 200);
    SavedJobNames names;
    ASSERT_TRUE(GetSavedJobList(0, credentials, printer.address(), names));
    EXPECT_EQ(names.shared, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names.personal, (std::vector<std::string>{"A"}));
    // Refused credentials, a malformed answer, no answer: no names.
    EXPECT_FALSE(GetSavedJobList(0, "Zm9vOmJhcg==", printer.address(), names));
    // The names still held the successful list before this call, so finding them empty shows that
    // a failure clears them.
    EXPECT_TRUE(names.shared.empty() && names.personal.empty());
    EXPECT_FALSE(GetSavedJobList(1, credentials, printer.address(), names));
    EXPECT_FALSE(GetSavedJobList(2, credentials, printer.address(), names));
    EXPECT_TRUE(names.shared.empty() && names.personal.empty());
}

TEST(LineAPrintWith, CredentialsAreEncodedWhole)
{
    EXPECT_EQ(SavedJobCredentials("alice", "1234"), "YWztP6D7HVWfFE==");
    // The colon between user and passcode is encoded even when both are empty.
    EXPECT_EQ(SavedJobCredentials("", ""), "Og==");
    // Longer than the 93 bytes a fixed buffer took: the whole text, still Base64 of all of it.
    const std::string user(200, 'u');
    const std::string encoded = SavedJobCredentials(user, "1234");
    // The 5 is the length of ":1234". 205 bytes make 69 groups of three, the last one padded, and
    // so 276 characters.
    EXPECT_EQ(encoded.size(), (user.size() + 5 + 2) / 3 * 4);
    EXPECT_EQ(encoded.substr(0, 4), "dXV1");
}

TEST(LineAPrintWith, TheSavedJobsPage)
{
    EXPECT_EQ(SavedJobsPageUrl("127.0.0.1:8080", 1), "http://127.0.0.1:8080/sharedsavedjobs.html");
    EXPECT_EQ(SavedJobsPageUrl("printer.example", 0),
              "http://printer.example/personalsavedjobs.html");
    EXPECT_EQ(SavedJobsPageUrl("printer", 2), "http://printer/personalsavedjobs.html");
    // The address ends up in a browser's argument, so it has to be a plain host with an optional
    // port. Refused are a leading dash, blanks, user parts, paths, shell characters, and a port
    // that is missing, zero, too large or doubled.
    for (const char* refused : {"", "-new-window", "a b", "u@host", "host/x", "host:", "host:0",
                                "host:99999", "host;rm", "host:80:81", "$(id)"})
        EXPECT_EQ(SavedJobsPageUrl(refused, 1), "") << refused;
}

// The browsers as stand-ins first on PATH: each records its arguments and ends as the test says.
class SavedJobsBrowser : public ::testing::Test {
  protected:
    // Writes a script that appends its own name and each argument on separate lines to the file
    // "ran" and ends with the given status. It needs the execute permission before a search of
    // PATH can start it.
    void browser(const char* name, int status)
    {
        const std::string path =
            folder.write(name, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >> '" + folder.file("ran") +
                                   "'\nexit " + std::to_string(status) + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // The scripts record their full path, so the folder is cut out to make the text the same on
    // each run. If no browser ran, the file doesn't exist and the result is empty.
    std::string ran() const
    {
        std::ifstream in(folder.file("ran"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string prefix = folder.path().string() + "/";
        for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix))
            text.erase(at, prefix.size());
        return text;
    }

    // Has to be declared before path, which is built from it. Members are destroyed in reverse, so
    // the environment object goes before the folder does.
    kest::test::TempFolder folder;
    kest::test::ScopedEnvironment path{"PATH", folder.path().string() + ":/usr/bin:/bin"};
};

TEST_F(SavedJobsBrowser, FirefoxFirst)
{
    browser("firefox", 0);
    // Mozilla would succeed too, so its absence from the record shows that the search stops at the
    // first browser that opens the page.
    browser("mozilla", 0);
    EXPECT_TRUE(OpenSavedJobsPage("http://h/sharedsavedjobs.html"));
    EXPECT_EQ(ran(), "firefox\nhttp://h/sharedsavedjobs.html\n");
}

TEST_F(SavedJobsBrowser, MozillaWhenFirefoxFails)
{
    browser("firefox", 1);
    browser("mozilla", 0);
    EXPECT_TRUE(OpenSavedJobsPage("http://h/personalsavedjobs.html"));
    EXPECT_EQ(
        ran(),
        "firefox\nhttp://h/personalsavedjobs.html\nmozilla\nhttp://h/personalsavedjobs.html\n");
}

TEST_F(SavedJobsBrowser, NeitherOpens)
{
    browser("firefox", 1);
    browser("mozilla", 3);
    EXPECT_FALSE(OpenSavedJobsPage("http://h/personalsavedjobs.html"));
    // The record below is the same as after one call, so an empty address is refused before a
    // browser is started.
    EXPECT_FALSE(OpenSavedJobsPage(""));
    EXPECT_EQ(
        ran(),
        "firefox\nhttp://h/personalsavedjobs.html\nmozilla\nhttp://h/personalsavedjobs.html\n");
}

}  // namespace

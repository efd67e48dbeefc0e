// Runs the built kestqueuedb on small descriptions and reads the result back with the
// driver's own record-file and queue-database code.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/QueueDatabase.h>

// Each test gets its own temporary directory, runs the real tool as a child process through
// build(), and judges it by exit code, stderr text and the files left behind. A good description
// is checked twice: record by record through the legacy database iterator, then through
// ReadQueueDBInformation, which fills an attribute map. The remaining tests feed input that must
// be refused and check that no output appears, or that an earlier output survives unchanged. Files
// pass between the steps by fixed names under dir, so a second build() in one test reuses the same
// paths.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays distinct from real exit codes, which run from 0 to 255.
    int status = -1;
    std::string err;
};

class KestQueueDbTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/kest-queuedbtool-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        fs::create_directory(dir / "db");
    }
    void TearDown() override { fs::remove_all(dir); }

    ToolRun build(const std::string& description)
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the child starts.
        std::ofstream(dir / "queues.txt") << description;
        const std::string input = (dir / "queues.txt").string();
        const std::string output = (dir / "db" / "que.zdb").string();
        const std::string errPath = (dir / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncating on each run keeps messages of an earlier build() from satisfying a later
        // check.
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        char* argv[] = {const_cast<char*>(KESTQUEUEDB_PATH), const_cast<char*>(input.c_str()),
                        const_cast<char*>(output.c_str()), nullptr};
        pid_t child = -1;
        ToolRun run;
        EXPECT_EQ(::posix_spawn(&child, KESTQUEUEDB_PATH, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal gives -1, so a crash can't pass for the exit code 1 that the
        // refusal tests expect.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errPath);
        std::ostringstream text;
        text << in.rdbuf();
        run.err = text.str();
        return run;
    }

    fs::path dir;
};

// lp1 sets the optional keys, while lp2 omits type, banner and ui to exercise their defaults.
constexpr const char* kDescription = R"(# two queues on one transmit queue
[default]
queue = lp1

[queue lp1]
transmit    = kdw1
lpd         = lp1raw
model       = ModelX
type        = 2
banner      = yes
ui          = no
ticket-file = lp1-ticket.xml

[queue lp2]
transmit = kdw1
lpd      = lp2raw
model    = ModelY
ticket   = <JobTicket/>

[transmit kdw1]
number = 7
target = dev7
extra  = 10.0.0.5
)";

TEST_F(KestQueueDbTest, WritesARecordFileTheDriverReads)
{
    // The child inherits the test's working directory, so the bare ticket name is found only if
    // the tool looks beside queues.txt.
    std::ofstream(dir / "lp1-ticket.xml") << "<JobTicket>\n  <Copies>2</Copies>\n</JobTicket>\n";
    const ToolRun run = build(kDescription);
    ASSERT_EQ(run.status, 0) << run.err;

    struct stat info {};
    ASSERT_EQ(::stat((dir / "db" / "que.zdb").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    CorvaneLegacyDatabase database;
    ASSERT_TRUE(
        database.openDatabase((dir / "db" / "que.zdb").c_str(), std::ios::in | std::ios::binary));
    CorvaneLegacyDatabaseIterator iterator(&database);
    std::vector<std::string> keys;
    // Passing true starts the walk and false continues it, until a null record ends the loop.
    for (LegacyDBRecord* r = iterator.getNextRecord(true); r != nullptr;
         r = iterator.getNextRecord(false))
        keys.emplace_back(r->key);
    // The vector comparison checks record order as well as the set of keys.
    EXPECT_EQ(keys, (std::vector<std::string>{" default", "lp1", "lp1 **", "lp2", "lp2 **",
                                              "kdw1 count"}));
    // After the four names come type 2, banner yes as 1 and ui no as 0. For lp2 the omitted keys
    // give 0, 0 and 1.
    EXPECT_STREQ(iterator.getRecordByKey("lp1")->value, "lp1 kdw1 lp1raw ModelX 2 1 0 1 0");
    EXPECT_STREQ(iterator.getRecordByKey("lp2")->value, "lp2 kdw1 lp2raw ModelY 0 0 1 1 0");

    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    AttributeMap options;
    const bool read = ReadQueueDBInformation(options, options);
    // Restored before the assertion, which returns early on failure and would leave the process
    // inside a directory that TearDown deletes.
    fs::current_path(previous);
    ASSERT_TRUE(read);
    std::string value;
    options.loadMapVariable("TargetQueue", value, nullptr);
    EXPECT_EQ(value, "lp1");
    options.loadMapVariable("TargetDevice", value, nullptr);
    // Reached in steps: default queue lp1 names transmit queue kdw1, whose target is dev7.
    EXPECT_EQ(value, "dev7");
    options.loadMapVariable("QueueDefaults", value, nullptr);
    EXPECT_EQ(value, "<JobTicket>\n  <Copies>2</Copies>\n</JobTicket>\n");
}

TEST_F(KestQueueDbTest, BadDescriptionsNameTheLineAndWriteNothing)
{
    const struct {
        const char* description;
        const char* message;
    } cases[] = {
        {"[queue lp1]\ncolour = yes\n", "queues.txt:2: unknown key 'colour' in [queue]"},
        {"[queue -lp1]\n", "queues.txt:1: bad queue name '-lp1'"},
        {"[queue lp1]\ntransmit = x\nlpd = l\nmodel = m\n",
         "queues.txt:1: [queue lp1] names transmit queue 'x' without"},
        {"[queue lp1]\ntransmit = x\nlpd = two words\nmodel = m\n[transmit x]\ntarget = t\n",
         "queues.txt:1: [queue lp1] needs 'lpd' as one word"},
        {"[transmit x]\ntarget = t\n[transmit x]\n", "queues.txt:3: second [transmit x] section"},
        {"[default]\nqueue = lp9\n", "queues.txt:1: [default] queue 'lp9' has no [queue] section"},
        {"lpd = l\n", "queues.txt:1: key outside of a section"},
        {"[queue lp1]\ntransmit = x\nlpd = l\nmodel = m\nui = maybe\n[transmit x]\ntarget = t\n",
         "queues.txt:1: [queue lp1] ui is not yes/no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const ToolRun run = build(c.description);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The cases share one directory, so output from any of them would also fail those after
        // it.
        EXPECT_FALSE(fs::exists(dir / "db" / "que.zdb"));
    }
}

TEST_F(KestQueueDbTest, OversizedTicketIsRefusedAndKeepsThePreviousOutput)
{
    const std::string queue =
        "[queue lp1]\ntransmit = x\nlpd = l\nmodel = m\n[transmit x]\ntarget = t\n";
    ASSERT_EQ(build(queue).status, 0);
    std::ifstream before(dir / "db" / "que.zdb", std::ios::binary);
    // Copied into memory now, because the next build() targets the same path.
    const std::string previous((std::istreambuf_iterator<char>(before)),
                               std::istreambuf_iterator<char>());

    const ToolRun run = build(queue + "[queue lp2]\ntransmit = x\nlpd = l\nmodel = m\nticket = " +
                              std::string(70000, 't') + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 7: record 'lp2 **' does not fit the record format"),
              std::string::npos)
        << run.err;
    std::ifstream after(dir / "db" / "que.zdb", std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()),
        previous);
    // A refused build must not leave its partial file behind either.
    EXPECT_FALSE(fs::exists(dir / "db" / "que.zdb.building"));
}

}  // namespace

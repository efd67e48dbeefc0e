/*
 * Builds a throwaway installation under /tmp from symbolic links into a staged build, fills it
 * with files and databases, and runs kestrun in it as a child process. Tests first add models,
 * messages, queues and files, then call run, then read the output, log and plugin phases that the
 * run left on disk. The list of linked paths and the current build tie the constructor,
 * linkFromStage and useBuild together: a recorded link can be pointed at the other build just
 * before a run. An empty root marks an installation that could not be set up.
 */
#include "Installation.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

// POSIX leaves this declaration to the program; Spawn copies the inherited variables from it.
extern char** environ;

namespace kest::e2e {

namespace fs = std::filesystem;

namespace {

const char* const kConfiguration = R"(<?xml version="1.0" encoding="UTF-8"?>
<Configuration>
  <Map Name="Logging">
    <Entry Key="Global" Value="4"/>
  </Map>
</Configuration>
)";

fs::path StageDirectory()
{
    // CTest sets the variable; a test program started by hand uses the stage of its own build.
    const char* stage = std::getenv("KEST_STAGE_DIR");
    return stage ? fs::path(stage) : fs::path(KEST_BUILT_STAGE_DIR);
}

// The plain optimised build's stage (scripts/test.sh builds it before the tests run); empty when
// none is set or it holds no kestrun.
fs::path PlainStageDirectory()
{
    const char* stage = std::getenv("KEST_PLAIN_STAGE_DIR");
    // The null test has to come before the dereference. A directory without kestrun counts as no
    // stage, so callers need only test for an empty path.
    if (stage == nullptr || *stage == '\0' || !fs::exists(fs::path(stage) / "kestrun")) return {};
    return stage;
}

// The tool that writes an installation's database as a test sets it up: the plain stage's when
// there is one. Every test sets up its installation, and the tools' own tests run them sanitized.
std::string SetUpTool(const char* built, const char* name)
{
    const fs::path plain = PlainStageDirectory();
    // Falls back tool by tool: a plain stage that lacks just this tool still leaves the built one
    // in use.
    if (plain.empty() || !fs::exists(plain / "tools" / name)) return built;
    return (plain / "tools" / name).string();
}

// A file that cannot be opened gives an empty string, so callers cannot tell a missing file from
// an empty one.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// A final line break adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs a program in `directory` with stdout and stderr into files there; its exit status.
int Spawn(const fs::path& directory, std::vector<std::string> arguments,
          const std::map<std::string, std::string>& environment, const std::string& outName,
          const std::string& errName)
{
    // The pointers refer to the characters of the by-value copy in arguments, which must stay
    // unchanged until the child is started.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        // An inherited variable that the caller also sets is left out, so its name reaches the
        // child once: inherited A=0 with A=1 given passes only A=1.
        if (!environment.count(name)) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    // Pointers are taken only once the list is complete, because a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const std::string outPath = (directory / outName).string();
    const std::string errPath = (directory / errName).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added, so the opens below happen after the directory
    // change. The output paths must therefore be absolute, which they are with a root under /tmp.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // A child that reads its standard input gets end of file at once instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = -1;
    // The program is taken as a path, with no search through PATH. Failure comes back as a
    // non-zero error number, not as -1 with errno.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << arguments[0];
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    // A child ended by a signal gives -1, the same value as one that could not be started; 0 to
    // 255 means that it exited by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Throws if the link's name already exists, so a path can be linked only once unless the old link
// is removed first.
void Link(const fs::path& target, const fs::path& link)
{
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
}

}  // namespace

Installation::Installation()
{
    const fs::path stage = StageDirectory();
    if (stage.empty() || !fs::exists(stage / "kestrun")) {
        ADD_FAILURE() << "no staged kestrun (KEST_STAGE_DIR=" << stage << ")";
        return;
    }
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    // The root is set only after it succeeds.
    char pattern[] = "/tmp/kestrun-e2e-XXXXXX";
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "cannot create a temporary directory";
        return;
    }
    root_ = pattern;
    Link(stage / "kestrun", root_ / "kestrun");
    // Paths recorded here are the ones useBuild may switch. The stub plugin below is not recorded
    // and stays the same for both builds.
    staged_.push_back("kestrun");
    // Library by library, so a test may add its own next to them.
    for (const auto& entry : fs::directory_iterator(stage / "kestlib")) {
        Link(entry.path(), root_ / "kestlib" / entry.path().filename());
        staged_.push_back("kestlib/" + entry.path().filename().string());
    }
    Link(KEST_STUB_PLUGIN, root_ / "plugins" / "libKestStubPlugin.so");
    writeFile("testfiles/ProtoConfig.xml", kConfiguration);
    fs::create_directories(root_ / "db");
}

Installation::~Installation()
{
    if (root_.empty()) return;
    // Being set is enough, even to an empty value, to keep the directory.
    if (std::getenv("KEST_KEEP_E2E")) {
        std::printf("kept installation %s\n", root_.c_str());
        return;
    }
    std::error_code ignored;
    // Removes the links themselves and not what they point to, so the stage survives. The error
    // code form keeps the destructor from throwing.
    fs::remove_all(root_, ignored);
}

void Installation::writeFile(const std::string& relative, const std::string& text) const
{
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    // Opening follows a symbolic link, so a staged link at this path has to be removed first, or
    // the text would land in the stage's own file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool Installation::linkFromStage(const std::string& relative) const
{
    const fs::path stage = build_ == StagedBuild::Plain ? PlainStageDirectory() : StageDirectory();
    fs::path target = stage / relative;
    // A file only the test tree stages (a fixture plugin) is linked from there.
    if (!fs::exists(target)) target = StageDirectory() / relative;
    if (root_.empty() || !fs::exists(target)) return false;
    Link(target, root_ / relative);
    // Recorded so that a later change of build moves this link too.
    staged_.push_back(relative);
    return true;
}

std::string Installation::readFile(const std::string& relative) const
{
    return ReadAll(root_ / relative);
}

void Installation::addModel(const ModelFixture& model)
{
    const std::string folder = "models/" + model.name;
    std::string record =
        "ModelName = " + model.name + "\nProductPlugin = " + model.productPlugin + "\n";
    const std::pair<const char*, const std::string*> entries[] = {
        {"PluginInitFunc", &model.initFunction},
        {"HostLibrary", &model.hostLibrary},
        {"HostModelName", &model.hostModelName}};
    for (const auto& [entry, value] : entries) {
        // Optional entries are written only when the fixture gives them a value.
        if (!value->empty()) record += std::string(entry) + " = " + *value + "\n";
    }
    const std::pair<const char*, const std::string*> files[] = {
        {"FeatureXML", &model.featureXML},
        {"ConstraintXML", &model.constraintXML},
        {"GUIXML", &model.guiXML}};
    for (const auto& [entry, text] : files) {
        if (text->empty()) continue;
        const std::string file = std::string(entry) + ".xml";
        writeFile(folder + "/" + file, *text);
        record += std::string(entry) + " = " + file + "\n";
    }
    writeFile(folder + "/model.conf", record);
    models_.push_back(folder);

    std::vector<std::string> arguments = {SetUpTool(KEST_DRIVERDB_TOOL, "kestdriverdb"), "-o",
                                          "db/kestrun.db"};
    // The table is passed only if setMessages was called earlier, so it has to come before
    // addModel.
    if (messages_) arguments.insert(arguments.end(), {"-m", "messages.txt"});
    // Names the folder of each model added so far, so a second addModel passes both folders to the
    // tool.
    arguments.insert(arguments.end(), models_.begin(), models_.end());
    ASSERT_EQ(Spawn(root_, arguments, {}, "driverdb.out", "driverdb.err"), 0)
        << readFile("driverdb.err");
}

void Installation::setMessages(const std::string& table)
{
    writeFile("messages.txt", table);
    messages_ = true;
}

void Installation::writeQueues(const std::string& description)
{
    writeFile("queues.txt", description);
    // A failure here ends only this method; the calling test carries on unless it checks for fatal
    // failures.
    ASSERT_EQ(
        Spawn(root_, {SetUpTool(KEST_QUEUEDB_TOOL, "kestqueuedb"), "queues.txt", "db/que.zdb"}, {},
              "queuedb.out", "queuedb.err"),
        0)
        << readFile("queuedb.err");
}

void Installation::useBuild(StagedBuild build) const
{
    const fs::path plain = PlainStageDirectory();
    // Without a plain stage, each request ends up as the sanitized build.
    if (plain.empty()) build = StagedBuild::Sanitized;
    if (build == build_) return;
    const fs::path stage = build == StagedBuild::Plain ? plain : StageDirectory();
    const fs::path other = build == StagedBuild::Plain ? StageDirectory() : plain;
    for (const std::string& relative : staged_) {
        // A link the test has since replaced with a file of its own stays as the test left it.
        const fs::path link = root_ / relative;
        std::error_code error;
        // Only a link that still points into the build being left, and has a counterpart in the
        // new one, is moved. With stages /s and /p, kestrun pointing to /s/kestrun becomes
        // /p/kestrun. The symlink test comes first because read_symlink throws on anything else.
        if (!fs::is_symlink(link, error) || fs::read_symlink(link, error) != other / relative ||
            !fs::exists(stage / relative))
            continue;
        fs::remove(link, error);
        fs::create_symlink(stage / relative, link);
    }
    build_ = build;
}

RunResult Installation::run(const std::vector<std::string>& arguments,
                            const std::map<std::string, std::string>& environment) const
{
    useBuild(policy_ == BuildPolicy::Plain && !nextSanitized_ ? StagedBuild::Plain
                                                              : StagedBuild::Sanitized);
    // The request for a sanitized run holds for one run only.
    nextSanitized_ = false;
    // KEST_RUN_BUILDS_LOG: a line a run, its build and test, for counting what each build runs.
    if (const char* builds = std::getenv("KEST_RUN_BUILDS_LOG")) {
        // Null when no test is running, which the log line shows as "-".
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::ofstream(builds, std::ios::app)
            << (build_ == StagedBuild::Plain ? "plain " : "sanitized ")
            << (test ? std::string(test->test_suite_name()) + "." + test->name() : "-") << "\n";
    }
    std::vector<std::string> command = {(root_ / "kestrun").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> variables = environment;
    // emplace keeps a log path the caller has given; log() still reads kestrun.log in the root.
    variables.emplace("KEST_LogPath", (root_ / "kestrun.log").string());
    std::error_code ignored;
    // The stub plugin appends to this file, so it is removed to leave only the phases of the
    // coming run.
    fs::remove(root_ / "plugin-phases.txt", ignored);

    RunResult result;
    result.exitStatus = Spawn(root_, command, variables, "kestrun.out", "kestrun.err");
    result.out = readFile("kestrun.out");
    result.err = readFile("kestrun.err");
    return result;
}

std::string Installation::log() const
{
    // A line break before the first line, so that every label is found after one.
    std::string text = "\n" + readFile("kestrun.log");
    for (const std::string label :
         {"Time Stamp:\t", "Process ID:\t", "Node name:\t", "Release:\t", "Version:\t"}) {
        // Masks values that differ between machines and runs: "Process ID:\t4711" becomes "Process
        // ID:\t-". Searching with the line break in front matches a label only at the start of a
        // line.
        for (std::size_t at = text.find("\n" + label); at != std::string::npos;
             at = text.find("\n" + label, at + 1)) {
            const std::size_t value = at + 1 + label.size();
            const std::size_t end = text.find('\n', value);
            // A value on a last line without a line break is replaced up to the end of the text.
            text.replace(value, end == std::string::npos ? std::string::npos : end - value, "-");
        }
    }
    // Drops the line break added above; the text holds at least that character, so this cannot
    // throw.
    return text.substr(1);
}

std::vector<std::string> Installation::logLines() const
{
    std::vector<std::string> lines;
    for (const std::string& line : Lines(log())) {
        // Log lines start with the time ("%X", e.g. 08:44:12) and " - ".
        const auto dash = line.find(" - ");
        // In "08:44:12 - ready" the separator is at 8 and the first colon at 2, so "ready" is
        // kept. A line without a colon fails, since npos is larger than any position.
        if (dash != std::string::npos && dash <= 12 && line.find(':') < dash) {
            lines.push_back(line.substr(dash + 3));
        }
    }
    return lines;
}

std::vector<std::string> Installation::pluginPhases() const
{
    // Empty when the last run never reached the stub plugin, as run removes the file beforehand.
    return Lines(readFile("plugin-phases.txt"));
}

}  // namespace kest::e2e

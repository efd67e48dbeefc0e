// A temporary installation of kestrun for end-to-end tests: the staged program and libraries,
// a configuration that logs everything into the directory, databases written by the tools from
// fixtures, and a way to run the program there and read what it wrote.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kest::e2e {

// A model record for the driver database. The XML texts are written as the model's files; an
// empty text leaves that entry out of the record.
struct ModelFixture {
    std::string name;
    std::string productPlugin = "plugins/libKestStubPlugin.so";
    std::string initFunction = "InitializeProductPlugin";
    std::string featureXML;
    std::string constraintXML;
    std::string guiXML;
    // An older model: the host library and the model name the host hands the plugin.
    std::string hostLibrary;
    std::string hostModelName;
};

// The staged build a run of kestrun takes.
enum class StagedBuild {
    Sanitized,  // the test tree's own stage (KEST_STAGE_DIR), under the sanitizers
    Plain,      // the plain optimised build's stage (KEST_PLAIN_STAGE_DIR), where it is set
};

// Which build each run takes. A table of jobs (rows that print what was asked, from the command
// line, a settings file given with the job or the window) runs on the plain stage, where a job
// costs a quarter of a sanitized one; a row the table marks stays sanitized. Tables whose rows free
// and re-read state (a dialog cancelled, reopened or reset, settings saved and read back), refuse
// hostile input or fail on purpose keep every run sanitized.
enum class BuildPolicy {
    Sanitized,
    Plain,
};

struct RunResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string out;      // standard output
    std::string err;      // standard error before the logger took it over
};

class Installation {
  public:
    // Lays out the directory from the stage tree (KEST_STAGE_DIR): kestrun, kestlib/, the stub
    // plugin in plugins/, and testfiles/ProtoConfig.xml with every module logging at level 4.
    Installation();
    // Removes the directory unless KEST_KEEP_E2E is set (then its path is printed).
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void writeFile(const std::string& relative, const std::string& text) const;
    // Links the stage tree's file at `relative` into the installation at the same place; false when
    // the stage has no such file.
    bool linkFromStage(const std::string& relative) const;
    std::string readFile(const std::string& relative) const;

    // Adds the model and writes db/kestrun.db with every model added so far (kestdriverdb).
    void addModel(const ModelFixture& model);
    // The message table (tools/driverdb/README.md) that the next addModel writes with.
    void setMessages(const std::string& table);
    // Writes db/que.zdb from a kestqueuedb description (tools/queuedb/README.md).
    void writeQueues(const std::string& description);

    // The build the runs take from now on (Sanitized at first). Without a plain stage every run
    // is sanitized.
    void setBuildPolicy(BuildPolicy policy) { policy_ = policy; }
    // The next run takes the sanitized build whatever the policy: a row whose path frees and
    // re-reads state (a settings file read, a dialog cancelled) or refuses hostile input.
    void sanitizeNextRun() const { nextSanitized_ = true; }
    // The build the last run took.
    StagedBuild lastBuild() const { return build_; }

    // Runs kestrun in the directory with the arguments (after the program name) and the extra
    // environment; the log goes to kestrun.log there (KEST_LogPath).
    RunResult run(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {}) const;

    // The log of the last run, each line without its time prefix ("FATAL/Application:  ...").
    std::vector<std::string> logLines() const;
    // The log of the last run. The values of the block naming the run (time stamp, process id,
    // system) are left out: they change from run to run, and a process id can hold the digits
    // of a passcode that a test makes sure the log never shows.
    std::string log() const;
    bool logContains(const std::string& text) const
    {
        return log().find(text) != std::string::npos;
    }

    // What the stub plugin recorded: one line per phase call, "phase <n> <DriverMode>" followed
    // by the features as " <name>=<value>" (secrets as ****).
    std::vector<std::string> pluginPhases() const;

  private:
    // Points every link into the stage at the build's stage (a file that stage lacks keeps its
    // link).
    void useBuild(StagedBuild build) const;

    std::filesystem::path root_;
    // The links made into the stage, relative to both.
    mutable std::vector<std::string> staged_;
    BuildPolicy policy_ = BuildPolicy::Sanitized;
    mutable StagedBuild build_ = StagedBuild::Sanitized;
    mutable bool nextSanitized_ = false;
    std::vector<std::string> models_;
    bool messages_ = false;
};

}  // namespace kest::e2e

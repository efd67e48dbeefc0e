#include "SampleInstallation.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

namespace kest::e2e {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kModelFolder = fs::path(KEST_MODELS_DIR) / "TintaraT1";
// Each model's golden files are in a folder of its name.
const fs::path kGoldenFolder = fs::path(KEST_GOLDEN_DIR) / "TintaraT1";

// Records its arguments and the file it is given, then exits with $LP_EXIT.
const char* const kRecordingLp =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$LP_RECORD/lp-args\"\n"
    "cp \"$4\" \"$LP_RECORD/spooled\"\n"
    "exit \"${LP_EXIT:-0}\"\n";

}  // namespace

SampleInstallation::SampleInstallation()
{
    const fs::path root = installation_.root();
    if (root.empty()) return;
    fs::create_directories(root / "plugins");
    fs::create_symlink(KEST_PRODUCT_PLUGIN, root / "plugins" / "libTintaraT1.so");

    ModelFixture model;
    model.name = "TintaraT1";
    model.productPlugin = "plugins/libTintaraT1.so";
    model.featureXML = ReadAll(kModelFolder / "features.xml");
    model.constraintXML = ReadAll(kModelFolder / "constraints.xml");
    model.guiXML = ReadAll(kModelFolder / "gui.xml");
    // The model's translations, for the runs in another language than the environment's "C".
    installation_.setMessages(ReadAll(kModelFolder / "messages.txt"));
    installation_.addModel(model);
    installation_.writeFile("db/media.tbl", ReadAll(kModelFolder / "media.tbl"));
    installation_.writeFile("sample-queue-defaults.xml",
                            ReadAll(kModelFolder / "sample-queue-defaults.xml"));
    installation_.writeQueues(ReadAll(kModelFolder / "sample-queues.conf"));

    // The staged a2ps and its configuration, where the text N-up renderer runs them from.
    installation_.linkFromStage("bin/bin/a2ps");
    installation_.linkFromStage("bin/etc/a2ps.cfg");
    installation_.writeFile("bin/lp", kRecordingLp);
    fs::permissions(root / "bin" / "lp", fs::perms::owner_all);
    fs::create_directories(transmitFolder());
    fs::create_directories(root / "lp");
}

std::map<std::string, std::string> SampleInstallation::environment() const
{
    const char* path = std::getenv("PATH");
    return {
        {"PATH", (installation_.root() / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")},
        {"KEST_SpoolDirectory", spoolRoot().string()},
        {"LP_RECORD", (installation_.root() / "lp").string()},
        {"TZ", "UTC"},
        {"LANG", "C"},
        {"LC_ALL", "C"},
    };
}

PrintResult SampleInstallation::print(const std::string& printFile,
                                      const std::vector<std::string>& options, int lpExitStatus,
                                      std::map<std::string, std::string> extraEnvironment)
{
    std::vector<std::string> arguments = {std::string("-d") + kQueue, "-oNoUi", "-uann",
                                          "-tReport"};
    for (const std::string& option : options) arguments.push_back("-o" + option);
    arguments.push_back(printFile);

    std::map<std::string, std::string> variables = environment();
    variables["LP_EXIT"] = std::to_string(lpExitStatus);
    for (auto& [name, value] : extraEnvironment) variables[name] = value;

    std::error_code ignored;
    fs::remove(installation_.root() / "lp" / "lp-args", ignored);
    fs::remove(installation_.root() / "lp" / "spooled", ignored);

    PrintResult result;
    result.run = installation_.run(arguments, variables);
    std::istringstream lines(installation_.readFile("lp/lp-args"));
    for (std::string line; std::getline(lines, line);) result.lpArguments.push_back(line);
    result.spooled = installation_.readFile("lp/spooled");
    return result;
}

std::string ReadGolden(const std::string& name)
{
    return ReadAll(kGoldenFolder / name);
}

std::string Golden(const std::string& name, const std::string& text)
{
    if (std::getenv("KEST_UPDATE_GOLDEN")) {
        std::ofstream(kGoldenFolder / name, std::ios::binary | std::ios::trunc) << text;
    }
    return ReadGolden(name);
}

}  // namespace kest::e2e

#include "SampleInstallation.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include "SampleJobs.h"

namespace kest::e2e {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return test::ReadStream(in);
}

// Each model's golden files are in a folder of its name.
const fs::path kGoldenFolder = fs::path(KEST_GOLDEN_DIR) / "TintaraT1";

// The folder of the model's documents and media table: the build's for a model written as
// another's differences, else its own.
fs::path DocumentFolder(const std::string& model)
{
    const fs::path assembled = fs::path(KEST_MODELS_BUILD_DIR) / model;
    // The presence of features.xml decides for the whole folder, so an assembled folder that has
    // it must also hold the constraints, dialog and media documents.
    return fs::exists(assembled / "features.xml") ? assembled : fs::path(KEST_MODELS_DIR) / model;
}

// The model's translations, with those of the model it is based on first.
std::string Messages(const std::string& model)
{
    // Translations are read from the model's own folder even when its documents are assembled by
    // the build. The function calls itself for the base, so with C based on B and B on A the
    // result is A, B, C; the chain must end at a model without a "based-on" file.
    const fs::path folder = fs::path(KEST_MODELS_DIR) / model;
    std::string messages;
    if (fs::exists(folder / "based-on")) {
        std::string base = ReadAll(folder / "based-on");
        // Cuts the line end off the name: in "RavelR1\n" the last kept character is at 6, so
        // erasing starts at 7.
        base.erase(base.find_last_not_of(" \n") + 1);
        messages = Messages(base);
    }
    return messages + ReadAll(folder / "messages.txt");
}

// Records its arguments and the file it is given, then exits with $LP_EXIT.
const char* const kRecordingLp =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$LP_RECORD/lp-args\"\n"
    "cp \"$4\" \"$LP_RECORD/spooled\"\n"
    "exit \"${LP_EXIT:-0}\"\n";

}  // namespace

SampleInstallation::SampleInstallation(const SampleModel& sample) : sample_(sample)
{
    const fs::path root = installation_.root();
    // With an empty root the paths below would become relative to the working directory, so
    // nothing is set up.
    if (root.empty()) return;
    const std::string name = sample.model;
    const std::string library = "lib" + name + ".so";
    // The staged plugin, of the build each run takes.
    installation_.linkFromStage("plugins/" + library);

    const fs::path documents = DocumentFolder(name);
    const fs::path data = fs::path(KEST_MODELS_DIR) / name;
    ModelFixture model;
    model.name = name;
    model.productPlugin = "plugins/" + library;
    model.featureXML = ReadAll(documents / "features.xml");
    model.constraintXML = ReadAll(documents / "constraints.xml");
    model.guiXML = ReadAll(documents / "gui.xml");
    // The model's translations, for the runs in another language than the environment's "C".
    installation_.setMessages(Messages(name));
    installation_.addModel(model);
    installation_.writeFile("db/media.tbl", ReadAll(documents / "media.tbl"));
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string file = entry.path().filename().string();
        // The hyphen after "queue" matters: "sample-queue-a.xml" is copied under its own name,
        // while "sample-queues.conf" is left for writeQueues below.
        if (file.starts_with("sample-queue-") && file.ends_with(".xml"))
            installation_.writeFile(file, ReadAll(entry.path()));
    }
    installation_.writeQueues(ReadAll(data / "sample-queues.conf"));

    // The staged a2ps and its configuration, where the text N-up renderer runs them from.
    installation_.linkFromStage("bin/bin/a2ps");
    installation_.linkFromStage("bin/etc/a2ps.cfg");
    // The script copies its fourth argument as the spool file, so it depends on the lp command
    // line having the file in that place.
    installation_.writeFile("bin/lp", kRecordingLp);
    // The script must be executable to be run as lp from PATH.
    fs::permissions(root / "bin" / "lp", fs::perms::owner_all);
    fs::create_directories(transmitFolder());
    // The recording script writes into this folder and does not create it. It is separate from the
    // script itself, which is bin/lp.
    fs::create_directories(root / "lp");
}

std::map<std::string, std::string> SampleInstallation::environment() const
{
    // The inherited PATH stays behind the installation's bin, since the recording script itself
    // needs cp; the fixed folders serve only when PATH is unset.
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
    std::vector<std::string> arguments = {std::string("-d") + sample_.queue, "-oNoUi", "-uann",
                                          "-tReport"};
    for (const std::string& option : options) arguments.push_back("-o" + option);
    arguments.push_back(printFile);

    std::map<std::string, std::string> variables = environment();
    variables["LP_EXIT"] = std::to_string(lpExitStatus);
    // Applied last, so a test can override any variable set above, LP_EXIT included.
    for (auto& [name, value] : extraEnvironment) variables[name] = value;

    std::error_code ignored;
    // Without this, a run that never reaches lp would show the record of the run before it. The
    // error code form keeps a missing file from throwing.
    fs::remove(installation_.root() / "lp" / "lp-args", ignored);
    fs::remove(installation_.root() / "lp" / "spooled", ignored);

    PrintResult result;
    result.run = installation_.run(arguments, variables);
    std::istringstream lines(installation_.readFile("lp/lp-args"));
    // The script prints one argument per line, so an argument containing a line break would appear
    // here as two.
    for (std::string line; std::getline(lines, line);) result.lpArguments.push_back(line);
    result.spooled = installation_.readFile("lp/spooled");
    return result;
}

std::map<std::string, std::string> AddGuiQueue(SampleInstallation& sample, const SampleModel& model,
                                               const std::string& script, const std::string& ticket)
{
    Installation& installation = sample.installation();
    const std::string queue = model.queue;
    // The present queue text is passed along with the new section, so the earlier queues stay. For
    // the Tintara sample the section is "tintara-gui", with transmit "tintara-kdw" and lpd
    // "tintara-raw".
    installation.writeQueues(installation.readFile("queues.txt") + "\n[queue " + queue +
                             "-gui]\ntransmit = " + model.transmitQueue + "\nlpd = " + queue +
                             "-raw\nmodel = " + model.model + "\nui = yes\n" +
                             (ticket.empty() ? "" : "ticket = " + ticket + "\n"));
    installation.writeFile("plain.ps", kTwoPagePostScript);
    installation.writeFile("script.txt", script);
    auto environment = sample.environment();
    environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
    // Only the transcript's path is set here; the file is not created. The settings take effect
    // only if the caller passes the returned map to its run.
    environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
    return environment;
}

std::string ModelDocument(const std::string& model, const std::string& document)
{
    return ReadAll(DocumentFolder(model) / document);
}

std::string ReadGolden(const std::string& name)
{
    return ReadAll(kGoldenFolder / name);
}

std::string Golden(const std::string& name, const std::string& text)
{
    return ModelGolden("TintaraT1", name, text);
}

std::string ReadModelGolden(const std::string& model, const std::string& name)
{
    return ReadAll(fs::path(KEST_GOLDEN_DIR) / model / name);
}

std::string ModelGolden(const std::string& model, const std::string& name, const std::string& text)
{
    const fs::path folder = fs::path(KEST_GOLDEN_DIR) / model;
    // Being set is enough, whatever the value. The text returned is then the text just written, so
    // a comparison with it cannot reveal a difference in such a run.
    if (std::getenv("KEST_UPDATE_GOLDEN")) {
        fs::create_directories(folder);
        // The temporary stream closes at the end of this statement, which flushes the file before
        // it is read back below.
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    }
    return ReadAll(folder / name);
}

}  // namespace kest::e2e

// Printing with an older model in a test installation: the transmit queue's spool folder under
// <root>/spool and, first on PATH, an lp and an lpr that record how they were run and the job
// file they were given instead of spooling it.
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include <memory>

#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "PrivateScheduler.h"
#include "SampleJobs.h"

namespace kest::e2e {

// The spooler the tests' queues print to: it notes the name it was called by (lp or lpr), its
// arguments and the job. Every job of the tables passes through it, so the name comes from the
// shell itself rather than a program started for it.
inline const char* const kRecordingSpooler =
    "#!/bin/sh\n"
    "printf '%s\\n' \"${0##*/}\" \"$@\" > \"$SPOOLER_RECORD/args\"\n"
    "for last; do :; done\n"
    "cp \"$last\" \"$SPOOLER_RECORD/job\"\n"
    "exit \"${SPOOLER_EXIT:-0}\"\n";

// The staged files an Opalis K6 installation runs on: the older host, libOpalisK6, the sample
// models and queues (among them "opalis6") and the modules' log levels.
inline const std::vector<std::string> kOpalisK6Staged = {
    "lib/libuikit.so", "plugins/older/libOpalisK6.so", "db/kestrun.db", "db/que.zdb",
    "testfiles/ProtoConfig.xml"};

// Replaces the staged queues by the default queue "opalis6ui" of the Opalis K6, whose jobs the
// user sets up in the window, transmitting through "opalis6-kdw" as the sample "opalis6" does.
inline void UseOpalisK6WindowQueue(Installation& installation)
{
    std::filesystem::remove(installation.root() / "db" / "que.zdb");
    installation.writeQueues(
        "[default]\nqueue = opalis6ui\n\n[queue opalis6ui]\ntransmit = opalis6-kdw\n"
        "lpd = opalis6-raw\nmodel = OpalisK6\ntype = 0\nui = yes\n\n"
        "[transmit opalis6-kdw]\ntarget = 127.0.0.1\n");
}

// Prepares the installation and returns the environment to run kestrun with; the printing
// subsystem is forced to `subsystem` unless it is empty.
inline std::map<std::string, std::string> OlderPrinting(Installation& installation,
                                                        const std::string& transmitQueue,
                                                        const std::string& subsystem = "V5")
{
    namespace fs = std::filesystem;
    const fs::path root = installation.root();
    fs::create_directories(root / "spool" / transmitQueue);
    fs::create_directories(root / "spooler");
    for (const char* program : {"lp", "lpr"}) {
        installation.writeFile(std::string("bin/") + program, kRecordingSpooler);
        fs::permissions(root / "bin" / program, fs::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    std::map<std::string, std::string> environment = {
        {"PATH", (root / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")},
        {"KEST_SpoolDirectory", (root / "spool").string()},
        {"SPOOLER_RECORD", (root / "spooler").string()},
        {"TZ", "UTC"},
        {"USER", "alice"},
        // The queues' printers are addresses where no agent answers, and a model with status on
        // asks them when its window starts: one try per SNMP version, as short as the setting
        // allows to still send it, instead of the users' two seconds each, which only made every
        // run wait. A test of the printer status with an agent or a silent peer sets its own.
        {"KEST_SnmpTimeout", "10"},
        {"KEST_SnmpRetries", "0"},
    };
    if (!subsystem.empty()) environment["KEST_PrintingSubsystem"] = subsystem;
    return environment;
}

// The files left in the transmit queue's spool folder (without the job counter).
inline std::vector<std::string> LeftInSpool(const Installation& installation,
                                            const std::string& transmitQueue)
{
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(installation.root() / "spool" / transmitQueue))
        if (entry.path().filename() != ".seq") files.push_back(entry.path().filename());
    return files;
}

// The recording spooler also notes, in "spooler/spool", what the spool folder holds while it has
// the job.
inline void RecordSpoolFolder(Installation& installation, const std::string& transmitQueue)
{
    std::string spooler = kRecordingSpooler;
    spooler.insert(spooler.find('\n') + 1, "ls \"$KEST_SpoolDirectory/" + transmitQueue +
                                               "\" > \"$SPOOLER_RECORD/spool\"\n");
    installation.writeFile("bin/lp", spooler);
}

// Why the private CUPS scheduler cannot run here; null when it can.
inline const char* PrivateSchedulerUnavailable()
{
    if (geteuid() != 0)
        return "the private CUPS scheduler needs root; run the tests as root to include it";
    if (::access("/usr/bin/lpr", X_OK) != 0) return "lpr (cups-bsd) is not installed";
    return nullptr;
}

// A private scheduler whose queue `transmitQueue` delivers to `printer`, and the environment in
// which the real lpr reaches it (the printing subsystem found as CUPS answers); null when it did
// not start.
inline std::unique_ptr<PrivateScheduler> UsePrivateScheduler(
    const PrinterListener& printer, const std::string& transmitQueue,
    std::map<std::string, std::string>& environment)
{
    char folder[] = "/tmp/kestrun-cups-XXXXXX";
    if (mkdtemp(folder) == nullptr) return nullptr;
    auto scheduler = std::make_unique<PrivateScheduler>(folder, transmitQueue, printer.port());
    if (!scheduler->started()) return nullptr;
    const char* path = std::getenv("PATH");
    environment["PATH"] = path ? path : "/usr/bin:/bin";
    environment["CUPS_SERVER"] = scheduler->server();
    environment.erase("KEST_PrintingSubsystem");
    return scheduler;
}

// An older model's driver-database record: the plugin the older host loads and the model name it
// hands the plugin.
inline void AddOlderModel(Installation& installation, const std::string& name,
                          const std::string& plugin, const std::string& hostName)
{
    ModelFixture model;
    model.name = name;
    model.productPlugin = plugin;
    model.initFunction = "";
    model.hostLibrary = "lib/libuikit.so";
    model.hostModelName = hostName;
    installation.addModel(model);
}

// A test installation of an older model from the stage tree (the host, the model's plugin
// plugins/older/lib<model>.so and its record) with `queues` as its queue settings; false when a
// staged file is missing.
inline bool InstallOlderPlugin(Installation& installation, const std::string& model,
                               const std::string& hostName, const char* queues)
{
    const std::string plugin = "plugins/older/lib" + model + ".so";
    // The host once, however many models the installation has.
    const bool host = std::filesystem::exists(installation.root() / "lib/libuikit.so") ||
                      installation.linkFromStage("lib/libuikit.so");
    if (!host || !installation.linkFromStage(plugin)) return false;
    AddOlderModel(installation, model, plugin, hostName);
    installation.writeQueues(queues);
    return true;
}

// The Opalis K6's.
inline bool InstallOpalisK6(Installation& installation, const char* queues)
{
    return InstallOlderPlugin(installation, "OpalisK6", "Corvane Opalis K6", queues);
}

// Replaces the installation's own files at `relative` by links to the stage tree's (the staged
// sample queues and models, libraries, tools); false naming the first that is not staged.
inline bool UseStaged(Installation& installation, const std::vector<std::string>& relative,
                      std::string& missing)
{
    for (const std::string& path : relative) {
        std::filesystem::remove(installation.root() / path);
        if (!installation.linkFromStage(path)) {
            missing = path;
            return false;
        }
    }
    return true;
}

// The stage tree the tests run against: the one KEST_STAGE_DIR names, else the build's own.
inline std::filesystem::path StageDir()
{
    const char* stageVariable = std::getenv("KEST_STAGE_DIR");
    return stageVariable ? stageVariable : KEST_BUILT_STAGE_DIR;
}

// Staged older plugins that are test fixtures, not models.
inline const char* const kOlderFixturePlugins[] = {
    "libKSTarnFixture.so", "libMultifunctionFixture.so", "libRavelFixture.so", "libShowcaseK2.so",
    "libLanFaxLoader.so"};

// The staged older models: the folder name of each plugin staged as plugins/older/lib<name>.so
// that is not a test fixture, in name order.
inline std::vector<std::string> StagedOlderModels()
{
    std::vector<std::string> models;
    for (const auto& entry : std::filesystem::directory_iterator(StageDir() / "plugins/older")) {
        const std::string file = entry.path().filename();
        if (file.size() <= 6 || !file.starts_with("lib") || !file.ends_with(".so") ||
            std::find(std::begin(kOlderFixturePlugins), std::end(kOlderFixturePlugins), file) !=
                std::end(kOlderFixturePlugins))
            continue;
        models.push_back(file.substr(3, file.size() - 6));
    }
    std::sort(models.begin(), models.end());
    return models;
}

// The documents a staged older plugin carries: each is a constant text of the library that starts
// with the XML declaration. Read once a process: the tables' row generators read every staged
// plugin's documents as each test program starts, and the sanitized plugins are megabytes.
inline std::vector<std::string> EmbeddedDocuments(const std::filesystem::path& library)
{
    static std::map<std::string, std::vector<std::string>> read;
    const auto [known, added] = read.try_emplace(library.string());
    if (!added) return known->second;
    std::vector<std::string>& documents = known->second;
    const int descriptor = open(library.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || status.st_size <= 0) {
        if (descriptor >= 0) close(descriptor);
        return documents;
    }
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (mapped == MAP_FAILED) return documents;
    const std::string_view image(static_cast<const char*>(mapped), size);
    const std::string_view start = "<?xml version=\"1.0\"?>\n<";
    for (std::size_t at = image.find(start); at != std::string_view::npos;
         at = image.find(start, at + 1)) {
        documents.emplace_back(image.substr(at, image.find('\0', at) - at));
    }
    munmap(mapped, size);
    return documents;
}

// The value of `key="..."` in a document's line ("" when the line has none).
inline std::string AttributeOf(const std::string& line, const std::string& key)
{
    const std::string marker = " " + key + "=\"";
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) return "";
    const std::size_t from = at + marker.size();
    return line.substr(from, line.find('"', from) - from);
}

// A script word: quoted unless plain.
inline std::string ScriptWord(const std::string& text)
{
    return text.find_first_of(" \"") == std::string::npos ? text : "\"" + text + "\"";
}

// Where an element stands in a document (one element a line, as olderdocs writes it): the
// elements open around its line, outermost first, each as (element, name), and the line itself.
struct ElementPlace {
    std::vector<std::pair<std::string, std::string>> open;
    std::string line;

    // The script line that chooses the notebook page it stands on ("" on none).
    std::string pageChoice() const
    {
        std::string set, page;
        for (const auto& [element, name] : open) {
            if (element == "NotebookSet") set = name;
            if (element == "NotebookPage") page = name;
        }
        return page.empty() ? "" : "choose " + ScriptWord(set) + " " + ScriptWord(page) + "\n";
    }
};

// The first line of a document that `found` takes (given its element and the line), before the
// first element `stopAt` when one is named; nullopt when there is none.
inline std::optional<ElementPlace> FindElement(
    const std::string& document,
    const std::function<bool(const std::string& element, const std::string& line)>& found,
    const std::string& stopAt = "")
{
    std::istringstream lines(document);
    ElementPlace place;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find('<');
        if (start == std::string::npos) continue;
        if (line.compare(start, 2, "</") == 0) {
            if (!place.open.empty()) place.open.pop_back();
            continue;
        }
        const std::string element = line.substr(start + 1, line.find(' ', start) - start - 1);
        if (!stopAt.empty() && element == stopAt) break;
        if (found(element, line)) {
            place.line = line;
            return place;
        }
        if (line.find("/>") == std::string::npos)
            place.open.emplace_back(element, AttributeOf(line, "Name"));
    }
    return std::nullopt;
}

// The select features of a feature definition (as olderdocs writes it, one element a line) and
// their options, in order.
inline std::map<std::string, std::vector<std::string>> SelectFeatures(const std::string& definition)
{
    std::map<std::string, std::vector<std::string>> features;
    std::istringstream lines(definition);
    std::string line, feature;
    while (std::getline(lines, line)) {
        if (line.find("<Feature ") != std::string::npos) {
            feature = AttributeOf(line, "Keyword");
            if (line.find("<Select ") != std::string::npos) features[feature];
        }
        if (line.find("<Option ") != std::string::npos && features.count(feature) != 0) {
            features[feature].push_back(AttributeOf(line, "Keyword"));
        }
    }
    return features;
}

// The documents a staged older plugin carries (plugins/older/lib<plugin>.so); none when the
// plugin is not staged.
inline std::vector<std::string> StagedPluginDocuments(const std::string& plugin)
{
    return EmbeddedDocuments(StageDir() / "plugins" / "older" / ("lib" + plugin + ".so"));
}

// A staged older plugin's main window definition and feature definition; false when it lacks one.
inline bool StagedWindowAndFeatures(const std::string& plugin, std::string& gui,
                                    std::string& definition)
{
    for (const std::string& document : StagedPluginDocuments(plugin)) {
        if (document.find("<WindowFrame Name=\"Main Driver Window\"") != std::string::npos)
            gui = document;
        if (document.find("<PrintDriver") != std::string::npos) definition = document;
    }
    return !gui.empty() && !definition.empty();
}

// Links every staged older plugin and library, the driver database, the log settings and a2ps
// into the installation, so that any older model's queue finds what it loads; false naming the
// first that is not staged.
inline bool UseEveryStagedOlderModel(Installation& installation, std::string& missing)
{
    for (const char* folder : {"lib", "plugins/older"})
        for (const auto& entry : std::filesystem::directory_iterator(StageDir() / folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string relative =
                std::string(folder) + "/" + entry.path().filename().string();
            if (!installation.linkFromStage(relative)) {
                missing = relative;
                return false;
            }
        }
    return UseStaged(
        installation,
        {"db/kestrun.db", "testfiles/ProtoConfig.xml", "bin/bin/a2ps", "bin/etc/a2ps.cfg"},
        missing);
}

// Ghostscript renders the PostScript of an older model's job file: from "%!PS" (after the PJL
// head) to the PJL end of job.
inline test::GhostscriptRun RenderWithoutPjl(const Installation& installation,
                                             const std::string& jobFile)
{
    const std::size_t begin = std::min(jobFile.find("%!PS"), jobFile.size());
    const std::size_t end = jobFile.rfind("\x1b%-12345X@PJL EOJ");
    installation.writeFile(
        "rendered.ps",
        jobFile.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    return test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
}

// Ghostscript renders a job file from its PostScript header ("%!PS") to its end; the whole file
// when it has none.
inline test::GhostscriptRun RenderFromHeader(const Installation& installation,
                                             const std::string& jobFile)
{
    installation.writeFile("rendered.ps",
                           jobFile.substr(std::min(jobFile.find("%!PS"), jobFile.size())));
    return test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
}

// The PostScript of a job file: from its header ("%!PS") to the universal exit that ends it.
inline std::string JobPostScript(const std::string& job)
{
    const std::size_t begin = std::min(job.find("%!PS"), job.size());
    const std::size_t end = job.find("\x1b%-12345X", begin);
    return job.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The procedures the models' printers hold that no job defines, so that Ghostscript runs the jobs
// and codes that call them; each a stand-in that takes its operands and does nothing else.
inline constexpr const char* kDeviceProcedures =
    "%!PS\n"
    // The tray by the device's name for it: the media codes of line A (Ravel R5, R12, Tintara
    // T4), the Tintara T3 and the Opalis K10.
    "userdict /corvane$MediaInputTray { pop } put\n"
    // The ProcSet of the Ravel R12's printer: its codes of the covers (SPCoverOptions), the
    // separator tray (AdvSeparatorTray) and edge-to-edge printing (EdgeToEdgePrinting).
    "/RRCustomProcs << /setcoverpages { pop pop } /setslipsheetsource { pop } /edgetoedge { pop } "
    ">> /ProcSet defineresource pop\n";

// Each page's size and duplexing (and the further page-device `keys`) as Ghostscript sets up the
// page device for a job file's PostScript, on an interpreter whose own page is Letter, so that a
// size code that fails shows as Letter whatever the machine's paper.
inline test::PageDeviceRun RenderPageDevices(const Installation& installation,
                                             const std::string& jobFile,
                                             const std::vector<std::string>& keys = {})
{
    installation.writeFile("rendered.ps", JobPostScript(jobFile));
    return test::RenderPageDevices({(installation.root() / "rendered.ps").string()}, keys);
}

// The page device requests a job's PostScript makes as Ghostscript runs it: the value of `key`
// in each that names it, in order, each followed by a blank ("" when none does). What was asked
// for, not what the device kept: Ghostscript drops or answers some keys its own way.
inline std::string Requested(const Installation& installation, const std::string& job,
                             const std::string& key)
{
    installation.writeFile("rendered.ps", JobPostScript(job));
    const std::string output = test::ProgramOutput(
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", "-c",
         "/setpagedevice { dup /" + key + " known { (%%Requested: ) print dup /" + key +
             " get == } if systemdict /setpagedevice get exec } bind def",
         "-f", (installation.root() / "rendered.ps").string()});
    std::string values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("%%Requested: ", 0) == 0) values += line.substr(13) + " ";
    }
    return values;
}

// The PostScript of a job file behind its transmit header (the ".file" line and those before
// it), every PJL line and every line that starts with the universal exit left out.
inline std::string PostScriptWithoutPjlLines(const std::string& jobFile)
{
    std::istringstream lines(jobFile.substr(jobFile.find("\n.file ") + 1));
    std::string line;
    std::getline(lines, line);
    std::string postscript;
    while (std::getline(lines, line)) {
        if (line.rfind("@PJL", 0) == 0 || line.rfind("\x1b%-12345X", 0) == 0) continue;
        postscript += line + "\n";
    }
    return postscript;
}

// Ghostscript renders PostScriptWithoutPjlLines of a job file.
inline test::GhostscriptRun RenderWithoutPjlLines(const Installation& installation,
                                                  const std::string& jobFile)
{
    installation.writeFile("rendered.ps", PostScriptWithoutPjlLines(jobFile));
    return test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
}

// Where a job's ZOLT special-page ticket stands: it begins right after the header's comments
// (`begin`) and ends before `end`; npos for both when the job has none there.
struct ZoltTicketPlace {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
};
inline ZoltTicketPlace FindZoltTicket(const std::string& job)
{
    const std::string comments = "%%EndComments\n";
    const std::string ticketEnd = "%%EndZOLTTicket\n";
    const std::size_t after = job.find(comments);
    if (after == std::string::npos) return {};
    const std::size_t end = job.find(ticketEnd, after);
    if (end == std::string::npos) return {};
    return {after + comments.size(), end + ticketEnd.size()};
}
// The job's ZOLT special-page ticket from where it stands; "" when the job has none there.
inline std::string ZoltTicketOf(const std::string& job)
{
    const ZoltTicketPlace place = FindZoltTicket(job);
    if (place.end == std::string::npos) return "";
    return job.substr(place.begin, place.end - place.begin);
}

// A GUI script piece with the Add Inserts dialog open over an empty special pages list: inserts
// after pages 1-150 leave the Add Inserts button on, one more after page 151 turns it off (and
// leaves Add Exceptions on).
inline constexpr const char* kInsertsPast150Script =
    R"script(choose SPAddInsertOptions "After Page(s)"
type InsertedPages 1-150
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 150
expect "Add Inserts TBItem" enabled
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 151
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 151
expect "Add Inserts TBItem" disabled
expect "Add Exceptions TBItem" enabled
)script";

// Runs kestrun with a GUI script, its run into `result`; the transcript it wrote ("" when the
// window never ran).
inline std::string RunOlderScript(Installation& installation,
                                  std::map<std::string, std::string> environment,
                                  const std::vector<std::string>& arguments,
                                  const std::string& script, RunResult& result)
{
    namespace fs = std::filesystem;
    installation.writeFile("script.txt", script);
    fs::remove(installation.root() / "transcript.txt");
    environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
    environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
    result = installation.run(arguments, environment);
    return fs::exists(installation.root() / "transcript.txt")
               ? installation.readFile("transcript.txt")
               : "";
}

// A name or value as a GUI script's word: quoted, its quotes and backslashes escaped.
inline std::string Quoted(const std::string& word)
{
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Whether a script stopped at a choice the window does not take (its line is the one before the
// stop): an option the rules disable, or one the control does not offer.
inline bool StoppedAtARefusedChoice(const std::string& transcript)
{
    const std::size_t stop = transcript.find("script stopped at line ");
    if (stop == std::string::npos || stop == 0) return false;
    const std::string why = transcript.substr(0, stop);
    const std::string step = why.substr(why.rfind('\n', why.size() - 2) + 1);
    return step.starts_with("! ") &&
           (step.ends_with(" is disabled\n") || step.find(" does not offer ") != std::string::npos);
}

// The word a transcript writes for a name or value (quoted unless plain), read back.
inline std::string Unquoted(const std::string& word)
{
    if (word.size() < 2 || word.front() != '"') return word;
    std::string plain;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        if (word[i] == '\\' && i + 2 < word.size()) ++i;
        plain += word[i];
    }
    return plain;
}

// The lists a transcript's `list` lines give (the running plugin's exported list texts), by name;
// those no object exports are left out.
inline std::map<std::string, std::string> ListsOf(const std::string& transcript)
{
    std::map<std::string, std::string> lists;
    std::istringstream in(transcript);
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("list ", 0) != 0) continue;
        const std::size_t blank = text.find(' ', 5);
        if (blank == std::string::npos || blank == 5) continue;
        const std::string value = text.substr(blank + 1);
        if (value != "(none)") lists[text.substr(5, blank - 5)] = Unquoted(value);
    }
    return lists;
}

// The feature keys a model's README lists under a heading ("## Choices sent by nothing", "## Set
// in the window only"), one a line ("- `Key`: reason"), each with its reason ("" when none); a key
// listed twice counts once and is put into `twice`.
inline std::map<std::string, std::string> ReadmeKeysUnder(const std::filesystem::path& readme,
                                                          const std::string& heading,
                                                          std::vector<std::string>& twice)
{
    std::map<std::string, std::string> keys;
    std::ifstream in(readme);
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0 || line.rfind("# ", 0) == 0) {
            inList = line == "## " + heading;
            continue;
        }
        const std::size_t end = line.find('`', 3);
        if (!inList || line.rfind("- `", 0) != 0 || end == std::string::npos) continue;
        const std::string key = line.substr(3, end - 3);
        const std::string reason = line.compare(end + 1, 2, ": ") == 0 ? line.substr(end + 3) : "";
        if (!keys.emplace(key, reason).second) twice.push_back(key);
    }
    return keys;
}

// What follows `marker` on each line of a log that holds it (a name the line ends with).
inline std::set<std::string> NamesAfter(const std::string& log, const std::string& marker)
{
    std::set<std::string> names;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(marker);
        if (at != std::string::npos) names.insert(line.substr(at + marker.size()));
    }
    return names;
}

// Whether a run of a GUI script ran through: kestrun ended with 0 and no step stopped the script;
// a failure shows the log and the transcript.
inline ::testing::AssertionResult ScriptRanThrough(const Installation& installation,
                                                   const RunResult& run,
                                                   const std::string& transcript)
{
    if (run.exitStatus == 0 && transcript.find("script stopped") == std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << run.exitStatus << "\n"
                                         << installation.log() << transcript;
}

// A test of older models' windows through kestrun: the installation, the environment its runs
// take and the last run; runScript runs kestrun with the arguments and a GUI script and returns
// the transcript.
class OlderWindowTest : public ::testing::Test {
  protected:
    // Every staged older plugin and library and the models' records, kestrun printing to
    // `printer`, and job.ps (two pages); run under ASSERT_NO_FATAL_FAILURE.
    void useEveryStagedModel(const std::string& printer)
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseEveryStagedOlderModel(installation, missing)) << missing;
        environment = OlderPrinting(installation, printer);
        installation.writeFile("job.ps", kTwoPagePostScript);
    }

    std::string runScript(const std::vector<std::string>& arguments, const std::string& script)
    {
        return RunOlderScript(installation, environment, arguments, script, last);
    }

    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

// Runs kestrun on `queue` without a window: as `user` when one is named, each option as "-o",
// then `file` (none when empty). The recording spooler's records of an earlier run go first, so
// a run that submits nothing leaves none.
inline RunResult PrintWithoutWindow(Installation& installation,
                                    const std::map<std::string, std::string>& environment,
                                    const std::string& queue,
                                    const std::vector<std::string>& options,
                                    const std::string& file, const std::string& user = "")
{
    std::vector<std::string> arguments = {"-d" + queue, "-oNoUi"};
    if (!user.empty()) arguments.push_back("-u" + user);
    for (const std::string& option : options) arguments.push_back("-o" + option);
    if (!file.empty()) arguments.push_back(file);
    std::filesystem::remove(installation.root() / "spooler" / "args");
    std::filesystem::remove(installation.root() / "spooler" / "job");
    return installation.run(arguments, environment);
}

// A run without a window that must not print: its options, its file (none when empty) and what
// the log says of it.
struct RefusedRun {
    const char* name;
    std::vector<std::string> options;
    const char* file;
    const char* logged;
};

// The run every line's main print refuses: no file to print (never a file of its own choosing).
inline const RefusedRun kNoFileToPrint = {"no file", {}, "", "MainPrint() - no file to print"};

// A secure job of job.ps without its passcode, and a fax job of job.ps without recipients (the
// fax module installed): each line logs its own reason.
inline RefusedRun SecureWithoutPasscode(const char* logged)
{
    return {"secure without a passcode", {"JobType=Secure"}, "job.ps", logged};
}
inline RefusedRun FaxWithoutRecipients(const char* logged)
{
    return {"fax without recipients",
            {"InstOptLanFax=LanFaxInstalled", "JobType=Fax"},
            "job.ps",
            logged};
}

// The same with the fax job asked for before the fax unit: the order of the command line changes
// nothing (the installable options are set first).
inline RefusedRun FaxBeforeItsUnitWithoutRecipients(const char* logged)
{
    return {"fax without recipients, asked before the fax unit",
            {"JobType=Fax", "InstOptLanFax=LanFaxInstalled"},
            "job.ps",
            logged};
}

// Job types the model's rules refuse on the command line, the rule named in the log: a fax job
// of job.ps with the fax unit not installed, and a saved job without job storage (by the option
// the model's rule tests: job storage, not installed by default, or the saved job option).
inline const RefusedRun kFaxWithoutTheFaxUnit = {
    "fax without the fax unit",
    {"JobType=Fax"},
    "job.ps",
    "option refused: JobType=Fax is not allowed by the model's rules (DISABLE_ENABLE_SELECTION "
    "InstOptLanFax=LanFaxNotInstalled -> JobType=Fax)"};
inline const RefusedRun kSavedWithoutJobStorage = {
    "saved without job storage",
    {"JobType=Saved"},
    "job.ps",
    "option refused: JobType=Saved is not allowed by the model's rules (DISABLE_ENABLE_SELECTION "
    "InstOptJobStorage=JobStorageNotInstalled -> JobType=Saved)"};
inline const RefusedRun kSavedWithoutTheSavedJobOption = {
    "saved without the saved job option",
    {"InstOptSavedJob=False", "JobType=Saved"},
    "job.ps",
    "option refused: JobType=Saved is not allowed by the model's rules (DISABLE_ENABLE_SELECTION "
    "InstOptSavedJob=False -> JobType=Saved)"};

// In the fax window: the recipient Ann at "55-1" added through the add-recipient dialog.
inline constexpr const char* kAddFaxRecipientAnn =
    "press AddFaxRcpt\ntype RecipientName Ann\ntype RecipientNumber \"55-1\"\n"
    "press \"LanFaxAddRcpt OK Button\"\n";

// A fax job to Ann set up in the window: Print on the fax job type opens the fax window, the
// recipient is added, `setUp` (the fax window's further lines) done before its OK, then Print.
inline std::string FaxToAnnScript(const std::string& setUp = "")
{
    return std::string(
               "choose JobType Fax\npress \"Print Button\"\nexpect \"Lan Fax Window\" "
               "shown\n") +
           kAddFaxRecipientAnn + setUp + "press \"LanFax OK Button\"\npress \"Print Button\"\n";
}

// A fax job without recipients in the window: the fax window's Cancel and then Print, which opens
// the fax window again for them; the window is then closed.
inline constexpr const char* kFaxWithoutRecipientsScript =
    "choose JobType Fax\npress \"LanFax Cancel Button\"\npress \"Print Button\"\n"
    "expect \"Lan Fax Window\" shown\nquit\n";

// Each run on `queue` (as `user` when one is named) ends with status 1, the reason logged,
// nothing submitted and nothing left in the transmit queue's spool folder.
inline void ExpectRefusedRuns(Installation& installation,
                              const std::map<std::string, std::string>& environment,
                              const std::string& queue, const std::string& transmitQueue,
                              std::span<const RefusedRun> runs, const std::string& user = "")
{
    for (const RefusedRun& run : runs) {
        SCOPED_TRACE(queue + " " + run.name);
        EXPECT_EQ(PrintWithoutWindow(installation, environment, queue, run.options, run.file, user)
                      .exitStatus,
                  1)
            << installation.log();
        EXPECT_TRUE(installation.logContains(run.logged)) << installation.log();
        EXPECT_FALSE(std::filesystem::exists(installation.root() / "spooler" / "args"));
        EXPECT_TRUE(LeftInSpool(installation, transmitQueue).empty());
    }
}

// The login name kestrun takes for a run without -u when it is started with standard input
// /dev/null (as Installation::run does) and USER=`user`: the audit login's name when the process
// has one (a login session), else `user`.
inline std::string LoginName(const std::string& user)
{
    std::ifstream in("/proc/self/loginuid");
    unsigned long uid = 0;
    if (in >> uid && uid != 4294967295UL) {
        if (const passwd* entry = ::getpwuid(static_cast<uid_t>(uid))) return entry->pw_name;
    }
    return user;
}

// A job file as a run with USER=`user` writes it outside a login session: the transmit header's
// user is `user` even where the login's name went in (LoginName).
inline std::string WithHeaderUser(std::string job, const std::string& user)
{
    const std::string login = LoginName(user);
    const std::size_t end = job.find('\n');
    const std::size_t at = job.find(" " + login + " ");
    if (login != user && at < end) job.replace(at + 1, login.size(), user);
    return job;
}

// A job file sent to a printer on a port of the run's own (a silent peer): the transmit header's
// target `address` named "printer".
inline std::string WithHeaderTargetPrinter(std::string job, const std::string& address)
{
    const std::size_t target = job.find(address);
    if (target != std::string::npos && target < job.find('\n'))
        job.replace(target, address.size(), "printer");
    return job;
}

// The job with the value between the first `start` and the first `end` after it replaced by
// `value`; the job as it is where either is missing.
inline std::string WithValueReplaced(std::string job, const std::string& start,
                                     const std::string& end, const std::string& value)
{
    const std::size_t at = job.find(start);
    if (at == std::string::npos) return job;
    const std::size_t from = at + start.size();
    const std::size_t to = job.find(end, from);
    if (to != std::string::npos) job.replace(from, to - from, value);
    return job;
}

// A job with a PJL-comment ticket as a run by "alice" writes it: the login in the transmit
// header and the ticket's owner.
inline std::string WithCommentOwnerAlice(std::string job)
{
    return WithValueReplaced(WithHeaderUser(job, "alice"), "@PJL COMMENT OID_ATT_JOB_OWNER \"",
                             "\"", "alice");
}

// A job with an "@PJL VRMK" ticket as a run by "alice" writes it: the login in the transmit header
// and the ticket's requesting user.
inline std::string WithRequestingUserAlice(std::string job)
{
    return WithValueReplaced(WithHeaderUser(job, "alice"),
                             "<requesting-user-name syntax=\"name\" xml:space=\"preserve\">", "<",
                             "alice");
}

// A job with PJL job attributes as a run by "alice" writes it on any machine: the login in the
// transmit header and the attributes, the host's name and address as markers.
inline std::string WithAttributeSenderAlice(std::string job)
{
    job = WithHeaderUser(job, "alice");
    for (const auto& [name, marker] :
         {std::pair{"HOAD", "I<address>"}, std::pair{"CNAM", "<host>"}, std::pair{"LUNA", "alice"}})
        job = WithValueReplaced(job, std::string("@PJL SET JOBATTR=\"@") + name + "=", "\"\n",
                                marker);
    return job;
}

}  // namespace kest::e2e

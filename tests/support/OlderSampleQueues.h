// Every staged older model at once: its sample queues in a test installation, the media size its
// job's ticket names, and the documents its staged plugin carries.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {

// The older sample queues in an installation of every staged older plugin and library, with the
// models' records: each queue's name and transmit queue, its printer at `printer`. Each has a twin
// with the window, "<queue>-window", for a job set up as a user does.
struct OlderSampleQueue {
    std::string queue;
    std::string transmit;
    std::string plugin;  // the model folder's name, its plugin's
};
// The definitions of the sample queues of each older model whose plugin is staged, their printer
// `printer`, each queue's saved settings with what `added` holds for it; the queues listed into
// `sampleQueues`.
inline std::string OlderSampleQueuesText(const std::string& printer,
                                         std::vector<OlderSampleQueue>& sampleQueues,
                                         const std::map<std::string, std::string>& added = {})
{
    namespace fs = std::filesystem;
    const fs::path stage = StageDir();
    std::string queues;
    // Each queue's twin with a window ("<queue>-window"), for what a user chooses there.
    std::string windowQueues;
    bool inQueue = false;
    sampleQueues.clear();
    const std::regex queueLine(R"(^\[queue (\S+)\])"), transmitLine(R"(^transmit\s*=\s*(\S+))");
    for (const auto& folder : fs::directory_iterator(fs::path(KEST_MODELS_DIR) / "older")) {
        const fs::path conf = folder.path() / "sample-queues.conf";
        if (!fs::exists(conf) || !fs::exists(stage / "plugins/older" /
                                             ("lib" + folder.path().filename().string() + ".so")))
            continue;
        std::ifstream in(conf);
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, queueLine))
                sampleQueues.push_back({match[1], "", folder.path().filename()});
            if (std::regex_search(line, match, transmitLine) && !sampleQueues.empty())
                sampleQueues.back().transmit = match[1];
            if (line.rfind("target", 0) == 0) line = "target = " + printer;
            if (line.rfind("ticket", 0) == 0 && !sampleQueues.empty()) {
                const auto settings = added.find(sampleQueues.back().queue);
                const std::size_t end = line.rfind("</ZoltSettings>");
                if (settings != added.end() && end != std::string::npos)
                    line.insert(end, settings->second);
            }
            queues += line + "\n";
            if (line.rfind("[", 0) == 0) inQueue = line.rfind("[queue ", 0) == 0;
            if (!inQueue) continue;
            if (line.rfind("[queue ", 0) == 0)
                line = "\n[queue " + sampleQueues.back().queue + "-window]";
            if (line.rfind("ui", 0) == 0) line = "ui = yes";
            windowQueues += line + "\n";
        }
    }
    return queues + windowQueues;
}

// Links every staged older plugin and library, the driver database and the log settings into the
// installation and writes the sample queues (with what `added` holds for each queue's saved
// settings), each transmit queue's spool folder made; the queues.
inline std::vector<OlderSampleQueue> InstallOlderSampleQueues(
    Installation& installation, const std::string& printer,
    const std::map<std::string, std::string>& added = {})
{
    namespace fs = std::filesystem;
    const fs::path stage = StageDir();
    for (const char* folder : {"lib", "plugins/older"}) {
        for (const auto& entry : fs::directory_iterator(stage / folder))
            if (entry.is_regular_file())
                EXPECT_TRUE(installation.linkFromStage(std::string(folder) + "/" +
                                                       entry.path().filename().string()));
    }
    for (const char* staged : {"db/kestrun.db", "testfiles/ProtoConfig.xml"}) {
        fs::remove(installation.root() / staged);
        EXPECT_TRUE(installation.linkFromStage(staged)) << staged;
    }
    std::vector<OlderSampleQueue> sampleQueues;
    installation.writeQueues(OlderSampleQueuesText(printer, sampleQueues, added));
    for (const OlderSampleQueue& queue : sampleQueues)
        fs::create_directories(installation.root() / "spool" / queue.transmit);
    return sampleQueues;
}

// The media size of a job's ZOLT ticket (hundredths of millimetres), in points; 0 x 0 without one.
inline std::pair<double, double> TicketMediaSize(const std::string& job)
{
    std::smatch match;
    static const std::regex size(
        R"(<media-size syntax="collection">\s*(?:@PJL VRMK)?\s*<x-dimension syntax="integer">(\d+)<)"
        R"([^\n]*\n(?:@PJL VRMK)?\s*<y-dimension syntax="integer">(\d+)<)");
    if (!std::regex_search(job, match, size)) return {0, 0};
    const auto points = [](const std::string& hundredths) {
        return std::stod(hundredths) / 2540.0 * 72.0;
    };
    return {points(match[1]), points(match[2])};
}

// The document of those a plugin carries that holds `marker`; "" when none does.
inline std::string EmbeddedDocument(const std::filesystem::path& library, const std::string& marker)
{
    for (std::string& document : EmbeddedDocuments(library))
        if (document.find(marker) != std::string::npos) return document;
    return "";
}

}  // namespace kest::e2e

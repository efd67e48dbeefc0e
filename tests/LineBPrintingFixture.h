// A line B model's queues on a printer that never answers (status off: it is never asked): the
// queue without a window and its "ui" twin on the same transmit queue, and the runs of both.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"
#include "SilentUdpPeer.h"

namespace kest::e2e {

struct LineBQueue {
    const char* model;
    const char* hostName;
    const char* queue;
};

// The row's name in the test's name.
inline void PrintTo(const LineBQueue& build, std::ostream* out)
{
    *out << build.model;
}

class LineBPrintingFixture : public ::testing::Test {
  protected:
    void install(const LineBQueue& build)
    {
        queue = build.queue;
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(nobody.running());
        const std::string q = queue;
        const std::string ticket =
            "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n";
        const std::string queues = "[queue " + q + "]\ntransmit = " + q + "-kdw\nlpd = " + q +
                                   "-raw\nmodel = " + build.model + "\ntype = 0\nui = no\n" +
                                   ticket + "[queue " + q + "ui]\ntransmit = " + q +
                                   "-kdw\nlpd = " + q + "-raw\nmodel = " + build.model +
                                   "\ntype = 0\n" + ticket + "[transmit " + q +
                                   "-kdw]\ntarget = " + nobody.address() + "\n";
        ASSERT_TRUE(InstallOlderPlugin(installation, build.model, build.hostName, queues.c_str()));
        installation.writeFile("job.ps", kTwoPagePostScript);
        installation.writeFile("report.ps", kTwoPagePostScript);
        environment = OlderPrinting(installation, q + "-kdw");
    }
    // Prints the file without a window; the job file handed to the spooler, empty when none.
    std::string print(const std::vector<std::string>& options, const std::string& file = "job.ps")
    {
        last = PrintWithoutWindow(installation, environment, queue, options, file, "alice");
        return received();
    }
    // Runs the window on job.ps with the script; the transcript.
    std::string window(const std::string& script)
    {
        std::filesystem::remove(installation.root() / "spooler" / "job");
        return RunOlderScript(installation, environment, {"-d" + queue + "ui", "-ualice", "job.ps"},
                              script, last);
    }
    std::string received() const
    {
        if (!std::filesystem::exists(installation.root() / "spooler" / "job")) return "";
        return WithHeaderTargetPrinter(installation.readFile("spooler/job"), nobody.address());
    }
    // Ghostscript on the PostScript after the job's head.
    test::GhostscriptRun render(const std::string& job) const
    {
        return RenderFromHeader(installation, job);
    }

    std::string queue;
    test::SilentUdpPeer nobody;
    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

}  // namespace kest::e2e

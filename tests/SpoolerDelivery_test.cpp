// The print stream through the real spooler: a private CUPS scheduler on loopback whose queue,
// named as the sample transmit queue, sends each job to a listener standing in for the printer.
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

TEST(SpoolerDelivery, JobArrivesAtThePrinterByteForByte)
{
    if (geteuid() != 0)
        GTEST_SKIP()
            << "the private CUPS scheduler needs root; run the tests as root to include it";

    SampleInstallation sample;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    // Apart from the installation: the backends run as lp and must reach the scheduler's spool.
    char folder[] = "/tmp/kestrun-cups-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    PrivateScheduler scheduler(folder, SampleInstallation::kTransmitQueue, printer.port());
    ASSERT_TRUE(scheduler.started());

    sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    // The real lp, talking to the private scheduler only.
    const char* path = std::getenv("PATH");
    const PrintResult result = sample.print(
        "plain.ps", {}, 0,
        {{"PATH", path ? path : "/usr/bin:/bin"}, {"CUPS_SERVER", scheduler.server()}});
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_TRUE(result.lpArguments.empty()) << "the recording lp must not have run";

    const std::string received = printer.received();
    EXPECT_EQ(received, ReadGolden("plain.kdw")) << "received " << received.size() << " bytes";
}

}  // namespace
}  // namespace kest::e2e

#include <productplugin/PrintRoad.h>

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <pdlout/PDLWriter.h>
#include <productplugin/PluginGlobals.h>
#include <render/RenderingPluginManager.h>

#include "PluginTestSupport.h"

namespace {

namespace fs = std::filesystem;

const char* const kDscJob = "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%BeginSetup\n%%EndSetup\n"
                            "%%Page: 1 1\nshowpage\n%%EOF\n";

// A print spooler stand-in first on PATH: records its arguments and the file it was given,
// and exits with $LP_EXIT.
const char* const kCapturingLp = "#!/bin/sh\n"
                                 "printf '%s\\n' \"$@\" > \"$LP_CAPTURE/args\"\n"
                                 "cp \"$4\" \"$LP_CAPTURE/job\"\n"
                                 "exit ${LP_EXIT:-0}\n";

class PrintRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadModel());
        folder.write("bin/lp", kCapturingLp);
        fs::permissions(folder.path() / "bin/lp", fs::perms::owner_all);
        fs::create_directories(folder.path() / "spool/q1");
        fs::create_directories(folder.path() / "capture");
        folder.write("job.ps", kDscJob);
        options["TransmitQueue"] = "q1";
        options["TargetIPAddress"] = "127.0.0.1";
        options["UserName"] = "ann";
        options["TargetLPDQueue"] = "raw";
        options["TargetPrintFile"] = (folder.path() / "job.ps").string();
        options["JobTitle"] = "Report";
        manager.openPluginSet(true);
        writer.bindPDLRenderers();
    }

    kest::PrintOutcome print() { return kest::RunPrintRoad(writer, manager, pMasterFeatureList, options); }

    std::vector<fs::path> spoolFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder.path() / "spool/q1")) {
            if (entry.path().filename() != ".seq") files.push_back(entry.path());
        }
        return files;
    }

    kest::test::TempFolder folder;
    kest::test::ScopedEnvironment path{"PATH", (folder.path() / "bin").string() + ":" +
                                                   (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    kest::test::ScopedEnvironment spool{"KEST_SpoolDirectory", (folder.path() / "spool").string()};
    kest::test::ScopedEnvironment capture{"LP_CAPTURE", (folder.path() / "capture").string()};
    AttributeMap options;
    RenderingPluginManager manager;
    PDLWriter writer{&manager};
    kest::test::LogCapture log;
};

TEST_F(PrintRoadTest, SubmittedJobGoesToLpAndTheSpoolFileGoes)
{
    ASSERT_EQ(print(), kest::PrintOutcome::Submitted);
    EXPECT_TRUE(spoolFiles().empty());
    const std::string args = folder.read("capture/args");
    const std::string prefix = "-c\n-d\nq1\n" + (folder.path() / "spool/q1/dfA001").string();
    EXPECT_EQ(args.rfind(prefix, 0), 0u) << args;

    const std::string job = folder.read("capture/job");
    const std::string firstLine = ".kdw 127.0.0.1 1 ann raw " + (folder.path() / "job.ps").string() + " CFFirst Report\n";
    ASSERT_EQ(job.rfind(firstLine, 0), 0u) << job;
    const std::size_t body = job.find('\n', firstLine.size()) + 1;
    EXPECT_EQ(job.substr(firstLine.size(), body - firstLine.size()), ".file " + std::to_string(job.size() - body) + "\n");
    EXPECT_EQ(job.substr(body, 19), "\x1b%-12345X@PJL JOB\n@");
    EXPECT_NE(job.find("@PJL ENTER LANGUAGE = POSTSCRIPT\n@PJL SET COPIES = 1\n%!PS-Adobe-3.0\n"), std::string::npos);
    EXPECT_NE(job.find("%%BeginSetup\n/Smoothing true def\nmark {"), std::string::npos);
    EXPECT_NE(job.find("} {pop} ifelse\n%%EndSetup\n"), std::string::npos);
    const std::string trailer = "%%EOF\n\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n";
    EXPECT_EQ(job.substr(job.size() - trailer.size()), trailer);
}

TEST_F(PrintRoadTest, NonDscDataGetsNoFeatureText)
{
    folder.write("job.ps", "%!PS\nshowpage\n");
    ASSERT_EQ(print(), kest::PrintOutcome::Submitted);
    const std::string job = folder.read("capture/job");
    EXPECT_NE(job.find("@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\nshowpage\n\x1b%-12345X@PJL EOJ\n"), std::string::npos);
    EXPECT_EQ(job.find("COPIES"), std::string::npos);
    EXPECT_EQ(job.find("setpagedevice"), std::string::npos);
}

TEST_F(PrintRoadTest, RefusedJobKeepsItsSpoolFile)
{
    kest::test::ScopedEnvironment exitStatus("LP_EXIT", "3");
    ASSERT_EQ(print(), kest::PrintOutcome::Failed);
    const std::vector<fs::path> kept = spoolFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("dfA001", 0), 0u);
    struct stat info{};
    ASSERT_EQ(stat(kept[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.read("capture/job"), folder.read("spool/q1/" + kept[0].filename().string()));
    EXPECT_TRUE(log.contains("FATAL/ProductPlugin:  MainPrint() - TintaraT1 - Print spooler did not take the job "
                             "(lp ended with status 3) - spool file kept:  " + kept[0].string()));
}

TEST_F(PrintRoadTest, JobsThatCannotBeWrittenFail)
{
    struct Case {
        const char* name;
        const char* queue;
        const char* printFile;
        const char* logged;
    };
    const Case cases[] = {
        {"unsafe queue name", "../q1", nullptr, "MainPrint() - TintaraT1 - Invalid transmit queue name:  ../q1"},
        {"no queue folder", "q2", nullptr, "FATAL/ProductPlugin:  Couldn't create KDW file"},
        {"unreadable print file", "q1", "/nonexistent/job.ps",
         "MainPrint() - TintaraT1 - Cannot read print file:  /nonexistent/job.ps"},
    };
    for (const Case& c : cases) {
        RenderingPluginManager freshManager;
        PDLWriter freshWriter(&freshManager);
        options["TransmitQueue"] = c.queue;
        if (c.printFile) options["TargetPrintFile"] = c.printFile;
        EXPECT_EQ(kest::RunPrintRoad(freshWriter, freshManager, pMasterFeatureList, options), kest::PrintOutcome::Failed)
            << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        EXPECT_FALSE(fs::exists(folder.path() / "capture/args")) << c.name;
    }
    EXPECT_TRUE(spoolFiles().empty());
    EXPECT_FALSE(fs::exists(folder.path() / "spool/.seq"));
}

}  // namespace

// The Opalis K6's host for tests of what it prints: the model's documents without a window, a
// transmit queue whose stand-in kdw program takes the job it is given, the scrambling key
// 00000000 and the clock at 13 December 2026 18:30 UTC.
#pragma once

#include <olderplugin/SecondLine.h>

#include <gtest/gtest.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

extern "C" {
// Both documents are defined elsewhere with C linkage. The declarations have to agree with that or
// the names will not link.
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

// A test names a file with print, sets features with choose and type, and runs the print road. The
// queue's program then moves the finished job to the file "printed", where printed() reads it
// back.
class K6PrintRoad : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // The host's writer is remembered because the fixture's own one dies with the fixture.
        // TearDown must put the old pointer back.
        hostWriter_ = pDriverPDLWriter;
        pDriverPDLWriter = writer.get();
        // Both writer pointers and the job type feature are set before install runs.
        pPDLWriter = writer.get();
        jobTypeFeature = &jobType;
        ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, pPrintDriverXMLData));
        older::secondline::accountingReady = false;
        older::secondline::accountingText.clear();
        info.setDriverMode(4);
        info.setCurrentUserName("alice");
        std::filesystem::create_directories(root / "spool" / "q-kdw");
        // The script moves the job it is given to the file "printed" beside itself. Moving instead
        // of copying takes the job out of the spool folder, which spoolFolderEmpty relies on.
        write("kdw", "#!/bin/sh\nmv \"$1\" \"$(dirname \"$0\")/printed\"\n");
        // A file written through a stream has no execute permission, so the script could not be
        // started without this.
        std::filesystem::permissions(root / "kdw", std::filesystem::perms::owner_all);
        write("job.ps", "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\nshowpage\n");
        info.setQueue("q", "q-kdw", "1");
        info.setQueueDestination("127.0.0.1");
        // The override is made here, once the spool folder exists, and lasts until the fixture is
        // destroyed.
        spool_ = std::make_unique<kest::test::ScopedEnvironment>("KEST_SpoolDirectory",
                                                                 (root / "spool").string());
    }
    void TearDown() override
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        // The globals let go of the fixture's objects before the base class tears down and before
        // the members are destroyed.
        pDriverPDLWriter = hostWriter_;
        pPDLWriter = nullptr;
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }
    void write(const char* name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete for the
        // next step. Binary mode keeps bytes such as a zero or a bare newline as given.
        std::ofstream(root / name, std::ios::binary) << text;
    }
    void print(const char* name) { info.addTargetFile((root / name).string()); }
    void choose(const char* feature, const char* option)
    {
        const QelFeature* found = features.find(feature);
        // An unknown feature name ends the helper here, before the pointer is used to look up the
        // option.
        ASSERT_NE(found, nullptr) << feature;
        ASSERT_TRUE(SetFeatureWithIndex(feature, found->optionIndex(option), 4, 0))
            << feature << "=" << option;
    }
    void type(const char* entry, const char* text)
    {
        ASSERT_TRUE(SetWidgetPropertyByName(entry, "Value", text, 0, 0, 0.0f)) << entry;
    }
    // The job the transmit program was given, from its PJL head on; "" when nothing was printed.
    std::string printed() const
    {
        // If nothing was printed the file is missing, the read yields nothing and the result is
        // the empty string.
        std::ifstream in(root / "printed", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string job = text.str();
        const std::size_t file = job.find(".file ");
        // The result starts after the end of the line that holds ".file ". Without that marker the
        // whole text is returned.
        return file == std::string::npos ? job : job.substr(job.find('\n', file) + 1);
    }
    // Nothing but the job counter in the transmit queue's spool folder.
    bool spoolFolderEmpty() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(root / "spool" / "q-kdw"))
            if (entry.path().filename() != ".seq") {
                // The failure is reported here with the file's name, since the false returned to
                // the test could not say what was left.
                ADD_FAILURE() << "left in the spool folder: " << entry.path().filename();
                return false;
            }
        return true;
    }

    std::unique_ptr<PostscriptPDLWriter> writer = std::make_unique<PostscriptPDLWriter>();
    JobTypeFeature jobType;
    kest::test::ScopedEnvironment subsystem_{"KEST_PrintingSubsystem", "V5"};
    kest::test::ScopedEnvironment key_{"KEST_OlderPassCodeKey", "00000000"};
    // The value is 20800 whole days and 66600 seconds after the epoch, and 66600 seconds are 18
    // hours and 30 minutes. The time zone below keeps local time equal to it.
    kest::test::ScopedEnvironment clock_{"KEST_OlderClock", "1797186600"};
    kest::test::ScopedEnvironment zone_{"TZ", "UTC"};

  private:
    // Borrowed from the host and never deleted here.
    PostscriptPDLWriter* hostWriter_ = nullptr;
    std::unique_ptr<kest::test::ScopedEnvironment> spool_;
};

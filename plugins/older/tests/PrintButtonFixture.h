// The host of OlderHostFixture with the model's documents, the host's job type and writer, and a
// transmit queue whose stand-in kdw program keeps the job it is given: what the Print button
// prints is the job file's text. PrintButtonHost leaves the accounting to the model's test;
// PrintButtonFixture starts the line's own accounting afresh.
#pragma once

#include <olderplugin/Accounting.h>
#include <olderplugin/FirstLine.h>
#include <olderplugin/JobTypeDialogs.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"

#include <fstream>
#include <memory>
#include <sstream>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

class PrintButtonHost : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        hostWriter = pDriverPDLWriter;
        pDriverPDLWriter = writer.get();
        pPDLWriter = writer.get();
        jobTypeFeature = &jobType;
        ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, pPrintDriverXMLData));
        ASSERT_TRUE(InitializeConstraints());
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        delayPrintHour = delayPrintMinute = 0;
        delayPrintPM = false;
        savedJobDiskRoom = 99;

        namespace fs = std::filesystem;
        fs::create_directories(root / "spool" / "q-kdw");
        write("kdw", "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/printed\"\n");
        fs::permissions(root / "kdw", fs::perms::owner_all);
        write("job.ps", "%!PS\nshowpage\n");
        info.setQueue("q", "q-kdw", "1");
        info.setQueueDestination("127.0.0.1");
        info.addTargetFile((root / "job.ps").string());
        spool = std::make_unique<kest::test::ScopedEnvironment>("KEST_SpoolDirectory",
                                                                (root / "spool").string());
    }
    void TearDown() override
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        // The writer an earlier test left to the host stays the host's.
        pDriverPDLWriter = hostWriter;
        pPDLWriter = nullptr;
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }
    void write(const char* name, const std::string& text)
    {
        std::ofstream(root / name, std::ios::binary) << text;
    }
    // The job the Print button handed to the transmit program; "" when nothing was printed.
    std::string printed() const
    {
        std::ifstream in(root / "printed", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Chooses an option as the user would; the test's host binds no callbacks, so the one the
    // widget names is given and runs after the feature holds the value.
    void choose(const std::string& feature, const std::string& option, void (*callback)() = nullptr)
    {
        const QelFeature* found = features.find(feature);
        ASSERT_NE(found, nullptr) << feature;
        ASSERT_TRUE(SetFeatureWithIndex(feature.c_str(), found->optionIndex(option), 4, 0))
            << feature << "=" << option;
        if (callback != nullptr) callback();
    }
    void type(const char* entry, const char* text)
    {
        ASSERT_TRUE(SetWidgetPropertyByName(entry, "Value", text, 0, 0, 0.0f)) << entry;
    }
    void spin(const char* box, int value)
    {
        ASSERT_TRUE(SetWidgetPropertyByName(box, "Value", nullptr, value, 0, 0.0f)) << box;
    }
    std::vector<std::pair<int, std::string>> popups() const { return OpenPopups(); }

    std::unique_ptr<PostscriptPDLWriter> writer = std::make_unique<PostscriptPDLWriter>();
    PostscriptPDLWriter* hostWriter = nullptr;
    JobTypeFeature jobType;
    kest::test::ScopedEnvironment subsystem{"KEST_PrintingSubsystem", "V5"};
    std::unique_ptr<kest::test::ScopedEnvironment> spool;
};

class PrintButtonFixture : public PrintButtonHost {
  protected:
    void SetUp() override
    {
        PrintButtonHost::SetUp();
        older::bAccountingReady = false;
        older::iAccountingSystem = 0;
        older::iAccountType = 0;
        // An empty accounting text, kept for the process.
        if (older::pAccountingText == nullptr) older::pAccountingText = new std::string;
        older::pAccountingText->clear();
    }
};

#pragma once
// The first line's one-toner models (Opalis K4 with colour accounting, Opalis K5 with the line's
// services): what each differs in, and a host of its own for each test with a transmit queue
// whose stand-in kdw program keeps the job it is given.
#include <olderplugin/FirstLine.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"
#include "SnmpAgent.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace onetoner_test {

using kest::test::ScopedEnvironment;

struct OneTonerRow {
    const char* model;
    const char* modelName;
    bool noAccounting;  // the Opalis K5: no accounting step, no saved job
    std::size_t features;
    std::size_t constraints;
    // The names the window binds that the plugin does not export: the host leaves those widgets
    // without a handler.
    std::set<std::string> unbound;
    std::vector<std::string> topics;
    const char* exports;
    // The suite over every one-toner model runs for this one.
    bool walk = true;
};

const OneTonerRow& OneTonerRowFor(std::string_view model);

// What a model's documents hold: its feature definition's features and constraints, the
// callbacks its window binds that neither the plugin (by its export table) nor the host serves,
// and the main window's title and size.
struct OneTonerDocuments {
    std::size_t features = 0;
    std::size_t constraints = 0;
    std::set<std::string> unbound;
    std::string title;
    std::string width;
    std::string height;
};
OneTonerDocuments ReadOneTonerDocuments(const OlderModelProfile& model, const char* exports);

// The model's start-up in a host of its own, a transmit queue whose stand-in kdw program keeps
// the job it is given.
class OneTonerFixture : public OlderHostFixture {
  protected:
    // The model under test, named by the test before SetUp.
    void useModel(const char* name)
    {
        model_ = FindOlderTestModel(name);
        row_ = &OneTonerRowFor(name);
    }
    const OlderTestModel& testModel() const { return *model_; }
    const OlderModelProfile& model() const { return *model_->profile; }
    const OneTonerRow& row() const { return *row_; }
    bool k5() const { return row_->noAccounting; }

    void SetUp() override
    {
        ASSERT_NE(model_, nullptr) << "the program holds no such model";
        documents = std::make_unique<ScopedModelDocuments>(*model_);
        install(nullptr, nullptr);
        pDriverPDLWriter = &writer;
        director.registerResource("PostscriptPDLWriter", pDriverPDLWriter);
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
        ForgetPrinterStatusState();
        info.setModelName(row().modelName);
        info.setCurrentUserName("alice");

        namespace fs = std::filesystem;
        fs::create_directories(root / "spool" / "q-kdw");
        std::ofstream(root / "kdw") << "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/printed\"\n";
        fs::permissions(root / "kdw", fs::perms::owner_all);
        std::ofstream(root / "job.ps") << "%!PS\nshowpage\n";
        info.setQueue("q", "q-kdw", "1");
        info.setQueueDestination("127.0.0.1");
        info.addTargetFile((root / "job.ps").string());
        spool =
            std::make_unique<ScopedEnvironment>("KEST_SpoolDirectory", (root / "spool").string());
        if (model_->resetState != nullptr) model_->resetState();
    }
    void TearDown() override
    {
        while (!OpenPopups().empty()) CloseCurrentPopupDialog();
        // The start-up's address buffer, which the director keeps for the process.
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        ForgetPrinterStatusState();
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        delete pQel;
        pQel = nullptr;
        pPDLWriter = nullptr;
        pDriverPDLWriter = nullptr;
        documents.reset();
        OlderHostFixture::TearDown();
    }
    // Start-up in the driver mode; with an address in the set-up dialog's entry.
    bool startUp(int mode, const std::string& address = "")
    {
        info.setDriverMode(mode);
        director.registerResource("BiDiSession", &session);
        director.presetWidgetText("BiDiIPAddress", address);
        return older::InitializeFirstLine(&info, model());
    }
    // Start-up in the driver mode with status on at an agent of the table `printer` that answers
    // SNMP version 2 alone; the agent answers until the test ends.
    void startUpAtVersion2Agent(const std::string& printer)
    {
        kest::test::SnmpAgentAccount account;
        account.v3 = false;
        agent.emplace(printer, account);
        ASSERT_TRUE(agent->running());
        ASSERT_TRUE(startUp(1, agent->address()));
        ASSERT_NE(pBiDi, nullptr);
    }
    std::string tooltip(const char* widget)
    {
        std::string read;
        director.widget(widget)->getProperty("Tooltip", read);
        return read;
    }
    int value(const char* widget) { return director.widget(widget)->value; }
    std::string entry(const char* widget)
    {
        std::string read;
        director.widget(widget)->getProperty("Value", read);
        return read;
    }
    // The job the Print button handed to the transmit program; "" when nothing was printed.
    std::string printed()
    {
        std::ifstream in(root / "printed", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::filesystem::remove(root / "printed");
        return text.str();
    }

    PostscriptPDLWriter writer;
    JobTypeFeature jobType;
    HelpBrowser help;
    SnmpSession session;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
    ScopedEnvironment subsystem{"KEST_PrintingSubsystem", "V5"};
    std::unique_ptr<ScopedEnvironment> spool;
    std::unique_ptr<ScopedModelDocuments> documents;
    std::optional<kest::test::SnmpAgent> agent;

  private:
    const OlderTestModel* model_ = nullptr;
    const OneTonerRow* row_ = nullptr;
};

// The program's one-toner models, each test once for each.
class OneToner : public OneTonerFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override
    {
        useModel(GetParam());
        OneTonerFixture::SetUp();
    }
};

// The one-toner models the program holds.
std::vector<const char*> OneTonerModels();

}  // namespace onetoner_test

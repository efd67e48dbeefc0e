// The older host ready to start one second-line model (StartupHost) with the model's documents.
#pragma once

#include <olderplugin/SecondLine.h>

#include "OlderTestModels.h"
#include "StartupHostFixture.h"

#include <memory>
#include <string>

class SecondLineStartup : public StartupHost {
  protected:
    // The model the test starts.
    virtual const SecondLineProfile& model() const = 0;

    void SetUp() override
    {
        documents = std::make_unique<ScopedModelDocuments>(model().common);
        prepareStartUp();
    }
    void TearDown() override
    {
        releaseStartUp();
        documents.reset();
        OlderHostFixture::TearDown();
    }
    // Start-up in the driver mode with the test's SNMP session; with an address, printer status
    // on at it.
    bool startUp(int mode = 1, const std::string& address = "")
    {
        info.setDriverMode(mode);
        director.registerResource("BiDiSession", &session);
        if (!address.empty()) director.presetWidgetText("BiDiIPAddress", address);
        return older::secondline::InitializeSecondLine(&info, model());
    }
    // The connection set-up dialog's OK with status on at the address.
    void setUp(const std::string& address)
    {
        InvokeBiDiSetupDialog();
        director.widget("BiDiIPAddress")->text = address;
        SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
        BiDiSetupOk();
    }

    std::unique_ptr<ScopedModelDocuments> documents;
};

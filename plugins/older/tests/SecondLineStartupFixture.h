// The older host ready to start one second-line model: the model's documents, the PostScript
// writer, a help browser and no printer status or disk room left from an earlier test; the tear
// down frees what a start-up made (the registered address buffer, the settings object, the
// writer).
#pragma once

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SecondLine.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "PrinterStatusFixture.h"

#include <memory>
#include <string>

extern "C" {
extern QelGtkObject* pQel;
}

class SecondLineStartup : public OlderHostFixture {
  protected:
    // The model the test starts.
    virtual const SecondLineProfile& model() const = 0;

    void SetUp() override
    {
        documents = std::make_unique<ScopedModelDocuments>(model().common);
        install(nullptr, nullptr);
        pDriverPDLWriter = new PostscriptPDLWriter;
        director.registerResource("PostscriptPDLWriter", pDriverPDLWriter);
        pHelpBrowser = &help;
        ForgetPrinterStatusState();
        savedJobDiskRoom = 99;
    }
    void TearDown() override
    {
        ForgetPrinterStatusState();
        savedJobDiskRoom = 99;
        // The address buffer the director keeps for the process.
        delete[] static_cast<char*>(director.fetchResource("PrinterIPAddress"));
        pHelpBrowser = nullptr;
        delete pQel;
        pQel = nullptr;
        delete pDriverPDLWriter;
        pDriverPDLWriter = nullptr;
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

    HelpBrowser help;
    SnmpSession session;
    std::unique_ptr<ScopedModelDocuments> documents;
};

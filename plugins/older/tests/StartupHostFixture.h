// The older host ready for a model's start-up: the PostScript writer, a help browser, an SNMP
// session for the test to register, and no printer status or disk room left from an earlier
// test; the tear down frees what a start-up made (the registered address buffer, the settings
// object, the writer).
#pragma once

#include <olderplugin/PrinterStatus.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"

extern "C" {
extern QelGtkObject* pQel;
}

class StartupHost : public OlderHostFixture {
  protected:
    void SetUp() override { prepareStartUp(); }
    void TearDown() override
    {
        releaseStartUp();
        OlderHostFixture::TearDown();
    }
    void prepareStartUp()
    {
        install(nullptr, nullptr);
        // The host's writer, which the documents' driver features go to.
        pDriverPDLWriter = new PostscriptPDLWriter;
        director.registerResource("PostscriptPDLWriter", pDriverPDLWriter);
        pHelpBrowser = &help;
        ForgetPrinterStatusState();
        savedJobDiskRoom = 99;
    }
    void releaseStartUp()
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
    }

    // The window of the queue settings modes: no queue, files or Print button; the installable
    // options shown.
    void expectSettingsWindow()
    {
        for (const char* hidden :
             {"Queue Label", "Target Queuename", "File Label", "Target Filename", "Print Button"}) {
            EXPECT_FALSE(shown(hidden)) << hidden;
        }
        EXPECT_TRUE(shown("Installable Options Tab"));
    }

    HelpBrowser help;
    SnmpSession session;
};

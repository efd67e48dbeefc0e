// The test host for a self-contained line's code: the host with its PostScript writer, the line's
// state (`ForgetLineState`) and the printer status's forgotten before and after each test.
#pragma once

#include <olderplugin/PrinterStatus.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "OlderHostFixture.h"
#include "PrinterStatusFixture.h"

#include <string>
#include <vector>

extern "C" {
extern QelGtkObject* pQel;
}

template <void (*ForgetLineState)()>
class LineHostFixture : public OlderHostFixture {
  protected:
    void installLineHost()
    {
        install(nullptr, nullptr);
        pDriverPDLWriter = new PostscriptPDLWriter;
        director.registerResource("PostscriptPDLWriter", pDriverPDLWriter);
        ForgetPrinterStatusState();
        ForgetLineState();
    }
    void TearDown() override
    {
        ForgetPrinterStatusState();
        ForgetLineState();
        delete pQel;
        pQel = nullptr;
        delete pDriverPDLWriter;
        pDriverPDLWriter = nullptr;
        OlderHostFixture::TearDown();
    }
};

// A line's test host with the printer status's pieces: the host's session, the printer's address
// as the host keeps it, SNMP waits long enough for a loaded machine, and what the displays show.
template <class Host>
class WithPrinterStatus : public Host {
  protected:
    const std::vector<std::vector<std::string>>& rows(const char* list)
    {
        return this->director.widget(list)->rows;
    }
    std::string tooltip(const char* widget) { return this->director.widget(widget)->tooltip; }

    SnmpSession session;
    char address[older::kPrinterAddressSize] = {};
    kest::test::ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
    kest::test::ScopedEnvironment retries{"KEST_SnmpRetries", "1"};
};

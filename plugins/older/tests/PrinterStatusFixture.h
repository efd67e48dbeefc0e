// Shared by the printer status tests: a model profile over the test's documents, and the state
// a set-up keeps for the process, freed so that the next test starts as a new process would.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrinterStatus.h>
#include <uikit/BaseBiDiSession.h>

#include <string>
#include <vector>

// A first-line model "Corvane Opalis Pro K2A" with the documents given and the maker's private
// arc of the model data.
inline constexpr OlderModelProfile TestStatusProfile(const char* const* mainGui,
                                                     const char* const* printDriver,
                                                     const char* const* statusGui,
                                                     const char* const* statusHelp,
                                                     const char* const* mediaNames)
{
    return OlderModelProfile{
        .familyName = "Corvane Opalis Pro",
        .modelList = ",Corvane Opalis Pro K2A,",
        .modelFeature = "InstOptModel",
        .removedOptions = ",PageLayout,",
        .envelopeOptions = ",AdvEnvelope,",
        .firstModelWithoutEnvelopes = 2,
        .mainGui = mainGui,
        .printDriver = printDriver,
        .statusGui = statusGui,
        .statusHelp = statusHelp,
        .helpPages = nullptr,
        .helpPageCount = 0,
        .deviceMimic = "icon/kv_OpalisProK2/InstOpt4Tray-HCSSBK.png",
        .privateArc = "1.3.6.1.4.1.64999",
        .mediaNames = mediaNames,
    };
}

inline void ForgetPrinterStatusState()
{
    if (pBiDiMediaList != nullptr) {
        for (BiDiMediaEntry* entry : *pBiDiMediaList) delete entry;
        delete pBiDiMediaList;
        pBiDiMediaList = nullptr;
    }
    if (pBiDiConsumableList != nullptr) {
        for (BiDiConsumableInfo* entry : *pBiDiConsumableList) delete entry;
        delete pBiDiConsumableList;
        pBiDiConsumableList = nullptr;
    }
    pBiDi = nullptr;
    older::ForgetBiDiSetUp();
    older::ForgetStatusWindowState();
}

// The status session, counting what it asks the printer.
class CountingSession : public SnmpSession {
  public:
    int requests = 0;

  protected:
    bool request(int pduType, const std::vector<std::string>& oids,
                 std::vector<Answer>& answers) override
    {
        ++requests;
        return SnmpSession::request(pduType, oids, answers);
    }
};

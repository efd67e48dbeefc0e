// What a printer status set-up keeps for the process, freed after a test so that the next one
// starts as a new process would.
#pragma once

#include <olderplugin/FirstLine.h>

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

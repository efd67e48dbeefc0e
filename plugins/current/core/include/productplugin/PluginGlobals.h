// Plugin-wide state: set up by the entry phases. The two exported data symbols are looked up by
// name from outside; the others are shared inside the plugin only. The driver options, feature
// list, translator and media lookup are the handles that BindPluginContext points at what
// start-up loaded; the plugin's code reaches them through its PluginContext
// (PluginContext.h), never directly. Objects created here live until the process ends.
#pragma once

#include <vector>

class AttributeMap;
class DBTranslator;
class AbstractMediaLookup;
class DriverFeatureSet;
class SpecialPagesObjectList;
struct BiDiMediaEntry;

extern "C" {
// The driver attribute map the main program passed to phase 1 (owned by the main program).
extern AttributeMap* pDriverOptions;
// The media the device reports per tray; created empty in phase 1, filled by the status code.
extern std::vector<BiDiMediaEntry*>* pBiDiMediaList;
}

extern DriverFeatureSet* pMasterFeatureList;
extern DBTranslator* pTranslator;
// May be null when the loading process provides no media lookup.
extern AbstractMediaLookup* pMediaLookup;
extern SpecialPagesObjectList* pSPObjList;
// The rendering plug-ins are registered and bound once per process.
extern bool bRenderersBound;
// The accounting state the accounting dialogs share with the Print button.
// The value last read from "JBAEnabled": 0 none, else the model's accounting system of that value
// (ModelProfile::accountingSystems).
extern int AccountingSystem;
// The job may pass the Print button's accounting step. The print-time prompt clears it again
// when its IDs become incomplete.
extern bool AccountingCodesReady;
// The accounting set-up dialog is open and set up (its colour warning may show).
extern bool AccountingSetupShown;

// Plugin-wide state: set up by the entry phases and read by every part of the plugin. The three
// exported data symbols are looked up by name from outside; the others are shared inside the
// plugin only. Objects created here live until the process ends.
#pragma once

#include <vector>

class AttributeMap;
class DBTranslator;
class AbstractMediaLookup;
class DriverFeatureSet;
class Solent5Fax;
class SpecialPagesObjectList;
struct BiDiMediaEntry;

extern "C" {
// The driver attribute map the main program passed to phase 1 (owned by the main program).
extern AttributeMap* pDriverOptions;
// The media the device reports per tray; created empty in phase 1, filled by the status code.
extern std::vector<BiDiMediaEntry*>* pBiDiMediaList;
// The LAN fax session, created by InitializeFaxComponent in phase 2.
extern Solent5Fax* pFaxSession;
}

extern DriverFeatureSet* pMasterFeatureList;
extern DBTranslator* pTranslator;
// May be null when the loading process provides no media lookup.
extern AbstractMediaLookup* pMediaLookup;
extern SpecialPagesObjectList* pSPObjList;
// The rendering plug-ins are registered and bound once per process.
extern bool bRenderersBound;
// Last value read from "JBAEnabled".
extern int nJBAEnabled;
// True once the job may go without an accounting prompt; never cleared.
extern bool bAccountingSatisfied;

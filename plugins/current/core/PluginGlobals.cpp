/*
 * Holds the state the plugin's code shares, with pointers starting null, flags false and the
 * accounting system at 0.
 */
#include <productplugin/PluginGlobals.h>

AttributeMap* pDriverOptions = nullptr;
std::vector<BiDiMediaEntry*>* pBiDiMediaList = nullptr;

DriverFeatureSet* pMasterFeatureList = nullptr;
DBTranslator* pTranslator = nullptr;
AbstractMediaLookup* pMediaLookup = nullptr;
SpecialPagesObjectList* pSPObjList = nullptr;
bool bRenderersBound = false;
int AccountingSystem = 0;
bool AccountingCodesReady = false;
bool AccountingSetupShown = false;

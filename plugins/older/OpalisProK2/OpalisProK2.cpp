// The Opalis Pro K2 model of the older first line: its descriptor and profile.
#include <olderplugin/FirstLine.h>

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Opalis K8 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;

// The documents generated from models/older/OpalisProK2/.
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
extern const char* pM5BiDiStatusXMLData;
extern const char* pBiDiMediaNamesXMLData;
extern const char* pBiDiStatusHelp;
extern const char *pPaperOutputHelp, *pSpecialPagesHelp, *pLayoutHelp, *pAdvancedHelp,
    *pInstallableOptionsHelp, *pBookletLayoutHelp, *pSecureJobTypeHelp,
    *pAdvancedPaperSelectionHelp, *pDelayJobTypeHelp, *pSavedJobTypeHelp, *pSeparatorsHelp,
    *pCoverPagesHelp, *pInsertPagesHelp, *pExceptionPagesHelp, *pM42TabStockSetupDialogHelp,
    *pBiDiDialogHelp, *pTextFileOptionsHelp, *pAccountingHelp, *pLanFaxHelp, *pImageOptionsHelp;
}

namespace {

// The help pages in the order they are registered.
constexpr OlderHelpPage kHelpPages[] = {
    {&pPaperOutputHelp, "PaperOutput"},
    {&pSpecialPagesHelp, "SpecialPages"},
    {&pLayoutHelp, "Layout"},
    {&pAdvancedHelp, "Advanced"},
    {&pInstallableOptionsHelp, "M5InstallableOptions"},
    {&pBookletLayoutHelp, "BookletLayout"},
    {&pSecureJobTypeHelp, "SecureJobType"},
    {&pAdvancedPaperSelectionHelp, "AdvancedPaperSelection"},
    {&pDelayJobTypeHelp, "DelayJobType"},
    {&pSavedJobTypeHelp, "SavedJobType"},
    {&pSeparatorsHelp, "Separators"},
    {&pCoverPagesHelp, "CoverPages"},
    {&pInsertPagesHelp, "InsertPages"},
    {&pExceptionPagesHelp, "ExceptionPages"},
    {&pM42TabStockSetupDialogHelp, "M42TabStockSetup"},
    {&pBiDiDialogHelp, "BiDiDialog"},
    {&pTextFileOptionsHelp, "TextFileOptions"},
    {&pAccountingHelp, "Accounting"},
    {&pLanFaxHelp, "LanFax"},
    {&pImageOptionsHelp, "ImageOptions"},
};

constexpr OlderModelProfile kOpalisProK2 = {
    .familyName = "Corvane Opalis Pro",
    .modelList =
        ",Corvane Opalis Pro K2A,Corvane Opalis K2A,Corvane Opalis Pro K2B,"
        "Corvane Opalis K2B,",
    .modelFeature = "InstOptModel",
    .removedOptions = ",MonoColorMode,PageLayout,",
    // The envelope paper type and sizes, as the command line names them.
    .envelopeOptions = ",AdvEnvelope,AdvMonarchEnv,AdvCom10Env,AdvDLEnv,AdvC5Env,",
    .firstModelWithoutEnvelopes = 2,
    .mainGui = &pMainGuiXMLData,
    .printDriver = &pPrintDriverXMLData,
    .statusGui = &pM5BiDiStatusXMLData,
    .statusHelp = &pBiDiStatusHelp,
    .helpPages = kHelpPages,
    .helpPageCount = sizeof kHelpPages / sizeof kHelpPages[0],
    .deviceMimic = "icon/kv_OpalisProK2/InstOpt4Tray-HCSSBK.png",
    .privateArc = "1.3.6.1.4.1.64999",
    .mediaNames = &pBiDiMediaNamesXMLData,
};

}  // namespace

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::InitializeFirstLine(info, kOpalisProK2);
}

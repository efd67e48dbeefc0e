#include <olderplugin/FirstLine.h>

#include <basekit/Logging.h>
#include <olderplugin/Accounting.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/HelpBrowser.h>

#include <cstdlib>
#include <string>

extern "C" {
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
int hrOEMPropertyPage = 0;
}

namespace older {

namespace {

// The legal notice label's text as read from its widget.
constexpr std::size_t kLabelSize = 4096;

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

void SetText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

// The model label shows the model name without its first "Corvane ".
std::string ModelLabel(std::string model)
{
    const std::string maker = "Corvane ";
    const std::size_t at = model.find(maker);
    if (at != std::string::npos) model.erase(at, maker.size());
    return "<span weight='bold' size=\"20480\">" + model + "</span>";
}

}  // namespace

void PSRegisterHelpData()
{
    const OlderModelProfile* profile = ActiveProfile();
    if (pHelpBrowser == nullptr || profile == nullptr) return;
    pHelpBrowser->initializeHelpBrowser();
    for (std::size_t i = 0; i < profile->helpPageCount; ++i) {
        const OlderHelpPage& page = profile->helpPages[i];
        pHelpBrowser->registerNewPageData(*page.fragment, page.topic);
    }
}

bool InitializeFirstLine(GlobalDriverInfo* info, const OlderModelProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    SetActiveProfile(&profile);
    UseDialogLists(profile.dialogLists);
    GlobalDriverInfo& G = *info;
    G.setTranslationMode(true);
    G.setModelName(G.getModelName());
    pDriverDirector->parseXMLBuffer(*profile.mainGui);
    pQel = new QelGtkObject;
    pQel->QelObjectdInit();
    hrOEMPropertyPage = pQel->parseQelGuiFile(*profile.printDriver);
    LoadQueueSettings();

    // A model name outside the list gives no index: the model feature keeps its default.
    const int model = GetTokenNum(profile.modelList, G.getModelName().c_str(), ',', true) - 1;
    if (model < 0) {
        Log(2, "InitializeProductPlugin() - model not in the model list: " + G.getModelName());
    } else {
        SetFeatureWithIndex(profile.modelFeature, model, 1, 0);
    }
    G.removeFeatureFromCLOptionList(profile.removedOptions);
    if (model >= profile.firstModelWithoutEnvelopes) {
        G.removeFeatureFromCLOptionList(profile.envelopeOptions);
    }
    InitializeConstraints();
    const bool gui = G.isGUIAvailable();
    if (gui) {
        if (profile.registerHelp != nullptr) {
            profile.registerHelp();
        } else {
            PSRegisterHelpData();
        }
    }

    int bidiIndex = 0;
    if (GetFeatureOptValue("BiDiActivation", &bidiIndex) != -1.0f && bidiIndex == 1) {
        // Read bounded into the buffer the director keeps.
        char* address = new char[kPrinterAddressSize]();
        GetWidgetPropertyByName("BiDiIPAddress", "Value", address, kPrinterAddressSize, nullptr,
                                nullptr, nullptr);
        G.setTargetAddress(address);
        pDriverDirector->registerResource("PrinterIPAddress", address);
        M50InitializeWithBiDiAndFax();
        InitializeBiDi(false);
    } else {
        DisableBiDi();
    }
    if (profile.setDriverState != nullptr) {
        profile.setDriverState(G.getModelName().c_str());
    } else {
        SetDriverState(G.getModelName().c_str());
    }
    SetText("Model Label", ModelLabel(G.getModelName()));
    std::string notice(kLabelSize, '\0');
    if (GetWidgetPropertyByName("Trademark Text Label", "Value", notice.data(), notice.size(),
                                nullptr, nullptr, nullptr)) {
        SetText("Trademark Text Label",
                "<span size=\"10240\">" + std::string(notice.c_str()) + "</span>");
    }
    pPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));

    const bool accepted = G.getCustomOptionHandler() != nullptr
                              ? G.getCustomOptionHandler()(G.getReqOptList())
                              : ProcessCommandLineOptions(G.getReqOptList());
    InitializeFaxComponent();
    if (pAccountingText == nullptr) pAccountingText = new std::string;
    if (!accepted) return false;

    if (!gui) {
        // Accounting codes the ticket cannot carry: nothing is printed.
        if (!NoUIJBAStringAssembly()) std::exit(1);
        int jobType = 0;
        GetFeatureOptValue("JobType", &jobType);
        MainPrint(jobType);
        return false;
    }
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetEnableFlag("AdvPaperSize");
    UpdateAdvPaperSummary(false);
    SetText("SavedUserName", G.getCurrentUserName());
    InstOptFinisherCB();
    PresetMediaSelectionOpts();
    UpdateTextOptionsSummary();
    // The status block shows what the printer answered; without a session status is off already.
    if (pBiDi != nullptr) ShowStatusBlock(profile);
    return true;
}

void ShowStatusBlock(const OlderModelProfile& profile)
{
    const int media = SetBestFitBiDiMediaSelection();
    SetWidgetPropertyByName("BiDiMediaRadioMenuItemList", "Value", nullptr, media, 0, 0.0f);
    FillStatusDisplays(profile.deviceMimic);
}

}  // namespace older

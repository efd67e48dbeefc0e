#include <olderplugin/EntrySteps.h>

#include <olderplugin/GivenWithJob.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>

namespace older {

namespace {

// The legal notice label's text as read from its widget.
constexpr std::size_t kLabelSize = 4096;

void SetText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

}  // namespace

QelGtkObject* ParseDocuments(const OlderModelProfile& profile, int* parsed)
{
    pDriverDirector->parseXMLBuffer(*profile.mainGui);
    auto* qel = new QelGtkObject;
    qel->QelObjectdInit();
    const int result = qel->parseQelGuiFile(*profile.printDriver);
    if (parsed != nullptr) *parsed = result;
    return qel;
}

QelGtkObject* LoadDocuments(GlobalDriverInfo& info, const OlderModelProfile& profile, int& parsed)
{
    info.setTranslationMode(true);
    info.setModelName(info.getModelName());
    QelGtkObject* qel = ParseDocuments(profile, &parsed);
    LoadQueueSettings();
    return qel;
}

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

void FillModelLabels(const std::string& modelName, const OlderModelProfile& profile)
{
    if (profile.plainModelLabel) {
        SetText("Model Label", modelName);
        return;
    }
    std::string model = modelName;
    if (profile.makerPrefix != nullptr && *profile.makerPrefix != '\0') {
        const std::string maker = profile.makerPrefix;
        const std::size_t at = model.find(maker);
        if (at != std::string::npos) model.erase(at, maker.size());
    }
    SetText("Model Label", "<span weight='bold' size=\"" + std::string(profile.modelLabelSize) +
                               "\">" + model + "</span>");
    std::string notice(kLabelSize, '\0');
    if (GetWidgetPropertyByName("Trademark Text Label", "Value", notice.data(), notice.size(),
                                nullptr, nullptr, nullptr)) {
        SetText("Trademark Text Label", "<span size=\"" + std::string(profile.noticeLabelSize) +
                                            "\">" + std::string(notice.c_str()) + "</span>");
    }
}

bool ApplyCommandLine(GlobalDriverInfo& info, const LaterWindow& laterFaxWindow)
{
    // The command line's "Secure=" takes the passcodes the model's Secure Print dialog takes (the
    // host holds them to the dialog's entry as well).
    if (jobTypeFeature != nullptr)
        jobTypeFeature->setCommandLinePasscodes(Profile().securePasscode);
    // And its typed texts the characters their job lines carry, whichever door gives them.
    info.holdTypedTexts(Profile().typedTexts);
    // The fax window is built after the command line (InitializeFaxComponent): the host holds
    // what the job gives for its controls' features (the send time's spin boxes, the cover
    // sheet's, the sender's and the dialing prefix's entries) to them and to the characters its
    // texts' roads carry all the same. A window built already holds it itself.
    if (laterFaxWindow.definition != nullptr && pDriverDirector != nullptr &&
        GetWidgetByName("Lan Fax Window") == nullptr &&
        pDriverDirector->holdToALaterWindow(laterFaxWindow.definition, "fax window"))
        info.addTypedTexts(laterFaxWindow.typedTexts);
    const bool applied = info.getCustomOptionHandler() != nullptr
                             ? info.getCustomOptionHandler()(info.getReqOptList())
                             : ProcessCommandLineOptions(info.getReqOptList());
    return applied && GivenSavedJobPasscodesTaken() && GivenDefaultCodesComplete();
}

}  // namespace older

#include <olderplugin/EntrySteps.h>

#include <olderplugin/GivenWithJob.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>

namespace older {

namespace {

// The legal notice label's text as read from its widget.
constexpr std::size_t kLabelSize = 4096;

// The LAN fax window's send time, a time of the 12-hour clock as its spin boxes take it and the
// send time line reads it. Most models' feature definitions take up to 999 or 9999 for it.
struct ClockField {
    const char* feature;
    float first;
    float last;
};
constexpr ClockField kSendTime[] = {{"SendAtHr", 1.0f, 12.0f}, {"SendAtMin", 0.0f, 59.0f}};

// The fax window is built after the command line (InitializeFaxComponent): the host holds the send
// time the job gives to its spin boxes all the same. A window built already holds it itself.
void HoldSendTimeToTheFaxWindow(GlobalDriverInfo& info)
{
    for (const ClockField& field : kSendTime) {
        if (GetFeatureOptValue(field.feature, nullptr) == -1.0f ||
            GetWidgetByName(field.feature) != nullptr)
            continue;
        info.holdToALaterControl(field.feature, field.first, field.last, "fax window");
    }
}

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

bool ApplyCommandLine(GlobalDriverInfo& info)
{
    // The command line's "Secure=" takes the passcodes the model's Secure Print dialog takes (the
    // host holds them to the dialog's entry as well).
    if (jobTypeFeature != nullptr)
        jobTypeFeature->setCommandLinePasscodes(Profile().securePasscode);
    // And its typed texts the characters their job lines carry, whichever door gives them.
    info.holdTypedTexts(Profile().typedTexts);
    HoldSendTimeToTheFaxWindow(info);
    const bool applied = info.getCustomOptionHandler() != nullptr
                             ? info.getCustomOptionHandler()(info.getReqOptList())
                             : ProcessCommandLineOptions(info.getReqOptList());
    return applied && GivenSavedJobPasscodesTaken() && GivenDefaultCodesComplete();
}

}  // namespace older

#include <olderplugin/SharedRoutines.h>

#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>

namespace older {

int DriverMode()
{
    return pDriverGlobals != nullptr ? pDriverGlobals->getDriverMode() : 0;
}

void ShowWidget(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

std::string Translated(const char* key)
{
    if (key == nullptr) return "";
    if (pDriverGlobals == nullptr) return key;
    char text[512] = {};
    pDriverGlobals->translateMessage(key, text, sizeof text);
    return text;
}

bool SaveAttributes(const char* file, bool queueFile)
{
    if (file == nullptr || !WriteZOLT(file, queueFile)) return false;
    WriteZOLTAdvancedPages();
    return WriteZOLTEnd();
}

void LoadAttributes(const char* file, bool apply)
{
    if (file != nullptr && zoltRead != nullptr) zoltRead->parseZoltFile(file, apply);
}

void GetCurrentFeatureOptions()
{
    if (pDriverPDLWriter == nullptr) return;
    for (PostscriptFeature* feature = pDriverPDLWriter->getNextFeature(true); feature != nullptr;
         feature = pDriverPDLWriter->getNextFeature(false)) {
        std::string key;
        if (!feature->getFeatureProperty("Key", key)) continue;
        int index = 0;
        if (GetFeatureOptValue(key.c_str(), &index) != -1.0f) {
            feature->setFeatureProperty("CurrentOption", index);
        }
    }
}

void LoadQueueSettings()
{
    if (zoltRead == nullptr || pDriverGlobals == nullptr) return;
    if (pZOLT != nullptr && DriverMode() != 3) {
        zoltRead->parseZoltFile(pZOLT, true);
        return;
    }
    const std::string file = pDriverGlobals->getExecutableLocation() + "/.settings";
    zoltRead->parseZoltFile(file.c_str(), true);
}

void SetDriverState(const char* modelName)
{
    if (pDriverGlobals == nullptr) return;
    const std::string title =
        std::string(modelName != nullptr ? modelName : "Corvane Opalis Pro") + " PS";
    const int mode = DriverMode();
    if (mode == 2 || mode == 3) {
        ShowWidget("Installable Options Tab", true);
        SetWidgetPropertyByName("Main Driver Window", "Title", title.c_str(), 0, 0, 0.0f);
        for (const char* hidden :
             {"Print Button", "Queue Label", "Target Queuename", "File Label", "Target Filename"}) {
            ShowWidget(hidden, false);
        }
        ShowWidget("Save Queue Settings Button", true);
    } else if (mode == 1 || mode == 4) {
        ShowWidget("Installable Options Tab", false);
        SetWidgetPropertyByName("Main Driver Window", "Title", title.c_str(), 0, 0, 0.0f);
        SetWidgetPropertyByName("BiDi Status Window", "Title", title.c_str(), 0, 0, 0.0f);
        ShowWidget("Save Queue Settings Button", false);
        SetWidgetPropertyByName("Target Queuename", "WidgetText",
                                pDriverGlobals->getTargetQueue().c_str(), 0, 0, 0.0f);
        const auto& files = pDriverGlobals->targetFiles();
        if (files.size() > 1) {
            std::string joined;
            for (const std::string& file : files) joined += (joined.empty() ? "" : ", ") + file;
            SetWidgetPropertyByName("File Label", "WidgetText", "Files:", 0, 0, 0.0f);
            SetWidgetPropertyByName("Target Filename", "WidgetText", joined.c_str(), 0, 0, 0.0f);
        } else if (files.size() == 1) {
            SetWidgetPropertyByName("Target Filename", "WidgetText", files.front().c_str(), 0, 0,
                                    0.0f);
        }
    }
}

void PSCLOHandler(std::string& text)
{
    text +=
        "  Text File Options:\r\n"
        "\tTop Margin     ==> TopMargin=[0.00-99.00]\r\n"
        "\tBottom Margin  ==> BottomMargin=[0.00-99.00]\r\n"
        "\tLeft Margin    ==> LeftMargin=[0.00-99.00]\r\n"
        "\tRight Margin   ==> RightMargin=[0.00-99.00]\r\n"
        "\tFont Size      ==> FontSize=[4-64]\r\n"
        "  Misc. Options:\r\n"
        "\tCopies         ==> Copies=[1-999]\r\n"
        "\tDisplay        ==> Display=[host:display]\r\n"
        "\tSecure Print   ==> Secure=[passcode]\r\n"
        "\tManual Page    ==> Man\r\n"
        "\tNo Dialog      ==> NoUi\r\n"
        "\tRelay          ==> Relay\r\n"
        "\tProfile        ==> s=ProfileName\r\n";
}

}  // namespace older

extern "C" bool M5CloseBiDiStatusWindow()
{
    older::ShowWidget("BiDi Status Window", false);
    return true;
}

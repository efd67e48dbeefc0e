// The host's file selection dialogs, built at their first opening and kept.
#include <olderplugin/FileDialog.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <string>

namespace older {

namespace {

// The translated title, read within this many bytes.
constexpr std::size_t kTitleSize = 512;

}  // namespace

void OpenFileDialog(const FileDialog& dialog)
{
    GTKObject* main = GetWidgetByName(dialog.parent);
    if (main == nullptr) return;
    if (dialog.object == nullptr) {
        GTKObject* object = CreateGTKObject();
        char title[kTitleSize] = {};
        if (pDriverGlobals != nullptr &&
            pDriverGlobals->translateMessage(dialog.titleKey, title, sizeof title)) {
            object->createObject(main, "FileSelection", ParsePangoMarkupString(title).c_str(),
                                 true);
        } else {
            object->createObject(main, "FileSelection", dialog.titleKey);
        }
        object->setObjectName(dialog.name);
        object->addGTKObjectToList(dialog.name);
        object->setWidgetProperty("FileSelButtonCBFunc", "ok_button", dialog.ok);
        object->setWidgetProperty("FileSelButtonCBFunc", "cancel_button", dialog.cancel);
        object->setSignalHandler(dialog.cancel, "delete_event");
        if (!dialog.initialValue.empty())
            object->setProperty("Value", dialog.initialValue.c_str(), 0, 0, 0.0f);
        dialog.object = object;
    }
    dialog.object->setWidgetProperty("Visibility", true);
}

// A name longer than the buffer is refused, not cut: read one byte further to tell.
bool ChosenFile(const char* dialog, std::string& file, std::size_t bufferSize)
{
    std::string chosen(bufferSize + 1, '\0');
    if (!GetWidgetPropertyByName(dialog, "Value", chosen.data(), chosen.size(), nullptr, nullptr,
                                 nullptr) ||
        chosen[0] == '\0' || std::char_traits<char>::length(chosen.c_str()) >= bufferSize) {
        return false;
    }
    file = chosen.c_str();
    return true;
}

}  // namespace older

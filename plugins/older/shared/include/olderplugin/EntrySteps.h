// The steps every older line's entry (InitializeProductPlugin) takes alike, in the order the
// entries call them; a line's entry adds its own steps between them.
#pragma once

#include <olderplugin/OlderModelProfile.h>
#include <uikit/TypedTexts.h>

#include <span>
#include <string>

class GlobalDriverInfo;
class QelGtkObject;

namespace older {

// The GUI definition to the director and the feature definition to a new QelGtkObject
// (returned); its parse result into `parsed` where one is given.
QelGtkObject* ParseDocuments(const OlderModelProfile& profile, int* parsed = nullptr);

// The translation mode and the model name set, the documents parsed (ParseDocuments), then the
// queue's saved settings.
QelGtkObject* LoadDocuments(GlobalDriverInfo& info, const OlderModelProfile& profile, int& parsed);

// Registers the profile's help pages with the host's help browser; nothing without one.
void PSRegisterHelpData();

// The model label (the model name without the first occurrence of the profile's maker word, bold,
// in the profile's size) and the legal notice label in the profile's notice size.
void FillModelLabels(const std::string& modelName, const OlderModelProfile& profile);

// A window the plugin builds only after the command line: its definition and the typed texts it
// holds (uikit/TypedTexts.h), the ones its OK holds once it is built.
struct LaterWindow {
    const char* definition = nullptr;
    std::span<const kest::uikit::TypedText> typedTexts;
};

// The command line through the host's own handler when it has one, its secure passcodes by the
// profile's rule and, where the plugin builds its fax window after it (`laterFaxWindow`), the fax
// window's features by its controls and typed texts; then what it set in the window's dialogs
// held to them (GivenWithJob.h); false when it was refused.
bool ApplyCommandLine(GlobalDriverInfo& info, const LaterWindow& laterFaxWindow = {});

}  // namespace older

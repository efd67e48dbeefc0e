// A queue settings file's own part of the ticket: the model the settings were saved for and the
// window's choices that no ticket element names, each as the command line gives it
// ("PageLayout=BookletLayout"). Written into ".settings" only; the loader reads them back, and
// takes the installable options of a file saved for the model it runs.
#include <productplugin/JobTicketCallbacks.h>

#include <string>
#include <string_view>
#include <vector>

#include <basekit/Spooling.h>
#include <basekit/TypedNumber.h>
#include <features/ConcealedValues.h>
#include <features/DriverFeatureSet.h>
#include <features/GivenValue.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/TicketCallback.h>
#include <productplugin/TicketDestination.h>
#include <xmlkit/XMLParserInstance.h>

#include "TicketLoad.h"

namespace kest {

namespace {

constexpr const char* kSettingsElement = "queue-settings";
constexpr const char* kModelElement = "settings-model";
constexpr const char* kChoicesElement = "settings-choices";

// The choices of the window that a job ticket does not carry. A model without one of them skips
// it. Passcodes, the fax charge card and the accounting IDs are no choices kept at rest; the
// saved job's name is the print file's; the fax recipients are the job's own.
constexpr std::string_view kSettingsOnlyChoices[] = {
    // the job type's details
    "DelayHr",
    "DelayMin",
    "PrintAmpm",
    "SavedFolder",
    // layout and booklet
    "Orientation",
    "PageLayout",
    "NUpSetting",
    "NUpOutlines",
    "EdgeToEdgePrinting",
    "FitNewPaperSize",
    "GutterValue",
    "CreepValue",
    // text options
    "FontName",
    "FontSize",
    "MarginUnits",
    "TopMarginInches",
    "BottomMarginInches",
    "LeftMarginInches",
    "RightMarginInches",
    "TopMarginCM",
    "BottomMarginCM",
    "LeftMarginCM",
    "RightMarginCM",
    // image quality
    "ColorAdjustment",
    "LightenDarken",
    "TonerSaver",
    // the custom size's unit
    "PaperUnits",
    // accounting set-up
    "AcctType",
    "ConcealUserID",
    "ConcealAccount",
    "CSAFDIPrompt",
    "AcctColorModeSwitch",
    // LAN fax
    "LanFax Resolution",
    "LanFax Send Speed",
    "LanFaxConfSheet",
    "LanFax Send Time",
    "SendAtHr",
    "SendAtMin",
    "SendAtAmPm",
    "LanFax Dialing Prefix",
    "LanFax Dialing Prefix Info",
    "LanFax Cover Sheet Option",
    "LanFax Cover Sheet Notes",
    "Show Rcpt Info",
    "Show Sender Info",
    "Cover Sheet Custom Text",
    "Cover Sheet Size",
    "Sender Fax Name",
    "Sender Fax Number",
    "Sender Fax Organization",
    "Sender Fax Tel Number",
    "Sender Fax Email Addr",
    "LanFax Default PB",
    "LanFax Pref Duplicates",
    "LanFax Pref Remove One",
};

bool IsSettingsOnlyChoice(std::string_view name)
{
    for (std::string_view choice : kSettingsOnlyChoices) {
        if (choice == name) return true;
    }
    return false;
}

}  // namespace

void TicketLoad::readSettingsFileMark()
{
    if (settingsFileMarkRead_) return;
    settingsFileMarkRead_ = true;
    settingsFile_ = find(kSettingsElement);
    if (!settingsFile_ || queueDefaults_) return;
    std::string savedFor;
    for (const XMLElement* member = firstChild(settingsFile_); member;
         member = nextSibling(member)) {
        if (nameOf(member) == kModelElement) savedFor = textOf(member);
    }
    // The file holds the hardware of the queue it was saved for: that of the same model is taken
    // as the window would print it, another model's is not this printer's.
    if (savedFor == model().modelToken) {
        installableOptions_ = true;
        return;
    }
    LogModelMessage(model(), 2, "VRMKJobTicketLoader",
                    "The settings were saved for " + BlankControlBytes(savedFor) +
                        " - the installable options they hold are not applied");
}

std::vector<TicketLoad::SettingsChoice> TicketLoad::settingsChoices()
{
    std::vector<SettingsChoice> choices;
    if (!settingsFile_) return choices;
    for (const XMLElement* member = firstChild(settingsFile_); member;
         member = nextSibling(member)) {
        if (nameOf(member) != kChoicesElement) continue;
        for (const XMLElement* value = firstChild(member); value; value = nextSibling(value)) {
            const std::string choice = textOf(value);
            const std::size_t equals = choice.find('=');
            SettingsChoice read{choice.substr(0, equals), "", nullptr};
            CoreFeature* target = equals == std::string::npos ? nullptr : feature(read.name);
            // Only the choices a settings file keeps, of the features this model has.
            if (target && IsSettingsOnlyChoice(read.name) && !IsConcealedFeature(target)) {
                read.value = choice.substr(equals + 1);
                read.feature = target;
            }
            choices.push_back(read);
        }
    }
    return choices;
}

std::string TicketLoad::settingsChoicesRefusal()
{
    for (const SettingsChoice& choice : settingsChoices()) {
        const std::string rule =
            choice.feature ? GivenValueRefusal(*choice.feature, choice.value) : "";
        if (rule.empty()) continue;
        // A typed-in text is the user's own.
        const std::string shown = choice.feature->getFeatureType() == FEATURE_TYPE_TEXTENTRY
                                      ? choice.name + "=" + kConcealedText
                                      : ShownTypedValue(choice.name + "=" + choice.value);
        return "The ticket's " + std::string(kChoicesElement) + " " + shown +
               " is refused: " + rule;
    }
    return "";
}

void TicketLoad::loadQueueSettings()
{
    for (const SettingsChoice& choice : settingsChoices()) {
        if (!choice.feature) {
            LogModelMessage(model(), 3, "VRMKJobTicketLoader",
                            "The settings' choice " + BlankControlBytes(choice.name) +
                                " is none this model keeps in its settings - skipped");
            continue;
        }
        if (choice.feature->setFeatureProperty("ValueString", choice.value)) continue;
        const std::string shown = choice.feature->getFeatureType() == FEATURE_TYPE_TEXTENTRY
                                      ? std::string(kConcealedText)
                                      : BlankControlBytes(choice.value);
        LogModelMessage(model(), 2, "VRMKJobTicketLoader",
                        "The settings' " + choice.name + " refused the value " + shown +
                            " - it keeps its current setting");
    }
}

}  // namespace kest

void QueueSettingsVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    if (!kest::TicketGoesToQueueSettings()) return;
    kest::TicketCallback ticket(kest::CurrentPluginContext(), writer, "QueueSettingsVRMKCallback");
    // Among the operation attributes, after the job's own: a job template attribute named
    // "value" is found by its first element of that name, which stays the job's.
    xmlNode* settings = ticket.group(kest::kSettingsElement, "collection", false);
    if (!settings) return ticket.fail("Cannot create command for queue settings");
    if (!ticket.child(settings, kest::kModelElement, "name",
                      std::string(ticket.model().modelToken)))
        return ticket.fail("Cannot create settings-model command");
    xmlNode* choices = ticket.childGroup(settings, kest::kChoicesElement, "1setOf");
    if (!choices) return ticket.fail("Cannot create settings-choices command");
    for (std::string_view name : kest::kSettingsOnlyChoices) {
        CoreFeature* feature = kest::FeatureOf(ticket.context(), std::string(name));
        std::string value;
        if (!feature || kest::IsConcealedFeature(feature) ||
            !feature->getFeatureProperty("ValueString", value))
            continue;
        if (!ticket.child(choices, "value", "text", std::string(name) + "=" + value))
            return ticket.fail("Cannot create settings-choices value command");
    }
}

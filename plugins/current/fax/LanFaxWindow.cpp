/*
 * Runs the LAN fax window and its cover sheet setup window, moving values between the driver
 * features behind the controls and pFaxSession. The setup window saves its features as it opens;
 * OK copies the choices into the session, Cancel puts the saved values back, and all three rebuild
 * the summary text from the features. The fax window's OK accepts the window only once the values
 * a job needs can be read. TakeLanFaxCoverSheet serves both that OK and the cover sheet step of a
 * print job. Without a session the features are still read, but nothing is stored.
 */
#include <productplugin/LanFaxWindow.h>

#include <string>
#include <type_traits>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/Solent5Fax.h>

#include "../status/DialogSupport.h"

namespace {

const char* const kSetupWindow = "Cover Sheet Setup Window";

// One list serves both saving and restoring, so a feature the setup window edits has to stand here
// for Cancel to undo it.
const char* const kSetupFeatures[] = {
    "Cover Sheet Custom Text", "Sender Info",          "Show Rcpt Info",  "Show Sender Info",
    "Cover Sheet Size",        "Sender Fax Number",    "Sender Fax Name", "Sender Fax Organization",
    "Sender Fax Tel Number",   "Sender Fax Email Addr"};

void logFeature(const std::string& text)
{
    LogMessage(2, kest::kModuleDriverFeature, text.c_str());
}

void logUnattached(const char* callback, const char* feature)
{
    logFeature(std::string(callback) + "() - Couldn't attach to " + feature + " feature");
}

// The LAN fax window's features, read in the caller's name; the OK keeps the window open when
// one cannot be read.
void logMissing(const char* caller, const char* feature)
{
    LogMessage(2, kest::kModuleProductPlugin,
               (std::string(caller) + "() - Cannot find feature " + feature).c_str());
}

// The caller's name only goes into the log line. A print job passes its own, so the entry reads
// "MainPrint() - Cannot find feature ..." instead of naming the window's OK.
bool readInt(const char* feature, int& value, const char* caller = "LanFaxWindowOK")
{
    if (GetFeatureIntValue(feature, "CurrentIntValue", value)) return true;
    logMissing(caller, feature);
    return false;
}

bool readText(const char* feature, std::string& value, const char* caller = "LanFaxWindowOK")
{
    if (GetFeatureTextValue(feature, "CurrentTextValue", value)) return true;
    logMissing(caller, feature);
    return false;
}

bool setSetupWindowShown(const char* callback, bool shown)
{
    if (SetFeatureBoolValue(kSetupWindow, "Visibility", shown)) return true;
    logUnattached(callback, kSetupWindow);
    return false;
}

// Builds the summary text; false (logged) at the first feature that cannot be read.
bool buildSummary(Solent5Fax* session, std::string& summary)
{
    // Picks the read call by the type of the variable: an int reads "CurrentIntValue", a string
    // "CurrentTextValue". The choice is made with if constexpr because a plain if would have to
    // compile both calls for each type.
    const auto read = [](const char* feature, auto& value) {
        const bool found = [&] {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int>)
                return GetFeatureIntValue(feature, "CurrentIntValue", value);
            else
                return GetFeatureTextValue(feature, "CurrentTextValue", value);
        }();
        if (!found) logUnattached("M5UpdateCoverSheetSummary", feature);
        return found;
    };
    // Choice 0 lists the session's recipients and 2 uses the custom text; with 1 or another value
    // the "To:" block is left out.
    int recipientChoice = 0;
    if (!read("Show Rcpt Info", recipientChoice)) return false;
    summary = "<span font_desc=\"4.0\">";
    if (recipientChoice == 0) {
        summary += " " + kest::Translated("To:") + "&#09;&#09;";
        const int count = session ? session->getRecipientListCount(1) : 0;
        // Only the first row follows the "To:" label; later rows get three tabs in place of the
        // label and its two. With one recipient Ann at 555 the block is " To:&#09;&#09;Ann
        // (555)&#13;&#13;&#13;". A null recipient is skipped without using up the first place.
        bool first = true;
        for (int i = 0; i < count; ++i) {
            Solent5FaxRecipient* recipient = session->getFaxRecipientN(i, 1);
            if (!recipient) continue;
            if (!first) summary += "&#09;&#09;&#09;";
            first = false;
            const char* name = recipient->getRecipientData("RecipientName");
            const char* fax = recipient->getRecipientData("RecipientFaxNumber");
            summary += std::string(name ? name : "") + " (" + (fax ? fax : "") + ")&#13;";
        }
        summary += "&#13;&#13;";
    } else if (recipientChoice == 2) {
        std::string custom;
        if (!read("Cover Sheet Custom Text", custom)) return false;
        summary += " " + kest::Translated("To:") + "&#09;&#09;" + custom + "&#13;&#13;";
    }
    int senderChoice = 0;
    if (!read("Show Sender Info", senderChoice)) return false;
    if (senderChoice == 0) {
        // Ties each feature to the session member it fills. Building the summary therefore also
        // refreshes the session's sender data, but only while the sender is shown (choice 0).
        struct SenderField {
            const char* feature;
            std::string Solent5Fax::*member;
        };
        static const SenderField fields[] = {
            {"Sender Fax Name", &Solent5Fax::senderName},
            {"Sender Fax Number", &Solent5Fax::senderFaxNumber},
            {"Sender Fax Organization", &Solent5Fax::senderOrganization},
            {"Sender Fax Tel Number", &Solent5Fax::senderPhone},
            {"Sender Fax Email Addr", &Solent5Fax::senderEmail},
        };
        bool first = true;
        for (const SenderField& field : fields) {
            std::string text;
            if (!read(field.feature, text)) return false;
            if (session) session->*field.member = text;
            summary += first ? " " + kest::Translated("From:") + "&#09;&#09;" : "&#09;&#09;&#09;";
            summary += text + "&#13;";
            first = false;
        }
    }
    std::string notes;
    if (!read("LanFax Cover Sheet Notes", notes)) return false;
    // Closes the span opened at the top, so the text is complete markup only when this point is
    // reached.
    summary += "&#13;" + notes + "</span>";
    return true;
}

}  // namespace

void M5UpdateCoverSheetSummary()
{
    std::string summary;
    // A summary that could not be finished is dropped, and both features keep the text they had.
    if (!buildSummary(pFaxSession, summary)) return;
    if (!SetFeatureTextValue("Sender Info", "CurrentTextValue", summary) ||
        !SetFeatureTextValue("CoverSheetTab Sender Info", "CurrentTextValue", summary))
        logFeature("M5UpdateCoverSheetSummary() - Couldn't set Sender Info data");
}

void M5ShowFaxCoverSheetSetupDialog()
{
    // The summary comes first because "Sender Info" is among the saved features. Saving has to
    // come before the window is shown, so that Cancel goes back to the values from before the
    // user's edits.
    M5UpdateCoverSheetSummary();
    kest::SaveDialogFeatures(kSetupFeatures);
    setSetupWindowShown("M5ShowFaxCoverSheetSetupDialog", true);
}

void M5FaxCoverSheetSetupDialogOK()
{
    const char* const callback = "M5FaxCoverSheetSetupDialogOK";
    // Hidden before anything is read, so the window goes away even when a choice below cannot be
    // read.
    setSetupWindowShown(callback, false);
    Solent5Fax* session = pFaxSession;
    // A choice that cannot be read leaves the flags it governs as they were.
    int recipientChoice = 0;
    if (!GetFeatureIntValue("Show Rcpt Info", "CurrentIntValue", recipientChoice)) {
        logUnattached(callback, "Show Rcpt Info");
    } else if (session && recipientChoice >= 0 && recipientChoice <= 2) {
        // Choice 0 gives shown and not custom, 1 gives hidden, 2 gives shown with the custom text.
        // A value outside 0 to 2 changes neither flag.
        session->showRecipientInfo = recipientChoice != 1;
        session->useCustomRecipientText = recipientChoice == 2;
    }
    int senderChoice = 0;
    if (!GetFeatureIntValue("Show Sender Info", "CurrentIntValue", senderChoice)) {
        logUnattached(callback, "Show Rcpt Sender");
    } else if (session) {
        session->showSenderInfo = senderChoice == 0;
    }
    if (session && session->useCustomRecipientText) {
        std::string custom;
        if (!GetFeatureTextValue("Cover Sheet Custom Text", "CurrentTextValue", custom))
            logUnattached(callback, "Cover Sheet Custom Text");
        session->customRecipientText = custom;
    }
    M5UpdateCoverSheetSummary();
}

void M5FaxCoverSheetSetupDialogCancel()
{
    // Restoring has to come before the summary, which is built from the features and writes the
    // sender fields back into the session.
    kest::RestoreDialogFeatures(kSetupFeatures);
    M5UpdateCoverSheetSummary();
    setSetupWindowShown("M5FaxCoverSheetSetupDialogCancel", false);
}

void InvokeLanFaxWindow()
{
    // The window saves nothing: what is changed in it stays, also on Cancel.
    kest::InvokeFeatureDialog("InvokeLanFaxWindow", "Lan Fax Window", {},
                              M5UpdateCoverSheetSummary);
}

// Copies the cover sheet choice and note into the session. False means that a needed feature could
// not be read, and LanFaxWindowOK then stops. With the option at 0 the note is neither read nor
// changed, and the result is true.
bool TakeLanFaxCoverSheet(const char* caller)
{
    int coverSheet = 0;
    std::string text;
    if (!readInt("LanFax Cover Sheet Option", coverSheet, caller)) return false;
    if (coverSheet == 0) {
        if (pFaxSession) pFaxSession->coverSheetOn = false;
        return true;
    }
    if (pFaxSession) pFaxSession->coverSheetOn = true;
    if (!readText("LanFax Cover Sheet Notes", text, caller)) return false;
    // One PostScript string inside the cover sheet's note array.
    if (pFaxSession) pFaxSession->coverNote = " (" + kest::PostScriptStringText(text) + ") ";
    return true;
}

void LanFaxWindowOK()
{
    int prefix = 0, card = 0;
    std::string text;
    if (!TakeLanFaxCoverSheet("LanFaxWindowOK")) return;
    // The ticket writer reads the prefix and card itself; here they only have to be there.
    if (!readInt("LanFax Dialing Prefix", prefix)) return;
    // The prefix text is needed only when a prefix is chosen, and the card text below follows the
    // same rule.
    if (prefix != 0 && !readText("LanFax Dialing Prefix Info", text)) return;
    if (!readInt("LanFax Credit Card", card)) return;
    if (card != 0 && !readText("LanFax Credit Card Info", text)) return;
    kest::AcceptFeatureDialog("LanFaxWindowOK", "Lan Fax Window");
}

void LanFaxWindowCancel()
{
    // The list is empty, as in InvokeLanFaxWindow, so there are no saved features to put back.
    kest::CancelFeatureDialog("LanFaxWindowCancel", "Lan Fax Window", {});
}

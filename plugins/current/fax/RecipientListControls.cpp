/*
 * Reacts to selection and Remove in the fax dialog's list boxes. The M5Select functions read the
 * row in focus and turn buttons on or off to match; the remove functions take the recipient out of
 * the session's list and then have the list box refreshed. A row of -1 means that nothing is
 * selected.
 */
#include <productplugin/RecipientListControls.h>

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/Solent5Fax.h>

namespace {

// The selected row of the list box; -1 also when it cannot be read.
int selectedRow(const char* group)
{
    int row = -1;
    if (!GetFeatureIntValue(group, "RecordInFocus", row)) return -1;
    return row;
}

}  // namespace

void M5SelectFaxRecipient()
{
    int row = -1;
    // An unreadable row leaves the buttons as they were, whereas selectedRow would report it as no
    // selection.
    if (!GetFeatureIntValue("FaxRecipientListBoxDataGroup", "RecordInFocus", row)) return;
    const bool selected = row != -1;
    SetFeatureBoolValue("LanFax Details Button", "Sensitivity", selected);
    SetFeatureBoolValue("LanFax Save Entry Button", "Sensitivity", selected);
    SetFeatureBoolValue("LanFax Remove Button", "Sensitivity", selected);
    // The reverse of the others: a group can be saved only while no single recipient is selected.
    SetFeatureBoolValue("LanFax Save Group Button", "Sensitivity", !selected);
}

void M5SelectPBFaxRecipient()
{
    SetFeatureBoolValue("AddFaxRcptDialogAddButton", "Sensitivity",
                        selectedRow("FaxPBListBoxDataGroup") != -1);
}

void M5SelectTmpFaxRecipient()
{
    const bool selected = selectedRow("FaxTempListBoxDataGroup") != -1;
    SetFeatureBoolValue("Cur Rcpt Prop Button", "Sensitivity", selected);
    SetFeatureBoolValue("Cur Rcpt Remove Button", "Sensitivity", selected);
}

void M5RemoveFaxRecipientTest()
{
    M5RemoveSingleFaxRecipientTest();
}

void M5RemoveSingleFaxRecipientTest()
{
    // Without a selected recipient nothing happens, not even a refresh of the list.
    if (pFaxSession && pFaxSession->getCurrentFaxRecipient(1)) M5RemoveSingleFaxRecipient();
}

void M5RemoveSingleFaxRecipient()
{
    if (!pFaxSession) return;
    // False picks the job's own list, true the temporary one.
    if (Solent5FaxRecipient* recipient = pFaxSession->getCurrentFaxRecipient(1))
        pFaxSession->removeFaxRecipient(recipient, false);
    pFaxSession->updatePBEntryList(1);
}

void M5RemoveTmpFaxRecipientTest()
{
    M5RemoveTmpFaxRecipient();
}

void M5RemoveTmpFaxRecipient()
{
    if (!pFaxSession) return;
    // Row -1, or one past the end, selects nobody and removes nothing.
    pFaxSession->removeFaxRecipientN(selectedRow("FaxTempListBoxDataGroup"), true);
    pFaxSession->updatePBEntryList(3);
}

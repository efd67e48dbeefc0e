// A saved job as "job-save-disposition": print or save only, then the name and, for a job with a
// passcode, the scrambled passcode. The model's SavedJobScheme names the members.
#include <productplugin/JobTicketCallbacks.h>

#include <productplugin/ModelProfile.h>
#include <productplugin/PassCodes.h>
#include <productplugin/TicketCallback.h>
#include <productplugin/TicketDestination.h>

#include "SavedJobForm.h"

// Builds the "job-save-disposition" collection from the outside in: the keyword for print or save,
// then an inner set whose one "value" holds the name and, for a private job, the passcode members.
// SavedJobFormOf turns the model's scheme into the labels used, so the steps are the same for both
// schemes. Each node hangs on one made before it, and the first failed read or write ends the
// callback through ticket.fail, leaving the members already written in place.
void kest::WriteSaveDispositionJob(TicketCallback& ticket)
{
    const ModelProfile& model = ticket.model();
    const SavedJobForm form = SavedJobFormOf(model.operations.savedJobScheme);
    xmlNode* disposition = ticket.group("job-save-disposition", "collection", true);
    if (!disposition) return ticket.fail("Cannot create command for saved job");
    // Stays 0 when the scheme has no print choice, so a SaveInfo model gets "save-only" and
    // "SaveAndPrint" is not read.
    int saveAndPrint = 0;
    if (form.printChoice) {
        if (!ticket.readNumber("SaveAndPrint", saveAndPrint))
            return ticket.fail("Cannot get saved job disposition");
        if (saveAndPrint != 0 && saveAndPrint != 1)
            return ticket.fail("Bad saved job disposition feature value");
    }
    if (!ticket.child(disposition, "save-disposition", "keyword",
                      saveAndPrint == 0 ? "save-only" : "print-save")) {
        return ticket.fail("Cannot create ave-disposition command");
    }
    // For SaveDisposition this adds a second "save-disposition", a set, beside the keyword of that
    // name; for SaveInfo the set is "save-info".
    xmlNode* info = ticket.childGroup(disposition, form.infoSet, "1setOf");
    if (!info) return ticket.fail("Cannot create save-disposition command for saved job");
    xmlNode* value = ticket.childGroup(info, "value", "collection");
    if (!value) return ticket.fail("Cannot create save-disposition value command for saved job");
    std::string filename;
    if (!ticket.readText("SavedFilename", filename))
        return ticket.fail("Cannot get saved job filename");
    if (!ticket.child(value, "save-name", "name", filename))
        return ticket.fail("Cannot create save-name command");
    int withPasscode = 0;
    if (!ticket.readNumber(std::string(model.savedJobPrivacyFeature), withPasscode))
        return ticket.fail("Cannot get saved job secure state");
    // The models that say so name the job's privacy after its information.
    if (model.savedJobContext && !ticket.child(disposition, "save-context", "keyword",
                                               withPasscode == 1 ? "private" : "public")) {
        return ticket.fail("Cannot create ave-context command");
    }
    // Only 1 means private; for any other number the job is complete with its name.
    if (withPasscode != 1) return;
    std::string passcode;
    if (!ticket.readText("SecureSavedPassCode", passcode))
        return ticket.fail("Cannot get secure save passcode");
    // Scrambles the string in place, so it must run before the member below takes the text.
    EncryptPassCode(passcode);
    if (!ticket.child(value, form.passwordAttribute, "octetString",
                      kest::SecretForTicket(passcode))) {
        return ticket.fail("Cannot create passcode command for secure save");
    }
    if (!ticket.child(value, "save-password-encryption", "keyword", kPassCodeEncryptionKeyword)) {
        return ticket.fail("Cannot create save-password-encryption command");
    }
}

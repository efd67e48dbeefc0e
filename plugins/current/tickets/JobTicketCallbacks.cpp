/*
 * Turns the chosen job type into the elements a job ticket needs for it. The entry point reads the
 * "JobType" number, has the current model translate it into a job kind, and hands one shared
 * ticket object to the writer of that kind. A writer reads further details from features where the
 * kind needs them, then adds its elements. Errors are reported where they occur and end that
 * writer, so nothing is returned to the caller.
 */
#include <productplugin/JobTicketCallbacks.h>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PassCodes.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/TicketCallback.h>
#include <productplugin/TicketDestination.h>

namespace {

using kest::TicketCallback;

void writeNormalPrint(TicketCallback& ticket)
{
    xmlNode* disposition = ticket.group("job-save-disposition", "collection", true);
    if (!disposition) return ticket.fail("Cannot create command for normal print");
    // The text "none" is what tells a normal job from a saved one: the loader takes any other save
    // disposition as a saved job.
    if (!ticket.child(disposition, "save-disposition", "keyword", "none")) {
        return ticket.fail("Cannot create  child command for normal print");
    }
}

void writeSecurePrint(TicketCallback& ticket)
{
    std::string passcode;
    if (!ticket.readText("PassCode", passcode))
        return ticket.fail("Cannot get secure print passcode");
    // The passcode is encrypted in place before it goes into the ticket, and the second attribute
    // names the encryption, so both have to be written together.
    EncryptPassCode(passcode);
    if (!ticket.node("job-password", "octetString", kest::SecretForTicket(passcode), false) ||
        !ticket.node("job-password-encryption", "keyword", kPassCodeEncryptionKeyword, false)) {
        return ticket.fail("Cannot create command for secure print");
    }
}

void writeDelayPrint(TicketCallback& ticket)
{
    int hour = 0;
    int minute = 0;
    int afternoon = 0;
    if (!ticket.readNumber("DelayHr", hour) || !ticket.readNumber("DelayMin", minute) ||
        !ticket.readNumber("PrintAmpm", afternoon)) {
        return ticket.failWithFixedToken("Cannot get delay information");
    }
    std::string holdTime;
    // The hour is on a twelve-hour clock with the half of the day apart: the loader turns a
    // written 14:30 back into hour 2, minute 30 and afternoon 1. A text left empty is treated as a
    // time out of range, and no hold attribute is written.
    SetUIDelay(holdTime, hour, minute, afternoon != 0);
    if (holdTime.empty()) return ticket.fail("Delay time out of range");
    if (!ticket.node("job-hold-until-time", "dateTime", holdTime, false)) {
        return ticket.fail("Cannot create command for delay print");
    }
}

void writeProofPrint(TicketCallback& ticket)
{
    xmlNode* proof = ticket.group("proof-print", "collection", true);
    if (!proof) return ticket.fail("Cannot create command for proof print");
    if (!ticket.child(proof, "proof-print-copies", "integer", "1")) {
        return ticket.fail("Cannot create  child command for proof print");
    }
}

// A job held on the device until its owner releases it there.
void writePersonalRelease(TicketCallback& ticket)
{
    if (!ticket.node("job-hold-until", "keyword", "personal-release", false)) {
        // This one text carries no model token.
        LogMessage(2, kest::kModuleProductPlugin,
                   "JobTypeVRMKCallback() - Cannot create command for delay print");
    }
}

}  // namespace

void JobTypeVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    TicketCallback ticket(kest::CurrentPluginContext(), writer, "JobTypeVRMKCallback");
    int jobType = 0;
    if (!ticket.readNumber("JobType", jobType)) return ticket.fail("Cannot get job type value");
    using kest::JobKind;
    // The number's meaning depends on the model, so it is translated before a writer is chosen. A
    // kind without a writer leaves the switch and ends in the common failure below.
    switch (ticket.model().jobKindOf(jobType)) {
        case JobKind::Normal:
            return writeNormalPrint(ticket);
        case JobKind::Secure:
            return writeSecurePrint(ticket);
        case JobKind::Delay:
            return writeDelayPrint(ticket);
        case JobKind::Proof:
            return writeProofPrint(ticket);
        case JobKind::Saved:
            return kest::WriteSaveDispositionJob(ticket);
        case JobKind::PersonalRelease:
            return writePersonalRelease(ticket);
        case JobKind::LanFax:
            // Only a model built with the LAN fax part writes fax jobs.
            if (auto writeTicket = kest::LanFaxEntries().writeTicket) return writeTicket(ticket);
            break;
        case JobKind::None:
            break;
    }
    return ticket.fail("Invalid job type value");
}

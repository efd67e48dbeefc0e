// The job's paper and print settings in the ticket: "client-default-attributes-col".
#include <productplugin/JobTicketCallbacks.h>

#include <string>

#include <basekit/Utilities.h>
#include <features/CoreOption.h>
#include <features/DriverFeatureSet.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/TicketCallback.h>

#include "OptionKeyword.h"

using kest::TicketCallback;

// Turns the job's paper, sides and print quality features into one collection of the ticket, with
// the paper settings nested in a media collection. The helper here does the repeated step: it
// reads the command of a feature's option, writes it as a keyword under the given parent, and on
// failure reports the caller's message and returns false. The callback builds the collections from
// the outside in and stops at the first failure, so nothing after the failed element is written.
bool kest::WriteOptionKeyword(TicketCallback& ticket, xmlNode* parent, const char* feature,
                              const char* node, const char* noFeature, const char* noNode)
{
    std::string keyword;
    if (!ticket.readOptionCommand(feature, keyword)) {
        ticket.fail(noFeature);
        return false;
    }
    if (!ticket.child(parent, node, "keyword", keyword)) {
        ticket.fail(noNode);
        return false;
    }
    return true;
}

namespace {

using kest::WriteOptionKeyword;

// Returns false only after reporting the failure itself, so the caller must not report it again.
bool writeMedia(TicketCallback& ticket, xmlNode* media)
{
    if (!WriteOptionKeyword(ticket, media, "AdvPaperSize", "media-size-name",
                            "Cannot get AdvPaperSize feature",
                            "Cannot create media-size-name command")) {
        return false;
    }
    xmlNode* size = ticket.childGroup(media, "media-size", "collection");
    if (!size) {
        ticket.fail("Cannot create media-size command");
        return false;
    }
    // The dimensions go out for named sizes as well as custom ones, as the features' plain numbers
    // without conversion; the loader puts them back into the same features when the name matches
    // no option.
    int width = 0;
    if (!ticket.readNumber("MediaSizeXDim", width)) {
        ticket.fail("Cannot get MediaSizeXDim");
        return false;
    }
    if (!ticket.child(size, "x-dimension", "integer", itoa(width))) {
        ticket.fail("Cannot create x-dimension command");
        return false;
    }
    int height = 0;
    if (!ticket.readNumber("MediaSizeYDim", height)) {
        ticket.fail("Cannot get MediaSizeYDim");
        return false;
    }
    if (!ticket.child(size, "y-dimension", "integer", itoa(height))) {
        ticket.fail("Cannot create y-dimension command");
        return false;
    }

    int tray = 0;
    if (!ticket.readNumber("AdvPaperTray", tray)) {
        ticket.fail("Cannot get AdvPaperTray feature");
        return false;
    }
    if (tray == 0) {
        // The device picks the tray by type and colour.
        if (!ticket.child(media, "input-tray", "keyword", "automatic")) {
            ticket.fail("Cannot create input-tray command");
            return false;
        }
        // Type and colour are written only for tray 0; a numbered tray goes out without them. If
        // the type fails, the colour is not attempted.
        return WriteOptionKeyword(ticket, media, "AdvPaperType", "media-type",
                                  "Cannot get AdvPaperType feature",
                                  "Cannot create media-type command") &&
               WriteOptionKeyword(ticket, media, "AdvPaperColor", "media-color",
                                  "Cannot get AdvPaperColor feature",
                                  "Cannot create media-color command");
    }
    // Tray 3 becomes "tray-3" with the feed "stack". A number outside 0 to 6 adds neither element
    // and still returns true, so sides and print quality follow.
    if (tray >= 1 && tray <= 6) {
        if (!ticket.child(media, "input-tray", "keyword", std::string("tray-") + itoa(tray))) {
            ticket.fail("Cannot create input-tray command");
            return false;
        }
        if (!ticket.child(media, "tray-feed", "keyword", "stack")) {
            ticket.fail("Cannot create tray-feed command");
            return false;
        }
    }
    return true;
}

}  // namespace

void ClientDefaultVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    TicketCallback ticket(kest::CurrentPluginContext(), writer, "ClientDefaultVRMKCallback");
    xmlNode* defaults = ticket.group("client-default-attributes-col", "collection", true);
    if (!defaults) return ticket.fail("Cannot create client-default-attribute command");
    xmlNode* media = ticket.childGroup(defaults, "media-col", "collection");
    if (!media) return ticket.fail("Cannot create media-col command");
    if (!writeMedia(ticket, media)) return;
    if (!WriteOptionKeyword(ticket, defaults, "VRMKDuplex", "sides", "Cannot get Duplex feature",
                            "Cannot create sides command")) {
        return;
    }
    // The last element: its result can be ignored, as nothing depends on it and a failure is
    // already reported.
    WriteOptionKeyword(ticket, defaults, "PrintQuality", "print-quality-level",
                       "Cannot get PrintQuality feature",
                       "Cannot create print-quality-level command");
}

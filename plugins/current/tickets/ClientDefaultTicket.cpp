// The job's paper and print settings in the ticket: "client-default-attributes-col" and the
// transparency separators, "interleaved-sheets-col".
#include <productplugin/JobTicketCallbacks.h>

#include <string>

#include <basekit/Utilities.h>
#include <features/CoreOption.h>
#include <features/DriverFeatureSet.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/TicketCallback.h>

namespace {

using kest::TicketCallback;

// The "ZOLTCommand" of the feature's current option as a keyword child; false (logged) on failure.
bool writeOptionKeyword(TicketCallback& ticket, xmlNode* parent, const char* feature,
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

bool writeMedia(TicketCallback& ticket, xmlNode* media)
{
    if (!writeOptionKeyword(ticket, media, "AdvPaperSize", "media-size-name",
                            "Cannot get AdvPaperSize feature",
                            "Cannot create media-size-name command")) {
        return false;
    }
    xmlNode* size = ticket.childGroup(media, "media-size", "collection");
    if (!size) {
        ticket.fail("Cannot create media-size command");
        return false;
    }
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
        return writeOptionKeyword(ticket, media, "AdvPaperType", "media-type",
                                  "Cannot get AdvPaperType feature",
                                  "Cannot create media-type command") &&
               writeOptionKeyword(ticket, media, "AdvPaperColor", "media-color",
                                  "Cannot get AdvPaperColor feature",
                                  "Cannot create media-color command");
    }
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
    TicketCallback ticket(writer, "ClientDefaultVRMKCallback");
    xmlNode* defaults = ticket.group("client-default-attributes-col", "collection", true);
    if (!defaults) return ticket.fail("Cannot create client-default-attribute command");
    xmlNode* media = ticket.childGroup(defaults, "media-col", "collection");
    if (!media) return ticket.fail("Cannot create media-col command");
    if (!writeMedia(ticket, media)) return;
    if (!writeOptionKeyword(ticket, defaults, "VRMKDuplex", "sides", "Cannot get Duplex feature",
                            "Cannot create sides command")) {
        return;
    }
    writeOptionKeyword(ticket, defaults, "PrintQuality", "print-quality-level",
                       "Cannot get PrintQuality feature",
                       "Cannot create print-quality-level command");
}

void TransSepVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    TicketCallback ticket(writer, "TransSepVRMKCallback");
    // Separator sheets go between transparencies only.
    CoreOption* paperType = kest::CurrentOption(pMasterFeatureList, "AdvPaperType");
    if (!paperType) return ticket.fail("Cannot get AdvPaperType feature");
    std::string typeName;
    paperType->getOptionProperty("Name", typeName);
    if (typeName != "AdvTypeTransparency") return;

    int separators = 0;
    if (!ticket.readNumber("SeparatorType", separators))
        return ticket.fail("Cannot get SeparatorType feature");
    if (separators == 0) return;
    xmlNode* sheets = ticket.group("interleaved-sheets-col", "collection", true);
    if (!sheets) return ticket.fail("Cannot create interleaved-sheets command");
    if (!writeOptionKeyword(ticket, sheets, "SeparatorType", "interleaved-sheets-type",
                            "Cannot get SeparatorType feature",
                            "Cannot create interleaved-sheets-type command")) {
        return;
    }
    xmlNode* media = ticket.childGroup(sheets, "media-col", "collection");
    if (!media) return ticket.fail("Cannot create media-col command");
    writeOptionKeyword(ticket, media, "SeparatorColor", "media-color",
                       "Cannot get SeparatorColor feature", "Cannot create media-color command");
}

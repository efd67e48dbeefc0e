// The client defaults read back from the ticket: paper size (a custom size included), tray, type,
// colour, sides and print quality.
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <productplugin/MediaValues.h>
#include <productplugin/PluginSupport.h>
#include <xmlkit/XMLParserInstance.h>

#include "TicketLoad.h"

namespace kest {

void TicketLoad::loadClientDefaults()
{
    const XMLElement* defaults = find("client-default-attributes-col");
    if (!defaults) return;
    for (const XMLElement* child = firstChild(defaults); child; child = nextSibling(child)) {
        const std::string name = nameOf(child);
        if (name == "media-col") {
            loadClientMedia(child);
        } else if (name == "sides") {
            // "Duplex" follows "VRMKDuplex", which shares its option order.
            CoreFeature* sides = feature("VRMKDuplex");
            int index = 0;
            if (matchOption(sides, textOf(child), &index)) {
                if (CoreFeature* duplex = feature("Duplex"))
                    duplex->setFeatureProperty("CurrentIntValue", index);
            }
        } else if (name == "print-quality-level") {
            matchOption("PrintQuality", textOf(child));
        }
    }
}

void TicketLoad::loadClientMedia(const XMLElement* media)
{
    for (const XMLElement* child = firstChild(media); child; child = nextSibling(child)) {
        const std::string name = nameOf(child);
        if (name == "media-size") {
            readMediaSize(child, customWidth_, customHeight_);
        } else if (name == "input-tray") {
            CoreFeature* tray = feature("AdvPaperTray");
            if (!tray) continue;
            const std::string text = textOf(child);
            const int index = trayOf(text);
            // A tray the model lacks would leave the tray on no option, and the job without its
            // page size (a job's ticket naming one is refused before the load).
            if (index < 0 || !hasOption("AdvPaperTray", index)) {
                LogModelMessage(
                    model(), 3, "VRMKJobTicketLoader",
                    "The ticket's input-tray " + text + " names no tray of this model - skipped");
                continue;
            }
            tray->setFeatureProperty("CurrentIntValue", index);
        } else if (name == "media-type") {
            matchOption("AdvPaperType", textOf(child));
        } else if (name == "media-color") {
            matchOption("AdvPaperColor", textOf(child));
        } else if (name == "media-size-name") {
            customSizeName_ = textOf(child);
        }
    }
    // Width and height alone change nothing.
    if (customSizeName_.empty()) return;
    const int width = kest::ToInt(customWidth_.c_str());
    const int height = kest::ToInt(customHeight_.c_str());
    if (CoreFeature* size = feature("AdvPaperSize")) {
        if (!matchOption(size, customSizeName_) && width != 0 && height != 0) {
            size->setFeatureProperty("CurrentIntValue",
                                     size->fetchOptionIndexByName("AdvSizeCustom"));
            if (CoreFeature* x = feature("MediaSizeXDim"))
                x->setFeatureProperty("CurrentIntValue", width);
            if (CoreFeature* y = feature("MediaSizeYDim"))
                y->setFeatureProperty("CurrentIntValue", height);
        }
    }
    // The paper dimension features follow the chosen size.
    updateMediaValues(context_, customSizeName_, width, height);
}

void TicketLoad::readMediaSize(const XMLElement* size, std::string& width, std::string& height)
{
    for (const XMLElement* dimension = firstChild(size); dimension;
         dimension = nextSibling(dimension)) {
        const std::string which = nameOf(dimension);
        if (which == "x-dimension") width = textOf(dimension);
        if (which == "y-dimension") height = textOf(dimension);
    }
}

int TicketLoad::trayOf(const std::string& text)
{
    if (text == "automatic") return 0;
    if (text.rfind(kTrayPrefix, 0) != 0) return -1;
    return kest::ToInt(text.c_str() + kTrayPrefix.size());
}

}  // namespace kest

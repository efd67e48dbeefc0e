// The client defaults read back from the ticket: paper size (a custom size included), tray, type,
// colour, sides and print quality.
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <productplugin/MediaValues.h>
#include <xmlkit/XMLParserInstance.h>

#include "TicketLoad.h"

namespace kest {

namespace {

constexpr std::size_t kTrayPrefixLength = 5;  // "tray-"

}  // namespace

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
            for (const XMLElement* dimension = firstChild(child); dimension;
                 dimension = nextSibling(dimension)) {
                const std::string which = nameOf(dimension);
                if (which == "x-dimension") customWidth_ = kest::ToInt(textOf(dimension).c_str());
                if (which == "y-dimension") customHeight_ = kest::ToInt(textOf(dimension).c_str());
            }
        } else if (name == "input-tray") {
            CoreFeature* tray = feature("AdvPaperTray");
            const std::string text = textOf(child);
            if (!tray) continue;
            if (text == "automatic") {
                tray->setFeatureProperty("CurrentIntValue", 0);
            } else if (text.size() >= kTrayPrefixLength) {
                // The writer's "tray-" and the tray's number.
                tray->setFeatureProperty("CurrentIntValue",
                                         kest::ToInt(text.c_str() + kTrayPrefixLength));
            }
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
    if (CoreFeature* size = feature("AdvPaperSize")) {
        if (!matchOption(size, customSizeName_) && customWidth_ != 0 && customHeight_ != 0) {
            size->setFeatureProperty("CurrentIntValue",
                                     size->fetchOptionIndexByName("AdvSizeCustom"));
            if (CoreFeature* width = feature("MediaSizeXDim"))
                width->setFeatureProperty("CurrentIntValue", customWidth_);
            if (CoreFeature* height = feature("MediaSizeYDim"))
                height->setFeatureProperty("CurrentIntValue", customHeight_);
        }
    }
    // The paper dimension features follow the chosen size.
    updateMediaValues(context_, customSizeName_, customWidth_, customHeight_);
}

}  // namespace kest

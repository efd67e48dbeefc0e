// The special pages' ticket callbacks' shared writer: reads of a special page's choices and its
// "media-col", logged under the callback's own name or its singular.
#pragma once

#include <string>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <kestrun/AbstractMediaLookup.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/SpecialPageMedia.h>
#include <productplugin/TicketCallback.h>

namespace kest {

// A size, type, colour or sides choice of a special page: the feature's number (0 "as the job")
// and its current option's ticket keyword.
struct Choice {
    int value = 0;
    std::string keyword;
};

// The callbacks log under two prefixes: their own name, and for some media steps the name
// without the plural s.
struct SpecialPageTicket {
    SpecialPageTicket(const PluginContext& context, VRMKWriter* writer, const char* name,
                      const char* singular)
        : own(context, writer, name), single(context, writer, singular), callback(name)
    {}

    // Reads the choice of the feature; false (logged, without model token) when the feature or
    // its current option is missing.
    bool read(const char* feature, Choice& choice) const
    {
        DriverFeatureSet* features = own.context().features;
        CoreFeature* found = features ? features->FindFeatureInFeatureList(feature) : nullptr;
        if (!found) {
            LogMessage(2, kest::kModuleProductPlugin,
                       (std::string(callback) + "() - Cannot find feature " + feature).c_str());
            return false;
        }
        choice.value = 0;
        found->getFeatureProperty("CurrentIntValue", choice.value);
        CoreOption* option = found->fetchCurrentOption();
        if (!option) {
            LogMessage(2, kest::kModuleProductPlugin,
                       (std::string(callback) + "() - Cannot find feature " + feature + " option")
                           .c_str());
            return false;
        }
        choice.keyword.clear();
        option->getOptionProperty("ZOLTCommand", choice.keyword);
        return true;
    }

    // Reads the media features, then writes "media-col" under parent when any is chosen. A null
    // size feature: the media is chosen by type and colour alone.
    bool writeMedia(xmlNode* parent, const char* sizeFeature, const char* typeFeature,
                    const char* colorFeature)
    {
        Choice size;
        Choice type;
        Choice color;
        if ((sizeFeature && !read(sizeFeature, size)) || !read(typeFeature, type) ||
            !read(colorFeature, color)) {
            return false;
        }
        if (size.value == 0 && type.value == 0 && color.value == 0) return true;

        xmlNode* media = own.childGroup(parent, "media-col", "collection");
        if (!media) return failOwn("Cannot create media-col command");
        if (size.value != 0) {
            int width = 0;
            int height = 0;
            if (size.value == own.model().customPaperSizeIndex) {
                // The custom size is in no media table: the page's own.
                CustomSizeOfPage(own.context(), sizeFeature, width, height);
            } else if (AbstractMediaLookup* lookup = own.context().mediaLookup) {
                // An unknown size keyword still gets its dimensions, as 0.
                lookup->lookupMediaDimensions(std::string(own.model().mediaTableKey), size.keyword,
                                              width, height);
            }
            if (!own.child(media, "media-size-name", "keyword", size.keyword)) {
                return failSingle("Cannot create media-size-name command");
            }
            xmlNode* dimensions = own.childGroup(media, "media-size", "collection");
            if (!dimensions) return failSingle("Cannot create media-size command");
            if (!own.child(dimensions, "x-dimension", "integer", itoa(width))) {
                return failSingle("Cannot create x-dimension command");
            }
            if (!own.child(dimensions, "y-dimension", "integer", itoa(height))) {
                return failSingle("Cannot create y-dimension command");
            }
        }
        if (type.value != 0 && !own.child(media, "media-type", "keyword", type.keyword)) {
            return failOwn("Cannot create media-type command");
        }
        if (color.value != 0 && !own.child(media, "media-color", "keyword", color.keyword)) {
            return failOwn("Cannot create media-color command");
        }
        return true;
    }

    bool failOwn(const char* text) const
    {
        own.fail(text);
        return false;
    }
    bool failSingle(const char* text) const
    {
        single.fail(text);
        return false;
    }

    TicketCallback own;
    TicketCallback single;
    const char* callback;
};

// One cover of CoversVRMKCallback (the back cover when back is set), one per CoverScheme
// alternative; false (logged) when the cover could not be written whole.
bool WriteCoverBySizeTypeAndColour(SpecialPageTicket& ticket, bool back);
bool WriteCoverByTypeAndColour(SpecialPageTicket& ticket, bool back);
bool WriteCoverByPrintingTypeAndColour(SpecialPageTicket& ticket, bool back);

}  // namespace kest

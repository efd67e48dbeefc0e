// One run of the job ticket loader: the walk over the features, the generic read by ticket
// attribute name and the sections that read collections back by feature name. The sections live
// in the files named after what they read (JobTicketLoader.cpp, ClientDefaultLoading.cpp,
// SpecialPagesLoading.cpp, SeparatorsAccountingFinishingsLoading.cpp, QueueSettingsTicket.cpp, and
// the separators part's SeparatorsTicket.cpp).
#pragma once

#include <string>

#include <productplugin/PluginContext.h>
#include <xmlkit/XMLNode.h>

class CoreFeature;
class DriverFeatureSet;
class XMLParserInstance;

namespace kest {

class TicketLoad {
  public:
    // Reads into the context's feature set (which must be there), as the context's model has it.
    TicketLoad(XMLParserInstance& parser, const PluginContext& context, bool queueDefaults);
    TicketLoad(const TicketLoad&) = delete;
    TicketLoad& operator=(const TicketLoad&) = delete;

    // Every feature of the master list in list order: the generic read, else its section.
    void run();
    // The separators part's section (SeparatorsTicket.cpp), run through the part's entry.
    void loadSeparators();

  private:
    // The feature's value from the element its ticket attribute name names; false when the
    // feature has no such name or the ticket no such element.
    bool readGeneric(CoreFeature& feature);
    void runSection(const std::string& featureName, CoreFeature& feature);

    // The sections, by the feature whose turn runs them.
    void loadJobType(CoreFeature& jobType);
    // A saved job's print choice and privacy, from its "job-save-disposition".
    void loadSavedJob(const XMLElement* disposition, bool printed);
    void loadClientDefaults();
    void loadClientMedia(const XMLElement* media);
    void loadAccountID();
    void loadFinishings();
    void loadCovers();
    void loadInserts();
    void loadExceptions();
    // The choices a queue settings file keeps beyond the ticket (QueueSettingsTicket.cpp).
    void loadQueueSettings();
    // Whether the ticket is a queue settings file, and one saved for this model, whose installable
    // options are then read.
    void readSettingsFileMark();
    // The cover's media and printing choices into the four features; their matched indexes.
    bool loadCover(const char* element, const char* const features[4], int indexes[4]);
    // A "media-col" of a special page into its size, type and colour features.
    void loadSpecialPageMedia(const XMLElement* media, const char* size, const char* type,
                              const char* color, int* indexes = nullptr);

    // The ticket, through the parser instance.
    const XMLElement* find(const std::string& name);
    // A ticket attribute of that name at the top level (a child of the attribute groups), or null.
    const XMLElement* findTopLevel(const std::string& name);
    std::string nameOf(const XMLElement* element);
    std::string textOf(const XMLElement* element);
    const XMLElement* firstChild(const XMLElement* element);
    const XMLElement* nextSibling(const XMLElement* element);

    // The feature of that name, or null.
    CoreFeature* feature(const std::string& name);
    // Selects the option whose "ZOLTCommand" is text; false (feature unchanged) when none is.
    // index receives the option's index when one matched.
    bool matchOption(CoreFeature* feature, const std::string& text, int* index = nullptr);
    bool matchOption(const char* featureName, const std::string& text, int* index = nullptr);
    // Whether the feature has an option at the index.
    bool hasOption(const char* featureName, int index);

    const ModelProfile& model() const { return context_.model(); }

    XMLParserInstance& parser_;
    PluginContext context_;
    DriverFeatureSet& features_;
    bool queueDefaults_;
    // Installable options are read from the queue's defaults and from a settings file saved for
    // this model.
    bool installableOptions_;
    const XMLElement* settingsFile_ = nullptr;
    // The custom media size of the client defaults, kept across "media-col" elements.
    int customWidth_ = 0;
    int customHeight_ = 0;
    std::string customSizeName_;
};

}  // namespace kest

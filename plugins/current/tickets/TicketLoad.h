// One run of the job ticket loader: the walk over the features, the generic read by ticket
// attribute name and the sections that read collections back by feature name. The sections live
// in the files named after what they read (JobTicketLoader.cpp, ClientDefaultLoading.cpp,
// SpecialPagesLoading.cpp, SeparatorsAccountingFinishingsLoading.cpp, QueueSettingsTicket.cpp, and
// the separators part's SeparatorsTicket.cpp); what a job's ticket may not set is judged first
// (TicketRefusal.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    // What a job's ticket would set that its feature cannot take, before anything is set: a
    // number no typed number within its feature's limits (the copies), a text with a character
    // or a length its feature's entry does not take (the account ID), an input tray naming no
    // tray of the model, a custom size's dimension past its feature's limits, a special page's
    // number no whole number within the page lists' limits (exception pages 1 to 99999, insert
    // positions 0 to 99999). "" when there is none, else the log line's text naming the element,
    // its value (a text as "****") and the rule.
    std::string refusal();
    // The separators part's section (SeparatorsTicket.cpp), run through the part's entry.
    void loadSeparators();

  private:
    // The feature's value from the element its ticket attribute name names; false when the
    // feature has no such name or the ticket no such element.
    bool readGeneric(CoreFeature& feature);
    // The ticket attribute name the generic read takes the feature's value from; "" for none.
    std::string genericAttribute(const CoreFeature& feature);
    // Its job ticket or operation attribute name, or the name outside the ticket; "" for none
    // (an installable option names only its queue settings attribute).
    static std::string ticketAttribute(const CoreFeature& feature);
    // The refusals of the client defaults' "media-col" elements, as loadClientMedia reads them.
    std::string clientMediaRefusal();
    // The refusals of the special pages' own custom sizes, as loadSpecialPageMedia reads them.
    std::string specialPageMediaRefusal();
    // The refusals of the inserts' counts and positions and the exceptions' page bounds, as
    // loadInserts and loadExceptions read them.
    std::string specialPagesRefusal();
    // A settings file's choice: its feature null when the model keeps no such choice.
    struct SettingsChoice {
        std::string name;
        std::string value;
        CoreFeature* feature;
    };
    std::vector<SettingsChoice> settingsChoices();
    // The refusal of a settings file's number choices, as loadQueueSettings reads them
    // (QueueSettingsTicket.cpp).
    std::string settingsChoicesRefusal();
    // The texts of a "media-size" element's "x-dimension" and "y-dimension", where it has them.
    void readMediaSize(const XMLElement* size, std::string& width, std::string& height);
    // The tray an "input-tray" text names: 0 for "automatic", n for the writer's "tray-" and n
    // (read loosely, as stored tickets were); -1 for any other text.
    static int trayOf(const std::string& text);
    // The writer's form of a tray by number: "tray-" and the number.
    static constexpr std::string_view kTrayPrefix = "tray-";
    void runSection(const std::string& featureName, CoreFeature& feature);

    // The sections, by the feature whose turn runs them.
    void loadJobType(CoreFeature& jobType);
    // A delayed job's hour, minute and half of the day, from its "job-hold-until-time".
    void loadDelayTime(const std::string& holdTime);
    // A saved job's print choice and privacy, from its "job-save-disposition".
    void loadSavedJob(const XMLElement* disposition, bool printed);
    void loadClientDefaults();
    void loadClientMedia(const XMLElement* media);
    void loadAccountID();
    void loadFinishings();
    // One value of the ticket's "finishings" onto the choice whose option the model's data writes
    // it for; false when no option of the model's takes it.
    bool applyFinishing(int value);
    // Whether the installed finisher makes the booklet option (any option no folding finisher
    // alone makes: yes).
    bool finisherMakes(std::string_view option);
    void loadCovers();
    void loadInserts();
    void loadExceptions();
    // The choices a queue settings file keeps beyond the ticket (QueueSettingsTicket.cpp).
    void loadQueueSettings();
    // Whether the ticket is a queue settings file, and one saved for this model, whose installable
    // options are then read. Once a load.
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
    bool settingsFileMarkRead_ = false;
    // The custom media size of the client defaults, kept across "media-col" elements.
    std::string customWidth_;
    std::string customHeight_;
    std::string customSizeName_;
};

}  // namespace kest

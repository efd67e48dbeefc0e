// The job ticket loader: the walk, the generic read, the option match, the dispatch to the
// sections and the job type section.
#include <productplugin/JobTicketLoader.h>

#include <basekit/Utilities.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginSupport.h>
#include <xmlkit/XMLParserInstance.h>

#include "SavedJobForm.h"
#include "TicketLoad.h"

namespace kest {

TicketLoad::TicketLoad(XMLParserInstance& parser, const PluginContext& context, bool queueDefaults)
    : parser_(parser),
      context_(context),
      features_(*context.features),
      queueDefaults_(queueDefaults),
      installableOptions_(queueDefaults)
{}

void TicketLoad::run()
{
    readSettingsFileMark();
    const int count = features_.GetNumberOfFeatures();
    // The installable options first, where the ticket's are read (the queue's defaults, a
    // settings file of this model): the walk reaches them only after choices that depend on them
    // (the finishings' booklet values are read by the finisher installed). The walk reads them
    // again, to the same values.
    if (installableOptions_) {
        for (int i = 0; i < count; ++i) {
            CoreFeature* current = features_.GetFeatureInFeatureListByIndex(i);
            if (current && ticketAttribute(*current).empty()) readGeneric(*current);
        }
    }
    for (int i = 0; i < count; ++i) {
        CoreFeature* current = features_.GetFeatureInFeatureListByIndex(i);
        if (!current || readGeneric(*current)) continue;
        std::string name;
        current->getFeatureProperty("Name", name);
        runSection(name, *current);
    }
}

std::string TicketLoad::ticketAttribute(const CoreFeature& target)
{
    std::string attribute;
    for (const char* key : {"ZOLTJTAttributeName", "ZOLTOAAttributeName", "NonVRMKAttributeName"}) {
        if (target.getFeatureProperty(key, attribute) && !attribute.empty()) return attribute;
    }
    return "";
}

std::string TicketLoad::genericAttribute(const CoreFeature& target)
{
    const int type = target.getFeatureType();
    if (type < FEATURE_TYPE_MULTISELECT || type > FEATURE_TYPE_FLOATENTRY) return "";
    std::string attribute = ticketAttribute(target);
    if (!attribute.empty()) return attribute;
    // Installable options are read from the queue's defaults and from settings saved for this
    // model: another job ticket must not change the queue's hardware.
    if (installableOptions_) target.getFeatureProperty("InstOptAttributeName", attribute);
    return attribute;
}

bool TicketLoad::readGeneric(CoreFeature& target)
{
    const std::string attribute = genericAttribute(target);
    if (attribute.empty()) return false;
    const XMLElement* element = find(attribute);
    if (!element) return false;

    const int type = target.getFeatureType();
    const std::string text = textOf(element);
    switch (type) {
        case FEATURE_TYPE_INTENTRY:
            target.setFeatureProperty("CurrentIntValue", kest::ToInt(text.c_str()));
            break;
        case FEATURE_TYPE_FLOATENTRY:
            target.setFeatureProperty("CurrentFloatValue", kest::strtof(text.c_str(), nullptr));
            break;
        case FEATURE_TYPE_TEXTENTRY:
            target.setFeatureProperty("CurrentTextValue", text);
            break;
        default:
            matchOption(&target, text);
            break;
    }
    // Read, matched or not: the feature's section does not run.
    return true;
}

void TicketLoad::runSection(const std::string& featureName, CoreFeature& target)
{
    struct Section {
        const char* feature;
        void (TicketLoad::*load)();
    };
    static const Section sections[] = {
        {"AdvPaperSize", &TicketLoad::loadClientDefaults},
        {"JBAAccountID", &TicketLoad::loadAccountID},
        {"Stapling", &TicketLoad::loadFinishings},
        {"CoverOptions", &TicketLoad::loadCovers},
        {"NumInserts", &TicketLoad::loadInserts},
        {"NumExceptions", &TicketLoad::loadExceptions},
        {"QueueSettingsChoices", &TicketLoad::loadQueueSettings},
    };
    if (featureName == "JobType") return loadJobType(target);
    if (featureName == "SeparatorType") {
        // Only a model with separator sheets has the part that reads them.
        if (auto load = SeparatorsEntries().loadTicket) load(*this);
        return;
    }
    for (const Section& section : sections) {
        if (featureName == section.feature) return (this->*section.load)();
    }
}

namespace {

// The model's "JobType" option of the kind. A kind the model has not leaves the job type as it
// is.
void setJobKind(const ModelProfile& model, CoreFeature& jobType, JobKind kind)
{
    const int index = model.jobTypeOf(kind);
    if (index < 0) {
        LogModelMessage(model, 2, "VRMKJobTicketLoader",
                        "The ticket's job type is not one of this model");
        return;
    }
    jobType.setFeatureProperty("CurrentIntValue", index);
}

}  // namespace

void TicketLoad::loadJobType(CoreFeature& jobType)
{
    // Only the presence of these elements counts, and the save disposition's text.
    if (const XMLElement* disposition = find("job-save-disposition")) {
        const XMLElement* first = firstChild(disposition);
        if (!first || nameOf(first) != "save-disposition") return;
        const std::string saving = textOf(first);
        setJobKind(model(), jobType, saving == "none" ? JobKind::Normal : JobKind::Saved);
        if (saving != "none") loadSavedJob(disposition, saving == "print-save");
        return;
    }
    // A model without delay print or personal release makes no lookup for them. A job the
    // ticket holds for personal release comes back held, on every model that has the job type:
    // the model's own ticket of such a job has no other job type element, and read as a normal
    // job it would print openly.
    const ModelProfile& model = this->model();
    const bool delay = model.jobTypeOf(JobKind::Delay) >= 0;
    const bool release = model.jobTypeOf(JobKind::PersonalRelease) >= 0;
    JobKind kind = JobKind::None;
    const XMLElement* hold = nullptr;
    if (find("job-password")) {
        kind = JobKind::Secure;
    } else if (find("proof-print")) {
        kind = JobKind::Proof;
    } else if (delay && (hold = findTopLevel("job-hold-until-time"))) {
        // A delayed fax holds its send time inside the fax collection: that is no delay print.
        kind = JobKind::Delay;
    } else if (release && (hold = findTopLevel("job-hold-until")) &&
               textOf(hold) == "personal-release") {
        kind = JobKind::PersonalRelease;
    } else if (find("fax-out-col") || find("fax-col")) {
        // The writer's name and the one older tickets carry.
        kind = JobKind::LanFax;
    }
    if (kind != JobKind::None) setJobKind(model, jobType, kind);
    if (kind == JobKind::Delay) loadDelayTime(textOf(hold));
}

void TicketLoad::loadDelayTime(const std::string& holdTime)
{
    // The release time as the writer wrote it, the clock time of its day ("2026-03-02T14:30:00
    // +01:00"), back into the delay dialog's hour, minute and half of the day: read by its
    // presence alone, the job would come back delayed to the dialog's default time. A text of
    // another form leaves them.
    const std::size_t at = holdTime.find('T');
    const auto digit = [&holdTime](std::size_t place) {
        return place < holdTime.size() && holdTime[place] >= '0' && holdTime[place] <= '9';
    };
    if (at == std::string::npos || !digit(at + 1) || !digit(at + 2) || !digit(at + 4) ||
        !digit(at + 5) || holdTime[at + 3] != ':')
        return;
    const int hour = (holdTime[at + 1] - '0') * 10 + (holdTime[at + 2] - '0');
    const int minute = (holdTime[at + 4] - '0') * 10 + (holdTime[at + 5] - '0');
    if (hour > 23 || minute > 59) return;
    const std::pair<const char*, int> values[] = {{"DelayHr", hour % 12 == 0 ? 12 : hour % 12},
                                                  {"DelayMin", minute},
                                                  {"PrintAmpm", hour >= 12}};
    for (const auto& [name, value] : values) {
        if (CoreFeature* target = feature(name))
            target->setFeatureProperty("CurrentIntValue", value);
    }
}

void TicketLoad::loadSavedJob(const XMLElement* disposition, bool printed)
{
    // A saved job comes back as it was written: printed as well as saved, and private with a
    // passcode. Read as the plain saved job, such a ticket would store the job without printing
    // it, or store it open. The passcode itself is not read back (a ticket file carries it empty):
    // the job asks for it, or is refused without a dialog.
    const ModelProfile& model = this->model();
    const SavedJobForm form = SavedJobFormOf(model.operations.savedJobScheme);
    if (form.printChoice) {
        if (CoreFeature* saveAndPrint = feature("SaveAndPrint"))
            saveAndPrint->setFeatureProperty("CurrentIntValue", printed ? 1 : 0);
    }
    bool withPasscode = false;
    for (const XMLElement* member = nextSibling(firstChild(disposition)); member;
         member = nextSibling(member)) {
        const std::string name = nameOf(member);
        if (name == "save-context" && textOf(member) == "private") withPasscode = true;
        if (name != form.infoSet) continue;
        for (const XMLElement* value = firstChild(member); value; value = nextSibling(value)) {
            for (const XMLElement* item = firstChild(value); item; item = nextSibling(item)) {
                if (nameOf(item) == form.passwordAttribute) withPasscode = true;
            }
        }
    }
    if (CoreFeature* privacy = feature(std::string(model.savedJobPrivacyFeature)))
        privacy->setFeatureProperty("CurrentIntValue", withPasscode ? 1 : 0);
}

const XMLElement* TicketLoad::find(const std::string& name)
{
    return parser_.findElementByName(name);
}

const XMLElement* TicketLoad::findTopLevel(const std::string& name)
{
    for (const XMLElement* group = firstChild(parser_.getDocumentRoot()); group;
         group = nextSibling(group)) {
        for (const XMLElement* attribute = firstChild(group); attribute;
             attribute = nextSibling(attribute)) {
            if (nameOf(attribute) == name) return attribute;
        }
    }
    return nullptr;
}

std::string TicketLoad::nameOf(const XMLElement* element)
{
    std::string name;
    parser_.getElementName(element, name);
    return name;
}

std::string TicketLoad::textOf(const XMLElement* element)
{
    std::string text;
    parser_.getElementText(element, text);
    return text;
}

const XMLElement* TicketLoad::firstChild(const XMLElement* element)
{
    return parser_.getFirstChildElement(element);
}

const XMLElement* TicketLoad::nextSibling(const XMLElement* element)
{
    return parser_.getNextSiblingElement(element);
}

CoreFeature* TicketLoad::feature(const std::string& name)
{
    return features_.FindFeatureInFeatureList(name);
}

bool TicketLoad::matchOption(CoreFeature* target, const std::string& text, int* index)
{
    if (!target) return false;
    CoreOption* option = target->fetchOptionByAttribute("ZOLTCommand", text);
    if (!option) return false;
    std::string name;
    option->getOptionProperty("Name", name);
    const int found = target->fetchOptionIndexByName(name);
    target->setFeatureProperty("CurrentIntValue", found);
    if (index) *index = found;
    return true;
}

bool TicketLoad::matchOption(const char* featureName, const std::string& text, int* index)
{
    return matchOption(feature(featureName), text, index);
}

}  // namespace kest

namespace {

// Adding and removing records runs the update callback even while a ticket loads, which would run
// the constraints on a half-loaded ticket (a queue's stapling checked before its finisher is read,
// and dropped). The callback is held back for the load; the tag handler or the main program runs
// it once the whole ticket is in.
class HeldUpdateCallback {
  public:
    HeldUpdateCallback() : callback_(pUpdateCallback) { setDriverFeatureUpdateCallback(nullptr); }
    ~HeldUpdateCallback() { setDriverFeatureUpdateCallback(callback_); }
    HeldUpdateCallback(const HeldUpdateCallback&) = delete;
    HeldUpdateCallback& operator=(const HeldUpdateCallback&) = delete;

  private:
    DriverFeatureUpdateCallback callback_;
};

}  // namespace

int VRMKJobTicketLoader(const XMLElement*, int mode)
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    XMLParserInstance* parser = FetchXMLParserInstance();
    if (!parser || !context.features) return 0;
    HeldUpdateCallback held;
    kest::TicketLoad load(*parser, context, mode == 1);
    // A job's ticket that would leave a feature on no option or out of its range would print
    // another job than the one asked for: it sets nothing, and the handler refuses it. The
    // queue's own defaults were stored by the system and keep their loose reading.
    if (mode == 0) {
        if (const std::string refusal = load.refusal(); !refusal.empty()) {
            kest::LogModelMessage(context.model(), 1, "VRMKJobTicketLoader",
                                  refusal + " - nothing printed");
            return 1;
        }
    }
    load.run();
    return 0;
}

bool JobTicketValuesAcceptable(const XMLElement*)
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    XMLParserInstance* parser = FetchXMLParserInstance();
    if (!parser || !context.features) return false;
    const std::string refusal = kest::TicketLoad(*parser, context, false).refusal();
    if (refusal.empty()) return true;
    kest::LogModelMessage(context.model(), 2, "VRMKJobTicketLoader",
                          refusal + " - the ticket is not loaded");
    return false;
}

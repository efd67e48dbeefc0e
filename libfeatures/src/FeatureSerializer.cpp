// Serialisation of the master list: PJL text, PostScript text and the VRMK job ticket.
#include <features/DriverFeatureSet.h>

#include <basekit/PostScriptString.h>
#include <xmlkit/VRMKWriter.h>

#include <features/FeatureXMLLoader.h>

#include "CommandTemplate.h"
#include "FeatureLog.h"
#include "PrinterEscapes.h"
#include "TextConversions.h"

using kest::LogFeature;
using kest::Quoted;
using kest::TemplateArgument;
using kest::TemplateStatus;

namespace {

// A text property counts as present when its getter succeeds and the text is not empty.
bool presentText(const CoreFeature* object, const char* key, std::string& value)
{
    // Callers try several keys with the same string, so text left by an earlier key has to go
    // first. A key whose getter succeeds with an empty text is treated like a missing one, and the
    // caller moves on to its next choice.
    value.clear();
    return object->getFeatureProperty(key, value) && !value.empty();
}

// The loader enters group members and nested groups in the master lists too, so each pass over
// those lists uses this flag to skip them there and reach them through their group. Without it
// such an object would be written twice. The value starts false, so an object whose flag is not
// filled in counts as standing alone.
bool inGroup(const CoreFeature* object)
{
    bool value = false;
    object->getFeatureProperty("FeatureInGroup", value);
    return value;
}

// The cast is unchecked, so the named routine must have exactly the PDLCommandCallback signature.
// An empty name gives null, and callers test the result before they call it.
PDLCommandCallback pdlCallback(const std::string& name)
{
    return reinterpret_cast<PDLCommandCallback>(LoadCallbackFunction(name));
}

// Job ticket routines take the writer and a parent node instead of a string to fill, so they need
// a cast of their own.
VRMKCommandCallback vrmkCallback(const std::string& name)
{
    return reinterpret_cast<VRMKCommandCallback>(LoadCallbackFunction(name));
}

// The parent is null for a routine named by a top-level feature or group, and the enclosing
// group's node for one named by a group member. A routine that cannot be loaded is logged and
// skipped, and the rest of the ticket is still built.
void runVRMKCallback(DriverFeatureSet* features, const char* where, const std::string& routine,
                     VRMKWriter* writer, xmlNode* parent)
{
    if (VRMKCommandCallback callback = vrmkCallback(routine)) {
        callback(features, writer, parent);
    } else {
        LogFeature(2, std::string(where) + " - Cannot load VRMK Command callback: " + routine);
    }
}

// Holds the property names and message parts in which PJL and PostScript differ. One path serves
// both languages by reading these words, so a change to that path affects both outputs.
struct PDLWords {
    const char* command;   // the template property
    const char* callback;  // the routine property
    // The routine name is appended directly, so this text must end with its colon and space. Group
    // code builds its own message from the two fields below.
    const char* serializeCallbackError;
    const char* groupRoutine;
    const char* language;  // as the group routine's messages name it
};

const PDLWords kPJLWords{
    "PJLCommand", "AddPJLCallbackRoutine",
    "serialize() - Cannot load PJL Command callback: ", "processPJLStaticGroup()", "PJL"};
const PDLWords kPSWords{"PSCommand", "AddPSCallbackRoutine",
                        "serialize() - Cannot load PS Command callback: ", "processPSStaticGroup()",
                        "PS"};

}  // namespace

// The installable options flag and the two ticket arguments matter only for VRMK. An invalid kind
// is logged and leaves the output string as it was.
void DriverFeatureSet::serialize(std::string& out, FeatureCommandType kind,
                                 bool includeInstallableOptions, const char* ticketArgument1,
                                 const char* ticketArgument2)
{
    switch (kind) {
        case FEATURE_COMMAND_PJL:
            serializePDL(out, false);
            break;
        case FEATURE_COMMAND_PS:
            serializePDL(out, true);
            break;
        case FEATURE_COMMAND_VRMK:
            serializeTicket(out, includeInstallableOptions, ticketArgument1, ticketArgument2);
            break;
        default:
            LogFeature(2, "serialize() - Invalid PDL type");
            break;
    }
}

// ---- PJL and PostScript ----

bool DriverFeatureSet::createTicketPDLAttributes(CoreFeature* feature,
                                                 const std::string& commandTemplate,
                                                 std::string& text, bool ps)
{
    // Callers ignore the return value and look at the text, so it is emptied before the first way
    // out and filled only at the very end. A failure then adds nothing to the output.
    text.clear();
    if (!feature) return false;
    TemplateArgument argument = TemplateArgument::integer(0);
    // Declared outside the switch so that the string given to the argument is still alive when the
    // template is formatted.
    std::string textArgument;
    switch (feature->getFeatureType()) {
        // A selection feature contributes the command of its current option, not the option's name
        // or index. A command that is present but empty still goes into the template here, whereas
        // the job ticket drops it.
        case FEATURE_TYPE_MULTISELECT: {
            CoreOption* option = feature->fetchCurrentOption();
            if (!option) {
                LogFeature(2, "createTicketPDLAttributes() - Cannot get current feature option");
                return false;
            }
            if (!option->getOptionProperty(ps ? "PSCommand" : "PJLCommand", textArgument)) {
                LogFeature(3, ps ? "createTicketPDLAttributes() - Cannot get current feature "
                                   "option PS command"
                                 : "createTicketPDLAttributes() - Cannot get current feature "
                                   "option PJL command");
                return false;
            }
            // Option commands are printer code from the model data and go in as they are.
            argument = TemplateArgument::text(textArgument);
            break;
        }
        case FEATURE_TYPE_INTENTRY: {
            int value = 0;
            if (!feature->getFeatureProperty("CurrentIntValue", value)) {
                LogFeature(2, "createTicketPDLAttributes() - Cannot get feature int value");
                return false;
            }
            argument = TemplateArgument::integer(value);
            break;
        }
        case FEATURE_TYPE_TEXTENTRY: {
            std::string value;
            if (!feature->getFeatureProperty("CurrentTextValue", value)) {
                LogFeature(2, "createTicketPDLAttributes() - Cannot get feature text value");
                return false;
            }
            // A typed-in text is user data: it must not end the string it is written into.
            textArgument = ps ? kest::PostScriptStringText(value) : kest::CleanPJLValue(value);
            argument = TemplateArgument::text(textArgument);
            break;
        }
        case FEATURE_TYPE_FLOATENTRY: {
            float value = 0.0f;
            if (!feature->getFeatureProperty("CurrentFloatValue", value)) {
                LogFeature(2, "createTicketPDLAttributes() - Cannot get feature float value");
                return false;
            }
            argument = TemplateArgument::real(value);
            break;
        }
        default:
            LogFeature(2, "createTicketPDLAttributes() - Feature has an invalid feature type");
            return false;
    }

    std::string formatted;
    TemplateStatus status = kest::FormatCommandTemplate(commandTemplate, argument, formatted);
    // Truncated is accepted along with Ok: the shortened command is still used and only logged.
    // Any other status gives no text at all.
    if (status != TemplateStatus::Ok && status != TemplateStatus::Truncated) {
        std::string name;
        feature->getFeatureProperty("Name", name);
        LogFeature(2, "createTicketPDLAttributes() - Unusable command template " +
                          Quoted(kest::Printable(commandTemplate)) + " for feature " +
                          Quoted(name) + ".");
        return false;
    }
    if (status == TemplateStatus::Truncated) {
        LogFeature(3, "createTicketPDLAttributes() - Command text cut to 4095 characters");
    }
    text = std::move(formatted);
    return true;
}

// Ungrouped features are written first, then the static groups, both in list order. A command
// template wins over a callback routine, and a feature with neither adds nothing.
void DriverFeatureSet::serializePDL(std::string& out, bool ps)
{
    const PDLWords& words = ps ? kPSWords : kPJLWords;
    out.clear();
    for (std::size_t i = 0; i < features_.size(); ++i) {
        CoreFeature* feature = features_[i];
        if (!feature) continue;
        if (inGroup(feature)) {
            if (!ps)
                LogFeature(4, "serialize() - Feature " +
                                  kest::FormatInt(static_cast<long long>(i)) + " is in a group");
            continue;
        }
        std::string commandTemplate;
        if (presentText(feature, words.command, commandTemplate)) {
            std::string text;
            // A template that cannot be filled leaves the text empty, and the feature still ends
            // here: its callback routine is not tried as a fallback.
            createTicketPDLAttributes(feature, commandTemplate, text, ps);
            if (!text.empty()) out += text;
            continue;
        }
        // An empty routine property names no routine: nothing to look up or to report.
        std::string routine;
        if (feature->getFeatureProperty(words.callback, routine) && !routine.empty()) {
            if (PDLCommandCallback callback = pdlCallback(routine)) {
                // The routine receives the whole output so far, not a fresh string, so it must
                // append and keep what is already there.
                callback(this, out);
            } else {
                LogFeature(2, words.serializeCallbackError + routine);
            }
        }
    }
    for (DriverFeatureStaticGroup* group : staticGroups_) {
        if (!group) continue;
        std::string text;
        // Passing true for topLevel makes a nested group come back with empty text here; it is
        // written when its outer group is processed.
        processPDLStaticGroup(group, text, true, ps);
        if (!text.empty()) out += text;
    }
}

// Runs the same code as the PostScript entry below with the language flag false, so both languages
// follow one set of rules for members and routines.
bool DriverFeatureSet::processPJLStaticGroup(CoreFeature* group, std::string& text, bool topLevel)
{
    return processPDLStaticGroup(group, text, topLevel, false);
}

bool DriverFeatureSet::processPSStaticGroup(CoreFeature* group, std::string& text, bool topLevel)
{
    return processPDLStaticGroup(group, text, topLevel, true);
}

// Writes a group as one command: the texts of its members are joined in index order and become the
// argument of the group's own template. Members that give "A", nothing and "B" hand "AB" to the
// template. Nested groups are resolved by recursion first, so the outer template receives their
// finished text.
bool DriverFeatureSet::processPDLStaticGroup(CoreFeature* object, std::string& text, bool topLevel,
                                             bool ps)
{
    const PDLWords& words = ps ? kPSWords : kPJLWords;
    const std::string routineName = words.groupRoutine;
    text.clear();
    auto* group = dynamic_cast<IntermediateStaticFeatureGroup*>(object);
    // Both tests are needed. The cast proves that the object has the group interface, and the type
    // rules out groups with another role: the loader gives a record template its own type after it
    // has entered the static group set, and this test keeps it out of the output.
    if (!group || group->getFeatureType() != FEATURE_TYPE_STATIC_GROUP) {
        LogFeature(4, routineName + " - Static group is not a standard static group");
        return false;
    }
    // Only a top-level call refuses a group that belongs to another. The recursive call below
    // passes false, because a nested group is expected to carry the flag.
    if (topLevel && inGroup(group)) {
        LogFeature(4, routineName + " - Static group is in a group");
        return false;
    }
    const std::string callbackError =
        routineName + " - Cannot load " + words.language + " Command callback: ";

    std::string groupTemplate;
    // Members are visited only when there is a group template to hold them. Without one, the
    // group's own routine is the only source of text and has to cover the members itself.
    if (presentText(group, words.command, groupTemplate)) {
        std::string members;
        for (int i = 0; i < group->getNumberOfFeaturesInGroup(); ++i) {
            CoreFeature* member = group->getGroupFeatureByIndex(i);
            if (!member) continue;
            std::string memberText;
            std::string memberTemplate;
            if (member->getFeatureType() == FEATURE_TYPE_STATIC_GROUP) {
                // The result can be ignored because a refused or failed group leaves the member
                // text empty.
                processPDLStaticGroup(member, memberText, false, ps);
            } else if (presentText(member, words.command, memberTemplate)) {
                createTicketPDLAttributes(member, memberTemplate, memberText, ps);
            } else {
                LogFeature(4, routineName + " - Cannot get " + words.language +
                                  " command for feature " + kest::FormatInt(i) +
                                  " - will look for callback");
                std::string routine;
                if (member->getFeatureProperty(words.callback, routine) && !routine.empty()) {
                    if (PDLCommandCallback callback = pdlCallback(routine)) {
                        // Unlike at top level, the routine fills a string of its own, so its text
                        // lands inside the group's template and not directly in the output.
                        callback(this, memberText);
                    } else {
                        LogFeature(2, callbackError + routine);
                    }
                }
            }
            if (!memberText.empty()) members += memberText;
        }
        std::string formatted;
        TemplateStatus status =
            kest::FormatCommandTemplate(groupTemplate, TemplateArgument::text(members), formatted);
        // An unusable group template drops the text of all members with it, since that text is
        // used only as the argument of this template.
        if (status != TemplateStatus::Ok && status != TemplateStatus::Truncated) {
            std::string name;
            group->getFeatureProperty("Name", name);
            LogFeature(2, routineName + " - Unusable command template " +
                              Quoted(kest::Printable(groupTemplate)) + " for group " +
                              Quoted(name) + ".");
            return false;
        }
        if (status == TemplateStatus::Truncated)
            LogFeature(3, routineName + " - Command text cut to 4095 characters");
        text = std::move(formatted);
        return true;
    }

    std::string routine;
    if (group->getFeatureProperty(words.callback, routine) && !routine.empty()) {
        if (PDLCommandCallback callback = pdlCallback(routine)) {
            callback(this, text);
        } else {
            LogFeature(2, callbackError + routine);
        }
    }
    // True means that the group was accepted, not that it wrote something: a group with neither a
    // template nor a loadable routine also ends here, with empty text.
    return true;
}

// ---- job ticket ----

bool DriverFeatureSet::createTicketNodeAttributes(CoreFeature* feature, std::string& syntax,
                                                  std::string& value)
{
    if (!feature) return false;
    // The syntax comes first, so a feature without one gets no node even if its value is fine.
    // When the result is false, the syntax and value strings may already have been changed, so
    // callers use them only after true.
    if (!feature->getFeatureProperty("ZOLTAttributeSyntax", syntax)) {
        LogFeature(3, "createTicketNodeAttributes() - Cannot get feature syntax");
        return false;
    }
    switch (feature->getFeatureType()) {
        case FEATURE_TYPE_MULTISELECT: {
            CoreOption* option = feature->fetchCurrentOption();
            if (!option) {
                LogFeature(2, "createTicketNodeAttributes() - Cannot get current feature option");
                return false;
            }
            if (!option->getOptionProperty("ZOLTCommand", value)) {
                LogFeature(
                    3, "createTicketNodeAttributes() - Cannot get current feature option command");
                return false;
            }
            // An option with an empty command gets no node, so choosing it leaves the feature out
            // of the ticket altogether.
            if (value.empty()) {
                LogFeature(
                    3, "createTicketNodeAttributes() - Empty feature option command - skipping");
                return false;
            }
            return true;
        }
        case FEATURE_TYPE_INTENTRY: {
            int number = 0;
            if (!feature->getFeatureProperty("CurrentIntValue", number)) {
                LogFeature(2, "createTicketNodeAttributes() - Cannot get feature int value");
                return false;
            }
            // The writer takes values as text, so numbers are formatted here: 12 is passed on as
            // "12".
            value = kest::FormatInt(number);
            return true;
        }
        case FEATURE_TYPE_TEXTENTRY:
            // The text goes to the writer as entered. The PJL and PostScript treatment used for
            // the other outputs has no meaning in XML.
            if (!feature->getFeatureProperty("CurrentTextValue", value)) {
                LogFeature(2, "createTicketNodeAttributes() - Cannot get feature text value");
                return false;
            }
            if (value.empty()) {
                LogFeature(3, "createTicketNodeAttributes() - Empty text value");
                return false;
            }
            return true;
        case FEATURE_TYPE_FLOATENTRY: {
            float number = 0.0f;
            if (!feature->getFeatureProperty("CurrentFloatValue", number)) {
                LogFeature(2, "createTicketNodeAttributes() - Cannot get feature float value");
                return false;
            }
            value = kest::FormatFixed(number);
            return true;
        }
        default:
            LogFeature(2, "createTicketNodeAttributes() - Feature has an invalid feature type");
            return false;
    }
}

// A group has no value of its own, only members, so just the syntax is read. An empty syntax is
// accepted as long as the getter succeeds.
bool DriverFeatureSet::createGroupTicketNodeAttributes(CoreFeature* group, std::string& syntax)
{
    if (!group || !group->getFeatureProperty("ZOLTAttributeSyntax", syntax)) {
        LogFeature(3, "createTicketAttributes() - Cannot get feature syntax");
        return false;
    }
    return true;
}

// The ticket grows as a tree inside the writer and becomes text only in the last step. Routines
// therefore have to add their content through the writer, since the output string is not handed to
// them.
void DriverFeatureSet::serializeTicket(std::string& out, bool includeInstallableOptions,
                                       const char* ticketArgument1, const char* ticketArgument2)
{
    VRMKWriter writer;
    // The document must exist before any node is created or any routine receives the writer.
    writer.initializeJobTicketDOM(ticketArgument1, ticketArgument2);

    for (CoreFeature* feature : features_) {
        if (!feature || inGroup(feature)) continue;
        std::string name;
        bool jobTemplate = true;
        // The first key with text wins, so a feature with both a ZOLTJTAttributeName and a
        // ZOLTOAAttributeName is written once, under the first. The key also sets the kind of
        // node: only ZOLTOAAttributeName turns jobTemplate off.
        if (presentText(feature, "ZOLTJTAttributeName", name)) {
            jobTemplate = true;
        } else if (presentText(feature, "ZOLTOAAttributeName", name)) {
            jobTemplate = false;
        } else if (includeInstallableOptions &&
                   presentText(feature, "InstOptAttributeName", name)) {
            // When installable options are not wanted, a feature that has only this name falls
            // through to the keys below and may still reach its callback routine.
            jobTemplate = true;
        } else if (presentText(feature, "NonVRMKAttributeName", name)) {
            jobTemplate = true;
        } else {
            std::string routine;
            // An empty routine names no callback; only a named one that is missing is an error.
            if (presentText(feature, "AddVRMKCallbackRoutine", routine)) {
                runVRMKCallback(this, "serialize()", routine, &writer, nullptr);
            }
            continue;
        }
        std::string syntax;
        std::string value;
        if (createTicketNodeAttributes(feature, syntax, value)) {
            writer.createCommandNode(name, syntax, value, jobTemplate);
        }
    }

    // The decrement sits inside the test so that the unsigned index cannot run below zero in the
    // body: with three groups it takes the values 2, 1 and 0, and with none the body is not
    // entered. Groups are thus visited in the opposite order to the PJL and PostScript output.
    for (std::size_t i = staticGroups_.size(); i-- > 0;) {
        DriverFeatureStaticGroup* group = staticGroups_[i];
        if (!group) continue;
        std::string name;
        std::string routine;
        if (presentText(group, "ZOLTJTAttributeName", name)) {
            processVRMKStaticGroup(group, &writer, name, true, nullptr, true);
        } else if (presentText(group, "ZOLTOAAttributeName", name)) {
            processVRMKStaticGroup(group, &writer, name, false, nullptr, true);
        } else if (presentText(group, "AddVRMKCallbackRoutine", routine)) {
            runVRMKCallback(this, "serialize()", routine, &writer, nullptr);
        } else {
            LogFeature(4, "serialize() - StaticGroup " +
                              kest::FormatInt(static_cast<long long>(i + 1)) +
                              " has no VRMK attributes");
        }
    }

    writer.serializeTicket(out);
}

// The attributeName argument brings in the group's name and is then reused for each member's name,
// so the caller's string is changed on return. This works because the group's node is created from
// it before the loop, and each pass clears it again, even after a nested call has overwritten it.
bool DriverFeatureSet::processVRMKStaticGroup(CoreFeature* object, VRMKWriter* writer,
                                              std::string& attributeName, bool jobTemplate,
                                              xmlNode* parent, bool topLevel)
{
    if (!object || !writer) return false;
    if (topLevel && inGroup(object)) {
        LogFeature(4, "processVRMKStaticGroup() - Static group is in a group");
        return false;
    }
    auto* group = dynamic_cast<IntermediateStaticFeatureGroup*>(object);
    if (!group || group->getFeatureType() != FEATURE_TYPE_STATIC_GROUP) {
        LogFeature(4, "processVRMKStaticGroup() - Static group is not a standard static group");
        return false;
    }
    std::string syntax;
    if (!createGroupTicketNodeAttributes(group, syntax)) return false;
    // The jobTemplate flag is passed on only for a group without a parent. For nested groups it
    // still decides which name key is read from the members below.
    xmlNode* node = parent ? writer->createChildGroupCommandNode(parent, attributeName, syntax)
                           : writer->createGroupCommandNode(attributeName, syntax, jobTemplate);
    if (!node) return false;

    for (int i = 0; i < group->getNumberOfFeaturesInGroup(); ++i) {
        CoreFeature* member = group->getGroupFeatureByIndex(i);
        if (!member) continue;
        attributeName.clear();
        // Members are looked up only under the key of the group's own kind. In a job template
        // group, a member that has just a ZOLTOAAttributeName counts as unnamed and can be written
        // only by its routine.
        member->getFeatureProperty(jobTemplate ? "ZOLTJTAttributeName" : "ZOLTOAAttributeName",
                                   attributeName);
        if (!attributeName.empty()) {
            if (member->getFeatureType() == FEATURE_TYPE_STATIC_GROUP) {
                processVRMKStaticGroup(member, writer, attributeName, jobTemplate, node, false);
            } else {
                std::string memberSyntax;
                std::string value;
                if (createTicketNodeAttributes(member, memberSyntax, value)) {
                    writer->createChildCommandNode(node, attributeName, memberSyntax, value);
                }
            }
            continue;
        }
        std::string routine;
        if (presentText(member, "AddVRMKCallbackRoutine", routine)) {
            runVRMKCallback(this, "processVRMKStaticGroup()", routine, writer, node);
        } else {
            LogFeature(2, "processVRMKStaticGroup() - Cannot get feature attribute for feature " +
                              kest::FormatInt(i));
        }
    }
    // Members that could not be written do not change the result; false is returned only before
    // the loop starts.
    return true;
}

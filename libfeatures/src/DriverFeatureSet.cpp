/*
 * Keeps one ordered list of features and two lists of groups, finds entries by name or property,
 * resets features to their defaults and prints the whole set as text. Adding a feature also
 * records a pointer to its name, which feeds a name index that is built on the first look-up and
 * rebuilt after a rename. Look-ups try features first, then static groups, then dynamic ones, and
 * the first match wins. Objects are held as raw pointers, and a null one keeps its place in the
 * list, so the loops skip it.
 */
#include <features/DriverFeatureSet.h>

#include <cstdio>
#include <ostream>
#include <sstream>

#include <features/FeatureAPI.h>

#include <features/ConcealedValues.h>
#include "FeatureLog.h"
#include "FeatureNames.h"

using kest::LogFeature;
using kest::Quoted;

namespace {

// The getter's result is ignored: a property the object refuses leaves the fallback in place. A
// static group, for one, does not touch the bool when it returns false.
bool readFlag(const CoreFeature* object, const char* key, bool fallback)
{
    bool value = fallback;
    object->getFeatureProperty(key, value);
    return value;
}

const char* sensitivityWord(bool sensitive)
{
    return sensitive ? "enabled" : "disabled";
}

const char* visibilityWord(bool visible)
{
    return visible ? "visible" : "invisible";
}

std::string readName(const CoreFeature* object)
{
    std::string name;
    object->getFeatureProperty("Name", name);
    return name;
}

}  // namespace

// ---- building ----

bool DriverFeatureSet::addFeatureToFeatureSet(CoreFeature* feature)
{
    // features_ and featureNames_ grow together, since the name searches use one position for
    // both. A null feature still takes a slot, with a null name.
    features_.push_back(feature);
    const auto* known = dynamic_cast<const DriverFeature*>(feature);
    // The address of the string that name() refers to is stored, not a copy, so that string must
    // live as long as the entry.
    featureNames_.push_back(known ? &known->name() : nullptr);
    // One non-null entry of another class is enough to turn the index off in
    // FindFeatureInFeatureList, because its name has to be asked for through getFeatureProperty.
    if (feature && !known) ++otherKinds_;
    // A built index takes the new entry in; an earlier one of the same name stays first.
    if (indexBuilt_ && known) nameIndex_.try_emplace(known->name(), features_.size() - 1);
    return true;
}

bool DriverFeatureSet::addStaticGroupToStaticGroupSet(DriverFeatureStaticGroup* group)
{
    staticGroups_.push_back(group);
    return true;
}

bool DriverFeatureSet::addDynamicGroupToDynamicGroupSet(DriverFeatureDynamicGroup* group)
{
    dynamicGroups_.push_back(group);
    return true;
}

DriverFeatureStaticGroup* DriverFeatureSet::GetStaticGroupByIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(staticGroups_.size())) return nullptr;
    return staticGroups_[index];
}

DriverFeatureDynamicGroup* DriverFeatureSet::GetDynamicGroupByIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(dynamicGroups_.size())) return nullptr;
    return dynamicGroups_[index];
}

// ---- look-ups ----

int DriverFeatureSet::GetNumberOfFeatures() const
{
    return static_cast<int>(features_.size());
}

CoreFeature* DriverFeatureSet::GetFeatureInFeatureListByIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(features_.size())) return nullptr;
    return features_[index];
}

const CoreFeature* DriverFeatureSet::findIndexed(const std::string& name)
{
    // The index is built on the first look-up and again when the rename count has moved since,
    // because its keys are the names as they were then. A look-up can therefore modify the set.
    if (!indexBuilt_ || indexedRenames_ != kest::FeatureRenameCount()) {
        nameIndex_.clear();
        nameIndex_.reserve(features_.size());
        indexedRenames_ = kest::FeatureRenameCount();
        for (std::size_t i = 0; i < features_.size(); ++i) {
            // Null names are skipped but i still counts them, so the stored number is a position
            // in features_. With names A, null, B, A the index holds A at 0 and B at 2;
            // try_emplace leaves the first A in place.
            if (const std::string* known = featureNames_[i]) nameIndex_.try_emplace(*known, i);
        }
        indexBuilt_ = true;
    }
    const auto found = nameIndex_.find(name);
    return found != nameIndex_.end() ? features_[found->second] : nullptr;
}

CoreFeature* DriverFeatureSet::FindFeatureInFeatureList(const std::string& name)
{
    // Runs for every condition and action of every constraint pass and every setting by name:
    // through the index while every entry is a DriverFeature, else by comparing names where they
    // live (a rename shows at once) instead of copying them out of each object.
    if (otherKinds_ == 0) {
        // A miss here is not final: the name may belong to a group, so control falls through to
        // the group loops.
        if (const CoreFeature* found = findIndexed(name)) return const_cast<CoreFeature*>(found);
    }
    std::string other;
    // With otherKinds_ at 0 the condition fails at once, as the index has already answered for the
    // features. Otherwise list order decides between equal names, the same rule the index keeps.
    for (std::size_t i = 0; otherKinds_ != 0 && i < features_.size(); ++i) {
        CoreFeature* feature = features_[i];
        if (!feature) continue;
        if (const std::string* known = featureNames_[i]) {
            if (*known == name) return feature;
        } else if (feature->getFeatureProperty("Name", other) && other == name) {
            return feature;
        }
    }
    for (DriverFeatureStaticGroup* group : staticGroups_) {
        if (group && group->name() == name) return group;
    }
    for (DriverFeatureDynamicGroup* group : dynamicGroups_) {
        if (group && group->name() == name) return group;
    }
    LogFeature(3, "FindFeatureInFeatureList() - Did not find feature " + Quoted(name) + ".");
    return nullptr;
}

// Asks the objects in turn for the property as a string, without an index, so the cost grows with
// the size of the set. An object that refuses the property is passed over, though a static group
// logs a warning for an unknown key.
CoreFeature* DriverFeatureSet::FindFeatureByAttribute(const std::string& property,
                                                      const std::string& value)
{
    auto matches = [&](const CoreFeature* object) {
        std::string text;
        return object && object->getFeatureProperty(property, text) && text == value;
    };
    for (CoreFeature* feature : features_) {
        if (matches(feature)) return feature;
    }
    for (DriverFeatureStaticGroup* group : staticGroups_) {
        if (matches(group)) return group;
    }
    for (DriverFeatureDynamicGroup* group : dynamicGroups_) {
        if (matches(group)) return group;
    }
    LogFeature(4,
               "FindFeatureByAttribute() - No feature has property value " + Quoted(value) + ".");
    return nullptr;
}

bool DriverFeatureSet::CreateOptionForFeature(const std::string&, const std::string&, int)
{
    return false;
}

// ---- defaults ----

void DriverFeatureSet::setFeaturesToDefaultValues()
{
    for (CoreFeature* object : features_) {
        // The cast gives null for a null entry as well as for an object that is no
        // IntermediateCoreFeature, so one test skips both.
        auto* feature = dynamic_cast<IntermediateCoreFeature*>(object);
        if (!feature) continue;
        switch (feature->getFeatureType()) {
            case FEATURE_TYPE_MULTISELECT:
            case FEATURE_TYPE_INTENTRY: {
                int value = 0;
                // A feature that supplies no default keeps its current value. Multiselect features
                // share this branch because their current value is an int as well.
                if (feature->getFeatureProperty("DefaultIntValue", value)) {
                    feature->setFeaturePropertyWithConstraintControl("CurrentIntValue", value,
                                                                     true);
                }
                break;
            }
            case FEATURE_TYPE_TEXTENTRY: {
                std::string value;
                if (feature->getFeatureProperty("DefaultTextValue", value)) {
                    feature->setFeaturePropertyWithConstraintControl("CurrentTextValue", value,
                                                                     true);
                }
                break;
            }
            case FEATURE_TYPE_FLOATENTRY: {
                float value = 0.0f;
                if (feature->getFeatureProperty("DefaultFloatValue", value)) {
                    feature->setFeaturePropertyWithConstraintControl("CurrentFloatValue", value,
                                                                     true);
                }
                break;
            }
            default:
                break;
        }
    }
    // Runs once after the loop, even when nothing was reset, and unlike kest::NotifyFeatureUpdate
    // it does not look at the job ticket flag.
    if (pUpdateCallback) pUpdateCallback();
}

// ---- dump ----

void DriverFeatureSet::dumpFeatureListValues()
{
    // Through stdio: <iostream> would set the standard streams up at every load of the library.
    std::ostringstream text;
    dumpFeatureListValues(text);
    const std::string dump = text.str();
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    std::fflush(stdout);
}

// count picks how many rows of the table are used, from the top, and must not exceed its 7 rows.
// Features and static groups pass 7; dynamic groups pass 4, which stops before the three callback
// rows. Absent and empty texts print nothing.
void DriverFeatureSet::dumpLabelledTexts(std::ostream& os, CoreFeature* object, int count)
{
    static const char* const kLabelled[][2] = {
        {"PJLCommand", "\nPJL Command: "},
        {"PSCommand", "\nPS Command: "},
        {"ZOLTJTAttributeName", "\nZOLT JT Command: "},
        {"ZOLTOAAttributeName", "\nZOLT OA Command: "},
        {"AddPJLCallbackRoutine", "\nPJL Callback: "},
        {"AddPSCallbackRoutine", "\nPS Callback: "},
        {"AddVRMKCallbackRoutine", "\nVRMK Callback: "},
    };
    for (int i = 0; i < count; ++i) {
        std::string value;
        if (object->getFeatureProperty(kLabelled[i][0], value) && !value.empty())
            os << kLabelled[i][1] << value;
    }
}

void DriverFeatureSet::dumpFeatureListValues(std::ostream& os)
{
    for (CoreFeature* feature : features_) {
        if (!feature) continue;
        const int type = feature->getFeatureType();
        // The heading starts with a newline and the value follows its bracket directly, so a
        // feature A with int value 3 reads "A" (type/enabled/visible)Int:3 (not in a group).
        os << "\n"
           << Quoted(readName(feature)) << " (" << kest::FeatureTypeKeyword(type) << "/"
           << sensitivityWord(readFlag(feature, "Sensitivity", true)) << "/"
           << visibilityWord(readFlag(feature, "Visibility", true)) << ")";
        // A feature of this type gets its heading only; value, group mark and commands are
        // skipped.
        if (type == FEATURE_TYPE_UIONLY) continue;

        const bool inGroup = readFlag(feature, "FeatureInGroup", false);
        int valueType = FEATURE_VALUE_NONE;
        feature->getFeatureProperty("FeatureValueType", valueType);
        switch (valueType) {
            case FEATURE_VALUE_INT: {
                int value = 0;
                feature->getFeatureProperty("CurrentIntValue", value);
                os << "Int:" << value;
                break;
            }
            case FEATURE_VALUE_TEXT: {
                std::string value;
                // An empty concealed text prints as empty, so the dump still tells an unset value
                // from a hidden one.
                feature->getFeatureProperty("CurrentTextValue", value);
                // A concealed text is never printed.
                os << "Text:"
                   << (kest::IsConcealedFeature(feature) && !value.empty() ? kest::kConcealedText
                                                                           : value);
                break;
            }
            case FEATURE_VALUE_FLOAT: {
                float value = 0.0f;
                feature->getFeatureProperty("CurrentFloatValue", value);
                os << "Float:" << value;
                break;
            }
            default:
                break;
        }
        os << " (" << (inGroup ? "in a group" : "not in a group") << ")";
        dumpLabelledTexts(os, feature, 7);

        if (type != FEATURE_TYPE_MULTISELECT) continue;
        auto* withOptions = dynamic_cast<IntermediateCoreFeature*>(feature);
        const int count = withOptions ? withOptions->getFeatureOptionCount() : 0;
        for (int i = 0; i < count; ++i) {
            CoreOption* option = feature->fetchOptionByIndex(i);
            if (!option) {
                os << "\n\nError: NULL option pointer\n\n";
                continue;
            }
            std::string optionName;
            bool sensitive = true;
            option->getOptionProperty("Name", optionName);
            option->getOptionProperty("Sensitivity", sensitive);
            os << "\n\t" << Quoted(optionName) << " (" << sensitivityWord(sensitive) << ")";
            static const char* const kCommands[][2] = {{"PJLCommand", "PJL Command"},
                                                       {"PSCommand", "PS Command"},
                                                       {"ZOLTCommand", "ZOLT Command"}};
            for (const auto& command : kCommands) {
                std::string value;
                // DriverFeatureOption returns true for a known text key even when the text is
                // empty, so unset commands appear here as a pair of quotes, unlike in
                // dumpLabelledTexts.
                if (option->getOptionProperty(command[0], value)) {
                    os << "\n\t\t" << Quoted(command[1]) << ": " << Quoted(value);
                }
            }
        }
    }
    os << "\n";

    for (DriverFeatureStaticGroup* group : staticGroups_) {
        if (!group) continue;
        const int count = group->getNumberOfFeaturesInGroup();
        // A static group object can carry another type through its FeatureType property; whatever
        // is not FEATURE_TYPE_STATIC_GROUP is printed as a template.
        os << "\nStatic Feature Group:" << readName(group) << ":"
           << (group->getFeatureType() == FEATURE_TYPE_STATIC_GROUP ? "Static Group"
                                                                    : "Dynamic Group Template")
           << " Contains " << count << " Features";
        dumpLabelledTexts(os, group, 7);
        for (int i = 0; i < count; ++i) {
            if (CoreFeature* member = group->getGroupFeatureByIndex(i))
                os << "\n\t" << readName(member);
        }
    }
    os << "\n";

    for (DriverFeatureDynamicGroup* group : dynamicGroups_) {
        if (!group) continue;
        os << "Dynamic Feature Group:" << readName(group) << ":" << group->getNumDynamicEntries()
           << "(" << sensitivityWord(readFlag(group, "Sensitivity", true)) << ", "
           << visibilityWord(readFlag(group, "Visibility", true)) << ")\n";
        dumpLabelledTexts(os, group, 4);
    }
    os << "\n";
}

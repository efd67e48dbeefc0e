/*
 * Holds one option's texts, flags and constraint ids, and serves the texts and flags to callers by
 * property name. A name goes through kest::LookupOptionKey to an index, textField or flagField
 * turns that index into a member's address, and the accessor copies through the pointer. An index
 * without a match gives a null pointer, which the accessor logs and reports as false. Constraint
 * ids are kept apart from the properties, so imposing one does not change a flag.
 */
#include <features/DriverFeatureOption.h>

#include <basekit/Logging.h>
#include <features/FeatureProperties.h>

#include "FeatureLog.h"

using kest::OptionKey;

namespace {

int index(OptionKey key)
{
    return static_cast<int>(key);
}

}  // namespace

DriverFeatureOption::DriverFeatureOption() = default;

DriverFeatureOption::DriverFeatureOption(const std::string& name) : name_(name) {}

std::string* DriverFeatureOption::textField(int keyIndex)
{
    return const_cast<std::string*>(
        static_cast<const DriverFeatureOption*>(this)->textField(keyIndex));
}

// Serves as the one key-to-member table for text reads and writes, so a new text property needs
// its case only here. A flag key such as Visibility falls to the default, so asking for it as a
// string fails instead of converting.
const std::string* DriverFeatureOption::textField(int keyIndex) const
{
    switch (static_cast<OptionKey>(keyIndex)) {
        case OptionKey::DisplayText:
            return &displayText_;
        case OptionKey::Name:
            return &name_;
        case OptionKey::PJLCommand:
            return &pjlCommand_;
        case OptionKey::PSCommand:
            return &psCommand_;
        case OptionKey::ZOLTCommand:
            return &ticketCommand_;
        case OptionKey::ZOLTTicketCommand:
            return &ticketExtraCommand_;
        default:
            return nullptr;
    }
}

bool* DriverFeatureOption::flagField(int keyIndex)
{
    return const_cast<bool*>(static_cast<const DriverFeatureOption*>(this)->flagField(keyIndex));
}

// Text keys give null here, which makes the value type part of the question: Name read as a bool
// is refused.
const bool* DriverFeatureOption::flagField(int keyIndex) const
{
    if (keyIndex == index(OptionKey::Sensitivity)) return &sensitivity_;
    if (keyIndex == index(OptionKey::Visibility)) return &visibility_;
    return nullptr;
}

void DriverFeatureOption::logUnrecognized(const char* prefix, const std::string& key) const
{
    kest::LogFeature(
        3, std::string(prefix) + kest::Quoted(key) + " for option " + kest::Quoted(name_) + ".");
}

bool DriverFeatureOption::getOptionProperty(const std::string& key, std::string& value) const
{
    const std::string* field = textField(kest::LookupOptionKey(key));
    if (!field) {
        logUnrecognized(
            "DriverFeatureOption::getOptionProperty(string&) - Unrecognized option property:  ",
            key);
        return false;
    }
    // Written only once the key has matched, so a default the caller put in value survives a false
    // return.
    value = *field;
    return true;
}

bool DriverFeatureOption::getOptionProperty(const std::string& key, bool& value) const
{
    const bool* field = flagField(kest::LookupOptionKey(key));
    if (!field) {
        logUnrecognized(
            "DriverFeatureOption::getOptionProperty(bool*) - Unrecognized option property:  ", key);
        return false;
    }
    value = *field;
    return true;
}

bool DriverFeatureOption::setOptionProperty(const std::string& key, const std::string& value)
{
    std::string* field = textField(kest::LookupOptionKey(key));
    if (!field) {
        logUnrecognized(
            "DriverFeatureOption::setOptionProperty(string) - Unrecognized option property:  ",
            key);
        return false;
    }
    *field = value;
    return true;
}

bool DriverFeatureOption::setOptionProperty(const std::string& key, bool value)
{
    bool* field = flagField(kest::LookupOptionKey(key));
    if (!field) {
        logUnrecognized(
            "DriverFeatureOption::setOptionProperty(bool) - Unrecognized option property:  ", key);
        return false;
    }
    *field = value;
    return true;
}

bool DriverFeatureOption::isUnconstrained() const
{
    return constraintIDs_.empty();
}

bool DriverFeatureOption::imposeConstraint(const ConstraintID& id)
{
    // insert reports whether the id is new. Ids are not counted: imposing the same one twice
    // returns true and then false, and a single removeConstraint lifts it.
    return constraintIDs_.insert(id).second;
}

bool DriverFeatureOption::removeConstraint(const ConstraintID& id)
{
    return constraintIDs_.erase(id) != 0;
}

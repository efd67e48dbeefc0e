/*
 * Keeps the state of one printer feature and gives access to it by property key, with overloads
 * for text, int, float and bool. A key is turned into a table index, which selects the field to
 * read or write. What a setter stores depends on the value kind, so the type or kind has to be
 * written before the values. A new current value is checked against its declared limits where
 * these apply, stored, and then announced through notify. For a MultiSelect feature the current
 * int is an index into its options, and disabling an option can move that index.
 */
#include <features/DriverFeature.h>

#include <atomic>

#include <basekit/Utilities.h>
#include <features/FeatureAPI.h>
#include <features/FeatureProperties.h>

#include <features/ConcealedValues.h>
#include "FeatureLog.h"
#include "FeatureNames.h"
#include "TextConversions.h"

using kest::FeatureKey;
using kest::LogFeature;
using kest::Quoted;

namespace {

constexpr const char* kNotText = "where the feature is not a text valued feature.";
constexpr const char* kNotInt = "where the feature is not a int valued feature.";
constexpr const char* kNotFloat = "where the feature is not a float valued feature.";

// An unknown key becomes -1 cast to FeatureKey, which equals no enumerator, so a switch on the
// result ends in its default branch.
FeatureKey keyOf(const std::string& key)
{
    return static_cast<FeatureKey>(kest::LookupFeatureKey(key));
}

// The value kind that writing a feature type implies; -1 leaves the kind as it is.
int valueTypeForFeatureType(int type)
{
    switch (type) {
        case FEATURE_TYPE_UIONLY:
            return FEATURE_VALUE_NONE;
        case FEATURE_TYPE_MULTISELECT:
        case FEATURE_TYPE_INTENTRY:
            return FEATURE_VALUE_INT;
        case FEATURE_TYPE_TEXTENTRY:
            return FEATURE_VALUE_TEXT;
        case FEATURE_TYPE_FLOATENTRY:
            return FEATURE_VALUE_FLOAT;
        // Types such as FEATURE_TYPE_MVCLIST and FEATURE_TYPE_DYNAMIC_GROUP imply no kind, so one
        // that was set earlier survives.
        default:
            return -1;
    }
}

}  // namespace

namespace kest {
namespace {
// Atomic, so that increments from several threads are not lost. The relaxed order gives no
// guarantee about other data: seeing a new count does not mean the new name is visible to that
// thread.
std::atomic<unsigned long> renames{0};
}

// Two readings that differ show that a name changed in between, so a caller can tell when
// something it derived from names is out of date. Hidden visibility keeps the function inside the
// shared library.
__attribute__((visibility("hidden"))) unsigned long FeatureRenameCount()
{
    return renames.load(std::memory_order_relaxed);
}

__attribute__((visibility("hidden"))) void NoteFeatureRenamed()
{
    renames.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace kest

DriverFeature::DriverFeature() = default;

// The first name is set directly and does not count as a rename.
DriverFeature::DriverFeature(const std::string& name) : texts_(name) {}

// Takes over just the name, type, value kind and current values; what is not read here keeps its
// initial value. A null source gives the same object as the default constructor.
DriverFeature::DriverFeature(DriverFeature* source)
{
    if (!source) return;
    source->getFeatureProperty("Name", texts_.name);
    source->getFeatureProperty("FeatureType", featureType_);
    source->getFeatureProperty("FeatureValueType", valueType_);
    source->getFeatureProperty("CurrentIntValue", currentInt_);
    source->getFeatureProperty("CurrentTextValue", currentText_);
    source->getFeatureProperty("CurrentFloatValue", currentFloat_);
    // Leaving here also avoids the log line and the -1 that getFeatureOptionCount gives for a
    // feature of another type.
    if (featureType_ != FEATURE_TYPE_MULTISELECT) return;

    int count = source->getFeatureOptionCount();
    for (int i = 0; i < count; ++i) {
        CoreOption* option = source->fetchOptionByIndex(i);
        std::string optionName;
        if (!option || !option->getOptionProperty("Name", optionName)) {
            LogFeature(
                4, "DriverFeature(DriverFeature*) - Cannot get MultiSelect feature option name");
            // Stopping instead of skipping keeps the indexes running from 0 without a gap, which
            // addOptionToFeature needs. The copied current index may then lie beyond the last
            // option, in which case fetchCurrentOption returns null.
            break;
        }
        // The copy gets options of its own that carry over the name alone. ownOptions_ owns them
        // and options_ holds plain pointers, which stay valid when the vector grows because each
        // option is a separate heap object.
        ownOptions_.push_back(std::make_unique<DriverFeatureOption>(optionName));
        options_[i] = ownOptions_.back().get();
    }
}

DriverFeature::~DriverFeature() = default;

// ---- logging ----

void DriverFeature::warnUnrecognized(const char* accessor, const std::string& key) const
{
    kest::LogUnrecognizedProperty(std::string("DriverFeature::") + accessor, "feature", key,
                                  texts_.name);
}

// The value goes into the log as given, so a caller has to replace a concealed text with the mask
// before passing it in.
void DriverFeature::warnWrongKind(const char* accessor, const std::string& key,
                                  const std::string& value, const char* ending) const
{
    LogFeature(3, std::string("DriverFeature::") + accessor +
                      " - Attempt to set feature property:  " + Quoted(key) + " for feature " +
                      Quoted(texts_.name) + " to " + value + ending);
}

void DriverFeature::warnInvalidValue(const std::string& key, int value) const
{
    LogFeature(3, "DriverFeature::setFeatureProperty(int) - Invalid feature property value " +
                      Quoted(kest::FormatInt(value)) + " for feature property " + Quoted(key) +
                      " for feature \"" + texts_.name + ".");
}

bool DriverFeature::withinIntLimits(int value) const
{
    if (featureType_ != FEATURE_TYPE_INTENTRY) return true;  // an option index, not a number
    // Both ends are inclusive, and a side counts only once it has been declared. With a minimum of
    // 1 and no maximum, 0 is refused and any larger number passes; the log then shows the range as
    // "1.." with the upper end left out.
    if ((!intMinDeclared_ || value >= intMin_) && (!intMaxDeclared_ || value <= intMax_))
        return true;
    LogFeature(2, "DriverFeature::setFeatureProperty() - Value " + Quoted(kest::FormatInt(value)) +
                      " outside the range " +
                      (intMinDeclared_ ? kest::FormatInt(intMin_) : std::string()) + ".." +
                      (intMaxDeclared_ ? kest::FormatInt(intMax_) : std::string()) +
                      " of feature " + Quoted(texts_.name) + ", value not changed.");
    return false;
}

bool DriverFeature::withinTextLimit(const std::string& value) const
{
    // A limit of 0 or less means no limit. The length is counted in bytes, so a UTF-8 letter
    // outside ASCII uses up more than one.
    if (maxTextLength_ <= 0 || value.size() <= static_cast<std::size_t>(maxTextLength_))
        return true;
    // The text itself is not logged: it may be a passcode, and it is long.
    LogFeature(2, "DriverFeature::setFeatureProperty() - Text of " + std::to_string(value.size()) +
                      " characters longer than " + kest::FormatInt(maxTextLength_) +
                      " for feature " + Quoted(texts_.name) + ", value not changed.");
    return false;
}

// Setters call this after storing the value, so that whatever runs on the update reads the new
// state. The suppress flag is passed on rather than tested here.
void DriverFeature::notify(bool suppress) const
{
    kest::NotifyFeatureUpdate(suppress);
}

// ---- fields by key ----

std::string* DriverFeature::textField(int keyIndex)
{
    // The properties shared with the groups are tried first, then the feature's own. Null means
    // that the key is no stored text; "ValueString" is such a key, because its text is derived
    // from the current value.
    if (std::string* shared = texts_.field(keyIndex)) return shared;
    switch (static_cast<FeatureKey>(keyIndex)) {
        case FeatureKey::DefaultTextValue:
            return &defaultText_;
        case FeatureKey::CurrentTextValue:
            return &currentText_;
        case FeatureKey::OriginalTextValue:
            return &originalText_;
        case FeatureKey::DeferredTextValue:
            return &deferredText_;
        case FeatureKey::TextValidationCharSet:
            return &textValidationCharSet_;
        default:
            return nullptr;
    }
}

// Null for a key that is not an int property. The type and kind codes are included for the
// getter's sake; the int setter handles those two itself, since they need a range check.
int* DriverFeature::intField(int keyIndex)
{
    switch (static_cast<FeatureKey>(keyIndex)) {
        case FeatureKey::CurrentIntValue:
            return &currentInt_;
        case FeatureKey::DefaultIntValue:
            return &defaultInt_;
        case FeatureKey::OriginalIntValue:
            return &originalInt_;
        case FeatureKey::DeferredIntValue:
            return &deferredInt_;
        case FeatureKey::IntMinValue:
            return &intMin_;
        case FeatureKey::IntMaxValue:
            return &intMax_;
        case FeatureKey::FeatureType:
            return &featureType_;
        case FeatureKey::FeatureValueType:
            return &valueType_;
        case FeatureKey::MaxTextLength:
            return &maxTextLength_;
        default:
            return nullptr;
    }
}

// Null for a key that is not a float property; both float accessors use that as their test for an
// unrecognized key.
float* DriverFeature::floatField(int keyIndex)
{
    switch (static_cast<FeatureKey>(keyIndex)) {
        case FeatureKey::DefaultFloatValue:
            return &defaultFloat_;
        case FeatureKey::CurrentFloatValue:
            return &currentFloat_;
        case FeatureKey::OriginalFloatValue:
            return &originalFloat_;
        case FeatureKey::DeferredFloatValue:
            return &deferredFloat_;
        case FeatureKey::FloatMinValue:
            return &floatMin_;
        case FeatureKey::FloatMaxValue:
            return &floatMax_;
        default:
            return nullptr;
    }
}

// ---- setters ----

bool DriverFeature::setFeatureProperty(const std::string& key, const std::string& value)
{
    // The four plain setters differ from the calls they forward to only in passing false for
    // suppress.
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

bool DriverFeature::setFeatureProperty(const std::string& key, int value)
{
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

bool DriverFeature::setFeatureProperty(const std::string& key, float value)
{
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

bool DriverFeature::setFeatureProperty(const std::string& key, bool value)
{
    return setFeaturePropertyWithConstraintControl(key, value, false);
}

// False means an unrecognized key or a refused value. True does not prove that the value was
// stored: one that does not suit the feature's value kind is logged, or for "ValueString" passed
// over, and still answered with true.
bool DriverFeature::setFeaturePropertyWithConstraintControl(const std::string& key,
                                                            const std::string& value, bool suppress)
{
    static constexpr const char* kAccessor = "setFeatureProperty(string)";
    const int keyIndex = kest::LookupFeatureKey(key);
    switch (static_cast<FeatureKey>(keyIndex)) {
        case FeatureKey::Name:
        case FeatureKey::PJLCommand:
        case FeatureKey::PSCommand:
        case FeatureKey::ZOLTOAAttributeName:
        case FeatureKey::ZOLTJTAttributeName:
        case FeatureKey::InstOptAttributeName:
        case FeatureKey::NonVRMKAttributeName:
        case FeatureKey::ZOLTAttributeSyntax:
        case FeatureKey::AddPJLCallbackRoutine:
        case FeatureKey::AddPSCallbackRoutine:
        case FeatureKey::AddVRMKCallbackRoutine:
            // The comparison has to come before the assignment, which overwrites the old name.
            // Writing the same name again leaves the count alone.
            if (keyIndex == static_cast<int>(FeatureKey::Name) && value != texts_.name)
                kest::NoteFeatureRenamed();
            *textField(keyIndex) = value;
            return true;
        case FeatureKey::DefaultTextValue:
        case FeatureKey::OriginalTextValue:
        case FeatureKey::DeferredTextValue:
        case FeatureKey::TextValidationCharSet:
        case FeatureKey::CurrentTextValue:
            if (valueType_ != FEATURE_VALUE_TEXT) {
                // A concealed value never reaches the log.
                warnWrongKind(kAccessor, key,
                              encrypted_ || kest::IsConcealedFeatureName(texts_.name)
                                  ? kest::kConcealedText
                                  : value,
                              kNotText);
                return true;
            }
            // MaxTextLength binds the current text only. Default, original and deferred texts are
            // stored at any length, and just the current one notifies.
            if (keyIndex == static_cast<int>(FeatureKey::CurrentTextValue) &&
                !withinTextLimit(value))
                return false;
            *textField(keyIndex) = value;
            if (keyIndex == static_cast<int>(FeatureKey::CurrentTextValue)) notify(suppress);
            return true;
        // Sets the current value from text, whatever the value kind. It is the counterpart of the
        // "ValueString" getter, so a text read there can be written back here.
        case FeatureKey::ValueString:
            switch (valueType_) {
                case FEATURE_VALUE_TEXT:
                    if (!withinTextLimit(value)) return false;
                    currentText_ = value;
                    break;
                case FEATURE_VALUE_FLOAT:
                    currentFloat_ = static_cast<float>(kest::ParseLeadingDouble(value));
                    break;
                case FEATURE_VALUE_INT:
                    // An int value is either a number or a choice. For a choice the text must be
                    // an option's name, and its index is stored: with options "Off" at 0 and "On"
                    // at 1, writing "On" stores 1. A name without an option returns false and
                    // leaves the selection as it was.
                    if (featureType_ == FEATURE_TYPE_INTENTRY) {
                        const int number = kest::ParseLeadingInt(value);
                        if (!withinIntLimits(number)) return false;
                        currentInt_ = number;
                    } else {
                        int index = fetchOptionIndexByName(value);
                        if (index == -1) return false;
                        currentInt_ = index;
                    }
                    break;
                // A feature of kind FEATURE_VALUE_NONE has nothing to set; the write counts as
                // done, without a notification.
                default:
                    return true;
            }
            notify(suppress);
            return true;
        default:
            warnUnrecognized(kAccessor, key);
            return false;
    }
}

bool DriverFeature::setFeaturePropertyWithConstraintControl(const std::string& key, int value,
                                                            bool suppress)
{
    static constexpr const char* kAccessor = "setFeatureProperty(int)";
    const int keyIndex = kest::LookupFeatureKey(key);
    switch (static_cast<FeatureKey>(keyIndex)) {
        // Writing the type also resets the value kind where the type implies one:
        // FEATURE_TYPE_TEXTENTRY makes it FEATURE_VALUE_TEXT. A "FeatureValueType" that should
        // differ must therefore be written after the type. Values already stored are not
        // converted.
        case FeatureKey::FeatureType: {
            if (value < FEATURE_TYPE_UIONLY || value > FEATURE_TYPE_DYNAMIC_GROUP) {
                warnInvalidValue(key, value);
                return false;
            }
            featureType_ = value;
            int kind = valueTypeForFeatureType(value);
            if (kind != -1) valueType_ = kind;
            return true;
        }
        // Changes the kind alone; the feature type stays, and with it the answer to whether the
        // feature can have options.
        case FeatureKey::FeatureValueType:
            if (value < FEATURE_VALUE_NONE || value > FEATURE_VALUE_FLOAT) {
                warnInvalidValue(key, value);
                return false;
            }
            valueType_ = value;
            return true;
        case FeatureKey::IntMaxValue:
        case FeatureKey::IntMinValue:
        case FeatureKey::DefaultIntValue:
        case FeatureKey::OriginalIntValue:
        case FeatureKey::DeferredIntValue:
        case FeatureKey::CurrentIntValue:
            if (valueType_ != FEATURE_VALUE_INT) {
                warnWrongKind(kAccessor, key, kest::FormatInt(value), kNotInt);
                return true;
            }
            // The limits bind the current value only, and only at the moment it is written.
            // Declaring a narrower range later does not recheck a value already stored, so limits
            // belong before the current value.
            if (keyIndex == static_cast<int>(FeatureKey::CurrentIntValue) &&
                !withinIntLimits(value))
                return false;
            *intField(keyIndex) = value;
            // The flags tell a declared 0 from a limit that was never given: after "IntMinValue"
            // is written as 0, -1 is refused, while without it any negative number passes the
            // lower side.
            if (keyIndex == static_cast<int>(FeatureKey::IntMinValue)) intMinDeclared_ = true;
            if (keyIndex == static_cast<int>(FeatureKey::IntMaxValue)) intMaxDeclared_ = true;
            if (keyIndex == static_cast<int>(FeatureKey::CurrentIntValue)) notify(suppress);
            return true;
        case FeatureKey::MaxTextLength:
            // Needs the text kind already in place; otherwise the limit is logged and dropped, and
            // the text stays unlimited.
            if (valueType_ != FEATURE_VALUE_TEXT) {
                warnWrongKind(kAccessor, key, kest::FormatInt(value), kNotText);
                return true;
            }
            maxTextLength_ = value;
            return true;
        default:
            warnUnrecognized(kAccessor, key);
            return false;
    }
}

bool DriverFeature::setFeaturePropertyWithConstraintControl(const std::string& key, float value,
                                                            bool suppress)
{
    static constexpr const char* kAccessor = "setFeatureProperty(float)";
    const int keyIndex = kest::LookupFeatureKey(key);
    // The key is tested before the kind, so an unrecognized key returns false even on a feature
    // that is not a float one, while a known key on such a feature is logged and returns true.
    float* field = floatField(keyIndex);
    if (!field) {
        warnUnrecognized(kAccessor, key);
        return false;
    }
    if (valueType_ != FEATURE_VALUE_FLOAT) {
        warnWrongKind(kAccessor, key, kest::FormatFixed(value), kNotFloat);
        return true;
    }
    *field = value;
    if (keyIndex == static_cast<int>(FeatureKey::CurrentFloatValue)) notify(suppress);
    return true;
}

bool DriverFeature::setFeaturePropertyWithConstraintControl(const std::string& key, bool value,
                                                            bool suppress)
{
    static constexpr const char* kAccessor = "setFeatureProperty(bool)";
    switch (keyOf(key)) {
        // Sensitivity and visibility apply to a feature of any kind. Each write notifies, even
        // when the value stays the same.
        case FeatureKey::Sensitivity:
            sensitivity_ = value;
            notify(suppress);
            return true;
        case FeatureKey::Visibility:
            visibility_ = value;
            notify(suppress);
            return true;
        // Encryption concerns typed-in text, hence the kind check. The flag also makes the string
        // setter mask the value in its warning.
        case FeatureKey::Encrypted:
            if (valueType_ != FEATURE_VALUE_TEXT) {
                warnWrongKind(kAccessor, key, value ? pTrueString : pFalseString, kNotText);
                return true;
            }
            encrypted_ = value;
            notify(suppress);
            return true;
        // Membership in a group is stored without a notification.
        case FeatureKey::FeatureInGroup:
            inGroup_ = value;
            return true;
        default:
            warnUnrecognized(kAccessor, key);
            return false;
    }
}

// ---- getters ----

bool DriverFeature::getFeatureProperty(const std::string& key, std::string& value) const
{
    // When the result is false, value is left as the caller passed it, apart from what an option's
    // own getter may do with it. The value kind matters only for "ValueString"; other texts can be
    // read from a feature of any kind.
    const int keyIndex = kest::LookupFeatureKey(key);
    switch (static_cast<FeatureKey>(keyIndex)) {
        case FeatureKey::AddPSCallbackRoutine:
            // An empty PostScript routine reads as absent, so serialisation passes the feature
            // over.
            if (texts_.psCallback.empty()) return false;
            value = texts_.psCallback;
            return true;
        case FeatureKey::ValueString:
            switch (valueType_) {
                case FEATURE_VALUE_TEXT:
                    value = currentText_;
                    return true;
                case FEATURE_VALUE_FLOAT:
                    value = kest::FormatFixed(currentFloat_);
                    return true;
                case FEATURE_VALUE_INT:
                    if (featureType_ == FEATURE_TYPE_INTENTRY) {
                        value = kest::FormatInt(currentInt_);
                        return true;
                    } else {
                        // A choice reads as the name of its current option rather than as its
                        // index. The cast is needed because fetchCurrentOption is not const,
                        // though it changes no member. Without a valid current option the result
                        // is false.
                        CoreOption* option = const_cast<DriverFeature*>(this)->fetchCurrentOption();
                        return option && option->getOptionProperty("Name", value);
                    }
                default:
                    LogFeature(3,
                               "DriverFeature::getFeatureProperty(string&) - Unrecognized value "
                               "type for feature property: " +
                                   Quoted("ValueString") + " for feature " + Quoted(texts_.name) +
                                   ".");
                    return false;
            }
        default:
            break;
    }
    // The cast lets the const getter share the field table with the setters; the field is only
    // read here.
    const std::string* field = const_cast<DriverFeature*>(this)->textField(keyIndex);
    if (!field) {
        LogFeature(3,
                   "DriverFeature::getFeatureProperty(string&) - Unrecognized feature property: " +
                       Quoted(key) + " for feature " + Quoted(texts_.name) + ".");
        return false;
    }
    value = *field;
    return true;
}

bool DriverFeature::getFeatureProperty(const std::string& key, int& value) const
{
    // For a MultiSelect feature "CurrentIntValue" gives the option's index, not a number the user
    // typed. A limit reads the same whether or not it was ever declared.
    const int* field = const_cast<DriverFeature*>(this)->intField(kest::LookupFeatureKey(key));
    if (!field) {
        warnUnrecognized("getFeatureProperty(int*)", key);
        return false;
    }
    value = *field;
    return true;
}

bool DriverFeature::getFeatureProperty(const std::string& key, bool& value) const
{
    switch (keyOf(key)) {
        case FeatureKey::Sensitivity:
            value = sensitivity_;
            return true;
        case FeatureKey::Visibility:
            value = visibility_;
            return true;
        case FeatureKey::Encrypted:
            value = encrypted_;
            return true;
        case FeatureKey::FeatureInGroup:
            value = inGroup_;
            return true;
        default:
            warnUnrecognized("getFeatureProperty(bool*)", key);
            return false;
    }
}

bool DriverFeature::getFeatureProperty(const std::string& key, float& value) const
{
    const float* field = const_cast<DriverFeature*>(this)->floatField(kest::LookupFeatureKey(key));
    if (!field) {
        warnUnrecognized("getFeatureProperty(float*)", key);
        return false;
    }
    value = *field;
    return true;
}

int DriverFeature::getFeatureType() const
{
    return featureType_;
}

// ---- options ----

bool DriverFeature::requireMultiSelect(const char* message) const
{
    // The message has to end in a blank, since the quoted feature name is appended straight after
    // it.
    if (featureType_ == FEATURE_TYPE_MULTISELECT) return true;
    LogFeature(2, std::string(message) + Quoted(texts_.name) + ".");
    return false;
}

// The quiet look-up: a missing index gives null without a log line, and the feature type is not
// checked. The searches in this class use it where a miss is normal; fetchOptionByIndex is the one
// that logs.
const CoreOption* DriverFeature::optionAt(int index) const
{
    auto it = options_.find(index);
    return it == options_.end() ? nullptr : it->second;
}

bool DriverFeature::addOptionToFeature(CoreOption* option)
{
    if (!option) {
        LogFeature(2,
                   "DriverFeature::addOptionToFeature() - Attempt to add null feature option to "
                   "feature for feature " +
                       Quoted(texts_.name) + ".");
        return false;
    }
    // The type must be set to MultiSelect before the first option is added, or the option is
    // refused.
    if (featureType_ != FEATURE_TYPE_MULTISELECT) {
        std::string optionName;
        option->getOptionProperty("Name", optionName);
        LogFeature(2, "DriverFeature::addOptionToFeature() - Attempt to add feature option " +
                          Quoted(optionName) + " to non-combobox feature " + Quoted(texts_.name) +
                          ".");
        return false;
    }
    // The next index is the current count, so options get 0, 1, 2 in the order they are added.
    // This holds as long as the indexes have no gap; removing one from the middle would make a
    // later addition overwrite an existing option. Only the pointer is kept, so the option has to
    // outlive the feature's use of it.
    options_[static_cast<int>(options_.size())] = option;
    return true;
}

// The -1 for a feature of another type is distinct from 0, a MultiSelect feature without options.
// A loop from 0 up to the result does nothing in both cases.
int DriverFeature::getFeatureOptionCount() const
{
    if (!requireMultiSelect(
            "DriverFeature::getFeatureOptionCount() - Attempt to get feature option count of "
            "non-combobox feature ")) {
        return -1;
    }
    return static_cast<int>(options_.size());
}

int DriverFeature::fetchOptionIndexByName(const std::string& name)
{
    if (!requireMultiSelect(
            "DriverFeature::fetchOptionIndexByName() - Attempt to get option index of non-combobox "
            "feature ")) {
        return -1;
    }
    // The comparison is exact, including case. A miss is not logged, unlike in fetchOptionByName,
    // so this is the one to use for testing whether a name exists.
    for (const auto& [index, option] : options_) {
        std::string optionName;
        if (option && option->getOptionProperty("Name", optionName) && optionName == name)
            return index;
    }
    return -1;
}

int DriverFeature::fetchOptionIndexByAttribute(const std::string& key, const std::string& value)
{
    if (!requireMultiSelect(
            "DriverFeature::fetchOptionIndexByAttribute() - Attempt to get option index of "
            "non-combobox feature ")) {
        return -1;
    }
    // The key must name a text property of the option; an option that cannot supply it is passed
    // over, not treated as an empty match.
    for (const auto& [index, option] : options_) {
        std::string text;
        if (option && option->getOptionProperty(key, text) && text == value) return index;
    }
    return -1;
}

CoreOption* DriverFeature::fetchCurrentOption()
{
    if (!requireMultiSelect(
            "DriverFeature::fetchCurrentOption() - Attempt to fetch current feature option of "
            "non-combobox feature ")) {
        return nullptr;
    }
    // currentInt_ may hold an index without an option, because the int setter does not check a
    // choice against the option list. The look-up then logs and returns null, so callers have to
    // test the result.
    return fetchOptionByIndex(currentInt_);
}

CoreOption* DriverFeature::fetchOptionByName(std::string name)
{
    if (!requireMultiSelect(
            "DriverFeature::fetchOptionByName() - Attempt to fetch feature option of non-combobox "
            "feature ")) {
        return nullptr;
    }
    // Looks for the same match as fetchOptionIndexByName, but returns the option itself and logs a
    // miss.
    for (const auto& [index, option] : options_) {
        std::string optionName;
        if (option && option->getOptionProperty("Name", optionName) && optionName == name)
            return option;
    }
    LogFeature(3, "DriverFeature::fetchOptionByName() - Option " + Quoted(name) + " of feature " +
                      Quoted(texts_.name) + " was not found.");
    return nullptr;
}

CoreOption* DriverFeature::fetchOptionByAttribute(const std::string& key, const std::string& value)
{
    if (!requireMultiSelect(
            "DriverFeature::fetchOptionByAttribute() - Attempt to fetch feature option of "
            "non-combobox feature ")) {
        return nullptr;
    }
    for (const auto& [index, option] : options_) {
        std::string text;
        if (option && option->getOptionProperty(key, text) && text == value) return option;
    }
    LogFeature(3, "DriverFeature::fetchOptionByAttribute() - Option with property " + Quoted(key) +
                      " value " + Quoted(value) + " of feature " + Quoted(texts_.name) +
                      " was not found.");
    return nullptr;
}

CoreOption* DriverFeature::fetchOptionByIndex(int index)
{
    if (!requireMultiSelect(
            "DriverFeature::fetchOptionByIndex() - Attempt to fetch feature option of non-combobox "
            "feature ")) {
        return nullptr;
    }
    // find rather than the subscript operator, which would insert a null option under the missing
    // index and so change the option count and the index the next added option gets.
    auto it = options_.find(index);
    if (it == options_.end()) {
        LogFeature(2,
                   "DriverFeature::fetchOptionByIndex() - Attempt to fetch feature option with "
                   "index out of range "
                   "for feature " +
                       Quoted(texts_.name) + ".");
        return nullptr;
    }
    return it->second;
}

// Searches forward from index and wraps round, leaving out the option at index itself. With four
// options and index 2 it tries 3, then 0 and 1. The first sensitive option found is returned
// through index.
bool DriverFeature::findNextAvailableOption(int& index)
{
    const int count = static_cast<int>(options_.size());
    // An option whose sensitivity cannot be read counts as unavailable.
    auto available = [this](int i) {
        const CoreOption* option = optionAt(i);
        bool sensitive = false;
        return option && option->getOptionProperty("Sensitivity", sensitive) && sensitive;
    };
    // An index equal to the count, or a negative one, starts the search at option 0.
    const int start = index == count ? 0 : index + 1;
    for (int i = start < 0 ? 0 : start; i < count; ++i) {
        if (available(i)) {
            index = i;
            return true;
        }
    }
    // The wrapped part ends before the starting index. The test against count keeps an index
    // beyond the options from running past the last one.
    for (int i = 0; i < index && i < count; ++i) {
        if (available(i)) {
            index = i;
            return true;
        }
    }
    // On failure index is set to the default although that option is not available either, so a
    // caller has to look at the result before using it.
    index = defaultInt_;
    LogFeature(2, "DriverFeatureOption::findNextAvailableOption() - No options are available!");
    return false;
}

// Takes an option out of use for one constraint. The name must exist, otherwise nothing changes
// and the result is false. The constraint id is recorded on the option, so that it can be told
// later which constraints still hold it.
bool DriverFeature::disableOption(const std::string& optionName, const ConstraintID& id, bool hide)
{
    CoreOption* option = fetchOptionByName(optionName);
    if (!option) return false;

    // The selection is moved off the option first. The search leaves out the current index, so it
    // cannot pick the same option again even though that one is still sensitive at this point.
    // Moving the selection sends a notification. If no other option is available, the selection
    // stays where it is and the option is disabled all the same.
    if (optionAt(currentInt_) == option) {
        int next = currentInt_;
        if (findNextAvailableOption(next)) setFeatureProperty("CurrentIntValue", next);
    }
    // Constraint marks exist only on options of this class; another kind of option is disabled
    // without being marked.
    if (auto* marked = dynamic_cast<IntermediateCoreOption*>(option)) marked->imposeConstraint(id);
    option->setOptionProperty("Sensitivity", false);
    // With hide false the visibility is left as it is, so an option that is already hidden is not
    // shown again.
    if (hide) option->setOptionProperty("Visibility", false);
    return true;
}

// ---- constraint marks ----

bool DriverFeature::isUnconstrained() const
{
    // A feature is free only when no constraint at all marks it; removing one of two marks is not
    // enough.
    return constraintIDs_.empty();
}

bool DriverFeature::imposeConstraint(const ConstraintID& id)
{
    // The marks are a set, not a counter. Imposing the same id twice returns true, then false, and
    // a single removal clears it.
    return constraintIDs_.insert(id).second;
}

bool DriverFeature::removeConstraint(const ConstraintID& id)
{
    // Removing an id that is not set changes nothing and returns false.
    return constraintIDs_.erase(id) != 0;
}

const std::set<ConstraintID>& DriverFeature::getConstraintIDList() const
{
    // This is the live set, not a copy: it changes with later marks, and erasing an id while
    // looping over it invalidates the iterator at that id. Copy it first if marks are removed in
    // the loop.
    return constraintIDs_;
}

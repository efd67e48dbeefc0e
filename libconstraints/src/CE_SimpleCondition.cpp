/*
 * Decides whether a feature's current value meets the condition set by setConditionParameters.
 * evaluateCondition looks the feature up on each call and compares its ValueString as text or, for
 * float entries and the ordering states, as numbers through readNumbers. Whatever can't be
 * compared counts as not met.
 */
#include <constraints/CE_SimpleCondition.h>

#include <basekit/Utilities.h>
#include <features/ConcealedValues.h>
#include <features/FeatureAPI.h>

#include "ConstraintLog.h"

namespace {

// Reads both texts as numbers; false (and logged) when either holds none.
bool readNumbers(const CoreFeature* feature, const std::string& featureValue,
                 const std::string& conditionValue, float& left, float& right)
{
    char* end = nullptr;
    left = kest::strtof(featureValue.c_str(), &end);
    // A text holds a number when the parse moves past its start, so "Off" fails; text after the
    // number isn't rejected.
    const bool leftRead = end != featureValue.c_str();
    right = kest::strtof(conditionValue.c_str(), &end);
    const bool rightRead = end != conditionValue.c_str();
    if (leftRead && rightRead) return true;
    LogEngineError("Invalid Numeric Feature/Condition Value:  " +
                   Quoted(kest::MaskedValue(feature, featureValue)) + "/" + Quoted(conditionValue));
    return false;
}

}  // namespace

void CE_SimpleCondition::setConditionParameters(std::string& keyword, int state, std::string& value)
{
    keyword_ = keyword;
    state_ = state;
    value_ = value;
}

bool CE_SimpleCondition::evaluateCondition(DriverFeatureSet& features)
{
    CoreFeature* feature = features.FindFeatureInFeatureList(keyword_);
    // A missing feature fails every state, CONDITION_NOT_EQUAL included, and isn't logged here.
    if (!feature) return false;
    std::string current;
    feature->getFeatureProperty("ValueString", current);

    float left = 0.0f;
    float right = 0.0f;
    const bool numericEquality = feature->getFeatureType() == FEATURE_TYPE_FLOATENTRY;
    switch (state_) {
        case CONDITION_EQUAL:
        case CONDITION_NOT_EQUAL: {
            bool equal = false;
            if (numericEquality) {
                // Returns at once instead of going on to !equal, so an unreadable number can't
                // satisfy CONDITION_NOT_EQUAL.
                if (!readNumbers(feature, current, value_, left, right)) return false;
                equal = left == right;
            } else {
                equal = current == value_;
            }
            return state_ == CONDITION_EQUAL ? equal : !equal;
        }
        case CONDITION_LESS_THAN:
            return readNumbers(feature, current, value_, left, right) && left < right;
        case CONDITION_GREATER_THAN:
            return readNumbers(feature, current, value_, left, right) && left > right;
        default:
            return false;
    }
}

// One test of a feature's current value: Equal, NotEqual, LessThan or GreaterThan.
#pragma once

#include <string>

#include <constraints/ConstraintCodes.h>

class DriverFeatureSet;

class CE_SimpleCondition {
  public:
    CE_SimpleCondition() = default;

    void setConditionParameters(std::string& keyword, int state, std::string& value);
    // Reads the feature named by the keyword from the given set. Equal and NotEqual
    // compare texts, numerically for a FloatEntry feature; LessThan and GreaterThan always compare
    // numbers. A missing feature, an unreadable number or an unknown state is false.
    bool evaluateCondition(DriverFeatureSet& features);

    const std::string& getKeyword() const { return keyword_; }
    const std::string& getValue() const { return value_; }
    int getState() const { return state_; }

  private:
    std::string keyword_;
    std::string value_;
    int state_ = CONDITION_STATE_INVALID;
};

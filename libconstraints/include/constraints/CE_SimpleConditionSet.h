// Conditions that combine by one operator: AND needs all of them, anything else any of them.
#pragma once

#include <memory>
#include <vector>

#include <constraints/CE_SimpleCondition.h>
#include <constraints/ConstraintCodes.h>

class DriverFeatureSet;

class CE_SimpleConditionSet {
  public:
    CE_SimpleConditionSet() = default;
    CE_SimpleConditionSet(const CE_SimpleConditionSet&) = delete;
    CE_SimpleConditionSet& operator=(const CE_SimpleConditionSet&) = delete;

    // Takes ownership.
    void addCondition(CE_SimpleCondition* condition);
    int getNumberOfConstraints() const { return static_cast<int>(conditions_.size()); }
    CE_SimpleCondition* getCondition(int index) const;

    void setIntraSetOperator(int op) { intraSetOperator_ = op; }
    int getIntraSetOperator() const { return intraSetOperator_; }
    // Recorded from the XML only: sets always combine by AND.
    void setInterSetOperator(int op) { interSetOperator_ = op; }
    int getInterSetOperator() const { return interSetOperator_; }

    // AND: every condition holds (an empty set holds). Otherwise: one condition holds (an empty
    // set does not). Stops at the first condition that decides.
    bool evaluateConditions(DriverFeatureSet& features);

  private:
    std::vector<std::unique_ptr<CE_SimpleCondition>> conditions_;
    int intraSetOperator_ = OPERATOR_OR;
    int interSetOperator_ = OPERATOR_OR;
};

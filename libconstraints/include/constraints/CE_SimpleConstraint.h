// A constraint of condition sets that combine by AND, and the actions that run on every pass:
// holding their targets while the constraint is satisfied, releasing them once it is not.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <constraints/AbstractConstraint.h>
#include <constraints/CE_SimpleAction.h>
#include <constraints/CE_SimpleConditionSet.h>

class CE_SimpleConstraint final : public AbstractConstraint {
  public:
    CE_SimpleConstraint() = default;
    ~CE_SimpleConstraint() = default;
    CE_SimpleConstraint(const CE_SimpleConstraint&) = delete;
    CE_SimpleConstraint& operator=(const CE_SimpleConstraint&) = delete;

    // Without condition sets no action ever runs. Always true.
    bool processConstraint(const ConstraintRun& run, bool& changed) override;

    // Adds a condition to the set at setIndex (-1: the set last used), appending a new set when
    // the index is at (or beyond) the end; a non-zero op becomes that set's intra-set operator.
    void addCondition(std::string& keyword, int state, std::string& value, int setIndex, int op);
    void addAction(int type, std::string& targetFeature, std::string& option);
    void setInterSetOperator(int setIndex, int op);
    // Conditions in the set at setIndex; 0 when there is no such set.
    int getNumberOfConstraints(const long& setIndex) const;

    void setDescription(const std::string& description) { description_ = description; }
    void getDescription(std::string& description) const { description = description_; }
    void setConstraintID(const long& id) { id_ = static_cast<int>(id); }
    int getConstraintID() const { return id_; }

    int getNumberOfConditionSets() const { return static_cast<int>(sets_.size()); }
    CE_SimpleConditionSet* getConditionSet(int index) const;
    int getNumberOfActions() const { return static_cast<int>(actions_.size()); }
    CE_SimpleAction* getAction(int index) const;

  private:
    int id_ = 0;
    int currentSetIndex_ = -1;
    std::vector<std::unique_ptr<CE_SimpleConditionSet>> sets_;
    std::vector<std::unique_ptr<CE_SimpleAction>> actions_;
    std::string description_;
};

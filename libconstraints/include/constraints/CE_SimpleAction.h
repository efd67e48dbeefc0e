// What a constraint does to one feature or option while it holds, and how it lets go once it
// no longer holds.
#pragma once

#include <set>
#include <string>

#include <constraints/AbstractConstraint.h>
#include <constraints/ConstraintCodes.h>
#include <features/FeatureTypes.h>

class IntermediateCoreFeature;

class CE_SimpleAction {
  public:
    CE_SimpleAction() = default;

    void setActionParameters(int type, std::string& targetFeature, std::string& option);
    // Holds (notSatisfied false) or releases (true) the target. False only when the target
    // feature does not exist. Sets changed only where a forcing action writes a value.
    bool processAction(const ConstraintRun& run, const long& constraintID, bool& changed,
                       bool notSatisfied);
    // True when the feature may be released or forced by constraintID: every mark it carries
    // belongs to another constraint of the engine that only forces a value (or to no constraint
    // the engine has).
    static bool isUnconstrained(const ConstraintEngine& engine, IntermediateCoreFeature* feature,
                                long constraintID);
    // The same test over a set of marks.
    static bool isUnconstrained(const ConstraintEngine& engine, const std::set<ConstraintID>& marks,
                                long constraintID);

    int getActionType() const { return type_; }
    const std::string& getTargetFeature() const { return target_; }
    const std::string& getOption() const { return option_; }

  private:
    int type_ = ACTION_UNKNOWN;
    std::string target_;
    std::string option_;
};

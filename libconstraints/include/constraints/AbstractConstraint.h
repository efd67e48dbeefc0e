// Interface the constraint engine drives: one evaluation step of one constraint.
#pragma once

class ConstraintEngine;
class DriverFeatureSet;

// What one run of the engine works on: the features its conditions read and its actions write,
// and the engine whose constraints may hold marks on those features.
struct ConstraintRun {
    DriverFeatureSet& features;
    const ConstraintEngine& engine;
};

class AbstractConstraint {
  public:
    // Evaluates the constraint and applies or releases its actions. Sets changed to true when an
    // action wrote a feature value; never sets it to false. False stops the engine's run.
    virtual bool processConstraint(const ConstraintRun& run, bool& changed) = 0;

  protected:
    AbstractConstraint() = default;
    AbstractConstraint(const AbstractConstraint&) = default;
    AbstractConstraint& operator=(const AbstractConstraint&) = default;
    ~AbstractConstraint() = default;
};

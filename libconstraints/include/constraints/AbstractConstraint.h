// Interface the constraint engine drives: one evaluation step of one constraint.
#pragma once

class AbstractConstraint {
  public:
    // Evaluates the constraint and applies or releases its actions. Sets changed to true when an
    // action wrote a feature value; never sets it to false. False stops the engine's run.
    virtual bool processConstraint(bool& changed) = 0;

  protected:
    AbstractConstraint() = default;
    AbstractConstraint(const AbstractConstraint&) = default;
    AbstractConstraint& operator=(const AbstractConstraint&) = default;
    ~AbstractConstraint() = default;
};

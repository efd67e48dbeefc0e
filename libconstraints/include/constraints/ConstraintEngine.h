// The constraint engine: applies every constraint, pass after pass, until a pass changes no
// feature value, and gives up when the feature state comes back to one already seen in the run.
#pragma once

#include <string>
#include <vector>

#include <constraints/AbstractConstraint.h>

class ConstraintEngine {
  public:
    // Runs on the given feature set; without one, on the process's master feature list as it is
    // at each run (the constraint XML may be read before the features are).
    explicit ConstraintEngine(DriverFeatureSet* features = nullptr) : features_(features) {}
    // Leaves the constraints alone: whoever built them owns them.
    ~ConstraintEngine() = default;
    ConstraintEngine(const ConstraintEngine&) = delete;
    ConstraintEngine& operator=(const ConstraintEngine&) = delete;

    void addContraintToList(AbstractConstraint* constraint);
    // The constraint at that position (= its id), or null.
    AbstractConstraint* fetchConstraint(long position) const;
    int getNumberOfConstraints() const { return static_cast<int>(constraints_.size()); }
    // The set the next run works on; null when there is none yet.
    DriverFeatureSet* featureSet() const;

    // True when a pass ends without a change; false when a constraint fails or a feature state
    // repeats (logged as "ERROR (Infinite loop):  " with the state, secrets masked).
    bool establishValidState();
    // Appends the feature state id: "Name:ValueString:V|H:S|I/" per feature that is not UIOnly.
    void generateFeatureStateID(std::string& id);
    // The same with the value of every secret feature shown as "****"; for the log only.
    void generateMaskedFeatureStateID(std::string& id);
    bool isDuplicateStateID(std::string& id) const;

    // State ids recorded by the run in progress or by the last one.
    const std::vector<std::string>& seenStateIDs() const { return seenStateIDs_; }

  private:
    void appendFeatureStateID(std::string& id, bool maskSecrets);
    bool runPasses(const ConstraintRun& run);

    DriverFeatureSet* features_;
    std::vector<AbstractConstraint*> constraints_;
    std::vector<std::string> seenStateIDs_;
    int runDepth_ = 0;
};

// The one engine of the process, made by the constraint XML tag handler; null before.
extern ConstraintEngine* pInternalConEng;

extern "C" {
// Runs the engine when there is one; the result is dropped.
void ExecuteConstraints();
ConstraintEngine* FetchConstraintEngine();
}

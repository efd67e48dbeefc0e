#include <constraints/ConstraintEngine.h>

#include <utility>

#include <features/ConcealedValues.h>
#include <features/FeatureAPI.h>

#include "ConstraintLog.h"

ConstraintEngine* pInternalConEng = nullptr;

namespace {

// A feature write inside a run (an option that a constraint disables while it is the current
// one) runs the update callback, which runs the engine again before the outer run is over.
// Well-formed data settles in one or two nested runs; beyond this depth the runs are feeding
// each other and the state is reported as a loop instead of exhausting the stack.
constexpr int kMaxNestedRuns = 16;

}  // namespace

void ConstraintEngine::addContraintToList(AbstractConstraint* constraint)
{
    constraints_.push_back(constraint);
}

AbstractConstraint* ConstraintEngine::fetchConstraint(long position) const
{
    if (position < 0 || position >= static_cast<long>(constraints_.size())) return nullptr;
    return constraints_[static_cast<std::size_t>(position)];
}

bool ConstraintEngine::establishValidState()
{
    if (runDepth_ >= kMaxNestedRuns) {
        std::string text = "ERROR (Infinite loop):  ";
        generateMaskedFeatureStateID(text);
        LogEngineError(std::move(text));
        return false;
    }
    // A nested run keeps a history of its own: it must neither wipe the outer run's history,
    // which would hide a loop of the outer run, nor count the outer run's states as repeats.
    std::vector<std::string> outerHistory;
    outerHistory.swap(seenStateIDs_);
    // Without a feature set the run works on an empty one: no condition holds and every action
    // reports its missing target, as with features that were never loaded.
    DriverFeatureSet none;
    DriverFeatureSet* features = featureSet();
    const ConstraintRun run{features ? *features : none, *this};
    ++runDepth_;
    const bool settled = runPasses(run);
    --runDepth_;
    if (runDepth_ > 0) seenStateIDs_.swap(outerHistory);
    return settled;
}

DriverFeatureSet* ConstraintEngine::featureSet() const
{
    return features_ ? features_ : GetMasterFeatureList();
}

bool ConstraintEngine::runPasses(const ConstraintRun& run)
{
    seenStateIDs_.clear();
    for (;;) {
        bool passChanged = false;
        bool changed = false;  // set once per pass: forcing actions only ever raise it
        // By index: the list is not expected to change during a run, but nothing forbids a
        // callback from loading more constraints.
        for (std::size_t index = 0; index < constraints_.size(); ++index) {
            if (!constraints_[index]->processConstraint(run, changed)) return false;
            if (changed) passChanged = true;
        }
        if (!passChanged) return true;

        std::string id;
        generateFeatureStateID(id);
        if (isDuplicateStateID(id)) {
            std::string text = "ERROR (Infinite loop):  ";
            generateMaskedFeatureStateID(text);
            LogEngineError(std::move(text));
            return false;
        }
        seenStateIDs_.push_back(std::move(id));
    }
}

void ConstraintEngine::generateFeatureStateID(std::string& id)
{
    appendFeatureStateID(id, false);
}

void ConstraintEngine::generateMaskedFeatureStateID(std::string& id)
{
    appendFeatureStateID(id, true);
}

void ConstraintEngine::appendFeatureStateID(std::string& id, bool maskSecrets)
{
    DriverFeatureSet* list = featureSet();
    if (!list) return;
    const int count = list->GetNumberOfFeatures();
    for (int index = 0; index < count; ++index) {
        CoreFeature* feature = list->GetFeatureInFeatureListByIndex(index);
        if (!feature || feature->getFeatureType() == FEATURE_TYPE_UIONLY) continue;
        std::string name;
        std::string value;
        bool visible = false;
        bool sensitive = false;
        feature->getFeatureProperty("Name", name);
        feature->getFeatureProperty("ValueString", value);
        feature->getFeatureProperty("Visibility", visible);
        feature->getFeatureProperty("Sensitivity", sensitive);
        if (maskSecrets) value = kest::MaskedValue(feature, value);
        id.append(name).append(":").append(value);
        id.append(visible ? ":V" : ":H").append(sensitive ? ":S" : ":I").append("/");
    }
}

bool ConstraintEngine::isDuplicateStateID(std::string& id) const
{
    for (const std::string& seen : seenStateIDs_) {
        if (seen == id) return true;
    }
    return false;
}

extern "C" void ExecuteConstraints()
{
    if (pInternalConEng) pInternalConEng->establishValidState();
}

extern "C" ConstraintEngine* FetchConstraintEngine()
{
    return pInternalConEng;
}

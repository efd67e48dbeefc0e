/*
 * Applies one action of a constraint to a feature or dynamic group and takes it back when the
 * constraint no longer holds. processAction finds the target by name, wraps it in Target and
 * branches on the action type: a satisfied constraint leaves its id as a mark on the target or its
 * options, a failed one removes that mark. Marks are the state that constraints share, so a flag
 * is given back only when isUnconstrained, or releaseOption for options, finds nothing left that
 * blocks it. Marks are looked up as engine positions, so constraint ids must match those
 * positions.
 */
#include <constraints/CE_SimpleAction.h>

#include <constraints/CE_SimpleConstraint.h>
#include <constraints/ConstraintEngine.h>
#include <features/CoreFeature.h>
#include <features/FeatureAPI.h>

#include "ConstraintLog.h"

namespace {

// The objects that carry constraint marks: features, and dynamic groups as a whole. Every write
// goes through the constraint-controlled setters with suppress true, so no update callback runs.
class Target {
  public:
    // At most one of the two pointers is set, the feature being tried first; for null or an object
    // of neither kind both stay null. Methods that fall through to group_ don't test it, so
    // exists() has to be checked before them.
    explicit Target(CoreFeature* object)
        : feature_(dynamic_cast<IntermediateCoreFeature*>(object)),
          group_(feature_ ? nullptr : dynamic_cast<IntermediateDynamicFeatureGroup*>(object))
    {}

    bool exists() const { return feature_ || group_; }
    IntermediateCoreFeature* feature() const { return feature_; }

    void mark(ConstraintID id)
    {
        if (feature_)
            feature_->imposeConstraint(id);
        else
            group_->imposeConstraint(id);
    }
    void unmark(ConstraintID id)
    {
        if (feature_)
            feature_->removeConstraint(id);
        else
            group_->removeConstraint(id);
    }
    const std::set<ConstraintID>& marks() const
    {
        return feature_ ? feature_->getConstraintIDList() : group_->getConstraintIDList();
    }
    void setFlag(const std::string& key, bool value)
    {
        if (feature_)
            feature_->setFeaturePropertyWithConstraintControl(key, value, true);
        else
            group_->setFeaturePropertyWithConstraintControl(key, value, true);
    }
    void setValue(const std::string& value)
    {
        if (feature_)
            feature_->setFeaturePropertyWithConstraintControl("ValueString", value, true);
        else
            group_->setFeaturePropertyWithConstraintControl("ValueString", value, true);
    }
    std::string value() const
    {
        std::string text;
        if (feature_)
            feature_->getFeatureProperty("ValueString", text);
        else
            group_->getFeatureProperty("ValueString", text);
        return text;
    }
    IntermediateCoreOption* option(const std::string& name) const
    {
        return feature_ ? dynamic_cast<IntermediateCoreOption*>(feature_->fetchOptionByName(name))
                        : nullptr;
    }
    IntermediateCoreOption* option(int index) const
    {
        return feature_ ? dynamic_cast<IntermediateCoreOption*>(feature_->fetchOptionByIndex(index))
                        : nullptr;
    }
    // A group counts as -1 options, so index loops and a count > 0 test skip it.
    int optionCount() const { return feature_ ? feature_->getFeatureOptionCount() : -1; }
    // Disables (and with hide true also hides) the option under the constraint's mark.
    bool disableOption(const std::string& name, ConstraintID id, bool hide)
    {
        // A group has no options to disable, so it gives false and the caller logs the option as
        // missing.
        return feature_ && feature_->disableOption(name, id, hide);
    }

  private:
    IntermediateCoreFeature* feature_;
    IntermediateDynamicFeatureGroup* group_;
};

void logMissingOption(const std::string& option)
{
    LogEngineError("Option doesn't exist:  " + option);
}

// Unmarks the option; once no constraint marks it any more it is selectable again (and shown
// again with reveal true).
void releaseOption(IntermediateCoreOption* option, ConstraintID id, bool reveal)
{
    // The constraint's own mark goes first, or the check below would still see it and the option
    // would stay disabled.
    option->removeConstraint(id);
    if (!option->isUnconstrained()) return;
    option->setOptionProperty("Sensitivity", true);
    if (reveal) option->setOptionProperty("Visibility", true);
}

}  // namespace

void CE_SimpleAction::setActionParameters(int type, std::string& targetFeature, std::string& option)
{
    type_ = type;
    target_ = targetFeature;
    option_ = option;
}

bool CE_SimpleAction::isUnconstrained(const ConstraintEngine& engine,
                                      IntermediateCoreFeature* feature, long constraintID)
{
    return !feature || isUnconstrained(engine, feature->getConstraintIDList(), constraintID);
}

// True when the marks leave the target free for constraintID: there are none, or they belong to
// other constraints whose first action is FORCE_SELECTION_VALUE. For marks {0, 1}, both of forcing
// constraints, the answer for 2 is true and for 1 false, since its own mark blocks.
bool CE_SimpleAction::isUnconstrained(const ConstraintEngine& engine,
                                      const std::set<ConstraintID>& marks, long constraintID)
{
    for (ConstraintID mark : marks) {
        auto* holder = dynamic_cast<CE_SimpleConstraint*>(engine.fetchConstraint(mark));
        if (!holder || holder->getNumberOfActions() == 0) return true;
        if (holder->getConstraintID() == constraintID) return false;
        // Looking at the first action is enough for loaded constraints: the loader gives all
        // actions of a constraint the same type.
        if (holder->getAction(0)->getActionType() != FORCE_SELECTION_VALUE) return false;
    }
    return true;
}

// Gives false only when the target is missing; a missing option or an unknown type is logged and
// still gives true. changed may be raised here but is never cleared, since other actions share the
// flag.
bool CE_SimpleAction::processAction(const ConstraintRun& run, const long& constraintID,
                                    bool& changed, bool notSatisfied)
{
    Target target(run.features.FindFeatureInFeatureList(target_));
    if (!target.exists()) {
        LogEngineError("Target Feature doesn't exist:  " + target_);
        return false;
    }
    const auto id = static_cast<ConstraintID>(constraintID);
    const bool satisfied = !notSatisfied;

    switch (type_) {
        case DISABLE_FEATURE:
            if (satisfied) {
                target.mark(id);
                target.setFlag("Sensitivity", false);
            } else {
                // Unmark before asking: the constraint's own mark would make isUnconstrained false
                // and the target would stay disabled.
                target.unmark(id);
                if (isUnconstrained(run.engine, target.marks(), constraintID))
                    target.setFlag("Sensitivity", true);
            }
            break;

        case DISABLE_SELECTION:
        case HIDE_SELECTION: {
            // hide also decides the release: only HIDE_SELECTION makes the option visible again,
            // while ending a DISABLE_SELECTION leaves visibility as it is.
            const bool hide = type_ == HIDE_SELECTION;
            if (satisfied) {
                if (!target.disableOption(option_, id, hide)) logMissingOption(option_);
            } else if (IntermediateCoreOption* option = target.option(option_)) {
                releaseOption(option, id, hide);
            } else {
                logMissingOption(option_);
            }
            break;
        }

        case FORCE_SELECTION_AND_DISABLE:
            if (satisfied) {
                // Writing only on a difference keeps later passes from raising changed, which the
                // engine would take for a state still moving.
                if (target.value() != option_) {
                    target.setValue(option_);
                    changed = true;
                }
                const int count = target.optionCount();
                if (count > 0) {
                    int current = -1;
                    // Read after the write, so current is the index of the forced option and the
                    // loop spares it. With options Off, Long and Short at 0 to 2 and Long forced,
                    // current is 1, and 0 and 2 get the mark.
                    target.feature()->getFeatureProperty("CurrentIntValue", current);
                    for (int index = 0; index < count; ++index) {
                        if (index == current) continue;
                        if (IntermediateCoreOption* option = target.option(index)) {
                            option->imposeConstraint(id);
                            option->setOptionProperty("Sensitivity", false);
                        }
                    }
                }
                target.mark(id);
                target.setFlag("Sensitivity", false);
            } else {
                const int count = target.optionCount();
                // Goes over all options, since the current one may no longer be the one that was
                // spared.
                for (int index = 0; index < count; ++index) {
                    if (IntermediateCoreOption* option = target.option(index))
                        releaseOption(option, id, false);
                }
                target.unmark(id);
                if (isUnconstrained(run.engine, target.marks(), constraintID))
                    target.setFlag("Sensitivity", true);
            }
            break;

        case FORCE_SELECTION_VALUE:
            if (satisfied) {
                // The first forcer finds no marks, writes and reports the change. On the next pass
                // its own mark is there, so neither branch runs and the value is left alone.
                if (target.marks().empty()) {
                    target.setValue(option_);
                    changed = true;
                    target.mark(id);
                } else if (isUnconstrained(run.engine, target.marks(), constraintID)) {
                    // Another constraint forced a value first and already reported the change.
                    target.setValue(option_);
                    target.mark(id);
                }
            } else {
                // The forced value stays; only the mark goes, so it no longer counts for other
                // constraints.
                target.unmark(id);
            }
            break;

        case HIDE_FEATURE:
            if (satisfied) {
                target.mark(id);
                target.setFlag("Visibility", false);
                target.setFlag("Sensitivity", false);
            } else {
                target.unmark(id);
                if (isUnconstrained(run.engine, target.marks(), constraintID)) {
                    target.setFlag("Visibility", true);
                    target.setFlag("Sensitivity", true);
                }
            }
            break;

        default:  // CALL_FUNCTION and codes outside the list
            LogEngineError("Unknown Action (Skipping):  " + Quoted(target_));
            break;
    }
    return true;
}

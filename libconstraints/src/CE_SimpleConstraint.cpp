/*
 * Evaluates condition sets and runs the actions with the outcome. The loader fills a constraint
 * through addCondition and addAction; the engine then calls processConstraint on each pass, which
 * hands each action the id to mark its target with and whether to hold or let go.
 */
#include <constraints/CE_SimpleConstraint.h>

bool CE_SimpleConstraint::processConstraint(const ConstraintRun& run, bool& changed)
{
    // Without this a constraint with no usable test would count as satisfied and act on every
    // pass.
    if (sets_.empty()) return true;

    // Sets always combine by AND, whatever inter-set operator the XML recorded.
    bool satisfied = true;
    for (auto& set : sets_) {
        if (!set->evaluateConditions(run.features)) {
            satisfied = false;
            break;
        }
    }
    // Actions run on every pass: a satisfied constraint holds its targets, a failed one lets go.
    const long id = id_;
    for (auto& action : actions_) action->processAction(run, id, changed, !satisfied);
    return true;
}

void CE_SimpleConstraint::addCondition(std::string& keyword, int state, std::string& value,
                                       int setIndex, int op)
{
    // -1 means the current set; any other index becomes the current one for later calls.
    if (setIndex != -1) {
        currentSetIndex_ = setIndex;
    } else {
        setIndex = currentSetIndex_;
    }
    const int count = static_cast<int>(sets_.size());
    // An index out of range is moved to the next free one: with 2 sets, 5 becomes 2 and opens a
    // third set, so no gaps appear.
    if (setIndex > count || setIndex < 0) setIndex = count;
    if (setIndex == count) sets_.push_back(std::make_unique<CE_SimpleConditionSet>());

    auto* condition = new CE_SimpleCondition;
    condition->setConditionParameters(keyword, state, value);
    CE_SimpleConditionSet& set = *sets_[static_cast<std::size_t>(setIndex)];
    set.addCondition(condition);
    // OPERATOR_NONE leaves the set's operator as it was, so the last test of a bracket doesn't
    // undo an earlier OR.
    if (op != OPERATOR_NONE) set.setIntraSetOperator(op);
}

void CE_SimpleConstraint::addAction(int type, std::string& targetFeature, std::string& option)
{
    auto action = std::make_unique<CE_SimpleAction>();
    action->setActionParameters(type, targetFeature, option);
    actions_.push_back(std::move(action));
}

void CE_SimpleConstraint::setInterSetOperator(int setIndex, int op)
{
    if (CE_SimpleConditionSet* set = getConditionSet(setIndex)) set->setInterSetOperator(op);
}

int CE_SimpleConstraint::getNumberOfConstraints(const long& setIndex) const
{
    if (setIndex < 0 || setIndex >= static_cast<long>(sets_.size())) return 0;
    return sets_[static_cast<std::size_t>(setIndex)]->getNumberOfConstraints();
}

CE_SimpleConditionSet* CE_SimpleConstraint::getConditionSet(int index) const
{
    if (index < 0 || index >= getNumberOfConditionSets()) return nullptr;
    return sets_[static_cast<std::size_t>(index)].get();
}

CE_SimpleAction* CE_SimpleConstraint::getAction(int index) const
{
    if (index < 0 || index >= getNumberOfActions()) return nullptr;
    return actions_[static_cast<std::size_t>(index)].get();
}

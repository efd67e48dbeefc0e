/*
 * Owns the conditions of one set and evaluates them in the order added, stopping at the first that
 * settles the result.
 */
#include <constraints/CE_SimpleConditionSet.h>

void CE_SimpleConditionSet::addCondition(CE_SimpleCondition* condition)
{
    if (condition) conditions_.emplace_back(condition);
}

CE_SimpleCondition* CE_SimpleConditionSet::getCondition(int index) const
{
    if (index < 0 || index >= getNumberOfConstraints()) return nullptr;
    return conditions_[static_cast<std::size_t>(index)].get();
}

bool CE_SimpleConditionSet::evaluateConditions(DriverFeatureSet& features)
{
    // With no conditions AND gives true; any other operator is treated as OR and gives false.
    if (intraSetOperator_ == OPERATOR_AND) {
        for (auto& condition : conditions_) {
            if (!condition->evaluateCondition(features)) return false;
        }
        return true;
    }
    for (auto& condition : conditions_) {
        if (condition->evaluateCondition(features)) return true;
    }
    return false;
}

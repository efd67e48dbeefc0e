// The codes that constraint XML maps its texts to: condition states, the operators that
// combine conditions, and the action types.
#pragma once

// How a condition compares the feature's "ValueString" with its value. Any other code never holds.
enum ConditionState : int {
    CONDITION_STATE_INVALID = 0,
    CONDITION_EQUAL = 1,
    CONDITION_NOT_EQUAL = 2,
    CONDITION_LESS_THAN = 3,
    CONDITION_GREATER_THAN = 4,
};

// How the conditions of one set combine; a set whose operator is not AND combines by OR.
enum ConditionOperator : int {
    OPERATOR_NONE = 0,
    OPERATOR_AND = 7,
    OPERATOR_OR = 8,
};

// What an action does to its target while the constraint holds and once it stops holding.
enum ConstraintActionType : int {
    ACTION_UNKNOWN = -1,
#define KEST_CONSTRAINT_ACTION(identifier) identifier,
#include <constraints/ConstraintActions.def>
#undef KEST_CONSTRAINT_ACTION
    ACTION_TYPE_END
};
static_assert(CALL_FUNCTION == 0 && HIDE_SELECTION == 6 && ACTION_TYPE_END == 7,
              "constraint XML and stored constraints rely on the action codes");

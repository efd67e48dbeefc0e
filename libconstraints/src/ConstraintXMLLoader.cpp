#include <constraints/ConstraintXMLLoader.h>

#include <memory>
#include <vector>

#include <basekit/AttributeMap.h>
#include <basekit/SortedTable.h>
#include <basekit/Utilities.h>
#include <constraints/ConstraintEngine.h>
#include <xmlkit/XMLParserInstance.h>

#include "ConstraintLog.h"

// Every component library exports these names and all are loaded into the global scope:
// protected visibility keeps each library's references on its own copy.
extern "C" {
__attribute__((visibility("protected"))) const char* _CorvaneSOVersion = "v1.0";
__attribute__((visibility("protected"))) const char* _CorvaneSODisplayName =
    "Constraint Engine Library";
__attribute__((visibility("protected"))) const char* _CorvaneNDTagHandlerFunction =
    "ConEngXMLTagHandler";
}

namespace {

// The index is the action-type code.
constexpr const char* kActionTypeNames[] = {
#define KEST_CONSTRAINT_ACTION(identifier) #identifier,
#include <constraints/ConstraintActions.def>
#undef KEST_CONSTRAINT_ACTION
};
static_assert(kest::IsStrictlyAscending(kActionTypeNames),
              "ConstraintActions.def must stay in ascending byte order without repeats");

// What the loader has built. The engine refers to the constraints by plain pointer; they are
// owned here and live until the process ends (or a test discards them).
struct LoaderState {
    std::unique_ptr<ConstraintEngine> engine;
    std::vector<std::unique_ptr<CE_SimpleConstraint>> constraints;
    long nextConstraintID = 0;
};

LoaderState& state()
{
    static LoaderState* loader = new LoaderState;  // reachable for the life of the process
    return *loader;
}

XMLParserInstance& parser()
{
    return *FetchXMLParserInstance();
}

std::string readText(const AttributeMap& attributes, const char* key)
{
    std::string value;
    attributes.loadMapVariable(key, value, nullptr);
    return value;
}

int conditionState(const std::string& text)
{
    if (text == "Equal") return CONDITION_EQUAL;
    if (text == "NotEqual") return CONDITION_NOT_EQUAL;
    if (text == "LessThan") return CONDITION_LESS_THAN;
    if (text == "GreaterThan") return CONDITION_GREATER_THAN;
    return CONDITION_STATE_INVALID;
}

int conditionOperator(const std::string& text)
{
    if (text == "AND") return OPERATOR_AND;
    if (text == "OR") return OPERATOR_OR;
    return OPERATOR_NONE;
}

}  // namespace

namespace kest {

int LookupConstraintActionType(const char* text)
{
    return ParseAttributeList_LowLevel(kActionTypeNames, ACTION_TYPE_END - 1, text);
}

void DiscardConstraintEngine()
{
    LoaderState& loader = state();
    pInternalConEng = nullptr;
    loader.engine.reset();
    loader.constraints.clear();
    loader.nextConstraintID = 0;
}

}  // namespace kest

extern "C" bool ConEngXMLTagHandler(xmlNode* root)
{
    LoaderState& loader = state();
    if (!pInternalConEng) {
        loader.engine = std::make_unique<ConstraintEngine>();
        pInternalConEng = loader.engine.get();
    }
    AttributeMap attributes;
    for (xmlNode* child = parser().getFirstChildElement(root); child;
         child = parser().getNextSiblingElement(child)) {
        std::string name;
        parser().getElementName(child, name);
        parser().getElementAttributes(child, attributes);
        if (name != "Constraint") continue;
        if (AbstractConstraint* constraint = CreateConstraintInstance(child, attributes)) {
            pInternalConEng->addContraintToList(constraint);
        }
    }
    return true;
}

AbstractConstraint* CreateConstraintInstance(_xmlNode* element, AttributeMap& attributes)
{
    UnicodeString actionType;
    if (!attributes.loadMapVariable("ActionType", actionType)) return nullptr;
    return CreateCE_SimpleConstraint(element, attributes);
}

CE_SimpleConstraint* CreateCE_SimpleConstraint(_xmlNode* element, AttributeMap& attributes)
{
    LoaderState& loader = state();
    loader.constraints.push_back(std::make_unique<CE_SimpleConstraint>());
    CE_SimpleConstraint* constraint = loader.constraints.back().get();
    constraint->setConstraintID(loader.nextConstraintID++);

    UnicodeString description;
    if (attributes.loadMapVariable("Description", description))
        constraint->setDescription(description.c_str());
    const int actionType =
        kest::LookupConstraintActionType(readText(attributes, "ActionType").c_str());

    int setIndex = 0;
    AttributeMap childAttributes;
    const int children = parser().getChildElementCount(element);
    xmlNode* child = parser().getFirstChildElement(element);
    for (int index = 0; index < children && child;
         ++index, child = parser().getNextSiblingElement(child)) {
        childAttributes.clear();
        std::string name;
        parser().getElementName(child, name);
        parser().getElementAttributes(child, childAttributes);
        if (name == "Test") {
            ParseConstraintTest(constraint, childAttributes, setIndex);
        } else if (name == "Action") {
            ParseConstraintAction(constraint, childAttributes, actionType);
        }
    }
    return constraint;
}

void ParseConstraintTest(CE_SimpleConstraint* constraint, AttributeMap& attributes, int& setIndex)
{
    std::string keyword = readText(attributes, "Keyword");
    const std::string stateText = readText(attributes, "State");
    std::string value = readText(attributes, "Value");
    const std::string operatorText = readText(attributes, "Operator");
    const std::string openBracket = readText(attributes, "OpenBr");
    const std::string closeBracket = readText(attributes, "CloseBr");

    if (keyword.empty() || stateText.empty() || value.empty()) {
        std::string description;
        constraint->getDescription(description);
        LogCreationError("Invalid Constraint:  \"" + description + " \"" + operatorText + "\"");
        return;
    }
    // A bracket opens a new set only after the current one has a condition, so a constraint
    // that starts with "(" does not begin with an empty set.
    if (openBracket == "(" && constraint->getNumberOfConstraints(setIndex) > 0) ++setIndex;

    const int state = conditionState(stateText);
    if (state == CONDITION_STATE_INVALID) {
        LogCreationError("Invalid Condition State:  " + Quoted(stateText));
    }
    const int op = conditionOperator(operatorText);
    if (!closeBracket.empty()) {
        constraint->addCondition(keyword, state, value, setIndex, OPERATOR_NONE);
        constraint->setInterSetOperator(setIndex, op);
        ++setIndex;
    } else {
        constraint->addCondition(keyword, state, value, setIndex, op);
    }
}

void ParseConstraintAction(CE_SimpleConstraint* constraint, AttributeMap& attributes,
                           int actionType)
{
    std::string keyword = readText(attributes, "Keyword");
    std::string value = readText(attributes, "Value");
    constraint->addAction(actionType, keyword, value);
}

/*
 * Turns constraint XML into constraint objects and hands them to the engine. ConEngXMLTagHandler
 * walks the children of the root; a Constraint element with an action type becomes a
 * CE_SimpleConstraint, whose Test children go through parseTest into condition sets and whose
 * Action children go through parseAction. LoaderState owns the engine, the constraints and the id
 * counter, and pInternalConEng points at that engine for the rest of the library. The functions
 * that take an AttributeMap reach the same steps but add nothing to the engine.
 */
#include <constraints/ConstraintXMLLoader.h>

#include <iterator>
#include <memory>
#include <vector>

#include <basekit/AttributeMap.h>
#include <basekit/SortedTable.h>
#include <basekit/Utilities.h>
#include <constraints/ConstraintEngine.h>
#include <xmlkit/ElementAttributes.h>
#include <xmlkit/XMLParserInstance.h>

#include "ConstraintLog.h"

// Every component library exports these names and all are loaded into the global scope:
// protected visibility keeps each library's references on its own copy.
extern "C" {
__attribute__((visibility("protected"))) const char* _CorvaneSOVersion = "v1.0";
__attribute__((visibility("protected"))) const char* _CorvaneSODisplayName =
    "Constraint Engine Library";
// Must spell the name of the handler defined below, whose C linkage keeps its symbol equal to this
// text.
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
    // CE_SimpleAction looks a mark up as a position in the engine, so each id must equal the
    // position at which its constraint is appended.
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

// Every attribute name the loader reads.
enum class Key { ActionType, CloseBr, Description, Keyword, OpenBr, Operator, State, Value };
constexpr const char* kKeyNames[] = {"ActionType", "CloseBr",  "Description", "Keyword",
                                     "OpenBr",     "Operator", "State",       "Value"};
// Compares the count alone: Key::Value is 7, so 8 names are needed. That the names follow the
// order of the enum isn't checked by this line.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Value) + 1,
              "one name per Key, in the same order");
constexpr kest::NameIndex kKeys(kKeyNames);

class Attributes : public kest::xml::ElementAttributes<Key, std::size(kKeyNames)> {
  public:
    explicit Attributes(const AttributeMap& attributes) : ElementAttributes(kKeys, attributes) {}
    explicit Attributes(const XMLElement* element) : ElementAttributes(kKeys, element) {}
};

int conditionState(const std::string& text)
{
    if (text == "Equal") return CONDITION_EQUAL;
    if (text == "NotEqual") return CONDITION_NOT_EQUAL;
    if (text == "LessThan") return CONDITION_LESS_THAN;
    if (text == "GreaterThan") return CONDITION_GREATER_THAN;
    return CONDITION_STATE_INVALID;
}

// Any other text, empty included, gives OPERATOR_NONE, which addCondition takes as leaving the
// set's operator alone.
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
    // The global pointer goes first, so ExecuteConstraints finds no engine, and the engine goes
    // before the constraints it points to. The counter restarts along with the empty engine, so id
    // 0 is position 0 again.
    pInternalConEng = nullptr;
    loader.engine.reset();
    loader.constraints.clear();
    loader.nextConstraintID = 0;
}

}  // namespace kest

namespace {

CE_SimpleConstraint* createSimpleConstraint(const XMLElement* element,
                                            const Attributes& attributes);
void parseTest(CE_SimpleConstraint* constraint, const Attributes& attributes, int& setIndex);
void parseAction(CE_SimpleConstraint* constraint, const Attributes& attributes, int actionType);

AbstractConstraint* createConstraint(const XMLElement* element, const Attributes& attributes)
{
    // Only the presence of ActionType is tested. An unknown type still makes a constraint that
    // takes an id, and its actions log an error when they run.
    if (attributes.find(Key::ActionType) == nullptr) return nullptr;
    return createSimpleConstraint(element, attributes);
}

CE_SimpleConstraint* createSimpleConstraint(const XMLElement* element, const Attributes& attributes)
{
    LoaderState& loader = state();
    // The vector may move its unique_ptrs as it grows, but not the objects, so the plain pointers
    // held by the engine stay valid.
    loader.constraints.push_back(std::make_unique<CE_SimpleConstraint>());
    CE_SimpleConstraint* constraint = loader.constraints.back().get();
    constraint->setConstraintID(loader.nextConstraintID++);

    if (const char* description = attributes.find(Key::Description))
        constraint->setDescription(description);
    const char* actionText = attributes.find(Key::ActionType);
    // The type stands on the Constraint element and applies to all its Action children. The text
    // can be null here because CreateCE_SimpleConstraint doesn't go through the check in
    // createConstraint.
    const int actionType = kest::LookupConstraintActionType(actionText ? actionText : "");

    int setIndex = 0;
    const int children = parser().getChildElementCount(element);
    const XMLElement* child = parser().getFirstChildElement(element);
    std::string name;
    for (int index = 0; index < children && child;
         ++index, child = parser().getNextSiblingElement(child)) {
        parser().getElementName(child, name);
        if (name == "Test") {
            parseTest(constraint, Attributes(child), setIndex);
        } else if (name == "Action") {
            parseAction(constraint, Attributes(child), actionType);
        }
    }
    return constraint;
}

// Sorts the tests into sets by their brackets. For (A OR B) AND C, A goes to set 0 with OR; B
// closes the bracket, so it joins set 0 without an operator, AND is recorded as the operator
// between sets and setIndex becomes 1; C then opens set 1.
void parseTest(CE_SimpleConstraint* constraint, const Attributes& attributes, int& setIndex)
{
    std::string keyword = attributes.text(Key::Keyword);
    const std::string stateText = attributes.text(Key::State);
    std::string value = attributes.text(Key::Value);
    const std::string operatorText = attributes.text(Key::Operator);
    const std::string openBracket = attributes.text(Key::OpenBr);
    const std::string closeBracket = attributes.text(Key::CloseBr);

    // A test lacking one of the three is dropped before its brackets are looked at, so it doesn't
    // move setIndex.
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
    // The condition is added all the same. It never holds, so it fails an AND set, while an OR set
    // can still hold through another condition.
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

void parseAction(CE_SimpleConstraint* constraint, const Attributes& attributes, int actionType)
{
    std::string keyword = attributes.text(Key::Keyword);
    std::string value = attributes.text(Key::Value);
    constraint->addAction(actionType, keyword, value);
}

}  // namespace

extern "C" bool ConEngXMLTagHandler(const XMLElement* root)
{
    LoaderState& loader = state();
    // A later document reuses the engine, and its constraints are appended after those already
    // there.
    if (!pInternalConEng) {
        loader.engine = std::make_unique<ConstraintEngine>();
        pInternalConEng = loader.engine.get();
    }
    std::string name;
    for (const XMLElement* child = parser().getFirstChildElement(root); child;
         child = parser().getNextSiblingElement(child)) {
        parser().getElementName(child, name);
        if (name != "Constraint") continue;
        if (AbstractConstraint* constraint = createConstraint(child, Attributes(child))) {
            pInternalConEng->addContraintToList(constraint);
        }
    }
    return true;
}

AbstractConstraint* CreateConstraintInstance(const XMLElement* element, AttributeMap& attributes)
{
    return createConstraint(element, Attributes(attributes));
}

// Builds the constraint without asking for an ActionType. Like CreateConstraintInstance it uses up
// an id but leaves adding the constraint to the engine to the caller.
CE_SimpleConstraint* CreateCE_SimpleConstraint(const XMLElement* element, AttributeMap& attributes)
{
    return createSimpleConstraint(element, Attributes(attributes));
}

// The caller keeps setIndex across the tests of one constraint, starting from 0 as
// createSimpleConstraint does.
void ParseConstraintTest(CE_SimpleConstraint* constraint, AttributeMap& attributes, int& setIndex)
{
    parseTest(constraint, Attributes(attributes), setIndex);
}

void ParseConstraintAction(CE_SimpleConstraint* constraint, AttributeMap& attributes,
                           int actionType)
{
    parseAction(constraint, Attributes(attributes), actionType);
}

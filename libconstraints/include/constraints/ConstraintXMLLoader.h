// Builds the constraints from the model's constraint XML. The component director loads
// libconstraints and runs the tag handler that _CorvaneNDTagHandlerFunction names.
#pragma once

#include <constraints/AbstractConstraint.h>
#include <constraints/CE_SimpleConstraint.h>

class AttributeMap;
struct XMLElement;

extern "C" {

// The library descriptor the director and the library loader read.
extern const char* _CorvaneSOVersion;
extern const char* _CorvaneSODisplayName;
extern const char* _CorvaneNDTagHandlerFunction;

// Creates the engine on first use and appends one constraint per Constraint element; each takes
// the next id of a process-wide counter, so ids match positions in the engine. Always true.
bool ConEngXMLTagHandler(const XMLElement* root);

}  // extern "C"

// Null when the element has no ActionType.
AbstractConstraint* CreateConstraintInstance(const XMLElement* element, AttributeMap& attributes);
CE_SimpleConstraint* CreateCE_SimpleConstraint(const XMLElement* element, AttributeMap& attributes);
void ParseConstraintTest(CE_SimpleConstraint* constraint, AttributeMap& attributes, int& setIndex);
void ParseConstraintAction(CE_SimpleConstraint* constraint, AttributeMap& attributes,
                           int actionType);

namespace kest {
// The action-type code of a text of the constraint XML, or ACTION_UNKNOWN.
int LookupConstraintActionType(const char* text);
// Frees the engine and every constraint built, and restarts the id counter: a fresh start for
// tests, which load several documents into one process.
void DiscardConstraintEngine();
}  // namespace kest

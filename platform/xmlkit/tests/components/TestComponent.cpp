// A component library as the director's slot 3 loads it, built in three variants: one whose
// descriptor names its handler, one without the descriptor symbol, and one whose descriptor
// names a handler it does not have.

#include <string>

#include <xmlkit/XMLParserInstance.h>

// Every component exports the same descriptor names. Protected visibility keeps each
// library's own references to its own copy, as the sanitizers' ODR check requires.
#define COMPONENT_DESCRIPTOR __attribute__((visibility("protected")))

extern "C" {

#if defined(TEST_COMPONENT_good)
COMPONENT_DESCRIPTOR const char* _CorvaneNDTagHandlerFunction = "TestComponentTagHandler";
#elif defined(TEST_COMPONENT_nohandler)
COMPONENT_DESCRIPTOR const char* _CorvaneNDTagHandlerFunction = "NoSuchTagHandler";
#endif
COMPONENT_DESCRIPTOR const char* _CorvaneSODisplayName = "Test Component";
COMPONENT_DESCRIPTOR const char* _CorvaneSOVersion = "v0.1";

#if defined(TEST_COMPONENT_good)
// What the handler saw, for the test to read: the root's name and its children's names.
std::string* testComponentSeen = nullptr;
int testComponentRuns = 0;

// Fails on a document whose root is named "fail".
bool TestComponentTagHandler(const XMLElement* root)
{
    ++testComponentRuns;
    XMLParserInstance* parser = FetchXMLParserInstance();
    static std::string seen;
    testComponentSeen = &seen;
    parser->getElementName(root, seen);
    for (const XMLElement* child = parser->getFirstChildElement(root); child != nullptr;
         child = parser->getNextSiblingElement(child)) {
        std::string name;
        parser->getElementName(child, name);
        seen += " " + name;
    }
    return seen.rfind("fail", 0) != 0;
}
#endif

}  // extern "C"

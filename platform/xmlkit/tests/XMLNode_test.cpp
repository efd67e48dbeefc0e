// The elements of a parsed document live in the kit's own memory and go with their document. Tag
// handlers and the parser instance hand them out only as read-only XMLElement handles: no
// libxml2 function that frees a node, unlinks it or links it (or a new node) elsewhere accepts
// one, and no link of a node can be followed through one.
#include <xmlkit/XMLNode.h>

#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

#include <type_traits>

namespace {

using Handle = const XMLElement*;
using Node = xmlNodePtr;  // a node of libxml2's own, as a writer has them

template <class T, class = void>
struct IsComplete : std::false_type {};
template <class T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// The handle is no libxml2 node, not even a read-only one whose links lead to writable nodes.
static_assert(!IsComplete<XMLElement>::value);
static_assert(!std::is_convertible_v<Handle, Node>);
static_assert(!std::is_convertible_v<Handle, const xmlNode*>);
static_assert(!std::is_convertible_v<Handle, xmlAttrPtr>);

// What the kit hands out is a handle, and only a handle.
static_assert(std::is_same_v<XMLTagHandler, bool (*)(Handle)>);
static_assert(
    std::is_same_v<decltype(std::declval<XMLParserInstance&>().getDocumentRoot()), Handle>);
static_assert(
    std::is_same_v<decltype(std::declval<XMLParserInstance&>().findElementByName("")), Handle>);
static_assert(std::is_same_v<
              decltype(std::declval<XMLParserInstance&>().getFirstChildElement(Handle{})), Handle>);
static_assert(
    std::is_same_v<decltype(std::declval<XMLParserInstance&>().getNextSiblingElement(Handle{})),
                   Handle>);
static_assert(std::is_same_v<
              decltype(std::declval<XMLParserInstance&>().getParentElement(Handle{})), Handle>);

// Where `Slot` stands the function takes a libxml2 node, and neither the handle nor a writable
// form of it; the other arguments are what the function takes there.
struct Slot {};
template <class T, class With>
using Fill = std::conditional_t<std::is_same_v<T, Slot>, With, T>;
template <auto function, class... Arguments>
constexpr bool kTakesNodesOnly =
    std::is_invocable_v<decltype(function), Fill<Arguments, Node>...> &&
    !std::is_invocable_v<decltype(function), Fill<Arguments, Handle>...> &&
    !std::is_invocable_v<decltype(function), Fill<Arguments, XMLElement*>...>;

using Text = const xmlChar*;
// Freeing and unlinking.
static_assert(kTakesNodesOnly<&xmlFreeNode, Slot>);
static_assert(kTakesNodesOnly<&xmlFreeNodeList, Slot>);
static_assert(kTakesNodesOnly<&xmlUnlinkNode, Slot>);
static_assert(kTakesNodesOnly<&xmlReplaceNode, Slot, Node>);
static_assert(kTakesNodesOnly<&xmlReplaceNode, Node, Slot>);
// Linking it elsewhere, or something else to it.
static_assert(kTakesNodesOnly<&xmlAddChild, Node, Slot>);
static_assert(kTakesNodesOnly<&xmlAddChild, Slot, Node>);
static_assert(kTakesNodesOnly<&xmlAddChildList, Node, Slot>);
static_assert(kTakesNodesOnly<&xmlAddChildList, Slot, Node>);
static_assert(kTakesNodesOnly<&xmlAddNextSibling, Node, Slot>);
static_assert(kTakesNodesOnly<&xmlAddNextSibling, Slot, Node>);
static_assert(kTakesNodesOnly<&xmlAddPrevSibling, Node, Slot>);
static_assert(kTakesNodesOnly<&xmlAddPrevSibling, Slot, Node>);
static_assert(kTakesNodesOnly<&xmlAddSibling, Node, Slot>);
static_assert(kTakesNodesOnly<&xmlAddSibling, Slot, Node>);
static_assert(kTakesNodesOnly<&xmlTextMerge, Node, Slot>);
static_assert(kTakesNodesOnly<&xmlTextMerge, Slot, Node>);
static_assert(kTakesNodesOnly<&xmlDocSetRootElement, xmlDocPtr, Slot>);
static_assert(kTakesNodesOnly<&xmlSetTreeDoc, Slot, xmlDocPtr>);
static_assert(kTakesNodesOnly<&xmlNewChild, Slot, xmlNsPtr, Text, Text>);
// Changing what it holds (its text, its attributes' value nodes) frees nodes too.
static_assert(kTakesNodesOnly<&xmlNodeSetContent, Slot, Text>);
static_assert(kTakesNodesOnly<&xmlNodeAddContent, Slot, Text>);
static_assert(kTakesNodesOnly<&xmlNodeSetName, Slot, Text>);
static_assert(kTakesNodesOnly<&xmlSetProp, Slot, Text, Text>);
static_assert(kTakesNodesOnly<&xmlUnsetProp, Slot, Text>);
static_assert(kTakesNodesOnly<&xmlNewProp, Slot, Text, Text>);

const XMLElement* gRoot = nullptr;
std::string gFirstChild;

bool RememberingHandler(const XMLElement* root)
{
    gRoot = root;
    XMLParserInstance* parser = FetchXMLParserInstance();
    return parser->getElementName(parser->getFirstChildElement(root), gFirstChild);
}

// The handle is all a handler needs: the parser instance reads the document through it.
TEST(XMLNode, AHandlerReadsItsDocumentThroughHandlesAlone)
{
    ASSERT_TRUE(
        FetchComponentDirector()->processXMLText("<r><first/><second/></r>", RememberingHandler));
    EXPECT_NE(gRoot, nullptr);
    EXPECT_EQ(gFirstChild, "first");
    // Once the handler has returned the document is gone; the instance hands out nothing more.
    EXPECT_EQ(FetchXMLParserInstance()->getDocumentRoot(), nullptr);
}

}  // namespace

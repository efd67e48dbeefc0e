// The host's DOM parser on a printer's saved job list: the nodes in document order with each
// element's text as the node after it, and the answers it refuses.
#include <uikit/XercesXMLObject.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Nodes = std::vector<std::pair<std::string, std::string>>;

Nodes Walk(XercesXMLObject& parser)
{
    Nodes nodes;
    parser.createElementTextIterator();
    while (parser.getNextNodeBlind())
        nodes.emplace_back(parser.getNodeNameString(), parser.getNodeAttributeString());
    return nodes;
}

TEST(XercesXMLObject, WalksElementsAndTheirTextInDocumentOrder)
{
    std::unique_ptr<XercesXMLObject> parser(CreateXMLParser());
    EXPECT_TRUE(Walk(*parser).empty());
    ASSERT_TRUE(parser->DOMParseXMLBuffer(
        "<?xml version=\"1.0\"?>\n<savedJobs>\n  <sharedJobs>\n    <name>beta</name>\n"
        "    <name>A &amp; B</name>\n  </sharedJobs>\n  <personalJobs><name>mine</name>"
        "<name/></personalJobs>\n</savedJobs>\n",
        nullptr));
    const Nodes expected = {
        {"savedJobs", ""},  {"sharedJobs", ""},   {"name", ""}, {"#text", "beta"}, {"name", ""},
        {"#text", "A & B"}, {"personalJobs", ""}, {"name", ""}, {"#text", "mine"}, {"name", ""}};
    EXPECT_EQ(Walk(*parser), expected);
    // A new walk starts from the top; past the end there is no node.
    EXPECT_EQ(Walk(*parser), expected);
    EXPECT_FALSE(parser->getNextNodeBlind());
    EXPECT_EQ(parser->getNodeNameString(), "");
}

TEST(XercesXMLObject, RefusedAnswersLeaveNoDocument)
{
    std::unique_ptr<XercesXMLObject> parser(CreateXMLParser());
    ASSERT_TRUE(parser->DOMParseXMLBuffer("<a><name>x</name></a>", nullptr));
    for (const char* answer : {"", "not xml", "<a><name>x</a>", "<a/><b/>"}) {
        EXPECT_FALSE(parser->DOMParseXMLBuffer(answer, nullptr)) << answer;
        EXPECT_TRUE(Walk(*parser).empty()) << answer;
    }
    EXPECT_FALSE(parser->DOMParseXMLBuffer(nullptr, nullptr));
    // Entities are not substituted and no outside DTD or file is read.
    ASSERT_TRUE(parser->DOMParseXMLBuffer(
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/hostname\"><!ENTITY f \"ff\">]>"
        "<a><name>&e;&f;</name></a>",
        nullptr));
    for (const auto& [name, text] : Walk(*parser)) {
        EXPECT_EQ(text.find("ff"), std::string::npos) << text;
        EXPECT_TRUE(text.empty()) << text;
    }
}

}  // namespace

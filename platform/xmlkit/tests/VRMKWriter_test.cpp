/*
 * Builds job tickets with VRMKWriter and checks them both as read back through the XML parser and
 * as exact text. The create calls return the new node, which then serves as parent for child
 * calls, or null if the node was refused. The final flag of the top-level calls picks the section:
 * true puts the node under job-template-attributes, false under operation-attributes. Reading back
 * through the director shows that what the writer escapes or replaces is well-formed and arrives
 * with the intended values.
 */
#include <xmlkit/VRMKWriter.h>

#include <gtest/gtest.h>

#include <string>

#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

#include "DocumentDump.h"
#include "TestLog.h"

namespace {

using kest::xmltest::DumpingTagHandler;

// Serialises, parses and dumps in one go, so each comparison also proves that the ticket is
// well-formed. If parsing fails, the ticket text is added to the failure message. The result is a
// copy, as the next run overwrites dumped.
std::string readBack(VRMKWriter& writer)
{
    std::string text;
    EXPECT_TRUE(writer.serializeTicket(text));
    EXPECT_TRUE(FetchComponentDirector()->processXMLText(text, DumpingTagHandler)) << text;
    return kest::xmltest::dumped;
}

TEST(VRMKWriterTest, TicketReadsBackWithTheSameAttributesValuesAndNesting)
{
    VRMKWriter writer;
    // Empty strings leave the name and version attributes off the root, so the dump shows its bare
    // element name.
    ASSERT_TRUE(writer.initializeJobTicketDOM("", ""));
    // A saved job: a keyword and a set of one collection under the same name.
    xmlNode* disposition =
        writer.createGroupCommandNode("job-save-disposition", "collection", true);
    ASSERT_NE(disposition, nullptr);
    EXPECT_NE(
        writer.createChildCommandNode(disposition, "save-disposition", "keyword", "print-save"),
        nullptr);
    // A second child with the same name as the keyword above. Both must survive side by side, in
    // the order they were made.
    xmlNode* set = writer.createChildGroupCommandNode(disposition, "save-disposition", "1setOf");
    xmlNode* value = writer.createChildGroupCommandNode(set, "value", "collection");
    // Holds an ampersand, angle brackets and quotes, which have to be escaped on writing to come
    // back unchanged. The next value does the same for blanks at both ends and a tab inside.
    EXPECT_NE(writer.createChildCommandNode(value, "save-name", "name", "Q&A <draft> \"1\""),
              nullptr);
    EXPECT_NE(
        writer.createChildCommandNode(value, "job-password", "octetString", "  padded\tpass "),
        nullptr);
    xmlNode* range = writer.createChildGroupCommandNode(value, "page-range", "rangeOfInteger");
    writer.createChildCommandNode(range, "lower-bound", "integer", "1");
    writer.createChildCommandNode(range, "upper-bound", "integer", "12");
    // Made before copies, yet it appears after it in the dump, because the section decides the
    // place and the order of calls counts only within a section.
    EXPECT_NE(writer.createCommandNode("job-password", "octetString", "0A1B", false), nullptr);
    EXPECT_NE(writer.createCommandNode("copies", "integer", "2", true), nullptr);
    // An empty value still gives a node with its syntax attribute, but no text.
    EXPECT_NE(writer.createCommandNode("job-name", "name", "", false), nullptr);

    EXPECT_EQ(readBack(writer),
              "vrmk-job-ticket\n"
              "  job-template-attributes\n"
              "    job-save-disposition syntax=collection\n"
              "      save-disposition syntax=keyword =print-save\n"
              "      save-disposition syntax=1setOf\n"
              "        value syntax=collection\n"
              "          save-name syntax=name =Q&A <draft> \"1\"\n"
              "          job-password syntax=octetString =  padded\tpass \n"
              "          page-range syntax=rangeOfInteger\n"
              "            lower-bound syntax=integer =1\n"
              "            upper-bound syntax=integer =12\n"
              "    copies syntax=integer =2\n"
              "  operation-attributes\n"
              "    job-password syntax=octetString =0A1B\n"
              "    job-name syntax=name\n");
}

// Stored tickets depend on this text form.
TEST(VRMKWriterTest, SerialisedLayoutIsStable)
{
    VRMKWriter writer;
    // Arguments that are not empty become the name and version attributes of the root, in that
    // order.
    writer.initializeJobTicketDOM("queue defaults", "1.0");
    xmlNode* col = writer.createGroupCommandNode("proof-print", "collection", true);
    writer.createChildCommandNode(col, "proof-print-copies", "integer", "1");
    writer.createCommandNode("job-hold-until-time", "dateTime", "a<b&c", false);
    // Filled beforehand to show that serializeTicket replaces the string and does not append to
    // it.
    std::string text = "previous content";
    ASSERT_TRUE(writer.serializeTicket(text));
    // The only line breaks are the one after the XML declaration and the one at the end; elements
    // follow each other without indentation. The less-than sign and the ampersand in the value
    // appear as references.
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<vrmk-job-ticket name=\"queue defaults\" version=\"1.0\">"
              "<job-template-attributes><proof-print syntax=\"collection\">"
              "<proof-print-copies syntax=\"integer\">1</proof-print-copies></proof-print>"
              "</job-template-attributes><operation-attributes>"
              "<job-hold-until-time syntax=\"dateTime\">a&lt;b&amp;c</job-hold-until-time>"
              "</operation-attributes></vrmk-job-ticket>\n");

    // Starting again leaves an empty ticket.
    writer.initializeJobTicketDOM(nullptr, nullptr);
    ASSERT_TRUE(writer.serializeTicket(text));
    // Both sections are written even when empty, and nothing of the earlier nodes or root
    // attributes is left.
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vrmk-job-ticket>"
              "<job-template-attributes/><operation-attributes/></vrmk-job-ticket>\n");
}

TEST(VRMKWriterTest, NodesThatCannotBeMadeAreNull)
{
    TestLog log;
    // Neither writer has initializeJobTicketDOM called on it, and the first nodes must still be
    // created; both sections are present in the dump at the end.
    VRMKWriter writer, other;
    xmlNode* group = writer.createGroupCommandNode("media-col", "collection", true);
    // Made as a value node and not as a group, so it must be refused as a parent further down.
    xmlNode* plain = writer.createCommandNode("sides", "keyword", "one-sided", true);
    // A valid group, but in the ticket of the other writer. The first writer must not accept it as
    // a parent.
    xmlNode* foreign = other.createGroupCommandNode("media-col", "collection", true);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(foreign, nullptr);

    EXPECT_EQ(writer.createCommandNode("", "keyword", "x", true), nullptr);
    EXPECT_EQ(writer.createCommandNode("two words", "keyword", "x", true), nullptr);
    // An XML name may not start with a digit.
    EXPECT_EQ(writer.createGroupCommandNode("1st", "collection", false), nullptr);
    EXPECT_EQ(writer.createChildCommandNode(group, "bad<name", "keyword", "x"), nullptr);
    // The length of 3 is given so that the null byte and the b become part of the name. Built from
    // the bare literal, the string would end at the null byte and be the valid name "a".
    EXPECT_EQ(writer.createChildCommandNode(group, std::string("a\0b", 3), "keyword", "x"),
              nullptr);
    EXPECT_EQ(writer.createChildCommandNode(nullptr, "media-size", "keyword", "x"), nullptr);
    EXPECT_EQ(writer.createChildCommandNode(plain, "media-size", "keyword", "x"), nullptr);
    EXPECT_EQ(writer.createChildGroupCommandNode(foreign, "media-size", "collection"), nullptr);
    // The message quotes the refused name, which makes blanks inside it visible.
    EXPECT_NE(log.text().find(
                  "ERROR/VRMKWriter:  Ticket attribute name is not an XML name:  \"two words\""),
              std::string::npos);
    EXPECT_NE(log.text().find("Ticket attribute media-size has no group to go into"),
              std::string::npos);

    // Nothing of the refused nodes is in the ticket.
    EXPECT_EQ(readBack(writer),
              "vrmk-job-ticket\n"
              "  job-template-attributes\n"
              "    media-col syntax=collection\n"
              "    sides syntax=keyword =one-sided\n"
              "  operation-attributes\n");
}

// Bytes XML cannot carry would make the ticket unreadable; they become blanks.
TEST(VRMKWriterTest, ControlCharactersAndBrokenUtf8BecomeBlanks)
{
    TestLog log;
    VRMKWriter writer;
    // The literal is split because a hex escape takes in all hex digits that follow: \x01 directly
    // before b would be read as \x1b. The bytes 01, 1b and ff each become one blank, while c3 a9
    // is a complete UTF-8 character and stays.
    writer.createCommandNode("job-name", "name",
                             "a\x01"
                             "b\x1b"
                             "c\xff"
                             "d\xc3"
                             "\xa9\r\n",
                             true);
    writer.createCommandNode("job-originating-user-name", "name", "J\xc3\xbcrgen", false);
    // The carriage return must survive too. XML parsers turn a raw carriage return and newline
    // into a single newline, so it comes back only if it was written as a reference. The last
    // newline of that entry is the dump's own line end.
    EXPECT_EQ(readBack(writer),
              "vrmk-job-ticket\n"
              "  job-template-attributes\n"
              "    job-name syntax=name =a b c d\xc3\xa9\r\n\n"
              "  operation-attributes\n"
              "    job-originating-user-name syntax=name =J\xc3\xbcrgen\n");
    // The warning names the attribute concerned, so the changed value can be traced.
    EXPECT_NE(log.text().find("WARNING/VRMKWriter:  Characters XML cannot hold replaced by blanks "
                              "in ticket attribute job-name"),
              std::string::npos);
}

}  // namespace

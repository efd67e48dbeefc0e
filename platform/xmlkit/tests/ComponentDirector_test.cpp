/*
 * Feeds documents to the component director by component library, file, text and GUI definition,
 * and checks the result, what the tag handler saw and what was logged. Tag handlers are plain
 * functions, so they report through variables at namespace level such as seen, walked and large,
 * which the test reads once the director has returned. While a handler runs, the parser instance
 * answers for that handler's document; afterwards it has no root. The fixture gives each test its
 * own log file and a cleared seen. The later tests compare whole documents by the text dump that
 * DumpingTagHandler builds.
 */
#include <basekit/AttributeMap.h>
#include <basekit/SharedLibrary.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/WellFormed.h>
#include <xmlkit/XMLParserInstance.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DocumentDump.h"
#include "TestLog.h"

namespace {

// What the test program's own handlers saw: the root's element name and text, and the
// attributes of its first child.
struct Seen {
    // Counts handler runs, so a test can tell a document that was refused before its handler from
    // one whose handler ran.
    int runs = 0;
    std::string rootName;
    std::string rootText;
    AttributeMap firstChildAttributes;
} seen;

// The directory comes from the build as a macro; component("good") gives that directory followed
// by /libxmlkit_component_good.so.
std::string component(const char* variant)
{
    return std::string(KEST_TEST_COMPONENT_DIR) + "/libxmlkit_component_" + variant + ".so";
}

// mkstemp fills in the six X characters in place, so the pattern has to be a writable array and
// not a pointer to a literal. The return value is a std::string made from that array, so it
// outlives the call. A short write fails the running test through the size comparison.
std::string tempFile(const std::string& text)
{
    char pattern[] = "/tmp/xmlkit_director_XXXXXX";
    const int fd = mkstemp(pattern);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    return pattern;
}

}  // namespace

// Found by name over the process by slot 2 (the test program exports its symbols).
extern "C" bool RecordingTagHandler(const XMLElement* root)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    ++seen.runs;
    parser->getElementName(root, seen.rootName);
    parser->getElementText(root, seen.rootText);
    // A root without child elements, as in the nested inner document, passes a null child here.
    // The call then returns false and empties the map, which ParserInstanceWalksElementsOnly
    // checks.
    parser->getElementAttributes(parser->getFirstChildElement(root), seen.firstChildAttributes);
    // Success is returned whatever was read, so a false from the director in these tests comes
    // from the director's own checks and not from this handler.
    return true;
}

namespace {

// GoogleTest builds a new fixture object for each test, so log starts on a fresh file before SetUp
// and is ended and deleted after the test body.
class DirectorTest : public ::testing::Test {
  protected:
    // seen is static and would otherwise carry its run count and strings over from the test
    // before.
    void SetUp() override { seen = Seen{}; }
    XMLComponentDirector* director = FetchComponentDirector();
    TestLog log;
};

TEST_F(DirectorTest, SlotThreeLoadsTheComponentAndRunsItsNamedHandler)
{
    ASSERT_TRUE(director->loadComponentLibrary("<features><Feature/><!-- x --><Group/></features>",
                                               component("good")));
    // FetchSymbol gives the address of the component's variable, and that variable is itself a
    // pointer to a string, hence the two levels. The first check covers the lookup, the second
    // that the variable points to a string at all.
    auto* seenByComponent = static_cast<std::string**>(FetchSymbol("testComponentSeen"));
    ASSERT_NE(seenByComponent, nullptr);  // loaded into the global scope
    ASSERT_NE(*seenByComponent, nullptr);
    // The root's name comes first, then the child elements in document order. The XML comment
    // between Feature and Group leaves no trace.
    EXPECT_EQ(**seenByComponent, "features Feature Group");
    EXPECT_NE(log.text().find("Loaded " + component("good") + " - Test Component v0.1"),
              std::string::npos);
}

TEST_F(DirectorTest, SlotThreeFailures)
{
    // The good component has to be loaded first: testComponentRuns is defined in it and cannot be
    // looked up before.
    ASSERT_TRUE(director->loadComponentLibrary("<ok/>", component("good")));
    auto* runs = static_cast<int*>(FetchSymbol("testComponentRuns"));
    ASSERT_NE(runs, nullptr);
    // The counter belongs to the library and this first load has already raised it, as may earlier
    // tests in the same process, so the check at the end compares with a starting value and not
    // with a fixed number.
    const int runsBefore = *runs;
    // Each row breaks another step: finding the descriptor, finding the handler it names, the
    // handler's own result, parsing, and opening the library. A null logged means that only the
    // return value is checked.
    const struct {
        const char* name;
        std::string xml;
        std::string library;
        const char* logged;
    } cases[] = {
        {"no descriptor symbol", "<a/>", component("nodescriptor"),
         "Component library names no tag handler"},
        {"descriptor names a missing handler", "<a/>", component("nohandler"),
         "Tag handler NoSuchTagHandler not found in"},
        {"handler fails", "<fail/>", component("good"), nullptr},
        {"malformed XML", "<a><b></a>", component("good"), "Document not well-formed"},
        {"no such library", "<a/>", "/nonexistent/libnothing.so", "Failed to load library ("},
    };
    // The log is not cleared between rows. The expected strings differ from row to row, so the
    // message of an earlier row does not stand in for a later one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(director->loadComponentLibrary(c.xml, c.library));
        if (c.logged != nullptr) {
            EXPECT_NE(log.text().find(c.logged), std::string::npos);
        }
    }
    // The malformed document never reached the handler: only "<fail/>" ran it.
    EXPECT_EQ(*runs, runsBefore + 1);
}

TEST_F(DirectorTest, FileSlotsParseTheFileAndRunTheHandler)
{
    // The root's text lies on both sides of its child, so the pieces "text" and "more" must read
    // as "textmore". The two predefined references in attribute b must arrive decoded, as an
    // ampersand and a less-than sign.
    const std::string path = tempFile("<ticket>text<first a=\"1\" b=\"&amp;&lt;\"/>more</ticket>");
    EXPECT_TRUE(director->processXMLFile(path, RecordingTagHandler));
    // The same file again, with the handler given by name: the director has to find the exported
    // function in the running program.
    EXPECT_TRUE(director->processXMLFileWithHandlerName(path, "RecordingTagHandler"));
    EXPECT_EQ(seen.runs, 2);
    EXPECT_EQ(seen.rootName, "ticket");
    EXPECT_EQ(seen.rootText, "textmore");
    EXPECT_EQ(seen.firstChildAttributes.size(), 2u);
    EXPECT_STREQ(seen.firstChildAttributes["b"].c_str(), "&<");

    // An unknown handler name, a missing file and a null handler each yield false, and the run
    // count has to stay at 2.
    EXPECT_FALSE(director->processXMLFileWithHandlerName(path, "NoSuchHandler"));
    EXPECT_FALSE(director->processXMLFile("/nonexistent/ticket.xml", RecordingTagHandler));
    EXPECT_FALSE(director->processXMLFile(path, nullptr));
    EXPECT_EQ(seen.runs, 2);
    EXPECT_NE(log.text().find("Tag handler not found:  NoSuchHandler"), std::string::npos);
    unlink(path.c_str());
}

// A device never ends, a FIFO would hold the run until someone writes to it, a directory is no
// document and a huge file would exhaust memory: each is refused at once, before reading.
TEST_F(DirectorTest, FileSlotsRefuseWhatIsNoRegularFileAndOversizedFiles)
{
    const std::string big = tempFile("<r/>");
    // 16 << 20 is 16777216, so the file ends up one byte above the limit named in the log message.
    // truncate extends it without the test having to write that much data.
    ASSERT_EQ(truncate(big.c_str(), (16 << 20) + 1), 0);
    // mkfifo fails if the path exists already, so the unique name of a temporary file gets a
    // suffix to make a new one.
    const std::string fifo = tempFile("") + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The literals are wrapped in std::string because the elements of a braced list in a range-for
    // must all have one type, and fifo is already a string.
    for (const std::string& path : {std::string("/dev/zero"), fifo, std::string("/tmp")}) {
        EXPECT_FALSE(director->processXMLFile(path, RecordingTagHandler)) << path;
        EXPECT_NE(log.text().find("Cannot read XML file (" + path + "):  not a regular file"),
                  std::string::npos)
            << path;
    }
    EXPECT_FALSE(director->processXMLFile(big, RecordingTagHandler));
    // Covers the three special paths and the oversized file together: none of the four got as far
    // as the handler.
    EXPECT_EQ(seen.runs, 0);
    EXPECT_NE(log.text().find("Cannot read XML file (" + big + "):  larger than 16777216 bytes"),
              std::string::npos);
    unlink(big.c_str());
    unlink(fifo.c_str());
}

// Nothing outside the document is read: neither external entities nor a DTD, and internal
// entities are not substituted (so they cannot be multiplied either).
TEST_F(DirectorTest, EntitiesAreNotSubstitutedAndNothingExternalIsLoaded)
{
    // Serves as the target of the external entity: if it were loaded, this word would show up in
    // the root's text.
    const std::string secret = tempFile("SECRET");
    const std::string xml =
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/dtd\" [\n"
        "<!ENTITY ext SYSTEM \"file://" +
        secret +
        "\">\n"
        "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">\n"
        "]><r>[&ext;][&b;]<c x=\"y\"/></r>";
    // References left unsubstituted are no error, so the document is still accepted and its
    // handler runs.
    EXPECT_TRUE(director->processXMLText(xml, RecordingTagHandler));
    // The brackets mark where the two references stood, and both places must be empty. With
    // substitution the second pair would hold seven times ten letters, 70 in all.
    EXPECT_EQ(seen.rootText, "[][]");
    EXPECT_EQ(log.text().find("SECRET"), std::string::npos);
    unlink(secret.c_str());
}

TEST_F(DirectorTest, TextSlotRefusesWhatIsNotWellFormed)
{
    std::string problem;
    // In order: nothing at all, blanks, an unclosed element, a mismatched end tag, text without an
    // element, and two roots.
    for (const std::string xml : {"", "   \n", "<a>", "<a></b>", "text only", "<a/><b/>"}) {
        SCOPED_TRACE(xml);
        EXPECT_FALSE(director->processXMLText(xml, RecordingTagHandler));
        EXPECT_FALSE(kest::IsWellFormed(xml, "check", problem));  // the same verdict, unlogged
        // The label passed as second argument must come back in the problem text. The same label
        // is searched for in the log below, where its absence shows that IsWellFormed reports
        // through its argument alone.
        EXPECT_NE(problem.find("(check)"), std::string::npos);
    }
    EXPECT_TRUE(kest::IsWellFormed("<a>&amp;</a>", "check", problem));
    // problem still held the message of the last refused document, so this shows that success
    // clears it.
    EXPECT_EQ(problem, "");
    EXPECT_EQ(seen.runs, 0);
    const std::string text = log.text();
    EXPECT_NE(text.find("ERROR/XMLParser:  Document not well-formed (XML text):  line 1: "),
              std::string::npos);
    // An empty document is logged as a warning with its own wording, while syntax errors are
    // logged as errors with a line number.
    EXPECT_NE(text.find("WARNING/XMLParser:  Empty XML document (XML text)"), std::string::npos);
    EXPECT_EQ(text.find("(check)"), std::string::npos);
}

TEST_F(DirectorTest, GuiSlotBuildsThroughTheLibraryTheDefinitionNames)
{
    // The path goes into the root's Library attribute, which is where the director learns which
    // library to load; no library argument is passed.
    const std::string good = component("good");
    ASSERT_TRUE(director->buildGUIFromXML("<GUIDefinition Library=\"" + good +
                                          "\"><Window/><Dialog/></GUIDefinition>"));
    auto* seenByComponent = static_cast<std::string**>(FetchSymbol("testComponentSeen"));
    ASSERT_NE(seenByComponent, nullptr);  // loaded into the global scope
    EXPECT_EQ(**seenByComponent, "GUIDefinition Window Dialog");

    // A missing Library attribute and an empty one must end in the same message. The last row
    // names a library that loads, and there only the result is checked.
    const struct {
        const char* name;
        std::string xml;
        const char* logged;
    } cases[] = {
        {"no library named", "<GUIDefinition><Window/></GUIDefinition>",
         "GUI definition names no GUI library"},
        {"empty library name", "<GUIDefinition Library=\"\"/>",
         "GUI definition names no GUI library"},
        {"not well-formed", "<GUIDefinition Library=\"" + good + "\">",
         "Document not well-formed (GUI definition)"},
        {"library missing", "<GUIDefinition Library=\"/nonexistent/libgui.so\"/>",
         "Failed to load library ("},
        {"handler refuses", "<fail Library=\"" + good + "\"/>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(director->buildGUIFromXML(c.xml));
        if (c.logged != nullptr) {
            EXPECT_NE(log.text().find(c.logged), std::string::npos);
        }
    }
}

// The walk the loaders rely on: child count equals the first-child/next-sibling walk, text and
// comments between elements are not children, and lookup by name prefers the shallower element.
std::vector<std::string> walked;
// The handle belongs to the document being walked, which is gone once the handler has returned.
// The handler therefore turns it into strings in walked, and the test compares those.
const XMLElement* foundByName = nullptr;
// Starts at -1 so that a handler that did not run cannot pass for a root without children.
int rootChildCount = -1;

bool WalkingTagHandler(const XMLElement* root)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    walked.clear();
    for (const XMLElement* child = parser->getFirstChildElement(root); child != nullptr;
         child = parser->getNextSiblingElement(child)) {
        std::string name;
        parser->getElementName(child, name);
        walked.push_back(name);
    }
    // Asked of the parser separately from the loop above, so the two ways of counting can be
    // compared.
    rootChildCount = parser->getChildElementCount(root);
    foundByName = parser->findElementByName("sides");
    std::string text;
    parser->getElementText(foundByName, text);
    walked.push_back("sides=" + text);
    std::string parent;
    parser->getElementName(parser->getParentElement(foundByName), parent);
    walked.push_back("parent=" + parent);
    // A root other than the one passed in makes the handler return false, which the test sees as a
    // failed processXMLText.
    return parser->getDocumentRoot() == root;
}

TEST_F(DirectorTest, ParserInstanceWalksElementsOnly)
{
    // The nested sides element comes first in document order and the direct child of the root
    // second. Finding " top " therefore shows that depth decides and not order.
    const char* xml =
        "<t>\n  <col><sides>nested</sides></col>\n  <!-- note -->\n"
        "  <?pi x?>\n  <sides> top </sides><![CDATA[cdata]]><last/></t>";
    ASSERT_TRUE(director->processXMLText(xml, WalkingTagHandler));
    // The first three entries are the child elements met by the walk; the last two are the text
    // and the parent of the element found by name.
    EXPECT_EQ(walked,
              (std::vector<std::string>{"col", "sides", "last", "sides= top ", "parent=t"}));
    EXPECT_EQ(rootChildCount, 3);

    XMLParserInstance* parser = FetchXMLParserInstance();
    EXPECT_EQ(parser->getDocumentRoot(), nullptr);  // no handler runs
    EXPECT_EQ(parser->findElementByName("t"), nullptr);
    // A failed name lookup must leave the caller's string as it was. A failed attribute lookup
    // does the opposite and empties the map, so the stale entry set below has to disappear.
    std::string name = "unchanged";
    EXPECT_FALSE(parser->getElementName(nullptr, name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(parser->getChildElementCount(nullptr), 0);
    AttributeMap attributes;
    attributes["stale"] = "x";
    EXPECT_FALSE(parser->getElementAttributes(nullptr, attributes));
    EXPECT_TRUE(attributes.empty());
}

// A handler may have the director run another document; its own document comes back afterwards.
std::string outerAfterInner;

bool OuterTagHandler(const XMLElement* root)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    FetchComponentDirector()->processXMLText("<inner/>", RecordingTagHandler);
    // Read through the parser instance after the inner run has ended: if the outer document were
    // not put back, this would not give "outer".
    parser->getElementName(parser->getDocumentRoot(), outerAfterInner);
    return parser->getDocumentRoot() == root;
}

TEST_F(DirectorTest, NestedDocumentsRestoreTheOuterOne)
{
    EXPECT_TRUE(director->processXMLText("<outer/>", OuterTagHandler));
    // Shows that the inner document really ran, without which the restored root would prove
    // nothing.
    EXPECT_EQ(seen.rootName, "inner");
    EXPECT_EQ(outerAfterInner, "outer");
}

}  // namespace

// The references and normalisations the parser leaves to the document builder: character and
// predefined references, entities declared in the internal subset (unexpanded: they add nothing),
// attribute whitespace, namespaced attributes (by local name), CDATA joined to the text, and
// entity contents that hold elements (never part of the walk).
TEST_F(DirectorTest, ParsedDocumentsKeepReferencesAndTextAsTheTreeDoes)
{
    // Attribute c holds a raw tab and a raw newline, which become blanks, and a newline written as
    // a character reference, which stays. In b the reference to ent adds nothing, so only z is
    // left. The root's text joins "one", "two", the CDATA content taken literally and "three",
    // while el, whose content holds an element, adds neither text nor child.
    const char* xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE r [<!ENTITY ent \"EXP\"><!ENTITY el \"<hidden/>in\"><!-- subset -->]>\n"
        "<r a=\"x&#38;y&amp;z\" b=\"&ent;z\" c=\"t\tu\nv&#10;w\" d=\"&lt;&gt;&quot;&apos;\"\n"
        "   xmlns:p=\"urn:p\" p:e=\"pv\" f=\"\xc3\xa9&#233;\" g=\"\">"
        "one&ent;two<![CDATA[<c>&amp;]]><!--c--><?pi x?>&el;<k>&#65;&#x42;</k>three"
        "<m>\n  <n/>\n</m><e></e></r>";
    ASSERT_TRUE(director->processXMLText(xml, kest::xmltest::DumpingTagHandler));
    // The namespace declaration is not listed, p:e appears as e, and the empty g keeps its key.
    // Both spellings in f give the same two UTF-8 bytes. The m element has only blanks beside n,
    // so it shows no text.
    EXPECT_EQ(kest::xmltest::dumped,
              "r a=x&y&z b=z c=t u v\nw d=<>\"' e=pv f=\xc3\xa9\xc3\xa9 g= =onetwo<c>&amp;three\n"
              "  k =AB\n"
              "  m\n"
              "    n\n"
              "  e\n");
}

// Blank runs beside child elements are left out of the tree unless the element holds other
// text too: its text must read exactly as the whole of it, blanks in their places.
TEST_F(DirectorTest, BlankRunsBesideElementsReadAsTheyStand)
{
    // The text of mixed is a blank, a tab, " x " and a newline, all kept because of the x. In its
    // child a there are only blanks beside i, so they are dropped. blank has no child elements and
    // keeps its two spaces. In late the letter comes last, and the blank runs before it must still
    // be there.
    const char* xml =
        "<r>\n"
        "  <mixed> <a> <i/> </a>\t<b/> x <c/>\n</mixed>\n"
        "  <blank>  </blank>\n"
        "  <late>\n  <a/>\n  <b/>y</late>\n"
        "  <first>z <a/> <b/> </first>\n"
        "</r>";
    ASSERT_TRUE(director->processXMLText(xml, kest::xmltest::DumpingTagHandler));
    EXPECT_EQ(kest::xmltest::dumped,
              "r\n"
              "  mixed = \t x \n\n"
              "    a\n"
              "      i\n"
              "    b\n"
              "    c\n"
              "  blank =  \n"
              "  late =\n  \n  y\n"
              "    a\n"
              "    b\n"
              "  first =z   \n"
              "    a\n"
              "    b\n");
}

namespace {

// A size of 0 stands for both "not read" and "read with a wrong character in it", so comparing
// with the expected length covers content as well as length.
struct LargeDocument {
    std::size_t value = 0;
    std::size_t text = 0;
    int elements = 0;
    std::string lastName;
} large;

bool LargeDocumentHandler(const XMLElement* root)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    AttributeMap attributes;
    parser->getElementAttributes(root, attributes);
    const std::string value = attributes["a"].c_str();
    // The size is recorded only if every character is a v; one foreign character makes it 0.
    large.value = value.find_first_not_of('v') == std::string::npos ? value.size() : 0;
    large.elements = parser->getChildElementCount(root);
    for (const XMLElement* child = parser->getFirstChildElement(root); child != nullptr;
         child = parser->getNextSiblingElement(child)) {
        std::string name;
        parser->getElementName(child, name);
        if (name == "t") {
            std::string text;
            parser->getElementText(child, text);
            large.text = text.find_first_not_of('t') == std::string::npos ? text.size() : 0;
        } else {
            parser->getElementAttributes(child, attributes);
            // Overwritten by each e element in turn, so it ends up with the last one in document
            // order: n4999 for 5000 elements numbered from 0.
            large.lastName = attributes["n"].c_str();
        }
    }
    return true;
}

}  // namespace

// Values and texts far longer than the parser's own buffers, and thousands of nodes, read back
// whole and in order.
TEST_F(DirectorTest, LargeDocumentsReadBackWhole)
{
    std::string xml = "<r a=\"" + std::string(200000, 'v') + "\">";
    for (int i = 0; i < 5000; ++i) xml += "<e n=\"n" + std::to_string(i) + "\"/>";
    xml += "<t>" + std::string(300000, 't') + "</t></r>";
    ASSERT_TRUE(director->processXMLText(xml, LargeDocumentHandler));
    EXPECT_EQ(large.value, 200000u);
    // 5000 e elements plus the one t element at the end.
    EXPECT_EQ(large.elements, 5001);
    EXPECT_EQ(large.lastName, "n4999");
    EXPECT_EQ(large.text, 300000u);
}

/*
 * Checks how feature definitions in XML become the master feature list, with its options, groups
 * and callbacks. Most tests pass a whole document to the loader and then query the resulting list
 * by name, or compare its dump and its log lines. The builder functions are also run one at a time
 * from inside a parse, because a failure there is returned as null, while the full loader ends the
 * process on it. The list and the bound callbacks are global, so every test starts and finishes
 * with a reset.
 */
#include <features/FeatureXMLLoader.h>

#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <features/FeatureAPI.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

#include "FeatureTestSupport.h"
#include "TestCallbacks.h"

using kest::test::LoadFeatureXML;
using kest::test::LogCapture;

namespace {

class FeatureXML : public ::testing::Test {
  protected:
    void SetUp() override { kest::test::ResetFeatureModelState(); }
    void TearDown() override { kest::test::ResetFeatureModelState(); }
};

std::string wrap(const std::string& body)
{
    return "<FeatureDefinitions>" + body + "</FeatureDefinitions>";
}

// Runs one builder over the first child of a document, inside a handler, as the loader would.
std::function<void(const XMLElement*)> gInspect;

// The handler has no parameter for the work to be done, so that is passed in gInspect, which must
// be set before the parse starts. It returns true whatever the builder did; the outcome travels
// separately.
bool inspectFirstChild(const XMLElement* root)
{
    gInspect(FetchXMLParserInstance()->getFirstChildElement(root));
    return true;
}

// Builds the first element of the document with the builder its tag names; true when built.
bool buildFirst(const std::string& body)
{
    // Each call starts from an empty list, so nothing built by an earlier case can be found or
    // clash by name.
    kest::InstallMasterFeatureList(std::make_unique<DriverFeatureSet>());
    bool built = false;
    // The lambda writes to a local variable by reference. That works because the handler runs
    // during the parse below, before this function returns.
    gInspect = [&built](const XMLElement* element) {
        XMLParserInstance* parser = FetchXMLParserInstance();
        std::string tag;
        parser->getElementName(element, tag);
        AttributeMap attributes;
        parser->getElementAttributes(element, attributes);
        // A tag that matches none of the three leaves the result false.
        if (tag == "Feature") built = CreateFeature(element, attributes) != nullptr;
        if (tag == "FeatureStaticGroup")
            built = CreateStaticFeatureGroup(element, attributes) != nullptr;
        if (tag == "FeatureDynamicGroup")
            built = CreateDynamicFeatureGroup(element, attributes) != nullptr;
    };
    // Says only that the document was parsed and the handler ran; a failed builder still gives
    // true here.
    EXPECT_TRUE(FetchComponentDirector()->processXMLText(wrap(body), inspectFirstChild));
    return built;
}

// A failed read leaves the variable alone, so an unknown feature or key returns -12345 and the
// comparison in the test fails visibly.
int intValue(const char* feature, const char* key)
{
    int value = -12345;
    GetFeatureIntValue(feature, key, value);
    return value;
}

}  // namespace

TEST_F(FeatureXML, SampleModelLoadsAndDumps)
{
    // Set up before the load, so that the check at the end covers every line the load logs.
    LogCapture log;
    ASSERT_TRUE(LoadFeatureXML(kest::test::ReadTestData("sample_features.xml")));
    DriverFeatureSet* list = GetMasterFeatureList();
    ASSERT_NE(list, nullptr);

    std::ostringstream dump;
    list->dumpFeatureListValues(dump);
    kest::test::MaybeUpdateGolden("sample_dump.txt", dump.str());
    EXPECT_EQ(dump.str(), kest::test::ReadGolden("sample_dump.txt"));

    // Members are in the flat list and in their group; a nested group is complete before its
    // parent.
    EXPECT_EQ(list->GetNumberOfFeatures(), 15);
    EXPECT_EQ(list->GetNumberOfStaticGroups(), 4);
    DriverFeatureStaticGroup* punching = list->GetStaticGroupByIndex(0);
    DriverFeatureStaticGroup* finishing = list->GetStaticGroupByIndex(1);
    // Comparing pointers shows that the group holds the very object in the list, so a value
    // changed through one is seen through the other.
    EXPECT_EQ(finishing->getGroupFeatureByName("Punching"), punching);
    EXPECT_EQ(finishing->getGroupFeatureByName("Staple"), list->FindFeatureInFeatureList("Staple"));
    DriverFeatureDynamicGroup* recipients = list->GetDynamicGroupByIndex(0);
    ASSERT_NE(recipients, nullptr);
    // The template of a dynamic group is also counted among the static groups, here at index 3.
    // Its feature type sets it apart from the ordinary ones.
    EXPECT_EQ(recipients->getStaticGroupTemplate(), list->GetStaticGroupByIndex(3));
    EXPECT_EQ(recipients->getStaticGroupTemplate()->getFeatureType(), FEATURE_TYPE_RECORD_TEMPLATE);

    EXPECT_EQ(intValue("PaperSize", "CurrentIntValue"), 1);
    EXPECT_EQ(intValue("PaperSize", "DefaultIntValue"), 1);
    EXPECT_EQ(intValue("Copies", "IntMaxValue"), 999);
    float width = 0;
    EXPECT_TRUE(GetFeatureFloatValue("CustomWidth", "DefaultFloatValue", width));
    EXPECT_EQ(width, 8.25f);

    // Both callbacks are bound by name, and loading ran neither.
    EXPECT_EQ(reinterpret_cast<void*>(pUpdateCallback), dlsym(RTLD_DEFAULT, "TestUpdateCallback"));
    EXPECT_EQ(reinterpret_cast<void*>(kest::CustomLoadVRMKHandler()),
              dlsym(RTLD_DEFAULT, "TestLoadVRMK"));
    EXPECT_EQ(gTestCallbacks.updates, 0);

    // One feature without a default is tolerated: it falls back to the first option, index 0, with
    // a warning.
    const std::vector<std::string> expected = {
        "WARNING/DriverFeature:  CreateFeature() - No default value for feature \"Duplex\", using "
        "0."};
    EXPECT_EQ(log.take(), expected);
}

TEST_F(FeatureXML, LoadsThroughTheDirectorByLibraryPath)
{
    ASSERT_TRUE(FetchComponentDirector()->loadComponentLibrary(
        kest::test::ReadTestData("sample_features.xml"), FEATURES_LIBRARY_PATH));
    ASSERT_NE(GetMasterFeatureList(), nullptr);
    EXPECT_NE(GetMasterFeatureList()->FindFeatureInFeatureList("Copies"), nullptr);
    // With RTLD_NOLOAD a handle comes back only if the library is already in the process, so this
    // call cannot load it by itself.
    void* library = dlopen(FEATURES_LIBRARY_PATH, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    // The symbol is a pointer variable, not the text itself, so dlsym returns the address of that
    // pointer and one dereference is needed.
    EXPECT_STREQ(*static_cast<const char**>(dlsym(library, "_CorvaneSODisplayName")),
                 "Driver Feature Library");
    EXPECT_STREQ(*static_cast<const char**>(dlsym(library, "_CorvaneSOVersion")), "v1.0");
    // Gives back the reference that dlopen took, even though nothing was loaded.
    dlclose(library);
}

TEST_F(FeatureXML, DefaultsAndOptionalCallbacks)
{
    LogCapture log;
    // Three lenient cases in one document: a default that names no option, a maximum too large for
    // an int, and no handler for loading tickets. The load succeeds in spite of all three.
    ASSERT_TRUE(LoadFeatureXML(
        wrap("<Feature FeatureType=\"MultiSelect\" Name=\"Tray\" DefaultValue=\"Tray9\">"
             "<Option Name=\"Auto\"/><Option Name=\"Tray1\" Sensitivity=\"false\"/>"
             "<Option Name=\"Tray2\" Visibility=\"False\"/></Feature>"
             "<Feature FeatureType=\"IntEntry\" Name=\"Copies\" IntMaxValue=\"99999999999\"/>"
             "<BaseFeatureInfo DefaultCallbackHandler=\"TestUpdateCallback\"/>")));
    EXPECT_EQ(intValue("Tray", "CurrentIntValue"), 0);
    // An option's flags: Tray1 shown and disabled, Tray2 enabled and hidden.
    CoreFeature* tray = GetMasterFeatureList()->FindFeatureInFeatureList("Tray");
    ASSERT_NE(tray, nullptr);
    // Only the first entry spells out the tuple; the others take its type.
    for (const auto& [option, sensitive, visible] :
         {std::tuple{"Auto", true, true}, {"Tray1", false, true}, {"Tray2", true, false}}) {
        CoreOption* found = tray->fetchOptionByName(option);
        ASSERT_NE(found, nullptr) << option;
        // The flag starts as the opposite of the expected value, so a getter that returned true
        // without writing would be caught. The same is done for visibility.
        bool flag = !sensitive;
        EXPECT_TRUE(found->getOptionProperty("Sensitivity", flag));
        EXPECT_EQ(flag, sensitive) << option;
        flag = !visible;
        EXPECT_TRUE(found->getOptionProperty("Visibility", flag));
        EXPECT_EQ(flag, visible) << option;
    }
    EXPECT_EQ(intValue("Copies", "DefaultIntValue"), 0);
    EXPECT_EQ(intValue("Copies", "CurrentIntValue"), 0);
    // The text 99999999999 does not fit in an int, so the largest one is stored instead of a
    // wrapped number.
    EXPECT_EQ(intValue("Copies", "IntMaxValue"), 2147483647);  // held at the limit
    EXPECT_EQ(kest::CustomLoadVRMKHandler(), nullptr);
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0],
              "WARNING/DriverFeature:  CreateFeature() - Cannot find default option \"Tray9\" for "
              "feature "
              "\"Tray\", using 0.");
    EXPECT_EQ(lines[1],
              "ERROR/DriverFeature:  FeatureXMLTagHandler() - No Custom Load VRMK Callback Handler "
              "element");

    // A load handler whose name cannot be resolved is logged as fatal, but the document still
    // loads and the handler stays null. An unresolved update callback, in contrast, ends the
    // process.
    ASSERT_TRUE(
        LoadFeatureXML(wrap("<BaseFeatureInfo DefaultCallbackHandler=\"TestUpdateCallback\" "
                            "LoadVRMKCallbackHandler=\"Nowhere\"/>")));
    EXPECT_EQ(log.single(),
              "FATAL/DriverFeature:  FeatureXMLTagHandler() - Null Custom Load VRMK Callback "
              "Handler pointer");
    EXPECT_EQ(kest::CustomLoadVRMKHandler(), nullptr);

    // Without BaseFeatureInfo nothing is bound.
    kest::test::ResetFeatureModelState();
    // The reset just before is needed because the earlier documents bound the update callback,
    // which would otherwise still be set.
    ASSERT_TRUE(LoadFeatureXML(wrap("<Feature FeatureType=\"UIOnly\" Name=\"Label\"/>")));
    EXPECT_EQ(pUpdateCallback, nullptr);
    EXPECT_EQ(GetMasterFeatureList()->GetNumberOfFeatures(), 1);
}

TEST_F(FeatureXML, ReferencesInAttributeValuesReadAsTheirText)
{
    // Character references and predefined entities read as their characters, in features,
    // options and groups alike; a reference to a declared entity stays unexpanded and adds
    // nothing, as the parser instance reads it.
    ASSERT_TRUE(LoadFeatureXML(
        "<!DOCTYPE FeatureDefinitions [<!ENTITY model \"T1\">]>" +
        wrap("<FeatureStaticGroup Name=\"Punch&amp;Fold\" PSCommand=\"&#37;%\">"
             "<Feature FeatureType=\"MultiSelect\" Name=\"Punch\" DefaultValue=\"Two&amp;Three\""
             " PSCommand=\"&lt;&lt; /Punch %s &gt;&gt;\" ZOLTOAAttributeName=\"a&model;b\">"
             "<Option Name=\"None\"/>"
             "<Option Name=\"Two&amp;Three\" PSCommand=\"2&#38;3\" ZOLTCommand=\"&amp;\"/>"
             "</Feature></FeatureStaticGroup>")));
    DriverFeatureSet* list = GetMasterFeatureList();
    ASSERT_NE(list, nullptr);
    CoreFeature* group = list->FindFeatureInFeatureList("Punch&Fold");
    ASSERT_NE(group, nullptr);
    std::string text;
    EXPECT_TRUE(group->getFeatureProperty("PSCommand", text));
    // Character 37 is the percent sign, so the reference and the literal sign after it read as two
    // of them.
    EXPECT_EQ(text, "%%");

    CoreFeature* punch = list->FindFeatureInFeatureList("Punch");
    ASSERT_NE(punch, nullptr);
    // The default and the option name are both decoded before they are compared, so "Two&Three" is
    // found at index 1.
    EXPECT_EQ(intValue("Punch", "CurrentIntValue"), 1);
    EXPECT_TRUE(punch->getFeatureProperty("PSCommand", text));
    EXPECT_EQ(text, "<< /Punch %s >>");
    EXPECT_TRUE(punch->getFeatureProperty("ZOLTOAAttributeName", text));
    // The reference to model between the two letters vanishes; its declared text T1 is not
    // inserted.
    EXPECT_EQ(text, "ab");
    CoreOption* option = punch->fetchOptionByIndex(1);
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->getOptionProperty("PSCommand", text));
    EXPECT_EQ(text, "2&3");
    EXPECT_TRUE(option->getOptionProperty("ZOLTCommand", text));
    EXPECT_EQ(text, "&");
}

TEST_F(FeatureXML, BuildersLogTheCauseOfAFailure)
{
    // Pairs an XML element with the log line expected when its builder refuses it.
    struct Case {
        const char* body;
        const char* line;
    };
    // Type names are matched with their case, so "multiselect" is invalid. A static group needs a
    // name and at least one member, and takes no Option. In the nested case H fails first for
    // having no features, and G then reports that it could not create it. A dynamic group takes
    // exactly one child, which must be a static group: two of them give the wrong number, and a
    // Feature gives an invalid tag.
    const Case cases[] = {
        {"<Feature Name=\"F\"/>",
         "FATAL/DriverFeature:  CreateFeature() - No keyword defined for feature type"},
        {"<Feature FeatureType=\"IntEntry\"/>",
         "FATAL/DriverFeature:  CreateFeature() - No name defined for feature"},
        {"<Feature FeatureType=\"multiselect\" Name=\"F\"/>",
         "FATAL/DriverFeature:  CreateFeature() - Invalid feature type \"multiselect\" for feature "
         "\"F\"."},
        {"<Feature FeatureType=\"MultiSelect\" Name=\"F\"/>",
         "FATAL/DriverFeature:  CreateFeature() - No options for MultiSelect feature"},
        {"<Feature FeatureType=\"MultiSelect\" Name=\"F\"><Option PSCommand=\"x\"/></Feature>",
         "FATAL/DriverFeature:  CreateFeatureOption() - No name defined for option"},
        {"<FeatureStaticGroup PSCommand=\"x\"><Feature FeatureType=\"UIOnly\" "
         "Name=\"L\"/></FeatureStaticGroup>",
         "FATAL/DriverFeature:  CreateStaticFeatureGroup() - No name defined for feature group"},
        {"<FeatureStaticGroup Name=\"G\"/>",
         "FATAL/DriverFeature:  CreateStaticFeatureGroup() - No features for feature group"},
        {"<FeatureStaticGroup Name=\"G\"><Option Name=\"x\"/></FeatureStaticGroup>",
         "FATAL/DriverFeature:  CreateStaticFeatureGroup() - Invalid node tag \"Option\"."},
        {"<FeatureStaticGroup Name=\"G\"><FeatureStaticGroup Name=\"H\"/></FeatureStaticGroup>",
         "FATAL/DriverFeature:  CreateStaticFeatureGroup() - Cannot create nested static feature "
         "group to feature "
         "group \"G\"."},
        {"<FeatureDynamicGroup PJLCommand=\"x\"/>",
         "FATAL/DriverFeature:  CreateDynamicFeatureGroup() - No name defined for feature group"},
        {"<FeatureDynamicGroup Name=\"D\"><FeatureStaticGroup Name=\"A\"><Feature "
         "FeatureType=\"UIOnly\" "
         "Name=\"L\"/></FeatureStaticGroup><FeatureStaticGroup Name=\"B\"><Feature "
         "FeatureType=\"UIOnly\" "
         "Name=\"M\"/></FeatureStaticGroup></FeatureDynamicGroup>",
         "FATAL/DriverFeature:  CreateDynamicFeatureGroup() - Wrong number of subnodes for dynamic "
         "group"},
        {"<FeatureDynamicGroup Name=\"D\"><Feature FeatureType=\"UIOnly\" "
         "Name=\"L\"/></FeatureDynamicGroup>",
         "FATAL/DriverFeature:  CreateDynamicFeatureGroup() - Invalid node tag \"Feature\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A fresh capture for each case keeps the lines of one from satisfying the next.
        LogCapture log;
        EXPECT_FALSE(buildFirst(c.body));
        const auto lines = log.take();
        // Searches all lines instead of comparing the whole log, since a failure in a nested
        // element logs more than one.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
            << ::testing::PrintToString(lines);
    }
    // A failure inside a group is passed upwards, each level adding its line.
    LogCapture log;
    EXPECT_FALSE(
        buildFirst("<FeatureStaticGroup Name=\"G\"><Feature FeatureType=\"Bad\" Name=\"F\"/>"
                   "</FeatureStaticGroup>"));
    const auto lines = log.take();
    // The first line comes from CreateFeature, which rejects the type "Bad"; the group then adds
    // the second.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              "FATAL/DriverFeature:  CreateStaticFeatureGroup() - Could not create feature for "
              "feature group");
}

TEST_F(FeatureXML, FatalDocumentsEndTheProcessWithStatusOne)
{
    // The message is a regular expression matched against the error output of the process, which
    // is why parentheses and dots are escaped.
    struct Case {
        const char* body;
        const char* message;
    };
    // A failure in any of the three builders ends in the same general message, while an unknown
    // tag or a missing update callback has its own. The last two cases show that the update
    // callback must be both named and resolvable.
    const Case cases[] = {
        {"<Feature FeatureType=\"Multiselect\" Name=\"F\"><Option Name=\"A\"/></Feature>",
         "Feature Tag fatal error"},
        {"<FeatureStaticGroup Name=\"G\"/>", "Feature Tag fatal error"},
        {"<FeatureDynamicGroup Name=\"D\"/>", "Feature Tag fatal error"},
        {"<Features/>", "FeatureXMLTagHandler\\(\\) - Invalid element tag \"Features\"\\."},
        {"<BaseFeatureInfo LoadVRMKCallbackHandler=\"TestLoadVRMK\"/>",
         "FeatureXMLTagHandler\\(\\) - No Default Callback Handler element"},
        {"<BaseFeatureInfo DefaultCallbackHandler=\"NoSuchUpdate\"/>",
         "FeatureXMLTagHandler\\(\\) - Null Default Callback Handler pointer"},
    };
    // Runs each dying statement in a newly started copy of the test program instead of a bare
    // fork, which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The valid feature in front shows that an element already built does not save the
        // document: one bad element after it is enough.
        const std::string xml =
            wrap(std::string("<Feature FeatureType=\"UIOnly\" Name=\"Before\"/>") + c.body);
        // The load runs in a child process, so its exit neither stops the remaining cases nor
        // touches the feature model of this one.
        EXPECT_EXIT(LoadFeatureXML(xml), ::testing::ExitedWithCode(1), c.message);
    }
}

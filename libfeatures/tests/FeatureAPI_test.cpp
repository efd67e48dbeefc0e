/*
 * Checks the functions that read, write, save and restore feature values by name. The fixture
 * builds a small master list in code and installs it before each test, so the calls under test
 * need nothing but a feature name and a property key. Values go in through the typed setters and
 * come back through the getters, while update notifications and log lines are captured alongside.
 * The save and restore tests copy current values to original ones and back, for the names that are
 * the keys of a map.
 */
#include <features/FeatureAPI.h>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>

#include "FeatureTestSupport.h"

using kest::test::LogCapture;
using kest::test::UpdateCounter;

namespace {

// A master list with Copies (IntEntry), Note (TextEntry), Width (FloatEntry), Label (UIOnly) and
// a static group Finishing that holds Copies.
class FeatureAPI : public ::testing::Test {
  protected:
    void SetUp() override
    {
        auto list = std::make_unique<DriverFeatureSet>();
        add(*list, "Copies", FEATURE_TYPE_INTENTRY);
        add(*list, "Note", FEATURE_TYPE_TEXTENTRY);
        add(*list, "Width", FEATURE_TYPE_FLOATENTRY);
        add(*list, "Label", FEATURE_TYPE_UIONLY);
        DriverFeatureStaticGroup* group =
            list->adopt(std::make_unique<DriverFeatureStaticGroup>("Finishing"));
        // Copies must already be in the list for this lookup to find it. The group then refers to
        // that same feature, not to a second one with the same name.
        group->addFeatureToGroup(list->FindFeatureInFeatureList("Copies"));
        list->addStaticGroupToStaticGroupSet(group);
        kest::InstallMasterFeatureList(std::move(list));
    }

    // Ownership passes to the set in adopt; the plain pointer it returns serves to set the type
    // and then to register the feature as a separate step.
    static void add(DriverFeatureSet& list, const char* name, int type)
    {
        DriverFeature* feature = list.adopt(std::make_unique<DriverFeature>(name));
        feature->setFeaturePropertyWithConstraintControl("FeatureType", type, true);
        list.addFeatureToFeatureSet(feature);
    }

    // Saving and restoring go by the keys alone: a restored Note reads "draft" below, not the text
    // stored here.
    static AttributeMap names(std::initializer_list<const char*> keys)
    {
        AttributeMap map;
        for (const char* key : keys) map[key] = std::string("ignored");
        return map;
    }
};

}  // namespace

TEST_F(FeatureAPI, TypedAccessorsWorkByNameAndNotify)
{
    UpdateCounter updates;
    EXPECT_TRUE(SetFeatureIntValue("Copies", "CurrentIntValue", 3));
    EXPECT_TRUE(SetFeatureTextValue("Note", "CurrentTextValue", "hello"));
    EXPECT_TRUE(SetFeatureFloatValue("Width", "CurrentFloatValue", 1.5f));
    EXPECT_TRUE(SetFeatureBoolValue("Label", "Visibility", false));
    // Each of the four successful setters notifies once, whatever the value type.
    EXPECT_EQ(updates.count(), 4);

    int number = 0;
    std::string text;
    float real = 0;
    bool flag = true;
    EXPECT_TRUE(GetFeatureIntValue("Copies", "CurrentIntValue", number));
    EXPECT_EQ(number, 3);
    // The text was written under CurrentTextValue and is read here under ValueString; both keys
    // lead to the same value.
    EXPECT_TRUE(GetFeatureTextValue("Note", "ValueString", text));
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(GetFeatureFloatValue("Width", "CurrentFloatValue", real));
    EXPECT_EQ(real, 1.5f);
    EXPECT_TRUE(GetFeatureBoolValue("Label", "Visibility", flag));
    EXPECT_FALSE(flag);
    // A group is found by its name too.
    EXPECT_TRUE(GetFeatureIntValue("Finishing", "FeatureType", number));
    EXPECT_EQ(number, FEATURE_TYPE_STATIC_GROUP);
    EXPECT_EQ(FindFeature("Note"), GetMasterFeatureList()->FindFeatureInFeatureList("Note"));
}

TEST_F(FeatureAPI, UnknownFeatureNamesAreLoggedTwice)
{
    LogCapture log;
    EXPECT_FALSE(SetFeatureTextValue("Nope", "CurrentTextValue", "x"));
    const std::vector<std::string> expected = {
        "WARNING/DriverFeature:  FindFeatureInFeatureList() - Did not find feature \"Nope\".",
        "ERROR/DriverFeature:  Couldn't attach to feature: Nope"};
    EXPECT_EQ(log.take(), expected);
    // The marker 77 shows that a failed read leaves the caller's variable untouched.
    int number = 77;
    EXPECT_FALSE(GetFeatureIntValue("Nope", "CurrentIntValue", number));
    EXPECT_EQ(number, 77);
}

TEST_F(FeatureAPI, SaveAndRestoreTheValuesOfADialog)
{
    SetFeatureIntValue("Copies", "CurrentIntValue", 5);
    SetFeatureTextValue("Note", "CurrentTextValue", "draft");
    SetFeatureFloatValue("Width", "CurrentFloatValue", 2.25f);

    // An empty map is no error: there is nothing to save and the call succeeds.
    AttributeMap none;
    EXPECT_TRUE(SaveCurrentFeatureValues(none));
    // Label is UIOnly and has no value to restore, so these four names give three updates further
    // down, yet its presence does not make the save fail.
    AttributeMap dialog = names({"Copies", "Label", "Note", "Width"});
    EXPECT_TRUE(SaveCurrentFeatureValues(dialog));

    SetFeatureIntValue("Copies", "CurrentIntValue", 9);
    SetFeatureTextValue("Note", "CurrentTextValue", "final");
    SetFeatureFloatValue("Width", "CurrentFloatValue", 4.0f);
    // Created after the setters above, so that only the notifications of the restore are counted.
    UpdateCounter updates;
    EXPECT_TRUE(RestoreOriginalFeatureValues(dialog));
    EXPECT_EQ(updates.count(), 3);  // one per restored value

    int number = 0;
    std::string text;
    float real = 0;
    GetFeatureIntValue("Copies", "CurrentIntValue", number);
    GetFeatureTextValue("Note", "CurrentTextValue", text);
    GetFeatureFloatValue("Width", "CurrentFloatValue", real);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(text, "draft");
    EXPECT_EQ(real, 2.25f);
}

TEST_F(FeatureAPI, AnUnknownNameStopsTheWalkAfterTheEarlierEntries)
{
    SetFeatureIntValue("Copies", "CurrentIntValue", 6);
    SetFeatureTextValue("Note", "CurrentTextValue", "kept");
    // Keys are walked in byte order: "Copies", then "Missing", and "Note" is never reached.
    AttributeMap dialog = names({"Note", "Missing", "Copies"});
    LogCapture log;
    EXPECT_FALSE(SaveCurrentFeatureValues(dialog));
    const auto lines = log.take();
    // The failed lookup logs its own warning first, then the save adds the error checked here.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              "ERROR/DriverFeature:  SaveCurrentFeatureValues() - Cannot find feature \"Missing\"");
    int number = 0;
    std::string text = "x";
    // Copies came before the unknown name, so its 6 was already saved and stays saved; nothing is
    // rolled back. The original text of Note is still empty.
    GetFeatureIntValue("Copies", "OriginalIntValue", number);
    GetFeatureTextValue("Note", "OriginalTextValue", text);
    EXPECT_EQ(number, 6);
    EXPECT_EQ(text, "");

    // Restoring walks the same keys and stops at the same name.
    EXPECT_FALSE(RestoreOriginalFeatureValues(dialog));
    EXPECT_EQ(
        log.take().back(),
        "ERROR/DriverFeature:  RestoreOriginalFeatureValues() - Cannot find feature \"Missing\"");
}

/*
 * Checks a group that answers the same string-keyed property calls as a feature and holds pointers
 * to its members, which may be groups themselves. The tests call the typed getters and setters and
 * compare the result with the captured log text and the count of update callbacks. A refused key
 * gives false plus one warning, so a log capture must exist before the call it observes. Adding a
 * member also changes that member: its FeatureInGroup property becomes true.
 */
#include <features/DriverFeatureStaticGroup.h>

#include <gtest/gtest.h>

#include <features/DriverFeature.h>

#include "FeatureTestSupport.h"

using kest::test::LogCapture;
using kest::test::UpdateCounter;

TEST(DriverFeatureStaticGroup, NewGroupAndItsTextProperties)
{
    DriverFeatureStaticGroup group("Finishing");
    EXPECT_EQ(group.getFeatureType(), FEATURE_TYPE_STATIC_GROUP);
    EXPECT_EQ(group.getNumberOfFeaturesInGroup(), 0);
    bool inGroup = true;
    EXPECT_TRUE(group.getFeatureProperty("FeatureInGroup", inGroup));
    EXPECT_FALSE(inGroup);

    UpdateCounter updates;
    for (const char* key :
         {"Name", "PJLCommand", "PSCommand", "ZOLTOAAttributeName", "ZOLTJTAttributeName",
          "InstOptAttributeName", "NonVRMKAttributeName", "ZOLTAttributeSyntax",
          "AddPJLCallbackRoutine", "AddPSCallbackRoutine", "AddVRMKCallbackRoutine"}) {
        // The start value shows that an unset text property overwrites the caller's string with an
        // empty one and still counts as found. Only Name has text at first, from the constructor;
        // after its set, PSCommand reads back as v-PSCommand.
        std::string out = "x";
        EXPECT_TRUE(group.getFeatureProperty(key, out)) << key;  // also when empty
        EXPECT_EQ(out, std::string(key) == "Name" ? "Finishing" : "") << key;
        EXPECT_TRUE(group.setFeatureProperty(key, std::string("v-") + key)) << key;
        EXPECT_TRUE(group.getFeatureProperty(key, out));
        EXPECT_EQ(out, std::string("v-") + key);
    }
    EXPECT_TRUE(group.setFeatureProperty("FeatureInGroup", true));
    // Eleven text sets and one bool set have run since the counter was created, and none of them
    // may run the update callback.
    EXPECT_EQ(updates.count(), 0);
}

TEST(DriverFeatureStaticGroup, KeysAGroupDoesNotHave)
{
    DriverFeatureStaticGroup group("G");
    LogCapture log;
    bool flag = false;
    EXPECT_FALSE(group.getFeatureProperty("Visibility", flag));
    // The text is compared whole and names the overload that refused the key. The bool and int
    // overloads speak of a feature, the string and float ones of a group.
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureStaticGroup::getFeatureProperty(bool*) - "
              "Unrecognized feature property:  \"Visibility\" for feature \"G.");
    EXPECT_FALSE(group.setFeatureProperty("Sensitivity", false));
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureStaticGroup::setFeatureProperty(bool) - "
              "Unrecognized feature property:  \"Sensitivity\" for feature \"G.");
    int number = 0;
    EXPECT_FALSE(group.getFeatureProperty("CurrentIntValue", number));
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureStaticGroup::getFeatureProperty(int*) - "
              "Unrecognized feature property:  \"CurrentIntValue\" for feature \"G.");
    EXPECT_FALSE(group.setFeatureProperty("CurrentIntValue", 1));
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureStaticGroup::setFeatureProperty(int) - "
              "Unrecognized feature property:  \"CurrentIntValue\" for feature \"G.");
    std::string text = "untouched";
    EXPECT_FALSE(group.getFeatureProperty("ValueString", text));
    // A refused read leaves the caller's string alone, unlike the read of an empty property, which
    // clears it.
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureStaticGroup::getFeatureProperty(string&) - "
              "Unrecognized group property:  \"ValueString\" for group \"G.");
    // By the language rules a literal converts to bool before it converts to std::string, so the
    // expected text also proves that the string setter was reached.
    EXPECT_FALSE(group.setFeatureProperty("Encrypted", "x"));
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureStaticGroup::setFeatureProperty(string) - "
              "Unrecognized group property:  \"Encrypted\" for group \"G.");
    float real = 0;
    // Name exists as text, yet the float overloads refuse it: they turn down the whole kind and do
    // not mention the key.
    EXPECT_FALSE(group.getFeatureProperty("Name", real));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureStaticGroup::getFeatureProperty(float) - No float "
        "group properties for group:  \"G.");
    EXPECT_FALSE(group.setFeatureProperty("FloatMaxValue", 1.0f));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureStaticGroup::setFeatureProperty(float) - No float "
        "group properties for group:  \"G.");
}

TEST(DriverFeatureStaticGroup, FeatureTypeAcceptsTheRecordTemplateType)
{
    DriverFeatureStaticGroup group("G");
    // 7 is the number of the record template type and replaces the type set by the constructor.
    // The refused 9 below leaves it in place.
    EXPECT_TRUE(group.setFeatureProperty("FeatureType", 7));
    EXPECT_EQ(group.getFeatureType(), FEATURE_TYPE_RECORD_TEMPLATE);
    LogCapture log;
    EXPECT_FALSE(group.setFeatureProperty("FeatureType", 9));
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureStaticGroup::setFeatureProperty(int) - Invalid "
              "feature property value \"9\" for feature property \"FeatureType\" for feature \"G.");
    EXPECT_EQ(group.getFeatureType(), FEATURE_TYPE_RECORD_TEMPLATE);
}

TEST(DriverFeatureStaticGroup, MembersByIndexAndName)
{
    DriverFeatureStaticGroup group("Outer");
    DriverFeatureStaticGroup nested("Inner");
    DriverFeature first("Staple");
    DriverFeature twin("Staple");
    DriverFeature punch("Punch");
    UpdateCounter updates;
    // Members keep the order in which they are added: first is 0, nested 1, twin 2 and punch 3. A
    // second Staple is accepted, while nullptr is refused and leaves the count at 4.
    EXPECT_TRUE(group.addFeatureToGroup(&first));
    EXPECT_TRUE(group.addFeatureToGroup(&nested));
    EXPECT_TRUE(group.addFeatureToGroup(&twin));
    EXPECT_TRUE(group.addFeatureToGroup(&punch));
    EXPECT_FALSE(group.addFeatureToGroup(nullptr));
    EXPECT_EQ(updates.count(), 0);

    for (CoreFeature* member :
         {static_cast<CoreFeature*>(&first), static_cast<CoreFeature*>(&nested)}) {
        bool inGroup = false;
        EXPECT_TRUE(member->getFeatureProperty("FeatureInGroup", inGroup));
        EXPECT_TRUE(inGroup);
    }
    EXPECT_EQ(group.getNumberOfFeaturesInGroup(), 4);
    EXPECT_EQ(group.getGroupFeatureByIndex(1), &nested);
    EXPECT_EQ(group.getGroupFeatureByIndex(4), nullptr);
    EXPECT_EQ(group.getGroupFeatureByIndex(-1), nullptr);
    // The earliest match wins, so twin can be reached only by its index. Case counts, so punch
    // does not find Punch.
    EXPECT_EQ(group.getGroupFeatureByName("Staple"), &first);
    EXPECT_EQ(group.getGroupFeatureByName("Inner"), &nested);
    EXPECT_EQ(group.getGroupFeatureByName("punch"), nullptr);

    // Option look-ups keep the interface's "none" answers.
    EXPECT_EQ(group.fetchOptionIndexByName("x"), -1);
    EXPECT_EQ(group.fetchCurrentOption(), nullptr);
    EXPECT_EQ(group.fetchOptionByIndex(0), nullptr);
}

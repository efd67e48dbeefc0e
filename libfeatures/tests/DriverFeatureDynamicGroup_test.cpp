/*
 * Tests a dynamic group, which stores records shaped like one static group template. Maps of
 * member names to value strings go in through addStaticGroupToDynamicGroup, and
 * getDynamicEntryByIndex shows a stored record by loading it into the template's own features. A
 * template must therefore be attached before records can be added or fetched. The tests also count
 * update notifications and compare the exact log messages, so a change of wording in the library
 * breaks them.
 */
#include <features/DriverFeatureDynamicGroup.h>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <features/FeatureAPI.h>

#include "FeatureTestSupport.h"

using kest::test::LogCapture;
using kest::test::UpdateCounter;

namespace {

AttributeMap makeMap(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    AttributeMap map;
    for (const auto& [key, value] : entries) map[key] = std::string(value);
    return map;
}

// Template members A (TextEntry), B (MultiSelect with opt1..opt3, current opt1) and L (UIOnly).
struct Recipients {
    Recipients() : group("Recipients"), recordTemplate("RecipientRecord"), a("A"), b("B"), l("L")
    {
        a.setFeaturePropertyWithConstraintControl("FeatureType", FEATURE_TYPE_TEXTENTRY, true);
        for (const char* name : {"opt1", "opt2", "opt3"}) {
            // The vector owns the options while the feature is handed plain pointers. Holding them
            // through unique_ptr keeps their addresses fixed when the vector grows.
            options.push_back(std::make_unique<DriverFeatureOption>(name));
            b.addOptionToFeature(options.back().get());
        }
        l.setFeaturePropertyWithConstraintControl("FeatureType", FEATURE_TYPE_UIONLY, true);
        recordTemplate.addFeatureToGroup(&a);
        recordTemplate.addFeatureToGroup(&b);
        recordTemplate.addFeatureToGroup(&l);
        recordTemplate.setFeatureProperty("FeatureType", FEATURE_TYPE_RECORD_TEMPLATE);
        group.addDefaultStaticGroupTemplate(&recordTemplate);
    }
    std::string value(CoreFeature& feature)
    {
        std::string text;
        feature.getFeatureProperty("ValueString", text);
        return text;
    }

    // The objects refer to each other by address, the group to the template and the template to
    // its three features, so one fixture object keeps them all alive for the whole test.
    DriverFeatureDynamicGroup group;
    DriverFeatureStaticGroup recordTemplate;
    DriverFeature a;
    DriverFeature b;
    DriverFeature l;
    std::vector<std::unique_ptr<DriverFeatureOption>> options;
};

}  // namespace

TEST(DriverFeatureDynamicGroup, NewGroupHasNoTemplateAndNoRecords)
{
    DriverFeatureDynamicGroup group("G");
    EXPECT_EQ(group.getFeatureType(), FEATURE_TYPE_DYNAMIC_GROUP);
    int focus = 0;
    EXPECT_TRUE(group.getFeatureProperty("RecordInFocus", focus));
    // -1 stands for no record in focus.
    EXPECT_EQ(focus, -1);
    EXPECT_EQ(group.getStaticGroupTemplate(), nullptr);
    EXPECT_EQ(group.getNumDynamicEntries(), 0);

    LogCapture log;
    AttributeMap record = makeMap({{"A", "x"}});
    EXPECT_FALSE(group.addStaticGroupToDynamicGroup(record));
    // Each single() call expects exactly one message since the previous call, so a second,
    // unexpected message would fail here too.
    EXPECT_EQ(log.single(),
              "ERROR/DriverFeature:  addStaticGroupToDynamicGroup() - Null static group template");
    EXPECT_EQ(group.getDynamicEntryByIndex(0), nullptr);
    EXPECT_EQ(log.single(),
              "ERROR/DriverFeature:  getDynamicEntryByIndex() - Null static group template");

    // A null template is refused with a warning and leaves the slot free, which is why the next
    // assignment still succeeds.
    EXPECT_FALSE(group.addDefaultStaticGroupTemplate(nullptr));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureDynamicGroup::addDefaultStaticGroupTemplate(bool) "
        "- Null static group template pointer");
    DriverFeatureStaticGroup first("T1");
    DriverFeatureStaticGroup second("T2");
    EXPECT_TRUE(group.addDefaultStaticGroupTemplate(&first));
    EXPECT_FALSE(group.addDefaultStaticGroupTemplate(&second));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureDynamicGroup::addDefaultStaticGroupTemplate() - "
        "Dynamic group static template already assigned");
    // The template can be assigned once; the refused second call leaves the first in place.
    EXPECT_EQ(group.getStaticGroupTemplate(), &first);
}

TEST(DriverFeatureDynamicGroup, PropertiesOfTheGroup)
{
    DriverFeatureDynamicGroup group("G");
    UpdateCounter updates;
    EXPECT_TRUE(group.setFeatureProperty("PJLCommand", "@PJL X"));
    std::string text;
    EXPECT_TRUE(group.getFeatureProperty("PJLCommand", text));
    EXPECT_EQ(text, "@PJL X");
    EXPECT_TRUE(group.getFeatureProperty("AddPSCallbackRoutine", text));  // empty reads fine
    // Writing a command text does not count as an update.
    EXPECT_EQ(updates.count(), 0);

    // The focus is stored without a range check: -7 is accepted although the group has no records,
    // and it reads back unchanged.
    EXPECT_TRUE(group.setFeatureProperty("RecordInFocus", -7));
    EXPECT_TRUE(group.setFeatureProperty("Visibility", false));
    EXPECT_TRUE(group.setFeaturePropertyWithConstraintControl("Sensitivity", false, true));
    // Three writes but two notifications: one of these calls stays silent.
    EXPECT_EQ(updates.count(), 2);
    int focus = 0;
    group.getFeatureProperty("RecordInFocus", focus);
    EXPECT_EQ(focus, -7);

    LogCapture log;
    int number = 0;
    EXPECT_FALSE(group.getFeatureProperty("CurrentIntValue", number));
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureDynamicGroup::getFeatureProperty(int) - "
              "Unrecognized property for group:  \"G.");
    // The type of a dynamic group cannot be changed through its properties.
    EXPECT_FALSE(group.setFeatureProperty("FeatureType", 8));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl"
        "(int) - Unrecognized property for group:  \"G.");
    EXPECT_FALSE(group.setFeatureProperty("FeatureInGroup", true));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl"
        "(bool) - Unrecognized feature property:  \"FeatureInGroup\" for feature \"G.");
    EXPECT_FALSE(group.setFeatureProperty("ValueString", "x"));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureDynamicGroup::setFeaturePropertyWithConstraintControl"
        "(string) - Unrecognized group property:  \"ValueString\" for group \"G.");
    // A group has no float properties at all, so even a key that is valid for text fails here,
    // with a message that does not name the key.
    float real = 0;
    EXPECT_FALSE(group.getFeatureProperty("Name", real));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureDynamicGroup::getFeatureProperty(float) - No float "
        "group properties for group:  \"G.");

    EXPECT_TRUE(group.imposeConstraint(2));
    EXPECT_FALSE(group.isUnconstrained());
    EXPECT_EQ(group.getConstraintIDList().count(2), 1u);
}

TEST(DriverFeatureDynamicGroup, RecordsAreBuiltFromMapsOfValueStrings)
{
    Recipients r;
    UpdateCounter updates;
    // The map needs an entry for every template member, even for L, which is UIOnly and whose text
    // is not looked at again here.
    AttributeMap record = makeMap({{"A", "x"}, {"B", "opt2"}, {"L", "anything"}});
    ASSERT_TRUE(r.group.addStaticGroupToDynamicGroup(record));
    EXPECT_EQ(r.group.getNumDynamicEntries(), 1);
    EXPECT_EQ(updates.count(), 1);

    LogCapture log;
    // The number of entries is compared before any name is looked up, so this map fails on its
    // size and the message does not mention L.
    AttributeMap tooSmall = makeMap({{"A", "x"}, {"B", "opt2"}});
    EXPECT_FALSE(r.group.addStaticGroupToDynamicGroup(tooSmall));
    EXPECT_EQ(
        log.single(),
        "ERROR/DriverFeature:  addStaticGroupToDynamicGroup() - Wrong number of entries in map");
    // Three entries pass the size check, but C stands where L is needed, so the lookup by member
    // name fails.
    AttributeMap missingL = makeMap({{"A", "x"}, {"B", "opt2"}, {"C", "y"}});
    EXPECT_FALSE(r.group.addStaticGroupToDynamicGroup(missingL));
    EXPECT_EQ(log.single(),
              "ERROR/DriverFeature:  addStaticGroupToDynamicGroup() - Feature not found in map:L");
    // Refused maps leave no partial record behind and send no notification.
    EXPECT_EQ(r.group.getNumDynamicEntries(), 1);
    EXPECT_EQ(updates.count(), 1);

    // An unknown option leaves that member at the template's current option.
    AttributeMap unknownOption = makeMap({{"A", "y"}, {"B", "opt9"}, {"L", ""}});
    ASSERT_TRUE(r.group.addStaticGroupToDynamicGroup(unknownOption));

    DriverFeatureStaticGroup* shown = r.group.getDynamicEntryByIndex(0);
    // The returned pointer is the template itself, now filled with record 0. The next successful
    // fetch overwrites these values, so they must be read before it.
    ASSERT_EQ(shown, &r.recordTemplate);
    EXPECT_EQ(r.value(r.a), "x");
    EXPECT_EQ(r.value(r.b), "opt2");
    shown = r.group.getDynamicEntryByIndex(1);
    EXPECT_EQ(r.value(r.a), "y");
    // The template showed opt2 just before this fetch, so opt1 was settled when the record was
    // added, not when it was loaded.
    EXPECT_EQ(r.value(r.b), "opt1");
    EXPECT_EQ(updates.count(), 2);  // loading a record never notifies

    EXPECT_EQ(r.group.getDynamicEntryByIndex(2), nullptr);
    EXPECT_EQ(r.group.getDynamicEntryByIndex(-1), nullptr);
    // Out-of-range indexes return null without a log message, unlike a fetch from a group that has
    // no template.
    EXPECT_TRUE(log.take().empty());
}

TEST(DriverFeatureDynamicGroup, AddingAndRemovingNotifyEvenWhileATicketLoads)
{
    Recipients r;
    UpdateCounter updates;
    setLoadingJobTicketFlag(true);
    for (const char* a : {"r0", "r1", "r2"}) {
        AttributeMap record = makeMap({{"A", a}, {"B", "opt3"}, {"L", ""}});
        ASSERT_TRUE(r.group.addStaticGroupToDynamicGroup(record));
    }
    r.group.setFeatureProperty("RecordInFocus", 2);
    // Three adds give three notifications although the loading flag is set; the focus write adds
    // none here.
    EXPECT_EQ(updates.count(), 3);

    EXPECT_TRUE(r.group.removeDynamicEntryByIndex(0));
    EXPECT_EQ(updates.count(), 4);
    // Index 2 was valid before the removal; with two records left it is past the end, so nothing
    // is removed and no notification is sent.
    EXPECT_FALSE(r.group.removeDynamicEntryByIndex(2));
    EXPECT_FALSE(r.group.removeDynamicEntryByIndex(-1));
    EXPECT_EQ(updates.count(), 4);
    EXPECT_EQ(r.group.getNumDynamicEntries(), 2);
    r.group.getDynamicEntryByIndex(0);
    // Later records move down by one, so r1 is now at index 0.
    EXPECT_EQ(r.value(r.a), "r1");
    int focus = 0;
    r.group.getFeatureProperty("RecordInFocus", focus);
    // Removal does not adjust the focus: it still reads 2 although the valid indexes are now 0 and
    // 1.
    EXPECT_EQ(focus, 2);
}

TEST(DriverFeatureDynamicGroup, DuplicateDetectionComparesValueStrings)
{
    Recipients r;
    AttributeMap empty;
    // Without records nothing can match, so even an empty map is no duplicate.
    EXPECT_FALSE(r.group.detectDuplicateRecord(empty));

    AttributeMap record = makeMap({{"A", "x"}, {"B", "opt2"}, {"L", ""}});
    r.group.addStaticGroupToDynamicGroup(record);
    AttributeMap other = makeMap({{"A", "z"}, {"B", "opt1"}, {"L", ""}});
    r.group.addStaticGroupToDynamicGroup(other);

    // An empty map names no member that could differ, so it matches as soon as one record exists.
    EXPECT_TRUE(r.group.detectDuplicateRecord(empty));
    // Just the members named in the map are compared; leaving out L does not prevent the match
    // with the second record.
    AttributeMap same = makeMap({{"A", "z"}, {"B", "opt1"}});
    EXPECT_TRUE(r.group.detectDuplicateRecord(same));
    // x comes from the first record and opt1 from the second. All named values must match within a
    // single record, so this is no duplicate.
    AttributeMap differs = makeMap({{"A", "x"}, {"B", "opt1"}});
    EXPECT_FALSE(r.group.detectDuplicateRecord(differs));

    LogCapture log;
    AttributeMap unknownMember = makeMap({{"L", ""}});
    // L belongs to the template, yet the search finds no such member in the stored records. That
    // logs a warning and counts as no match.
    EXPECT_FALSE(r.group.detectDuplicateRecord(unknownMember));
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 2u);  // one per record
    EXPECT_EQ(lines[0],
              "WARNING/DriverFeature:  DriverFeatureDynamicGroup::detectDuplicateRecord() - Cannot "
              "find test "
              "feature name in static group record");
}

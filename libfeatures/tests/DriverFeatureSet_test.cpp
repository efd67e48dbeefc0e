/*
 * Tests a feature set, which owns features, options and groups and keeps separate lists for plain
 * features, static groups and dynamic groups. Objects are first handed over with adopt, then
 * entered in a list through a plain pointer. buildSample makes the model that the lookup, reset
 * and dump tests share, so changing it affects the expected counts, the indexes and the golden
 * dump file. Further tests cover lookup by name after renames and later additions, and the hiding
 * of concealed text in the dump.
 */
#include <features/DriverFeatureSet.h>

#include <sstream>

#include <gtest/gtest.h>

#include "FeatureTestSupport.h"

using kest::test::LogCapture;
using kest::test::UpdateCounter;

namespace {

// Two steps are needed: adopt passes ownership to the set and returns a plain pointer, and
// addFeatureToFeatureSet makes the feature visible to lookups, reset and dump. The pointer stays
// owned by the set, so callers must not delete it.
DriverFeature* addFeature(DriverFeatureSet& set, const std::string& name, int type)
{
    DriverFeature* feature = set.adopt(std::make_unique<DriverFeature>(name));
    feature->setFeaturePropertyWithConstraintControl("FeatureType", type, true);
    set.addFeatureToFeatureSet(feature);
    return feature;
}

// Options are numbered in the order they are added, and the int values of a MultiSelect feature
// refer to that number.
DriverFeatureOption* addOption(DriverFeatureSet& set, DriverFeature* feature,
                               const std::string& name)
{
    DriverFeatureOption* option = set.adopt(std::make_unique<DriverFeatureOption>(name));
    feature->addOptionToFeature(option);
    return option;
}

// A small model: every feature type, a group holding two features and a nested group, and a
// dynamic group with its record template.
void buildSample(DriverFeatureSet& set)
{
    addFeature(set, "Label", FEATURE_TYPE_UIONLY);

    DriverFeature* paper = addFeature(set, "PaperSize", FEATURE_TYPE_MULTISELECT);
    paper->setFeaturePropertyWithConstraintControl("PSCommand", "<< /PageSize %s >> setpagedevice",
                                                   true);
    paper->setFeaturePropertyWithConstraintControl("ZOLTJTAttributeName", "media", true);
    DriverFeatureOption* letter = addOption(set, paper, "Letter");
    letter->setOptionProperty("PSCommand", "[612 792]");
    letter->setOptionProperty("ZOLTCommand", "na_letter");
    DriverFeatureOption* a4 = addOption(set, paper, "A4");
    a4->setOptionProperty("PSCommand", "[595 842]");
    a4->setOptionProperty("Sensitivity", false);
    // Index 1 is A4, since Letter was added first. Being insensitive does not stop an option from
    // being the default.
    paper->setFeaturePropertyWithConstraintControl("DefaultIntValue", 1, true);

    DriverFeature* copies = addFeature(set, "Copies", FEATURE_TYPE_INTENTRY);
    // The current value differs from the default, so a reset visibly changes 3 to 1.
    copies->setFeaturePropertyWithConstraintControl("CurrentIntValue", 3, true);
    copies->setFeaturePropertyWithConstraintControl("DefaultIntValue", 1, true);
    copies->setFeaturePropertyWithConstraintControl("PJLCommand", "@PJL SET COPIES=%d\n", true);
    copies->setFeaturePropertyWithConstraintControl("Visibility", false, true);

    DriverFeature* account = addFeature(set, "Account", FEATURE_TYPE_TEXTENTRY);
    // Account has a default text but no current one set here, while Passcode below has a current
    // text and no default. A reset must fill the first and empty the second.
    account->setFeaturePropertyWithConstraintControl("DefaultTextValue", "guest", true);
    account->setFeaturePropertyWithConstraintControl("AddPJLCallbackRoutine", "AccountPJL", true);
    DriverFeature* secret = addFeature(set, "Passcode", FEATURE_TYPE_TEXTENTRY);
    secret->setFeaturePropertyWithConstraintControl("CurrentTextValue", "4711", true);
    secret->setFeaturePropertyWithConstraintControl("Encrypted", true, true);

    DriverFeature* width = addFeature(set, "CustomWidth", FEATURE_TYPE_FLOATENTRY);
    // 8.25 and 8.5 are exact in binary, so the reset test can compare floats with EXPECT_EQ.
    width->setFeaturePropertyWithConstraintControl("CurrentFloatValue", 8.25f, true);
    width->setFeaturePropertyWithConstraintControl("DefaultFloatValue", 8.5f, true);
    width->setFeaturePropertyWithConstraintControl("Sensitivity", false, true);
    addFeature(set, "Recipients", FEATURE_TYPE_MVCLIST);

    DriverFeatureStaticGroup* inner =
        set.adopt(std::make_unique<DriverFeatureStaticGroup>("Holes"));
    DriverFeature* punch = addFeature(set, "Punch", FEATURE_TYPE_INTENTRY);
    // Group members are also entered in the flat feature list, so Punch can be found by name
    // without going through its group.
    inner->addFeatureToGroup(punch);
    // The order of these calls fixes the indexes the tests use: Holes is 0, Finishing 1 and
    // RecipientRecord 2.
    set.addStaticGroupToStaticGroupSet(inner);
    DriverFeatureStaticGroup* outer =
        set.adopt(std::make_unique<DriverFeatureStaticGroup>("Finishing"));
    outer->setFeatureProperty("PSCommand", "<< %s >> setpagedevice");
    outer->setFeatureProperty("ZOLTJTAttributeName", "finishings-col");
    DriverFeature* staple = addFeature(set, "Staple", FEATURE_TYPE_TEXTENTRY);
    outer->addFeatureToGroup(staple);
    // Holes becomes a member of Finishing and is also listed as a static group of its own.
    outer->addFeatureToGroup(inner);
    set.addStaticGroupToStaticGroupSet(outer);

    DriverFeatureStaticGroup* record =
        set.adopt(std::make_unique<DriverFeatureStaticGroup>("RecipientRecord"));
    record->addFeatureToGroup(addFeature(set, "RecipientName", FEATURE_TYPE_TEXTENTRY));
    record->setFeatureProperty("FeatureType", 7);
    set.addStaticGroupToStaticGroupSet(record);
    DriverFeatureDynamicGroup* dynamic =
        set.adopt(std::make_unique<DriverFeatureDynamicGroup>("RecipientList"));
    dynamic->setFeatureProperty("PJLCommand", "@PJL FAX\n");
    dynamic->setFeatureProperty("AddPJLCallbackRoutine", "NotDumped");
    dynamic->setFeatureProperty("Visibility", false);
    // The record template is shared: it is listed with the static groups and also serves the
    // dynamic group.
    dynamic->addDefaultStaticGroupTemplate(record);
    set.addDynamicGroupToDynamicGroupSet(dynamic);
}

}  // namespace

TEST(DriverFeatureSet, EmptyList)
{
    DriverFeatureSet set;
    LogCapture log;
    EXPECT_EQ(set.GetNumberOfFeatures(), 0);
    EXPECT_EQ(set.GetFeatureInFeatureListByIndex(0), nullptr);
    EXPECT_EQ(set.FindFeatureInFeatureList("Copies"), nullptr);
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  FindFeatureInFeatureList() - Did not find feature \"Copies\".");
    EXPECT_EQ(set.FindFeatureByAttribute("PSCommand", "x"), nullptr);
    // A failed search by attribute logs one warning as well; take() collects it.
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_FALSE(set.CreateOptionForFeature("Copies", "One", 0));

    std::ostringstream dump;
    set.dumpFeatureListValues(dump);
    // Even an empty model prints three line ends.
    EXPECT_EQ(dump.str(), "\n\n\n");

    UpdateCounter updates;
    set.setFeaturesToDefaultValues();
    // The notification is sent for the reset as a whole, so it comes even when there is no feature
    // to change.
    EXPECT_EQ(updates.count(), 1);
}

TEST(DriverFeatureSet, LookupsSearchFeaturesThenStaticThenDynamicGroups)
{
    DriverFeatureSet set;
    buildSample(set);
    // Ten plain features, including the group members Punch, Staple and RecipientName; the groups
    // themselves are not counted.
    EXPECT_EQ(set.GetNumberOfFeatures(), 10);
    EXPECT_EQ(set.GetFeatureInFeatureListByIndex(-1), nullptr);
    EXPECT_EQ(set.GetFeatureInFeatureListByIndex(10), nullptr);

    CoreFeature* punch = set.FindFeatureInFeatureList("Punch");  // a member, found in the flat list
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(punch->getFeatureType(), FEATURE_TYPE_INTENTRY);
    // Holes is not in the flat list, so the search goes on to the static groups.
    EXPECT_EQ(set.FindFeatureInFeatureList("Holes"), set.GetStaticGroupByIndex(0));
    EXPECT_EQ(set.FindFeatureInFeatureList("RecipientList"), set.GetDynamicGroupByIndex(0));

    // A group named like a feature loses to the feature.
    DriverFeatureStaticGroup* clash =
        set.adopt(std::make_unique<DriverFeatureStaticGroup>("Copies"));
    // This group becomes static group 3, which makes index 4 below the first one past the end.
    set.addStaticGroupToStaticGroupSet(clash);
    EXPECT_EQ(set.FindFeatureInFeatureList("Copies")->getFeatureType(), FEATURE_TYPE_INTENTRY);

    EXPECT_EQ(set.FindFeatureByAttribute("ZOLTJTAttributeName", "finishings-col"),
              set.GetStaticGroupByIndex(1));
    // The whole command text has to match; Finishing also has a PSCommand, but a different one.
    EXPECT_EQ(set.FindFeatureByAttribute("PSCommand", "<< /PageSize %s >> setpagedevice"),
              set.FindFeatureInFeatureList("PaperSize"));
    EXPECT_EQ(set.GetStaticGroupByIndex(4), nullptr);
}

TEST(DriverFeatureSet, LookupByNameFollowsRenamesAndListOrder)
{
    DriverFeatureSet set;
    DriverFeature* first = addFeature(set, "Tray", FEATURE_TYPE_MULTISELECT);
    // A null entry must not disturb the lookups, which go past this point to reach the second Tray
    // and Odd.
    set.addFeatureToFeatureSet(nullptr);
    DriverFeature* second = addFeature(set, "Tray", FEATURE_TYPE_MULTISELECT);
    // Any other kind of object in the feature list is asked for its name through its getter.
    DriverFeatureStaticGroup* odd = set.adopt(std::make_unique<DriverFeatureStaticGroup>("Odd"));
    set.addFeatureToFeatureSet(odd);
    DriverFeatureStaticGroup* group =
        set.adopt(std::make_unique<DriverFeatureStaticGroup>("Group"));
    set.addStaticGroupToStaticGroupSet(group);

    EXPECT_EQ(set.FindFeatureInFeatureList("Tray"), first);
    EXPECT_EQ(set.FindFeatureInFeatureList("Odd"), odd);

    first->setFeatureProperty("Name", "Bin");
    // With the first Tray renamed, the name passes to the next feature that bears it.
    EXPECT_EQ(set.FindFeatureInFeatureList("Tray"), second);
    EXPECT_EQ(set.FindFeatureInFeatureList("Bin"), first);
    odd->setFeatureProperty("Name", "Even");
    group->setFeatureProperty("Name", "Bin");  // loses to the feature of that name
    EXPECT_EQ(set.FindFeatureInFeatureList("Even"), odd);
    EXPECT_EQ(set.FindFeatureInFeatureList("Bin"), first);

    LogCapture log;
    EXPECT_EQ(set.FindFeatureInFeatureList("Odd"), nullptr);
    EXPECT_EQ(set.FindFeatureInFeatureList("Group"), nullptr);
    // One warning for each failed lookup: neither old name is found any more, although both
    // objects are still listed.
    EXPECT_EQ(log.take().size(), 2u);
}

TEST(DriverFeatureSet, LookupByNameSeesFeaturesAddedAndRenamedAfterALookup)
{
    DriverFeatureSet set;
    DriverFeature* first = addFeature(set, "Tray", FEATURE_TYPE_MULTISELECT);
    // Looking up before the list changes means that a remembered result would show as a wrong
    // answer below.
    EXPECT_EQ(set.FindFeatureInFeatureList("Tray"), first);
    DriverFeature* bin = addFeature(set, "Bin", FEATURE_TYPE_MULTISELECT);
    DriverFeature* twin = addFeature(set, "Tray", FEATURE_TYPE_MULTISELECT);
    EXPECT_EQ(set.FindFeatureInFeatureList("Bin"), bin);
    EXPECT_EQ(set.FindFeatureInFeatureList("Tray"), first);  // the first of a name wins

    first->setFeatureProperty("Name", "Old");
    // The twin was hidden behind the first Tray until now; the rename uncovers it.
    EXPECT_EQ(set.FindFeatureInFeatureList("Tray"), twin);
    EXPECT_EQ(set.FindFeatureInFeatureList("Old"), first);
    // A feature of another list renamed into a name of this one changes nothing here.
    DriverFeatureSet other;
    addFeature(other, "Elsewhere", FEATURE_TYPE_INTENTRY)->setFeatureProperty("Name", "Bin");
    EXPECT_EQ(set.FindFeatureInFeatureList("Bin"), bin);
    // Both features are now called Old and the earlier one in the list is returned. No Tray is
    // left, so the last lookup fails.
    twin->setFeatureProperty("Name", "Old");
    EXPECT_EQ(set.FindFeatureInFeatureList("Old"), first);
    LogCapture log;
    EXPECT_EQ(set.FindFeatureInFeatureList("Tray"), nullptr);
    EXPECT_EQ(log.take().size(), 1u);
}

TEST(DriverFeatureSet, ResetToDefaultsTouchesValuedFeaturesOnlyAndNotifiesOnce)
{
    DriverFeatureSet set;
    buildSample(set);
    // Created after buildSample, so the writes that set up the model are not counted.
    UpdateCounter updates;
    set.setFeaturesToDefaultValues();
    EXPECT_EQ(updates.count(), 1);

    int number = -1;
    std::string text;
    float real = 0;
    set.FindFeatureInFeatureList("PaperSize")->getFeatureProperty("CurrentIntValue", number);
    // The reset selects option 1, A4.
    EXPECT_EQ(number, 1);
    set.FindFeatureInFeatureList("Copies")->getFeatureProperty("CurrentIntValue", number);
    EXPECT_EQ(number, 1);
    set.FindFeatureInFeatureList("Account")->getFeatureProperty("CurrentTextValue", text);
    EXPECT_EQ(text, "guest");
    set.FindFeatureInFeatureList("Passcode")->getFeatureProperty("CurrentTextValue", text);
    // No default was set, so the reset clears the passcode text.
    EXPECT_EQ(text, "");
    set.FindFeatureInFeatureList("CustomWidth")->getFeatureProperty("CurrentFloatValue", real);
    EXPECT_EQ(real, 8.5f);
}

TEST(DriverFeatureSet, DumpOfASmallModel)
{
    DriverFeatureSet set;
    buildSample(set);
    std::ostringstream dump;
    set.dumpFeatureListValues(dump);
    kest::test::MaybeUpdateGolden("feature_set_dump.txt", dump.str());
    // The comparison is exact: a change to the dump's layout or to buildSample needs a new golden
    // file.
    EXPECT_EQ(dump.str(), kest::test::ReadGolden("feature_set_dump.txt"));
    // The concealed text never shows.
    EXPECT_EQ(dump.str().find("4711"), std::string::npos);
}

TEST(DriverFeatureSet, DumpHidesPasscodesEvenWithoutTheFlag)
{
    DriverFeatureSet set;
    // Encrypted is not set on this feature, unlike Passcode in buildSample, so the masking cannot
    // depend on that flag alone.
    DriverFeature* passcode = addFeature(set, "SecureSavedPassCode", FEATURE_TYPE_TEXTENTRY);
    passcode->setFeaturePropertyWithConstraintControl("CurrentTextValue", "2468", true);
    std::ostringstream dump;
    set.dumpFeatureListValues(dump);
    EXPECT_EQ(dump.str().find("2468"), std::string::npos);
    // Finding the mask shows that the entry was printed with its text hidden, not just left out.
    EXPECT_NE(dump.str().find("Text:****"), std::string::npos);
}

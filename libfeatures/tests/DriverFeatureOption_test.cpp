/*
 * Tests the string-keyed properties and the constraint ids of a feature option. Text and flag
 * properties have separate overloads, and a key is recognized only by the overload of its own
 * type. Unknown keys return false, leave the caller's variable alone and log one warning with the
 * key and the option's name.
 */
#include <features/DriverFeatureOption.h>

#include <gtest/gtest.h>

#include "FeatureTestSupport.h"

using kest::test::LogCapture;

TEST(DriverFeatureOption, NewOptionIsSensitiveVisibleEmptyAndUnconstrained)
{
    DriverFeatureOption option("A4");
    bool flag = false;
    EXPECT_TRUE(option.getOptionProperty("Sensitivity", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(option.getOptionProperty("Visibility", flag));
    EXPECT_TRUE(flag);
    // The variable never starts out empty, so the loop below cannot pass on an untouched string:
    // it still holds "A4" when the first key is read.
    std::string text = "x";
    EXPECT_TRUE(option.getOptionProperty("Name", text));
    EXPECT_EQ(text, "A4");
    for (const char* key :
         {"DisplayText", "PJLCommand", "PSCommand", "ZOLTCommand", "ZOLTTicketCommand"}) {
        EXPECT_TRUE(option.getOptionProperty(key, text)) << key;
        EXPECT_EQ(text, "") << key;
    }
    EXPECT_TRUE(option.isUnconstrained());
}

TEST(DriverFeatureOption, EveryPropertyRoundTripsThroughItsOwnAccessor)
{
    DriverFeatureOption option;
    for (const char* key :
         {"DisplayText", "Name", "PJLCommand", "PSCommand", "ZOLTCommand", "ZOLTTicketCommand"}) {
        const std::string value = std::string("value of ") + key;
        ASSERT_TRUE(option.setOptionProperty(key, value)) << key;
        std::string out;
        ASSERT_TRUE(option.getOptionProperty(key, out)) << key;
        EXPECT_EQ(out, value);
    }
    for (const char* key : {"Sensitivity", "Visibility"}) {
        ASSERT_TRUE(option.setOptionProperty(key, false)) << key;
        // Starting from the opposite value shows that the getter really wrote false.
        bool out = true;
        ASSERT_TRUE(option.getOptionProperty(key, out)) << key;
        EXPECT_FALSE(out) << key;
    }
    // An empty keyword is accepted.
    EXPECT_TRUE(option.setOptionProperty("Name", ""));
}

TEST(DriverFeatureOption, UnrecognizedKeysLogOneWarningAndChangeNothing)
{
    DriverFeatureOption option("Tray1");
    LogCapture log;

    std::string text = "untouched";
    // Keys are case-sensitive: "Name" exists, "name" does not.
    EXPECT_FALSE(option.getOptionProperty("name", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureOption::getOptionProperty(string&) - Unrecognized "
        "option property:  \"name\" for option \"Tray1\".");

    // The key is valid, but as a flag; the text getter refuses it without converting.
    EXPECT_FALSE(option.getOptionProperty("Sensitivity", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureOption::getOptionProperty(string&) - Unrecognized "
        "option property:  \"Sensitivity\" for option \"Tray1\".");

    bool flag = true;
    EXPECT_FALSE(option.getOptionProperty("Name", flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureOption::getOptionProperty(bool*) - Unrecognized "
        "option property:  \"Name\" for option \"Tray1\".");

    EXPECT_FALSE(option.setOptionProperty("Name", false));
    EXPECT_EQ(log.single(),
              "WARNING/DriverFeature:  DriverFeatureOption::setOptionProperty(bool) - Unrecognized "
              "option property:  \"Name\" for option \"Tray1\".");

    // The misspelled key is repeated in the expected message, so both must change together.
    EXPECT_FALSE(option.setOptionProperty("Visibilty", "x"));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeatureOption::setOptionProperty(string) - Unrecognized "
        "option property:  \"Visibilty\" for option \"Tray1\".");

    // A string literal reaches the text setter, not the flag setter.
    EXPECT_TRUE(option.setOptionProperty("PSCommand", "<< >>"));
    // Reading the text back confirms the overload. With plain bool and std::string overloads a
    // literal would go to bool, because a built-in pointer conversion outranks a user-defined one.
    EXPECT_TRUE(option.getOptionProperty("PSCommand", text));
    EXPECT_EQ(text, "<< >>");
    // The failed writes above left the name alone.
    ASSERT_TRUE(option.getOptionProperty("Name", text));
    EXPECT_EQ(text, "Tray1");
}

TEST(DriverFeatureOption, ConstraintMarksAreASetOfIds)
{
    DriverFeatureOption option;
    EXPECT_TRUE(option.imposeConstraint(7));
    // Ids are not counted: a second impose of 7 returns false and adds nothing, so one remove
    // lifts it.
    EXPECT_FALSE(option.imposeConstraint(7));
    EXPECT_EQ(option.constraintIDs().size(), 1u);
    EXPECT_FALSE(option.removeConstraint(3));

    EXPECT_TRUE(option.imposeConstraint(3));
    EXPECT_TRUE(option.removeConstraint(7));
    // Id 3 is still set; the option is free only when the last id is gone.
    EXPECT_FALSE(option.isUnconstrained());
    EXPECT_TRUE(option.removeConstraint(3));
    EXPECT_TRUE(option.isUnconstrained());
}

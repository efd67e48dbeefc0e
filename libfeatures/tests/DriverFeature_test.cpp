/*
 * Exercises a feature through its string keys, its option list, its constraint marks and its
 * record copy. Typed getters and setters look a key up in a sorted table and refuse keys of
 * another kind; a set of the current value or of certain flags also runs a global update callback.
 * One table of expected behaviour drives the main key tests, and Choice supplies a feature with
 * options where a selection is needed. Setup calls pass true as their last argument to stay
 * silent, and counters and captures are created before the calls they have to observe.
 */
#include <features/DriverFeature.h>

#include <gtest/gtest.h>

#include <features/FeatureAPI.h>
#include <features/FeatureProperties.h>

#include "FeatureTestSupport.h"

using kest::test::LogCapture;
using kest::test::UpdateCounter;

namespace {

// Stands for the C++ type of the accessor argument. This is separate from the FEATURE_VALUE_
// constants, which say what the feature itself holds: MaxTextLength is passed as an Int but needs
// a text feature.
enum class Kind { Text, Int, Float, Bool };

// One row per key a feature handles: the accessor kind, the value kind a set needs (-1: any) and
// whether a successful set runs the update callback.
struct KeyRow {
    const char* key;
    Kind kind;
    // The value -1 matches no case in makeKind, so such a row runs on the int kind that a new
    // feature starts with.
    int needsValueKind;
    bool notifies;
};

// Both the round trip and the refusal test walk this table, so a row with a wrong Kind fails in
// both. FeatureType and ValueString are not rows because the plain write and read does not suit
// them: FeatureType would refuse the sample -42, and ValueString converts what it is given.
const KeyRow kFeatureKeys[] = {
    {"AddPJLCallbackRoutine", Kind::Text, -1, false},
    {"AddPSCallbackRoutine", Kind::Text, -1, false},
    {"AddVRMKCallbackRoutine", Kind::Text, -1, false},
    {"CurrentFloatValue", Kind::Float, FEATURE_VALUE_FLOAT, true},
    {"CurrentIntValue", Kind::Int, FEATURE_VALUE_INT, true},
    {"CurrentTextValue", Kind::Text, FEATURE_VALUE_TEXT, true},
    {"DefaultFloatValue", Kind::Float, FEATURE_VALUE_FLOAT, false},
    {"DefaultIntValue", Kind::Int, FEATURE_VALUE_INT, false},
    {"DefaultTextValue", Kind::Text, FEATURE_VALUE_TEXT, false},
    {"DeferredFloatValue", Kind::Float, FEATURE_VALUE_FLOAT, false},
    {"DeferredIntValue", Kind::Int, FEATURE_VALUE_INT, false},
    {"DeferredTextValue", Kind::Text, FEATURE_VALUE_TEXT, false},
    {"Encrypted", Kind::Bool, FEATURE_VALUE_TEXT, true},
    {"FeatureInGroup", Kind::Bool, -1, false},
    {"FloatMaxValue", Kind::Float, FEATURE_VALUE_FLOAT, false},
    {"FloatMinValue", Kind::Float, FEATURE_VALUE_FLOAT, false},
    {"InstOptAttributeName", Kind::Text, -1, false},
    {"IntMaxValue", Kind::Int, FEATURE_VALUE_INT, false},
    {"IntMinValue", Kind::Int, FEATURE_VALUE_INT, false},
    {"MaxTextLength", Kind::Int, FEATURE_VALUE_TEXT, false},
    {"Name", Kind::Text, -1, false},
    {"NonVRMKAttributeName", Kind::Text, -1, false},
    {"OriginalFloatValue", Kind::Float, FEATURE_VALUE_FLOAT, false},
    {"OriginalIntValue", Kind::Int, FEATURE_VALUE_INT, false},
    {"OriginalTextValue", Kind::Text, FEATURE_VALUE_TEXT, false},
    {"PJLCommand", Kind::Text, -1, false},
    {"PSCommand", Kind::Text, -1, false},
    {"Sensitivity", Kind::Bool, -1, true},
    {"TextValidationCharSet", Kind::Text, FEATURE_VALUE_TEXT, false},
    {"Visibility", Kind::Bool, -1, true},
    {"ZOLTAttributeSyntax", Kind::Text, -1, false},
    {"ZOLTJTAttributeName", Kind::Text, -1, false},
    {"ZOLTOAAttributeName", Kind::Text, -1, false},
};

// A feature whose value kind is the one given (types 3, 4 and 2 imply text, float and int).
void makeKind(DriverFeature& feature, int valueKind)
{
    // The kind is reached through FeatureType, whose setter derives it. Passing true keeps this
    // setup from running the update callback.
    switch (valueKind) {
        case FEATURE_VALUE_TEXT:
            feature.setFeaturePropertyWithConstraintControl("FeatureType", 3, true);
            break;
        case FEATURE_VALUE_FLOAT:
            feature.setFeaturePropertyWithConstraintControl("FeatureType", 4, true);
            break;
        case FEATURE_VALUE_INT:
            feature.setFeaturePropertyWithConstraintControl("FeatureType", 2, true);
            break;
        default:
            break;
    }
}

// Gives the signature part of the expected log text. The getter labels show a pointer for int,
// float and bool although the callers pass plain variables, so these strings must follow the log
// wording and not the C++ declarations.
const char* accessorSuffix(Kind kind, bool setter)
{
    switch (kind) {
        case Kind::Text:
            return setter ? "(string)" : "(string&)";
        case Kind::Int:
            return setter ? "(int)" : "(int*)";
        case Kind::Float:
            return setter ? "(float)" : "(float*)";
        case Kind::Bool:
            return setter ? "(bool)" : "(bool*)";
    }
    // Reached only for a value outside the enum, since each named kind returns above.
    return "";
}

// Reads key through the accessor of kind; true when the getter succeeded.
bool getAs(DriverFeature& feature, const std::string& key, Kind kind)
{
    // These variables exist to select the overload; what the getter writes into them is dropped,
    // because the callers need just the result.
    std::string text;
    int number = 0;
    float real = 0.0f;
    bool flag = false;
    switch (kind) {
        case Kind::Text:
            return feature.getFeatureProperty(key, text);
        case Kind::Int:
            return feature.getFeatureProperty(key, number);
        case Kind::Float:
            return feature.getFeatureProperty(key, real);
        case Kind::Bool:
            return feature.getFeatureProperty(key, flag);
    }
    return false;
}

// Writes a fixed sample through the setter of the given kind and returns its result. The argument
// types choose the overload, so the explicit std::string and the f suffix matter: a bare literal
// could bind to another setter.
bool setAs(DriverFeature& feature, const std::string& key, Kind kind)
{
    switch (kind) {
        case Kind::Text:
            return feature.setFeatureProperty(key, std::string("t"));
        case Kind::Int:
            return feature.setFeatureProperty(key, 1);
        case Kind::Float:
            return feature.setFeatureProperty(key, 1.0f);
        case Kind::Bool:
            return feature.setFeatureProperty(key, true);
    }
    return false;
}

}  // namespace

TEST(DriverFeatureKeys, TableIsSortedForTheBinarySearch)
{
    // The comparison is strict, so it rejects duplicates as well as a wrong order. It compares
    // bytes, which puts upper case before lower case; a key inserted out of place could be missed
    // by the binary search.
    for (int i = 1; i < kest::kFeatureKeyCount; ++i) {
        EXPECT_LT(std::string(pDriverFeatureAttributeList[i - 1]), pDriverFeatureAttributeList[i]);
    }
    for (int i = 1; i < kest::kOptionKeyCount; ++i) {
        EXPECT_LT(std::string(pFeatureOptionAttributeList[i - 1]), pFeatureOptionAttributeList[i]);
    }
    // Pinning 0 and 39 catches a key added or dropped between these two, which the order check
    // alone would let through.
    EXPECT_EQ(kest::LookupFeatureKey("AddCallbackRoutine"), 0);
    EXPECT_EQ(kest::LookupFeatureKey("ZOLTOAAttributeName"), 39);
    EXPECT_EQ(kest::LookupFeatureKey("name"), -1);
}

TEST(DriverFeatureKeys, EveryKeyIsFoundAtItsIndexAndNothingElseIs)
{
    for (int i = 0; i < kest::kFeatureKeyCount; ++i)
        EXPECT_EQ(kest::LookupFeatureKey(pDriverFeatureAttributeList[i]), i);
    for (int i = 0; i < kest::kOptionKeyCount; ++i)
        EXPECT_EQ(kest::LookupOptionKey(pFeatureOptionAttributeList[i]), i);
    // Same length and first byte as a key, a prefix, a longer text, the empty key, and a key
    // that counts up to its first NUL byte.
    for (const char* other :
         {"IntMidValue", "Nam", "Names", "", "ZOLTOAAttributeNameAndMoreThanAnyKey"})
        EXPECT_EQ(kest::LookupFeatureKey(other), -1) << other;
    // The length 9 has to be given: the constructor without it would stop at the NUL byte and pass
    // plain Name, which would not test a string that goes on behind the NUL.
    EXPECT_EQ(kest::LookupFeatureKey(std::string("Name\0Tail", 9)), kest::LookupFeatureKey("Name"));
    EXPECT_EQ(kest::LookupOptionKey("name"), -1);
}

TEST(DriverFeatureKeys, EveryKeyRoundTripsWithItsKindAndNotifiesAsSpecified)
{
    for (const KeyRow& row : kFeatureKeys) {
        SCOPED_TRACE(row.key);
        // Each row gets a new feature, so a limit set by one row, such as IntMaxValue, can't make
        // a later row refuse its sample value.
        DriverFeature feature("F");
        makeKind(feature, row.needsValueKind);
        UpdateCounter updates;
        LogCapture log;
        switch (row.kind) {
            case Kind::Text: {
                ASSERT_TRUE(feature.setFeatureProperty(row.key, std::string("value")));
                std::string out;
                ASSERT_TRUE(feature.getFeatureProperty(row.key, out));
                EXPECT_EQ(out, "value");
                break;
            }
            case Kind::Int: {
                // A negative sample is accepted here because no limit has been declared on this
                // feature. The rows for the limits themselves and for MaxTextLength take it too.
                ASSERT_TRUE(feature.setFeatureProperty(row.key, -42));
                int out = 0;
                ASSERT_TRUE(feature.getFeatureProperty(row.key, out));
                EXPECT_EQ(out, -42);
                break;
            }
            case Kind::Float: {
                // 2.5 has an exact binary form, so the value can be compared with plain equality
                // after the round trip.
                ASSERT_TRUE(feature.setFeatureProperty(row.key, 2.5f));
                float out = 0;
                ASSERT_TRUE(feature.getFeatureProperty(row.key, out));
                EXPECT_EQ(out, 2.5f);
                break;
            }
            case Kind::Bool: {
                // Sensitivity and Visibility are written as false, the other bool keys as true.
                // The variable out starts at the opposite, so a getter that returns true without
                // writing is caught.
                const bool value =
                    std::string(row.key) != "Sensitivity" && std::string(row.key) != "Visibility";
                ASSERT_TRUE(feature.setFeatureProperty(row.key, value));
                bool out = !value;
                ASSERT_TRUE(feature.getFeatureProperty(row.key, out));
                EXPECT_EQ(out, value);
                break;
            }
        }
        // The set accounts for the one possible callback. A getter that notified, or a setter that
        // did so twice, would fail here.
        EXPECT_EQ(updates.count(), row.notifies ? 1 : 0);
        EXPECT_TRUE(log.take().empty());
    }
}

TEST(DriverFeatureKeys, AccessorsOfAnotherKindRefuseTheKey)
{
    const Kind kinds[] = {Kind::Text, Kind::Int, Kind::Float, Kind::Bool};
    for (const KeyRow& row : kFeatureKeys) {
        for (Kind other : kinds) {
            if (other == row.kind) continue;
            SCOPED_TRACE(std::string(row.key) + " " + accessorSuffix(other, true));
            // The feature keeps its initial int kind because the refusal depends on key and
            // overload alone. CurrentTextValue passed to the int setter is therefore reported as
            // an unrecognized key, not as a value of the wrong kind.
            DriverFeature feature("F");
            LogCapture log;
            EXPECT_FALSE(getAs(feature, row.key, other));
            // The text getter words its warning differently from the other three: one space before
            // the key instead of two, and a closing quote after the feature name. The strings are
            // compared whole, so both forms are built here.
            const std::string getterPrefix =
                other == Kind::Text
                    ? "WARNING/DriverFeature:  DriverFeature::getFeatureProperty(string&) "
                      "- Unrecognized feature property: \""
                    : std::string("WARNING/DriverFeature:  DriverFeature::getFeatureProperty") +
                          accessorSuffix(other, false) + " - Unrecognized feature property:  \"";
            const std::string getterEnd =
                other == Kind::Text ? "\" for feature \"F\"." : "\" for feature \"F.";
            EXPECT_EQ(log.single(), getterPrefix + row.key + getterEnd);

            EXPECT_FALSE(setAs(feature, row.key, other));
            EXPECT_EQ(log.single(),
                      std::string("WARNING/DriverFeature:  DriverFeature::setFeatureProperty") +
                          accessorSuffix(other, true) + " - Unrecognized feature property:  \"" +
                          row.key + "\" for feature \"F.");
        }
    }
}

TEST(DriverFeatureKeys, ReservedAndForeignKeysAreUnknownToEveryAccessor)
{
    // Being in the lookup table is not enough to be readable or writable: AddCallbackRoutine is
    // found at index 0, yet the accessors refuse it in each of the four kinds.
    for (const char* key :
         {"AddCallbackRoutine", "AddCallbackType", "RecordInFocus", "ZOLTCommand", "name", ""}) {
        for (Kind kind : {Kind::Text, Kind::Int, Kind::Float, Kind::Bool}) {
            SCOPED_TRACE(std::string(key) + accessorSuffix(kind, true));
            DriverFeature feature("F");
            makeKind(feature, FEATURE_VALUE_TEXT);
            LogCapture log;
            EXPECT_FALSE(getAs(feature, key, kind));
            EXPECT_FALSE(setAs(feature, key, kind));
            // One line comes from the getter and one from the setter, so neither refusal is silent
            // or reported twice.
            EXPECT_EQ(log.take().size(), 2u);
        }
    }
}

TEST(DriverFeatureKeys, AValueOfTheWrongKindIsWarnedAboutAndNotStored)
{
    struct Case {
        int featureType;
        const char* key;
        Kind kind;
        const char* warning;
    };
    // Each row pairs a key with a type that gives the feature another value kind than the key
    // needs: type 3 makes it text and type 2 makes it int. MaxTextLength takes an int argument but
    // belongs to text features, so it fails on type 2.
    const Case cases[] = {
        {3, "CurrentIntValue", Kind::Int,
         "DriverFeature::setFeatureProperty(int) - Attempt to set feature property:  "
         "\"CurrentIntValue\" for feature "
         "\"F\" to 5where the feature is not a int valued feature."},
        {2, "MaxTextLength", Kind::Int,
         "DriverFeature::setFeatureProperty(int) - Attempt to set feature property:  "
         "\"MaxTextLength\" for feature "
         "\"F\" to 5where the feature is not a text valued feature."},
        {2, "DefaultTextValue", Kind::Text,
         "DriverFeature::setFeatureProperty(string) - Attempt to set feature property:  "
         "\"DefaultTextValue\" for "
         "feature \"F\" to abcwhere the feature is not a text valued feature."},
        {3, "CurrentFloatValue", Kind::Float,
         "DriverFeature::setFeatureProperty(float) - Attempt to set feature property:  "
         "\"CurrentFloatValue\" for "
         "feature \"F\" to 1.500000where the feature is not a float valued feature."},
        {2, "Encrypted", Kind::Bool,
         "DriverFeature::setFeatureProperty(bool) - Attempt to set feature property:  "
         "\"Encrypted\" for feature "
         "\"F\" to Truewhere the feature is not a text valued feature."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        DriverFeature feature("F");
        feature.setFeaturePropertyWithConstraintControl("FeatureType", c.featureType, true);
        UpdateCounter updates;
        LogCapture log;
        switch (c.kind) {
            case Kind::Int: {
                // The setter returns true although nothing is stored, because the key itself was
                // recognized. A caller can't detect this case from the result; the warning is the
                // only sign.
                EXPECT_TRUE(feature.setFeatureProperty(c.key, 5));
                // The start values in these branches differ from the expected ones, so the 0, the
                // empty text and the false must come from the getter.
                int out = -1;
                feature.getFeatureProperty(c.key, out);
                EXPECT_EQ(out, 0);
                break;
            }
            case Kind::Text: {
                EXPECT_TRUE(feature.setFeatureProperty(c.key, "abc"));
                std::string out = "x";
                feature.getFeatureProperty(c.key, out);
                EXPECT_EQ(out, "");
                break;
            }
            case Kind::Float: {
                // The number appears in the warning with six decimals, so 1.5 is expected as
                // 1.500000.
                EXPECT_TRUE(feature.setFeatureProperty(c.key, 1.5f));
                float out = -1;
                feature.getFeatureProperty(c.key, out);
                EXPECT_EQ(out, 0.0f);
                break;
            }
            case Kind::Bool: {
                EXPECT_TRUE(feature.setFeatureProperty(c.key, true));
                bool out = true;
                feature.getFeatureProperty(c.key, out);
                EXPECT_FALSE(out);
                break;
            }
        }
        // single() also covers the read above: the getter must add no warning of its own when the
        // feature holds another kind.
        EXPECT_EQ(log.single(), std::string("WARNING/DriverFeature:  ") + c.warning);
        EXPECT_EQ(updates.count(), 0);
    }
}

TEST(DriverFeatureKeys, ConcealedTextNeverReachesTheLog)
{
    DriverFeature feature("Passcode");
    // The order of these three calls matters. Type 3 gives the text kind that Encrypted needs in
    // order to be stored; the value kind is then switched to 1, int, so that the text set below
    // hits the wrong-kind warning, which normally quotes the value.
    feature.setFeaturePropertyWithConstraintControl("FeatureType", 3, true);
    feature.setFeaturePropertyWithConstraintControl("Encrypted", true, true);
    feature.setFeaturePropertyWithConstraintControl("FeatureValueType", 1, true);
    LogCapture log;
    EXPECT_TRUE(feature.setFeatureProperty("CurrentTextValue", "1234"));
    const std::string line = log.single();
    EXPECT_EQ(line.find("1234"), std::string::npos);
    // The mask has to stand where the value would be. Without this check the test would also pass
    // if the warning had been dropped or reworded to leave the value out.
    EXPECT_NE(line.find("to ****where"), std::string::npos) << line;
}

TEST(DriverFeatureTypes, FeatureTypeSetsTheValueKindAndIsRangeChecked)
{
    DriverFeature feature("F");
    int type = -1;
    int kind = -1;
    ASSERT_TRUE(feature.getFeatureProperty("FeatureType", type));
    ASSERT_TRUE(feature.getFeatureProperty("FeatureValueType", kind));
    EXPECT_EQ(type, FEATURE_TYPE_MULTISELECT);
    EXPECT_EQ(kind, FEATURE_VALUE_INT);

    // Each pair is a feature type and the value kind it brings: 1 is int, 2 is text and 3 is
    // float. Types 1 and 2 both give int, since a MultiSelect holds the index of its option.
    const std::pair<int, int> typeToKind[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}};
    for (auto [newType, expectedKind] : typeToKind) {
        ASSERT_TRUE(feature.setFeatureProperty("FeatureType", newType));
        feature.getFeatureProperty("FeatureValueType", kind);
        EXPECT_EQ(kind, expectedKind) << newType;
    }
    // Types 5 to 8 keep the kind.
    feature.setFeatureProperty("FeatureType", 3);
    // The type was put back to 3 just before this loop. The pairs above ended with type 4 and so
    // with a float kind, and the check for text would fail without that step.
    for (int keeps = 5; keeps <= 8; ++keeps) {
        ASSERT_TRUE(feature.setFeatureProperty("FeatureType", keeps));
        feature.getFeatureProperty("FeatureValueType", kind);
        EXPECT_EQ(kind, FEATURE_VALUE_TEXT);
    }

    LogCapture log;
    EXPECT_FALSE(feature.setFeatureProperty("FeatureType", 9));
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeature::setFeatureProperty(int) - Invalid feature property "
        "value \"9\" for feature property \"FeatureType\" for feature \"F.");
    // Types run from 0 to 8 and value kinds end at 3, so -1 and 4 are just outside. Each refusal
    // logs one line and leaves the type at 8, the last one the loop set.
    EXPECT_FALSE(feature.setFeatureProperty("FeatureType", -1));
    EXPECT_FALSE(feature.setFeatureProperty("FeatureValueType", 4));
    EXPECT_EQ(log.take().size(), 2u);
    EXPECT_EQ(feature.getFeatureType(), 8);
}

namespace {

// A MultiSelect feature with the given option names; the options live as long as the fixture.
struct Choice {
    explicit Choice(std::initializer_list<const char*> names, const char* featureName = "Tray")
        : feature(featureName)
    {
        for (const char* name : names) {
            // The feature is handed a raw pointer while the vector keeps ownership. As each option
            // has its own heap block, the pointers stay valid when the vector grows.
            options.push_back(std::make_unique<DriverFeatureOption>(name));
            feature.addOptionToFeature(options.back().get());
        }
    }
    // The index must be a valid one: the fetched option is used without a null check, and an index
    // out of range yields nullptr.
    bool sensitive(int index)
    {
        bool flag = false;
        feature.fetchOptionByIndex(index)->getOptionProperty("Sensitivity", flag);
        return flag;
    }
    // Gives the index of the selected option, or -1 if the read leaves the variable unwritten.
    int current()
    {
        int value = -1;
        feature.getFeatureProperty("CurrentIntValue", value);
        return value;
    }

    DriverFeature feature;
    std::vector<std::unique_ptr<DriverFeatureOption>> options;
};

}  // namespace

TEST(DriverFeatureValueString, ConvertsInBothDirectionsForEachType)
{
    struct Case {
        int type;
        const char* written;
        bool writeResult;
        const char* readBack;
    };
    // An int is read from the leading digits: 12abc gives 12, abc gives 0, and 99999999999 is held
    // at the int maximum of 2147483647. Floats follow the same idea and read back with six
    // decimals, so 2.5mm becomes 2.500000. Text is passed through as it is.
    const Case cases[] = {
        {2, "abc", true, "0"},
        {2, "12abc", true, "12"},
        {2, "-3", true, "-3"},
        {2, "99999999999", true, "2147483647"},
        {4, "2.5mm", true, "2.500000"},
        {4, "x", true, "0.000000"},
        {3, "any text", true, "any text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.written);
        DriverFeature feature("F");
        feature.setFeaturePropertyWithConstraintControl("FeatureType", c.type, true);
        UpdateCounter updates;
        EXPECT_EQ(feature.setFeatureProperty("ValueString", c.written), c.writeResult);
        // The callback runs once even when the text holds no number, because a 0 is stored in that
        // case too.
        EXPECT_EQ(updates.count(), 1);
        std::string out;
        ASSERT_TRUE(feature.getFeatureProperty("ValueString", out));
        EXPECT_EQ(out, c.readBack);
    }
}

// A declared limit holds on every way a current value is set; a value past it is refused with one
// line and the previous value stays. Without a declaration there is no limit on that side.
TEST(DriverFeatureLimits, ValuesOutsideTheDeclaredLimitsAreRefused)
{
    struct Case {
        bool declareMin;
        bool declareMax;
        const char* written;
        bool accepted;
    };
    // Both ends belong to the range: 1 and 9999 pass, 0 and 10000 do not. The last three rows
    // leave out a side and show that a value is then accepted there, for example -5 without a
    // minimum.
    const Case cases[] = {
        {true, true, "1", true},      {true, true, "9999", true},
        {true, true, "0", false},     {true, true, "-5", false},
        {true, true, "10000", false}, {true, true, "2147483647", false},
        {false, true, "-5", true},    {true, false, "2147483647", true},
        {false, false, "-5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written) + (c.declareMin ? " min" : "") +
                     (c.declareMax ? " max" : ""));
        DriverFeature feature("Copies");
        feature.setFeaturePropertyWithConstraintControl("FeatureType", FEATURE_TYPE_INTENTRY, true);
        if (c.declareMin) feature.setFeaturePropertyWithConstraintControl("IntMinValue", 1, true);
        if (c.declareMax)
            feature.setFeaturePropertyWithConstraintControl("IntMaxValue", 9999, true);
        // 7 lies inside each declared range, so it is stored in all rows and serves as the value
        // that must survive a refusal.
        ASSERT_TRUE(feature.setFeatureProperty("CurrentIntValue", 7));
        LogCapture log;
        // The same number is written twice, once as text and once as an int, because the limit has
        // to hold on both routes. A refused row therefore logs two lines.
        EXPECT_EQ(feature.setFeatureProperty("ValueString", c.written), c.accepted);
        const int number = std::stoi(c.written);
        EXPECT_EQ(feature.setFeatureProperty("CurrentIntValue", number), c.accepted);
        int current = 0;
        feature.getFeatureProperty("CurrentIntValue", current);
        EXPECT_EQ(current, c.accepted ? number : 7);
        const auto lines = log.take();
        EXPECT_EQ(lines.size(), c.accepted ? 0u : 2u);
        if (!c.accepted) {
            // The fixed range text fits each refused row, since all of those declare both limits.
            EXPECT_EQ(lines[0],
                      "ERROR/DriverFeature:  DriverFeature::setFeatureProperty() - Value \"" +
                          std::string(c.written) +
                          "\" outside the range 1..9999 of feature \"Copies\", "
                          "value not changed.");
        }
    }

    DriverFeature name("SavedFilename");
    name.setFeaturePropertyWithConstraintControl("FeatureType", FEATURE_TYPE_TEXTENTRY, true);
    name.setFeaturePropertyWithConstraintControl("MaxTextLength", 64, true);
    // 64 characters is exactly the limit and must be accepted, which also sets the text that has
    // to remain after the two refusals.
    ASSERT_TRUE(name.setFeatureProperty("ValueString", std::string(64, 'a')));
    LogCapture log;
    // 100 times 1024 gives the 102400 characters named in the log line. The message reports the
    // length and not the text, so a huge input does not end up in the log. The 65 characters below
    // are the smallest length that is too long.
    EXPECT_FALSE(name.setFeatureProperty("ValueString", std::string(100 * 1024, 'b')));
    EXPECT_FALSE(name.setFeatureProperty("CurrentTextValue", std::string(65, 'c')));
    std::string current;
    name.getFeatureProperty("CurrentTextValue", current);
    EXPECT_EQ(current, std::string(64, 'a'));
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        "ERROR/DriverFeature:  DriverFeature::setFeatureProperty() - Text of 102400 characters "
        "longer than 64 for feature \"SavedFilename\", value not changed.");
}

TEST(DriverFeatureValueString, MultiSelectUsesOptionNames)
{
    Choice choice({"Auto", "Tray1", "Tray1", "Tray2"});
    UpdateCounter updates;
    EXPECT_TRUE(choice.feature.setFeatureProperty("ValueString", "Tray1"));
    EXPECT_EQ(choice.current(), 1);  // the first of two equal names
    EXPECT_TRUE(choice.feature.setFeatureProperty("ValueString", "Tray2"));
    EXPECT_EQ(choice.current(), 3);
    std::string out;
    EXPECT_TRUE(choice.feature.getFeatureProperty("ValueString", out));
    EXPECT_EQ(out, "Tray2");
    EXPECT_EQ(updates.count(), 2);

    LogCapture log;
    // An unknown option name is reported through the result alone: no callback, no log line, and
    // the selection stays at index 3. This differs from the numeric types, where text that can't
    // be converted is stored as 0.
    EXPECT_FALSE(choice.feature.setFeatureProperty("ValueString", "Tray9"));
    EXPECT_EQ(choice.current(), 3);
    EXPECT_EQ(updates.count(), 2);
    EXPECT_TRUE(log.take().empty());
}

TEST(DriverFeatureValueString, FeaturesWithoutAReadableValue)
{
    // A new feature is a MultiSelect without options: no current option.
    DriverFeature empty("New");
    // The read turns the current index into an option name, and with no options any index is out
    // of range. The error therefore comes from fetchOptionByIndex, and the caller's string is not
    // touched.
    LogCapture log;
    std::string out = "untouched";
    EXPECT_FALSE(empty.getFeatureProperty("ValueString", out));
    EXPECT_EQ(
        log.single(),
        "ERROR/DriverFeature:  DriverFeature::fetchOptionByIndex() - Attempt to fetch feature "
        "option with index out of range for feature \"New\".");

    DriverFeature uiOnly("Label");
    uiOnly.setFeaturePropertyWithConstraintControl("FeatureType", 0, true);
    UpdateCounter updates;
    // With type 0 there is no value to store, so the set reports success without a callback, while
    // the read below fails with a warning.
    EXPECT_TRUE(uiOnly.setFeatureProperty("ValueString", "x"));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_FALSE(uiOnly.getFeatureProperty("ValueString", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeature::getFeatureProperty(string&) - Unrecognized value "
        "type for feature property: \"ValueString\" for feature \"Label\".");
}

TEST(DriverFeature, PostScriptRoutineReadsAsAbsentWhenEmptyUnlikeThePJLRoutine)
{
    DriverFeature feature("F");
    LogCapture log;
    std::string out = "untouched";
    // An empty PostScript routine gives false without a warning and leaves the string alone, so
    // false does not always mean an unknown key. A group differs here: it returns true and an
    // empty string for the same key.
    EXPECT_FALSE(feature.getFeatureProperty("AddPSCallbackRoutine", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(feature.getFeatureProperty("AddPJLCallbackRoutine", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(log.take().empty());
}

TEST(DriverFeatureNotification, SuppressAndTheLoadingFlagSilenceTheCallback)
{
    DriverFeature feature("F");
    feature.setFeaturePropertyWithConstraintControl("FeatureType", 2, true);
    UpdateCounter updates;

    // The last argument silences the callback for this one call; the value is stored all the same,
    // as the next set relies on when it writes 4 again.
    EXPECT_TRUE(feature.setFeaturePropertyWithConstraintControl("CurrentIntValue", 4, true));
    EXPECT_EQ(updates.count(), 0);
    EXPECT_TRUE(feature.setFeatureProperty("CurrentIntValue", 4));  // the same value notifies too
    EXPECT_EQ(updates.count(), 1);
    EXPECT_TRUE(feature.setFeatureProperty("DefaultIntValue", 4));
    EXPECT_EQ(updates.count(), 1);

    // The flag is global and silences sets on features while it is on, though the values are still
    // stored. It must be switched off again here, or later tests that count callbacks would see
    // none.
    setLoadingJobTicketFlag(true);
    EXPECT_TRUE(feature.setFeatureProperty("CurrentIntValue", 5));
    EXPECT_TRUE(feature.setFeatureProperty("Visibility", false));
    EXPECT_EQ(updates.count(), 1);
    setLoadingJobTicketFlag(false);
    int value = 0;
    feature.getFeatureProperty("CurrentIntValue", value);
    EXPECT_EQ(value, 5);

    // With no callback registered a notifying set must still succeed.
    setDriverFeatureUpdateCallback(nullptr);
    EXPECT_TRUE(feature.setFeatureProperty("CurrentIntValue", 6));
}

TEST(DriverFeatureOptions, OptionOperationsNeedAMultiSelect)
{
    DriverFeatureOption option("A");
    DriverFeature number("Copies");
    number.setFeaturePropertyWithConstraintControl("FeatureType", 2, true);
    LogCapture log;
    // Eight operations follow on a feature that holds a number, and each has to fail with its own
    // none value: false, -1 or nullptr.
    EXPECT_FALSE(number.addOptionToFeature(&option));
    EXPECT_EQ(number.getFeatureOptionCount(), -1);
    EXPECT_EQ(number.fetchOptionIndexByName("A"), -1);
    EXPECT_EQ(number.fetchCurrentOption(), nullptr);
    EXPECT_EQ(number.fetchOptionByName("A"), nullptr);
    EXPECT_EQ(number.fetchOptionByIndex(0), nullptr);
    EXPECT_EQ(number.fetchOptionByAttribute("Name", "A"), nullptr);
    EXPECT_EQ(number.fetchOptionIndexByAttribute("Name", "A"), -1);
    const auto lines = log.take();
    // One line per call means that a lookup built on another one must not report the same failure
    // twice. The positions in this list follow the order of the calls, so index 5 is
    // fetchOptionByIndex.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(
        lines[0],
        "ERROR/DriverFeature:  DriverFeature::addOptionToFeature() - Attempt to add feature option "
        "\"A\" to non-combobox feature \"Copies\".");
    EXPECT_EQ(lines[1],
              "ERROR/DriverFeature:  DriverFeature::getFeatureOptionCount() - Attempt to get "
              "feature option "
              "count of non-combobox feature \"Copies\".");
    EXPECT_EQ(lines[5],
              "ERROR/DriverFeature:  DriverFeature::fetchOptionByIndex() - Attempt to fetch "
              "feature option "
              "of non-combobox feature \"Copies\".");

    // A new feature is already a MultiSelect, so the call gets past the type check and reaches the
    // one for a null option.
    DriverFeature choice("Tray");
    EXPECT_FALSE(choice.addOptionToFeature(nullptr));
    EXPECT_EQ(
        log.single(),
        "ERROR/DriverFeature:  DriverFeature::addOptionToFeature() - Attempt to add null feature "
        "option to feature for feature \"Tray\".");
}

TEST(DriverFeatureOptions, LookupsByNameIndexAndAttribute)
{
    Choice choice({"A", "B", "C"});
    choice.options[2]->setOptionProperty("ZOLTCommand", "tray-3");
    EXPECT_EQ(choice.feature.getFeatureOptionCount(), 3);
    EXPECT_EQ(choice.feature.fetchOptionIndexByName("C"), 2);
    EXPECT_EQ(choice.feature.fetchOptionByName("B"), choice.options[1].get());
    EXPECT_EQ(choice.feature.fetchOptionByIndex(2), choice.options[2].get());
    EXPECT_EQ(choice.feature.fetchOptionIndexByAttribute("ZOLTCommand", "tray-3"), 2);
    EXPECT_EQ(choice.feature.fetchOptionByAttribute("ZOLTCommand", "tray-3"),
              choice.options[2].get());

    LogCapture log;
    // The lookups that return an index treat a miss as a normal answer and stay silent, while
    // those that return an option log a line. Code that only probes for a name can use the index
    // form without filling the log.
    EXPECT_EQ(choice.feature.fetchOptionIndexByName("c"), -1);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(choice.feature.fetchOptionByName("c"), nullptr);
    EXPECT_EQ(
        log.single(),
        "WARNING/DriverFeature:  DriverFeature::fetchOptionByName() - Option \"c\" of feature "
        "\"Tray\" was not found.");
    EXPECT_EQ(choice.feature.fetchOptionByIndex(3), nullptr);
    EXPECT_EQ(choice.feature.fetchOptionByIndex(-1), nullptr);
    EXPECT_EQ(log.take().size(), 2u);
    // Attribute lookups follow the same split: the index form is silent, the option form logs.
    EXPECT_EQ(choice.feature.fetchOptionIndexByAttribute("ZOLTCommand", "none"), -1);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(choice.feature.fetchOptionByAttribute("ZOLTCommand", "none"), nullptr);
    EXPECT_EQ(log.take().size(), 1u);
}

TEST(DriverFeatureOptions, DisablingTheCurrentOptionMovesTheValueToTheNextAvailable)
{
    struct Case {
        std::vector<int> alreadyInsensitive;
        int expectedCurrent;
        bool expectError;
    };
    // The current option is A at index 0 in each row. With B and C free the value moves to 1; with
    // B taken it moves to 2; with both taken there is nowhere to go, so it reads 0 and an error is
    // logged.
    const Case cases[] = {
        {{}, 1, false},
        {{1}, 2, false},
        {{1, 2}, 0, true},
    };
    for (const Case& c : cases) {
        Choice choice({"A", "B", "C"});
        for (int index : c.alreadyInsensitive)
            choice.options[index]->setOptionProperty("Sensitivity", false);
        // Both observers start after the setup above, so they record the effects of disableOption
        // alone.
        UpdateCounter updates;
        LogCapture log;
        // The call succeeds even when no replacement is found, because the option has been marked.
        // The callback depends on the value having moved.
        EXPECT_TRUE(choice.feature.disableOption("A", 11, false));
        EXPECT_EQ(choice.current(), c.expectedCurrent);
        EXPECT_EQ(updates.count(), c.expectError ? 0 : 1);
        const auto lines = log.take();
        if (c.expectError) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0],
                      "ERROR/DriverFeature:  DriverFeatureOption::findNextAvailableOption() - No "
                      "options are "
                      "available!");
        } else {
            EXPECT_TRUE(lines.empty());
        }
        EXPECT_FALSE(choice.sensitive(0));
        // Mark 11 is on the option in all rows. The last argument was false, so the option is
        // greyed out but stays visible.
        EXPECT_FALSE(choice.options[0]->isUnconstrained());
        bool visible = false;
        choice.options[0]->getOptionProperty("Visibility", visible);
        EXPECT_TRUE(visible);
    }
}

TEST(DriverFeatureOptions, DisablingAnotherOptionOnlyMarksIt)
{
    Choice choice({"A", "B", "C"});
    UpdateCounter updates;
    EXPECT_TRUE(choice.feature.disableOption("C", 4, true));
    // The result stays true for a repeated mark, unlike imposeConstraint on a feature, which
    // returns false. The marks form a set, so a single 4 is left.
    EXPECT_TRUE(choice.feature.disableOption("C", 4, true));  // an existing mark is no error
    EXPECT_EQ(choice.current(), 0);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_FALSE(choice.sensitive(2));
    bool visible = true;
    choice.options[2]->getOptionProperty("Visibility", visible);
    EXPECT_FALSE(visible);
    // C is not the current option, so the selection stays at 0 and nothing is notified. Passing
    // true as the last argument also hid the option.
    EXPECT_EQ(choice.options[2]->constraintIDs(), std::set<ConstraintID>{4});

    LogCapture log;
    EXPECT_FALSE(choice.feature.disableOption("D", 4, false));
    EXPECT_EQ(log.take().size(), 1u);
}

TEST(DriverFeatureOptions, NextAvailableOptionWrapsRound)
{
    Choice choice({"A", "B", "C"});
    // The argument is both the start and the result. The search begins at the next index, so from
    // 2, the last of three options, it wraps to 0.
    int index = 2;
    EXPECT_TRUE(choice.feature.findNextAvailableOption(index));
    EXPECT_EQ(index, 0);
    index = 3;  // the option count: every option is examined, from 0
    EXPECT_TRUE(choice.feature.findNextAvailableOption(index));
    EXPECT_EQ(index, 0);
    choice.options[0]->setOptionProperty("Sensitivity", false);
    index = 1;
    // Starting at 1, option 2 is the next one in line and is available, so the search ends before
    // it comes round to the disabled option 0.
    EXPECT_TRUE(choice.feature.findNextAvailableOption(index));
    EXPECT_EQ(index, 2);

    Choice single({"Only"});
    single.feature.setFeaturePropertyWithConstraintControl("DefaultIntValue", 0, true);
    index = 0;
    LogCapture log;
    // The start index itself is no candidate: the only option is available, but the search fails
    // because there is no other. That is why the option count is used as the start when all
    // options are to be tried.
    EXPECT_FALSE(single.feature.findNextAvailableOption(index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(log.take().size(), 1u);
}

TEST(DriverFeatureConstraints, MarksOnTheFeature)
{
    DriverFeature feature("F");
    EXPECT_TRUE(feature.isUnconstrained());
    EXPECT_TRUE(feature.imposeConstraint(5));
    // Marks form a set of ids: adding one twice gives false, as does removing one that is absent.
    // Negative ids are allowed, and the feature is free again only when the last mark has gone.
    EXPECT_FALSE(feature.imposeConstraint(5));
    EXPECT_TRUE(feature.imposeConstraint(-2));
    EXPECT_EQ(feature.getConstraintIDList(), (std::set<ConstraintID>{-2, 5}));
    EXPECT_FALSE(feature.removeConstraint(9));
    EXPECT_TRUE(feature.removeConstraint(5));
    EXPECT_TRUE(feature.removeConstraint(-2));
    EXPECT_TRUE(feature.isUnconstrained());
}

TEST(DriverFeatureCopy, RecordCopyKeepsNameTypesCurrentValuesAndBareOptions)
{
    Choice source({"Letter", "A4"}, "Paper");
    source.options[1]->setOptionProperty("PSCommand", "a4");
    source.options[1]->setOptionProperty("Sensitivity", false);
    // Current and default are both set to 1, away from the initial 0, so the copy shows which of
    // the two it carries over.
    source.feature.setFeaturePropertyWithConstraintControl("CurrentIntValue", 1, true);
    source.feature.setFeaturePropertyWithConstraintControl("DefaultIntValue", 1, true);
    source.feature.setFeatureProperty("PSCommand", "%s");
    source.feature.imposeConstraint(3);

    // This constructor takes a pointer and makes a reduced record, not a full duplicate. The
    // default value, the commands and the constraint marks start afresh in the copy.
    DriverFeature copy(&source.feature);
    std::string text;
    int number = -1;
    copy.getFeatureProperty("Name", text);
    EXPECT_EQ(text, "Paper");
    copy.getFeatureProperty("CurrentIntValue", number);
    EXPECT_EQ(number, 1);
    // The variable still holds 1 from the read before, so the 0 must come from the copy. The empty
    // texts below are proved in the same way, over Paper and A4.
    copy.getFeatureProperty("DefaultIntValue", number);
    EXPECT_EQ(number, 0);
    copy.getFeatureProperty("PSCommand", text);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(copy.isUnconstrained());
    ASSERT_EQ(copy.getFeatureOptionCount(), 2);
    CoreOption* option = copy.fetchOptionByIndex(1);
    // The copy has options of its own, so changing one does not affect the source. Each keeps its
    // name and position, while its command is empty and it is sensitive again.
    ASSERT_NE(option, source.options[1].get());
    option->getOptionProperty("Name", text);
    EXPECT_EQ(text, "A4");
    option->getOptionProperty("PSCommand", text);
    EXPECT_EQ(text, "");
    bool sensitive = false;
    option->getOptionProperty("Sensitivity", sensitive);
    EXPECT_TRUE(sensitive);

    DriverFeature text1("Account");
    text1.setFeaturePropertyWithConstraintControl("FeatureType", 3, true);
    text1.setFeaturePropertyWithConstraintControl("CurrentTextValue", "1234", true);
    DriverFeature textCopy(&text1);
    // A text feature carries its type along with its text, so reading ValueString on the copy
    // gives the text and not an option name.
    textCopy.getFeatureProperty("ValueString", text);
    EXPECT_EQ(text, "1234");
    EXPECT_EQ(textCopy.getFeatureType(), FEATURE_TYPE_TEXTENTRY);
}

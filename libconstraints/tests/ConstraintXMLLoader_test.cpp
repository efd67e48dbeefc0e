/*
 * Checks how constraint XML is turned into condition sets, operators and actions, and that the
 * result behaves accordingly when the engine runs. Most layouts are compared through ExpectSets,
 * after which several tests run the engine on the same document and read sensitivity back. Faulty
 * Test elements are logged while the document loads, whereas an action without a target is noticed
 * only when its constraint runs. Loading again adds to the existing engine, so ids carry on from
 * one document to the next.
 */
#include <constraints/ConstraintXMLLoader.h>

#include <constraints/ConstraintEngine.h>

#include "ConstraintTestSupport.h"

namespace {

using kest::test::ConstraintDocument;
using kest::test::ConstraintTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LoaderTest = ConstraintTest;

// One row of an expected layout. The intra-set operator combines the conditions inside the set;
// the inter-set operator is the one recorded between this set and the next, and a last set has a
// value there too.
struct ExpectedSet {
    int conditions;
    int intraSetOperator;
    int interSetOperator;
};

// The ASSERTs stop a null constraint or a wrong set count before any set is indexed, but they
// leave only this helper: the calling test carries on.
void ExpectSets(CE_SimpleConstraint* constraint, const std::vector<ExpectedSet>& expected)
{
    ASSERT_NE(constraint, nullptr);
    ASSERT_EQ(constraint->getNumberOfConditionSets(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CE_SimpleConditionSet* set = constraint->getConditionSet(static_cast<int>(i));
        EXPECT_EQ(set->getNumberOfConstraints(), expected[i].conditions) << "set " << i;
        EXPECT_EQ(set->getIntraSetOperator(), expected[i].intraSetOperator) << "set " << i;
        EXPECT_EQ(set->getInterSetOperator(), expected[i].interSetOperator) << "set " << i;
    }
}

TEST(ActionTypeLookup, MapsTheSevenTextsAndNothingElse)
{
    // The position in this array is the expected code, so the order matters: DISABLE_SELECTION
    // stands at index 2 and must map to 2.
    const char* const names[] = {"CALL_FUNCTION",         "DISABLE_FEATURE",
                                 "DISABLE_SELECTION",     "FORCE_SELECTION_AND_DISABLE",
                                 "FORCE_SELECTION_VALUE", "HIDE_FEATURE",
                                 "HIDE_SELECTION"};
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(kest::LookupConstraintActionType(names[code]), code);
    // Matching is case-sensitive, and an empty text is unknown rather than code 0.
    EXPECT_EQ(kest::LookupConstraintActionType("disable_feature"), ACTION_UNKNOWN);
    EXPECT_EQ(kest::LookupConstraintActionType(""), ACTION_UNKNOWN);
}

TEST_F(LoaderTest, WorkedExampleBuildsTwoSetsAndHoldsAsDescribed)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(R"xml(
      <Constraint ActionType="DISABLE_SELECTION" Description="transparencies one-sided">
        <Test Keyword="Media" State="Equal" Value="Transparency" Operator="AND"/>
        <Test OpenBr="(" Keyword="Duplex" State="Equal" Value="Long" Operator="OR"/>
        <Test Keyword="Duplex" State="Equal" Value="Short" CloseBr=")"/>
        <Action Keyword="Tray" Value="Bypass"/>
      </Constraint>)xml"));
    CE_SimpleConstraint* built = constraint(0);
    // The opening bracket on the second test closes the Media set, which keeps its AND as
    // intra-set operator. The two Duplex tests share the second set under OR, and since its
    // closing bracket comes without an Operator, OPERATOR_NONE is recorded after it.
    ExpectSets(built, {{1, OPERATOR_AND, OPERATOR_OR}, {2, OPERATOR_OR, OPERATOR_NONE}});
    std::string description;
    built->getDescription(description);
    EXPECT_EQ(description, "transparencies one-sided");
    ASSERT_EQ(built->getNumberOfActions(), 1);
    EXPECT_EQ(built->getAction(0)->getActionType(), DISABLE_SELECTION);
    EXPECT_EQ(built->getAction(0)->getTargetFeature(), "Tray");
    EXPECT_EQ(built->getAction(0)->getOption(), "Bypass");

    ConstraintEngine* engine = FetchConstraintEngine();
    setValue("Media", "Transparency");
    EXPECT_TRUE(engine->establishValidState());
    // The Media set already holds, yet Bypass stays available: both sets have to hold, even though
    // the first one carries OR as its inter-set operator.
    EXPECT_TRUE(optionSensitive("Tray", "Bypass"));  // Duplex is Off
    setValue("Duplex", "Short");
    EXPECT_TRUE(engine->establishValidState());
    EXPECT_FALSE(optionSensitive("Tray", "Bypass"));
    setValue("Media", "Plain");
    EXPECT_TRUE(engine->establishValidState());
    // Disabling is not permanent; the first run in which the condition no longer holds gives the
    // option back.
    EXPECT_TRUE(optionSensitive("Tray", "Bypass"));
}

TEST_F(LoaderTest, BracketsAndOperatorsShapeTheSets)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(R"xml(
      <Constraint ActionType="DISABLE_FEATURE">
        <Test Keyword="Tray" State="Equal" Value="Auto" Operator="OR"/>
        <Test Keyword="Tray" State="Equal" Value="Tray1" Operator="OR"/>
        <Action Keyword="Copies"/>
      </Constraint>
      <Constraint ActionType="DISABLE_FEATURE">
        <Test OpenBr="(" Keyword="Tray" State="Equal" Value="Auto"/>
        <Action Keyword="Copies"/>
      </Constraint>
      <Constraint ActionType="DISABLE_FEATURE">
        <Test Keyword="Tray" State="Equal" Value="Auto" CloseBr=")" Operator="OR"/>
        <Test Keyword="Media" State="Equal" Value="Labels"/>
        <Action Keyword="Title"/>
      </Constraint>
      <Constraint ActionType="HIDE_FEATURE"/>)xml"));
    // Two tests without brackets: one set combining by OR.
    ExpectSets(constraint(0), {{2, OPERATOR_OR, OPERATOR_OR}});
    // An opening bracket on the first test does not leave an empty set behind.
    ExpectSets(constraint(1), {{1, OPERATOR_OR, OPERATOR_OR}});
    // A closing bracket records its operator between sets; the next set must hold as well.
    ExpectSets(constraint(2), {{1, OPERATOR_OR, OPERATOR_OR}, {1, OPERATOR_OR, OPERATOR_OR}});
    // No tests: no sets.
    ExpectSets(constraint(3), {});

    ConstraintEngine* engine = FetchConstraintEngine();
    // Tray starts at Auto, so the first two constraints both hold and both disable Copies. The
    // fourth has neither tests nor actions and does not make the run fail.
    EXPECT_TRUE(engine->establishValidState());
    EXPECT_FALSE(sensitive("Copies"));
    EXPECT_TRUE(sensitive("Title"));  // Tray is Auto but Media is not Labels
}

TEST_F(LoaderTest, ConstraintWithoutActionTypeTakesNoId)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(R"xml(
      <Constraint Description="no type"><Test Keyword="Tray" State="Equal" Value="Auto"/></Constraint>
      <Comment/>
      <Constraint ActionType="DISABLE_FEATURE"><Test Keyword="Tray" State="Equal" Value="Auto"/>
        <Action Keyword="Copies"/></Constraint>)xml"));
    ConstraintEngine* engine = FetchConstraintEngine();
    ASSERT_EQ(engine->getNumberOfConstraints(), 1);
    // Neither the Constraint without ActionType nor the Comment element used up an id, so the
    // first one built gets 0.
    EXPECT_EQ(constraint(0)->getConstraintID(), 0);

    // A second document appends and goes on counting.
    loadConstraints(ConstraintDocument(R"xml(<Constraint ActionType="HIDE_FEATURE"/>)xml"));
    // The pointer fetched before the second load is still the right one, because that load extends
    // the engine instead of replacing it.
    ASSERT_EQ(engine->getNumberOfConstraints(), 2);
    EXPECT_EQ(constraint(1)->getConstraintID(), 1);
}

TEST_F(LoaderTest, InvalidTestsAreLoggedAndSkippedOrNeverHold)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(R"xml(
      <Constraint ActionType="DISABLE_FEATURE" Description="needs keyword">
        <Test State="Equal" Value="Auto" Operator="OR"/>
        <Test Keyword="Tray" State="Same" Value="Auto"/>
        <Action Keyword="Copies"/>
      </Constraint>
      <Constraint ActionType="DISABLE_FEATURE">
        <Test Keyword="Tray" State="Equal" Value="Auto"/>
        <Action Value="x"/>
      </Constraint>)xml"));
    // The first line quotes the constraint's description and the skipped test's operator, the
    // second the State text that was not recognised. Reading them here also empties the log, so
    // the check after the run sees only what the run adds.
    EXPECT_THAT(
        engineLog(),
        ElementsAre("ERROR/ConstraintEngineCreation:  Invalid Constraint:  \"needs keyword \"OR\"",
                    "ERROR/ConstraintEngineCreation:  Invalid Condition State:  \"Same\""));
    // Of the two tests, the one without a Keyword is dropped, while the one with the unknown State
    // stays as a condition; hence one, not zero or two.
    ExpectSets(constraint(0), {{1, OPERATOR_OR, OPERATOR_OR}});

    // A missing action target is logged but does not fail the run.
    EXPECT_TRUE(FetchConstraintEngine()->establishValidState());
    EXPECT_TRUE(sensitive("Copies"));  // the unknown state never holds
    // The action without a target fails to find it on every run.
    EXPECT_THAT(engineLog(),
                ElementsAre("ERROR/ConstraintEngine:  Target Feature doesn't exist:  "));
}

TEST_F(LoaderTest, DocumentWithoutConstraintsMakesAnEmptyEngine)
{
    // No features are loaded: building the engine does not depend on them. The unknown element
    // passes without a log line, and the document alone is enough to create an engine.
    loadConstraints("<ConstraintList><Other/></ConstraintList>");
    ASSERT_NE(FetchConstraintEngine(), nullptr);
    EXPECT_EQ(FetchConstraintEngine()->getNumberOfConstraints(), 0);
    EXPECT_THAT(engineLog(), IsEmpty());
}

}  // namespace

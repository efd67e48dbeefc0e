/*
 * Tests single conditions and then whole constraints with their actions against the features of a
 * fixture. The condition cases call evaluateCondition directly with a table of inputs. The action
 * tests build constraint XML with Constraint and When, load it, set feature values and run single
 * constraints through Process, so that the order of the runs and the change flag of each can be
 * checked. The ids passed to constraint() follow the order in the document.
 */
#include <constraints/CE_SimpleConstraint.h>

#include <constraints/ConstraintEngine.h>
#include <features/FeatureAPI.h>

#include "ConstraintTestSupport.h"

namespace {

using kest::test::ConstraintDocument;
using kest::test::ConstraintTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- conditions ----

struct ConditionCase {
    const char* feature;
    const char* current;  // set before the test; null keeps the fixture default
    int state;
    const char* value;
    bool holds;
    const char* logLine;  // engine log line the test writes, or null
};

class ConditionTest : public ConstraintTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, Evaluates)
{
    const ConditionCase& c = GetParam();
    loadFeatures();
    if (c.current) setValue(c.feature, c.current);
    CE_SimpleCondition condition;
    std::string keyword = c.feature;
    std::string value = c.value;
    condition.setConditionParameters(keyword, c.state, value);
    EXPECT_EQ(condition.evaluateCondition(*GetMasterFeatureList()), c.holds);
    // A case without a log line must leave the log empty, which also checks that a missing feature
    // and an unknown state fail silently.
    if (c.logLine) {
        EXPECT_THAT(engineLog(), ElementsAre(c.logLine));
    } else {
        EXPECT_THAT(engineLog(), IsEmpty());
    }
}

// The pair "9" and "10" tells numbers from text: 9 is less than 10, while as text "9" sorts after
// "10". For equality, Title's default "1.0" doesn't match "1", while Scale's default equals both
// "1" and "1.0".
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(
        // MultiSelect compares option names as text, case included.
        ConditionCase{"Duplex", "Long", CONDITION_EQUAL, "Long", true, nullptr},
        ConditionCase{"Duplex", "Long", CONDITION_EQUAL, "long", false, nullptr},
        ConditionCase{"Duplex", "Long", CONDITION_NOT_EQUAL, "long", true, nullptr},
        // FloatEntry compares numbers, TextEntry texts.
        ConditionCase{"Scale", nullptr, CONDITION_EQUAL, "1", true, nullptr},
        ConditionCase{"Scale", nullptr, CONDITION_NOT_EQUAL, "1.0", false, nullptr},
        ConditionCase{"Title", nullptr, CONDITION_EQUAL, "1", false, nullptr},
        ConditionCase{"Title", nullptr, CONDITION_EQUAL, "1.0", true, nullptr},
        // LessThan and GreaterThan always compare numbers.
        ConditionCase{"Copies", "5", CONDITION_GREATER_THAN, "3", true, nullptr},
        ConditionCase{"Copies", "5", CONDITION_LESS_THAN, "5", false, nullptr},
        ConditionCase{"Title", "9", CONDITION_LESS_THAN, "10", true, nullptr},
        ConditionCase{
            "Duplex", nullptr, CONDITION_LESS_THAN, "5", false,
            "ERROR/ConstraintEngine:  Invalid Numeric Feature/Condition Value:  \"Off\"/\"5\""},
        ConditionCase{
            "Copies", nullptr, CONDITION_GREATER_THAN, "many", false,
            "ERROR/ConstraintEngine:  Invalid Numeric Feature/Condition Value:  \"1\"/\"many\""},
        // A secret stays masked in the log.
        ConditionCase{
            "PassCode", "secret", CONDITION_GREATER_THAN, "3", false,
            "ERROR/ConstraintEngine:  Invalid Numeric Feature/Condition Value:  \"****\"/\"3\""},
        // A missing feature and an unknown state never hold.
        ConditionCase{"Nope", nullptr, CONDITION_EQUAL, "x", false, nullptr},
        ConditionCase{"Duplex", nullptr, CONDITION_STATE_INVALID, "Off", false, nullptr}));

// ---- constraints and actions ----

using ActionTest = ConstraintTest;

// Makes a constraint with a single action. The texts go into the XML as they are, so they must
// hold no quotes or markup; an empty tests string gives a constraint without condition sets.
std::string Constraint(const std::string& type, const std::string& tests, const std::string& target,
                       const std::string& value)
{
    return "<Constraint ActionType=\"" + type + "\">" + tests + "<Action Keyword=\"" + target +
           "\" Value=\"" + value + "\"/></Constraint>";
}

// Carries no operator and no brackets, so the loader puts the test in set 0.
std::string When(const std::string& feature, const std::string& value)
{
    return "<Test Keyword=\"" + feature + "\" State=\"Equal\" Value=\"" + value + "\"/>";
}

// Runs constraint `id` once; reports whether it raised the change flag.
bool Process(CE_SimpleConstraint* constraint)
{
    bool changed = false;
    // Goes straight to processConstraint and not through establishValidState, so one constraint
    // makes one pass. Both pointers are dereferenced, so features and constraints must be loaded
    // first.
    const ConstraintRun run{*GetMasterFeatureList(), *FetchConstraintEngine()};
    EXPECT_TRUE(constraint->processConstraint(run, changed));
    return changed;
}

TEST_F(ActionTest, ConstraintWithoutConditionsNeverActs)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(Constraint("DISABLE_FEATURE", "", "Duplex", "") +
                                       Constraint("FORCE_SELECTION_VALUE", "", "Media", "Labels")));
    // Both targets exist, so it is the early return of processConstraint on empty sets that keeps
    // Duplex enabled and Media at Plain.
    EXPECT_FALSE(Process(constraint(0)));
    EXPECT_FALSE(Process(constraint(1)));
    EXPECT_TRUE(sensitive("Duplex"));
    EXPECT_EQ(value("Media"), "Plain");
}

TEST_F(ActionTest, DisableFeatureHoldsWhileSatisfiedAndReleasesUnlessAnotherDisablerHolds)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(
        Constraint("DISABLE_FEATURE", When("Media", "Transparency"), "Duplex", "") +
        Constraint("DISABLE_FEATURE", When("Tray", "Bypass"), "Duplex", "") +
        Constraint("FORCE_SELECTION_VALUE", When("Tray", "Tray1"), "Duplex", "Off")));
    setValue("Media", "Transparency");
    EXPECT_FALSE(Process(constraint(0)));
    EXPECT_FALSE(sensitive("Duplex"));

    // Another disabling constraint still holds the feature.
    setValue("Tray", "Bypass");
    // Duplex now carries marks 0 and 1. When constraint 0 takes its own away, mark 1 still belongs
    // to a DISABLE_FEATURE action, so isUnconstrained is false and the feature stays disabled.
    Process(constraint(1));
    setValue("Media", "Plain");
    Process(constraint(0));
    EXPECT_FALSE(sensitive("Duplex"));

    // A constraint that only forces a value does not keep it disabled.
    setValue("Tray", "Tray1");
    // The first run drops mark 1, the last one of a disabler; the second adds mark 2. Constraint 0
    // then finds only that mark on its release, looks past it because it is a forcer's, and leaves
    // Duplex enabled.
    Process(constraint(1));
    Process(constraint(2));
    Process(constraint(0));
    EXPECT_TRUE(sensitive("Duplex"));
}

TEST_F(ActionTest, ForceSelectionValueDoesNotForceAFeatureThatADisablerHolds)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(
        Constraint("DISABLE_FEATURE", When("Tray", "Auto"), "Duplex", "") +
        Constraint("FORCE_SELECTION_VALUE", When("Tray", "Auto"), "Duplex", "Long")));
    // Mark 0 comes from a disabler, so constraint 1 neither writes Long nor sets a mark of its
    // own, and the change flag stays down.
    Process(constraint(0));
    EXPECT_FALSE(Process(constraint(1)));
    EXPECT_EQ(value("Duplex"), "Off");
}

TEST_F(ActionTest, TwoForcersOnOneFeatureTheLaterWinsAndOnlyTheFirstReportsAChange)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(
        Constraint("FORCE_SELECTION_VALUE", When("Tray", "Auto"), "Duplex", "Long") +
        Constraint("FORCE_SELECTION_VALUE", When("Tray", "Auto"), "Duplex", "Short")));
    // Constraint 0 finds no marks, writes Long and reports. Constraint 1 finds only another
    // forcer's mark, so it writes Short without reporting.
    EXPECT_TRUE(Process(constraint(0)));
    EXPECT_FALSE(Process(constraint(1)));
    EXPECT_EQ(value("Duplex"), "Short");
    // Later passes leave it alone.
    EXPECT_FALSE(Process(constraint(0)));
    EXPECT_FALSE(Process(constraint(1)));
    EXPECT_EQ(value("Duplex"), "Short");
    // With both marks in place neither constraint writes, so the engine's first pass reports no
    // change and the run settles at once.
    EXPECT_TRUE(FetchConstraintEngine()->establishValidState());
    EXPECT_EQ(value("Duplex"), "Short");
}

TEST_F(ActionTest, ForceAndDisableKeepsOnlyTheForcedOptionAndReleasesOthersItAloneHeld)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(
        Constraint("FORCE_SELECTION_AND_DISABLE", When("Media", "Transparency"), "Duplex", "Long") +
        Constraint("DISABLE_SELECTION", When("Tray", "Bypass"), "Duplex", "Short")));
    // Short gets mark 1 first, so it carries two marks once constraint 0 also disables the options
    // other than Long.
    setValue("Tray", "Bypass");
    Process(constraint(1));
    setValue("Media", "Transparency");
    EXPECT_TRUE(Process(constraint(0)));
    EXPECT_EQ(value("Duplex"), "Long");
    EXPECT_FALSE(sensitive("Duplex"));
    EXPECT_TRUE(optionSensitive("Duplex", "Long"));
    EXPECT_FALSE(optionSensitive("Duplex", "Off"));
    EXPECT_FALSE(optionSensitive("Duplex", "Short"));
    EXPECT_FALSE(Process(constraint(0)));  // already forced

    // The release takes mark 0 off the options: Off is left with none and comes back, Short keeps
    // mark 1. The old value isn't restored, so the change flag stays down.
    setValue("Media", "Plain");
    EXPECT_FALSE(Process(constraint(0)));
    EXPECT_TRUE(sensitive("Duplex"));
    EXPECT_TRUE(optionSensitive("Duplex", "Off"));
    EXPECT_FALSE(optionSensitive("Duplex", "Short"));  // still held by the other constraint
}

TEST_F(ActionTest, HideFeatureAndHideSelectionShowAgainOnceReleased)
{
    loadFeatures();
    // Hiding the current option moves the value, and that write could start a nested engine run;
    // with this off, the Process calls alone run the constraints.
    setCallbackRunsEngine(false);
    loadConstraints(
        ConstraintDocument(Constraint("HIDE_FEATURE", When("Tray", "Bypass"), "Media", "") +
                           Constraint("HIDE_SELECTION", When("Tray", "Bypass"), "Duplex", "Off")));
    setValue("Tray", "Bypass");
    Process(constraint(0));
    Process(constraint(1));
    EXPECT_FALSE(visible("Media"));
    EXPECT_FALSE(sensitive("Media"));
    EXPECT_FALSE(optionVisible("Duplex", "Off"));
    EXPECT_FALSE(optionSensitive("Duplex", "Off"));
    EXPECT_EQ(value("Duplex"), "Long");  // moved off the hidden option

    setValue("Tray", "Auto");
    Process(constraint(0));
    Process(constraint(1));
    EXPECT_TRUE(visible("Media"));
    EXPECT_TRUE(sensitive("Media"));
    EXPECT_TRUE(optionVisible("Duplex", "Off"));
    EXPECT_TRUE(optionSensitive("Duplex", "Off"));
}

TEST_F(ActionTest, TwoForcingActionsReportAChangeWhenOnlyTheFirstWrites)
{
    loadFeatures();
    loadConstraints(ConstraintDocument("<Constraint ActionType=\"FORCE_SELECTION_AND_DISABLE\">" +
                                       When("Tray", "Auto") +
                                       "<Action Keyword=\"Duplex\" Value=\"Long\"/><Action "
                                       "Keyword=\"Media\" Value=\"Plain\"/></Constraint>"));
    // The first action changes Duplex from Off to Long and raises the flag. The second finds Media
    // already at Plain and writes nothing, and it must not clear what the first one reported.
    EXPECT_TRUE(Process(constraint(0)));
    EXPECT_EQ(value("Duplex"), "Long");
}

TEST_F(ActionTest, BrokenTargetsAreLoggedOnEveryPassAndTheConstraintStillSucceeds)
{
    loadFeatures();
    loadConstraints(
        ConstraintDocument(Constraint("DISABLE_FEATURE", When("Tray", "Auto"), "Nope", "") +
                           Constraint("DISABLE_SELECTION", When("Tray", "Auto"), "Duplex", "Nope") +
                           Constraint("HIDE_SELECTION", When("Tray", "Bypass"), "Duplex", "Nope") +
                           Constraint("CALL_FUNCTION", When("Tray", "Auto"), "Duplex", "") +
                           Constraint("NO_SUCH_ACTION", When("Tray", "Bypass"), "Media", "")));
    // Each constraint logs one line: 0 and 1 are satisfied, 2 isn't and misses its option on
    // release, and 3 and 4 reach the default branch, which logs whether the condition holds or
    // not. Process also checks that processConstraint still returns true.
    for (long id = 0; id < 5; ++id) EXPECT_FALSE(Process(constraint(id)));
    EXPECT_THAT(engineLog(),
                ElementsAre("ERROR/ConstraintEngine:  Target Feature doesn't exist:  Nope",
                            "ERROR/ConstraintEngine:  Option doesn't exist:  Nope",
                            "ERROR/ConstraintEngine:  Option doesn't exist:  Nope",
                            "ERROR/ConstraintEngine:  Unknown Action (Skipping):  \"Duplex\"",
                            "ERROR/ConstraintEngine:  Unknown Action (Skipping):  \"Media\""));
}

}  // namespace

/*
 * Runs the constraint engine over a small feature model and checks when a run settles, ends as a
 * loop or stops on a failure. Features are loaded first, then constraint XML, which brings the
 * engine into being; after that a test calls establishValidState() or ExecuteConstraints().
 * Outcomes are read from feature values, sensitivity flags, the captured log and seenStateIDs(),
 * the history of states a run recorded on its way. Two small constraint classes at the end replace
 * XML constraints where a test needs endless re-entry or a plain failure.
 */
#include <constraints/ConstraintEngine.h>

#include <constraints/CE_SimpleConstraint.h>
#include <constraints/ConstraintXMLLoader.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <testsupport/FeatureFixtures.h>

#include "ConstraintTestSupport.h"

namespace {

using kest::test::ConstraintDocument;
using kest::test::ConstraintTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

using EngineTest = ConstraintTest;

// Forces target=value while feature=condition holds.
std::string Force(const std::string& type, const std::string& feature, const std::string& condition,
                  const std::string& target, const std::string& value)
{
    // The arguments go in unescaped, so none may contain quotes, ampersands or angle brackets. An
    // empty value still writes the Value attribute, which is how the DISABLE_FEATURE link further
    // down is built.
    return "<Constraint ActionType=\"" + type + "\"><Test Keyword=\"" + feature +
           "\" State=\"Equal\" Value=\"" + condition + "\"/><Action Keyword=\"" + target +
           "\" Value=\"" + value + "\"/></Constraint>";
}

TEST_F(EngineTest, NothingRunsBeforeTheConstraintXmlIsLoaded)
{
    loadFeatures();
    // SetUp discarded any earlier engine, so null here shows that loading features alone does not
    // create one.
    EXPECT_EQ(FetchConstraintEngine(), nullptr);
    ExecuteConstraints();  // must not touch anything
    EXPECT_EQ(value("Duplex"), "Off");
}

TEST_F(EngineTest, WithoutConstraintsOnePassSettles)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(""));
    ConstraintEngine* engine = FetchConstraintEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->establishValidState());
    // A pass that changes nothing ends the run without recording a state, hence an empty history
    // rather than one entry.
    EXPECT_THAT(engine->seenStateIDs(), IsEmpty());
    // With an empty list, 0 is already one past the end; it gives null just as a negative id does.
    EXPECT_EQ(engine->fetchConstraint(0), nullptr);
    EXPECT_EQ(engine->fetchConstraint(-1), nullptr);
}

TEST_F(EngineTest, FeatureStateIdListsEveryValueFeatureInOrder)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(""));
    // The non-empty start shows that the id is appended to the string, not assigned over it.
    std::string id = "prefix|";
    FetchConstraintEngine()->generateFeatureStateID(id);
    // Order follows the feature XML, and Tab is absent because a UIOnly feature carries no value.
    // Scale is printed as a float, 1.000000, while the text feature Title keeps its 1.0 as typed.
    EXPECT_EQ(
        id,
        "prefix|Duplex:Off:V:S/Media:Plain:V:S/Tray:Auto:V:S/Scale:1.000000:V:S/Title:1.0:V:S/"
        "Copies:1:V:S/PassCode:4711:V:S/");
    std::string masked;
    FetchConstraintEngine()->generateMaskedFeatureStateID(masked);
    EXPECT_THAT(masked, HasSubstr("/PassCode:****:V:S/"));
    // The check above covers the PassCode field; this one makes sure the digits do not turn up
    // anywhere else in the string.
    EXPECT_THAT(masked, Not(HasSubstr("4711")));
}

TEST_F(EngineTest, ForcedValueTakesTwoPassesAndTheNextRunOne)
{
    loadFeatures();
    loadConstraints(
        ConstraintDocument(Force("FORCE_SELECTION_VALUE", "Media", "Plain", "Duplex", "Long")));
    ConstraintEngine* engine = FetchConstraintEngine();
    EXPECT_TRUE(engine->establishValidState());
    EXPECT_EQ(value("Duplex"), "Long");
    // Pass one finds Media at Plain, moves Duplex from Off to Long and records that state; pass
    // two changes nothing and ends the run.
    EXPECT_THAT(engine->seenStateIDs(), SizeIs(1));

    EXPECT_TRUE(engine->establishValidState());
    // Duplex is already Long, so one pass is enough, and the entry of the previous run is gone
    // because every run starts its own history.
    EXPECT_THAT(engine->seenStateIDs(), IsEmpty());
}

TEST_F(EngineTest, ChainOfDependentConstraintsSettles)
{
    loadFeatures();
    // Listed against the direction of the chain, so every link needs a pass of its own.
    loadConstraints(ConstraintDocument(
        Force("FORCE_SELECTION_VALUE", "Media", "Transparency", "Duplex", "Short") +
        Force("FORCE_SELECTION_VALUE", "Tray", "Bypass", "Media", "Transparency") +
        Force("DISABLE_FEATURE", "Duplex", "Short", "Copies", "")));
    setValue("Tray", "Bypass");
    ConstraintEngine* engine = FetchConstraintEngine();
    EXPECT_TRUE(engine->establishValidState());
    EXPECT_EQ(value("Media"), "Transparency");
    EXPECT_EQ(value("Duplex"), "Short");
    EXPECT_FALSE(sensitive("Copies"));
    // Pass one sets Media. Pass two sets Duplex and, since the Copies constraint is listed after
    // it, disables Copies as well. Pass three changes nothing and adds no entry.
    EXPECT_THAT(engine->seenStateIDs(), SizeIs(2));
    EXPECT_THAT(engineLog(), IsEmpty());
}

TEST_F(EngineTest, PingPongPairEndsWithTheLoopReportAndMasksSecrets)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(
        Force("FORCE_SELECTION_AND_DISABLE", "Duplex", "Off", "Duplex", "Long") +
        Force("FORCE_SELECTION_AND_DISABLE", "Duplex", "Long", "Duplex", "Off")));
    // Within one pass the first constraint moves Duplex to Long and the second moves it straight
    // back to Off, leaving it disabled. Consecutive passes therefore end in the same state, and
    // that repeat is what makes the run return false.
    EXPECT_FALSE(FetchConstraintEngine()->establishValidState());
    EXPECT_THAT(engineLog(),
                ElementsAre("ERROR/ConstraintEngine:  ERROR (Infinite loop):  Duplex:Off:V:I/"
                            "Media:Plain:V:S/Tray:Auto:V:S/Scale:1.000000:V:S/Title:1.0:V:S/"
                            "Copies:1:V:S/PassCode:****:V:S/"));
}

TEST_F(EngineTest, StatesOfEarlierRunsDoNotCountAsRepeats)
{
    loadFeatures();
    loadConstraints(
        ConstraintDocument(Force("FORCE_SELECTION_VALUE", "Tray", "Bypass", "Media", "Labels")));
    ConstraintEngine* engine = FetchConstraintEngine();
    setValue("Tray", "Bypass");
    EXPECT_TRUE(engine->establishValidState());
    // Taken by value, because later runs replace the engine's history and the last comparison
    // needs this one.
    const auto first = engine->seenStateIDs();
    ASSERT_THAT(first, SizeIs(1));

    setValue("Tray", "Auto");
    EXPECT_TRUE(engine->establishValidState());  // releases Media
    // With Media back at Plain the third run has the same change to make as the first, and so
    // reaches the same state id.
    setValue("Media", "Plain");
    setValue("Tray", "Bypass");
    EXPECT_TRUE(engine->establishValidState());  // forces again, into the very same state
    EXPECT_EQ(engine->seenStateIDs(), first);
    EXPECT_THAT(engineLog(), IsEmpty());
}

TEST_F(EngineTest, DisabledCurrentOptionReentersThroughTheUpdateCallbackAndSettles)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(
        Force("DISABLE_SELECTION", "Media", "Transparency", "Duplex", "Long") +
        Force("FORCE_SELECTION_VALUE", "Tray", "Bypass", "Media", "Transparency")));
    // Long is still allowed here because Media is Plain; it becomes the disabled current option
    // only once Tray has forced Media to Transparency.
    setValue("Duplex", "Long");
    setValue("Tray", "Bypass");
    ExecuteConstraints();
    // Moving Duplex off the disabled option notified the model, which ran the engine again
    // inside the outer run.
    EXPECT_GE(updateCalls(), 1);
    EXPECT_EQ(value("Media"), "Transparency");
    EXPECT_EQ(value("Duplex"), "Short");
    EXPECT_FALSE(optionSensitive("Duplex", "Long"));
    EXPECT_THAT(engineLog(), IsEmpty());
    // The outer run kept its own history through the nested run.
    EXPECT_THAT(FetchConstraintEngine()->seenStateIDs(), SizeIs(1));
}

TEST_F(EngineTest, RunsOnTheFeatureSetItWasGiven)
{
    loadFeatures();
    loadConstraints(
        ConstraintDocument("<Constraint ActionType=\"FORCE_SELECTION_VALUE\">"
                           "<Test Keyword=\"Copies\" State=\"Equal\" Value=\"3\"/>"
                           "<Action Keyword=\"Scale\" Value=\"2\"/></Constraint>"));
    kest::test::FeatureModel own;
    own.intFeature("Copies", 3).floatFeature("Scale", 1.0f);
    // The engine keeps the address of this set, so own is declared first and destroyed after the
    // engine.
    ConstraintEngine engine(&own.set());
    // The constraint was loaded for the master list; added here, the same object has to read and
    // write the features of this engine instead.
    engine.addContraintToList(FetchConstraintEngine()->fetchConstraint(0));

    EXPECT_TRUE(engine.establishValidState());
    // Differs from both the starting 1.0 and the expected 2.0, so a failed read cannot pass for
    // either.
    float scale = 0.0f;
    own.set().FindFeatureInFeatureList("Scale")->getFeatureProperty("CurrentFloatValue", scale);
    EXPECT_FLOAT_EQ(scale, 2.0f);  // its condition read Copies 3 there, its action wrote there
    EXPECT_EQ(value("Scale"), "1.000000");  // the master list (Copies 1) is left alone
    EXPECT_EQ(engine.featureSet(), &own.set());
    EXPECT_EQ(FetchConstraintEngine()->featureSet(), GetMasterFeatureList());
}

// Stands for an update callback that runs the engine from inside every pass, for ever.
class ReenteringConstraint : public AbstractConstraint {
  public:
    bool processConstraint(const ConstraintRun&, bool& changed) override
    {
        // Counted before re-entering, so the total equals the depth the recursion reached. Nothing
        // in this class ends it; the engine has to refuse, and the false it returns is handed up
        // through every level.
        ++calls;
        changed = true;
        return pInternalConEng->establishValidState();
    }
    int calls = 0;
};

TEST_F(EngineTest, RunsThatKeepReenteringEndAsALoop)
{
    loadFeatures();
    loadConstraints(ConstraintDocument(""));
    ReenteringConstraint reentering;
    FetchConstraintEngine()->addContraintToList(&reentering);
    EXPECT_FALSE(FetchConstraintEngine()->establishValidState());
    // Sixteen nested runs get as far as calling the constraint and the next one is refused. No
    // level tries another pass after the false comes back, or the count would be higher.
    EXPECT_EQ(reentering.calls, 16);
    const auto lines = engineLog();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("ERROR (Infinite loop):  Duplex:Off:V:S/"));
}

// A constraint that fails stops the run at once.
class FailingConstraint : public AbstractConstraint {
  public:
    bool processConstraint(const ConstraintRun&, bool&) override { return false; }
};

TEST_F(EngineTest, FailingConstraintEndsTheRunWithoutALogLine)
{
    loadFeatures();
    loadConstraints(
        ConstraintDocument(Force("FORCE_SELECTION_VALUE", "Media", "Plain", "Duplex", "Long")));
    FailingConstraint failing;
    // Added after the XML constraint and therefore run after it, which is why Duplex has already
    // changed when the failure comes.
    FetchConstraintEngine()->addContraintToList(&failing);
    EXPECT_FALSE(FetchConstraintEngine()->establishValidState());
    EXPECT_EQ(value("Duplex"), "Long");  // what ran before the failure stays
    // A loop also returns false; the missing log line is what tells the two outcomes apart.
    EXPECT_THAT(engineLog(), IsEmpty());
}

}  // namespace

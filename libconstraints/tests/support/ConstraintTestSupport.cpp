/*
 * Provides the feature model, the loading steps and the state readers that the constraint tests
 * share. The feature XML names the callback defined here, so a feature change that notifies the
 * model comes back through it and can start the engine inside a running pass. As a free function
 * the callback cannot reach the fixture object, so its counter and its switch live at file level
 * and SetUp resets them. Readers look features up by name on every call and record a test failure
 * when one is missing.
 */
#include "ConstraintTestSupport.h"

#include <utility>

#include <constraints/ConstraintEngine.h>
#include <constraints/ConstraintXMLLoader.h>
#include <features/FeatureAPI.h>
#include <testsupport/FeatureFixtures.h>
#include <xmlkit/ComponentDirector.h>

namespace {

int gUpdateCalls = 0;
bool gCallbackRunsEngine = true;

}  // namespace

// Named by the fixture's feature XML; found by symbol name like a model's update callback.
extern "C" bool ConstraintTestUpdateCallback()
{
    // Counted before the engine runs, so calls made from nested runs are included and the count is
    // right even while one is in progress.
    ++gUpdateCalls;
    if (gCallbackRunsEngine) ExecuteConstraints();
    // The result does not depend on how the engine run ended; tests see that through the log and
    // the feature state.
    return true;
}

namespace kest::test {

// The state ids expected by the engine tests list these features in this order with these
// defaults, so adding, moving or changing a value feature alters those strings. The
// DefaultCallbackHandler text must match the extern "C" function name exactly.
const char* const kFixtureFeatures = R"(<FeatureList>
  <Feature FeatureType="MultiSelect" Name="Duplex" DefaultValue="Off">
    <Option Name="Off"/><Option Name="Long"/><Option Name="Short"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="Media" DefaultValue="Plain">
    <Option Name="Plain"/><Option Name="Transparency"/><Option Name="Labels"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="Tray" DefaultValue="Auto">
    <Option Name="Auto"/><Option Name="Tray1"/><Option Name="Bypass"/>
  </Feature>
  <Feature FeatureType="FloatEntry" Name="Scale" FloatMinValue="0" FloatMaxValue="10" DefaultValue="1.0"/>
  <Feature FeatureType="TextEntry" Name="Title" MaxTextLength="40" DefaultValue="1.0"/>
  <Feature FeatureType="IntEntry" Name="Copies" IntMinValue="1" IntMaxValue="999" DefaultValue="1"/>
  <Feature FeatureType="TextEntry" Name="PassCode" Encrypted="True" MaxTextLength="8" DefaultValue="4711"/>
  <Feature FeatureType="UIOnly" Name="Tab"/>
  <BaseFeatureInfo DefaultCallbackHandler="ConstraintTestUpdateCallback"/>
</FeatureList>)";

std::string ConstraintDocument(const std::string& constraints)
{
    return "<ConstraintList>" + constraints + "</ConstraintList>";
}

void ConstraintTest::SetUp()
{
    kest::DiscardConstraintEngine();
    gUpdateCalls = 0;
    gCallbackRunsEngine = true;
    // Emptied last, so that lines logged while the old engine was discarded do not count towards
    // the test.
    log_.take();
}

void ConstraintTest::TearDown()
{
    // Unhooked before the engine goes, so that later feature changes no longer reach this
    // callback.
    setDriverFeatureUpdateCallback(nullptr);
    kest::DiscardConstraintEngine();
}

void ConstraintTest::loadFeatures(const std::string& document)
{
    ASSERT_TRUE(LoadFeatureXML(document));
    // Callbacks made while the features were loading are dropped; updateCalls() counts from the
    // finished model.
    gUpdateCalls = 0;
}

void ConstraintTest::loadConstraints(const std::string& document)
{
    ASSERT_TRUE(FetchComponentDirector()->processXMLText(document, ConEngXMLTagHandler));
}

CE_SimpleConstraint* ConstraintTest::constraint(long id)
{
    ConstraintEngine* engine = FetchConstraintEngine();
    // Null stands for three cases: no engine yet, no constraint with this id, or a constraint of
    // another class, such as those the engine tests define themselves.
    return engine ? dynamic_cast<CE_SimpleConstraint*>(engine->fetchConstraint(id)) : nullptr;
}

CoreFeature* ConstraintTest::feature(const std::string& name)
{
    DriverFeatureSet* list = GetMasterFeatureList();
    CoreFeature* found = list ? list->FindFeatureInFeatureList(name) : nullptr;
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // null handed on; callers have to check for it.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

IntermediateCoreOption* ConstraintTest::option(const std::string& featureName,
                                               const std::string& optionName)
{
    CoreFeature* owner = feature(featureName);
    auto* found = owner
                      ? dynamic_cast<IntermediateCoreOption*>(owner->fetchOptionByName(optionName))
                      : nullptr;
    EXPECT_NE(found, nullptr) << featureName << "/" << optionName;
    return found;
}

std::string ConstraintTest::value(const std::string& name)
{
    std::string text;
    if (CoreFeature* found = feature(name)) found->getFeatureProperty("ValueString", text);
    return text;
}

bool ConstraintTest::sensitive(const std::string& name)
{
    // A missing feature reads as false, which would satisfy an EXPECT_FALSE; the failure recorded
    // by feature() is what still turns the test red.
    bool flag = false;
    if (CoreFeature* found = feature(name)) found->getFeatureProperty("Sensitivity", flag);
    return flag;
}

bool ConstraintTest::visible(const std::string& name)
{
    bool flag = false;
    if (CoreFeature* found = feature(name)) found->getFeatureProperty("Visibility", flag);
    return flag;
}

bool ConstraintTest::optionSensitive(const std::string& featureName, const std::string& optionName)
{
    bool flag = false;
    if (IntermediateCoreOption* found = option(featureName, optionName))
        found->getOptionProperty("Sensitivity", flag);
    return flag;
}

bool ConstraintTest::optionVisible(const std::string& featureName, const std::string& optionName)
{
    bool flag = false;
    if (IntermediateCoreOption* found = option(featureName, optionName))
        found->getOptionProperty("Visibility", flag);
    return flag;
}

void ConstraintTest::setValue(const std::string& name, const std::string& text)
{
    auto* target = dynamic_cast<IntermediateCoreFeature*>(feature(name));
    ASSERT_NE(target, nullptr);
    // A refused value shows up here as name=text instead of as a puzzling result later on.
    ASSERT_TRUE(target->setFeaturePropertyWithConstraintControl("ValueString", text, true))
        << name << "=" << text;
}

std::vector<std::string> ConstraintTest::engineLog()
{
    std::vector<std::string> lines;
    // Taking the entries empties the capture, so lines of other modules are dropped for good, not
    // kept for the next call.
    for (std::string& entry : log_.take()) {
        // The text is only the start of a module name, so it matches both
        // "ERROR/ConstraintEngine:" and "ERROR/ConstraintEngineCreation:". The second test accepts
        // entries that begin with the module name, without a level in front.
        if (entry.find("/ConstraintEngine") != std::string::npos ||
            entry.rfind("ConstraintEngine", 0) == 0) {
            lines.push_back(std::move(entry));
        }
    }
    return lines;
}

int ConstraintTest::updateCalls() const
{
    return gUpdateCalls;
}

void ConstraintTest::setCallbackRunsEngine(bool runs)
{
    gCallbackRunsEngine = runs;
}

}  // namespace kest::test

// The colour accounting's constraints as the host's engine drives them over the model's feature
// definition: the Opalis K7's and the Tintara T2's, which carry the same constraints and differ in
// where the IDs are entered by default.
#include <gtest/gtest.h>

#include "DocumentTree.h"
#include "OlderTestModels.h"

#include <string>
#include <vector>

namespace {

// Loads one model's feature definition and checks which options the constraints choose and lock,
// first with no choice made and then after scripted sequences of choices. The test parameter is a
// model name, from which definition() finds the text that SetUp and each table case pass to
// load(). Choices go in one at a time with a constraint pass after each, so a case describes a
// path through the settings and not just their final values. The same expectations hold for both
// models, apart from the default of CSAFDIPrompt.
class ColourAccountingConstraints : public olderdocs_test::ConstraintCases,
                                    public ::testing::WithParamInterface<const char*> {
  protected:
    const char* definition() const { return *FindOlderTestModel(GetParam())->profile->printDriver; }
    void SetUp() override { load(definition()); }
    // The result of find() is dereferenced unchecked, so the feature must exist in the loaded
    // definition.
    bool locked(const std::string& feature) { return features.find(feature)->locked; }
};

TEST_P(ColourAccountingConstraints, WhereTheIdsAreEnteredByDefault)
{
    // defaultText is what the definition declares, not the current choice: the Tintara T2 declares
    // CSAFDIDevice, yet the option read below is CSAFDIClient for both models.
    EXPECT_EQ(features.find("CSAFDIPrompt")->defaultText,
              std::string(GetParam()) == "TintaraT2" ? "CSAFDIDevice" : "CSAFDIClient");
    // Without the auxiliary interface the IDs are asked now, whatever the default.
    EXPECT_EQ(option("CSAFDIPrompt"), "CSAFDIClient");
    EXPECT_TRUE(locked("CSAFDIPrompt"));
    EXPECT_EQ(option("AcctPrompt"), "AcctPromptNone");
    EXPECT_EQ(option("JBAEnabled"), "NoJBA");
}

TEST_P(ColourAccountingConstraints, ByTheChoices)
{
    struct Expect {
        const char* feature;
        const char* option;  // null: the option is not checked
        // Compared in every entry, even when the option is null.
        bool locked;
    };
    const struct {
        const char* what;
        // A list and not a map, because order counts and a feature may come twice: JBADefGroup
        // followed by AcctPromptNone ends as JBADefUser, while JBADefGeneral chosen after
        // AcctPromptNone stays.
        std::vector<std::pair<const char*, const char*>> choices;
        std::vector<Expect> expected;
    } cases[] = {
        {"standard, Do Not Prompt: the default account type becomes None, one way",
         {{"JBAEnabled", "StandardAccounting"},
          {"AcctPrompt", "AcctPromptColor"},
          {"DefAcctType", "JBADefGroup"},
          {"AcctPrompt", "AcctPromptNone"}},
         {{"DefAcctType", "JBADefUser", false}, {"DefAcctID", nullptr, true}}},
        {"standard, Do Not Prompt: the account type may be chosen again",
         {{"JBAEnabled", "StandardAccounting"},
          {"AcctPrompt", "AcctPromptNone"},
          {"DefAcctType", "JBADefGeneral"}},
         {{"DefAcctType", "JBADefGeneral", false}, {"DefAcctID", nullptr, false}}},
        {"network: no auxiliary interface; a general account unless prompted always",
         {{"AcctPrompt", "AcctPromptColor"},
          {"CSAFDI", "True"},
          {"JBAEnabled", "NetworkAccounting"}},
         {{"CSAFDI", "False", true}, {"DefAcctType", "JBADefGeneral", true}}},
        {"Always Prompt: no defaults, account type None",
         {{"JBAEnabled", "StandardAccounting"},
          {"AcctPrompt", "AcctPromptColor"},
          {"DefAcctType", "JBADefGroup"},
          {"AcctPrompt", "AcctPromptAlways"}},
         {{"DefUserID", nullptr, true},
          {"DefAcctID", nullptr, true},
          {"DefAcctType", "JBADefUser", true}}},
        {"Do Not Prompt: nothing is masked, no auxiliary interface",
         {{"AcctPrompt", "AcctPromptAlways"},
          {"ConcealUserID", "True"},
          {"ConcealAccount", "True"},
          {"CSAFDI", "True"},
          {"AcctPrompt", "AcctPromptNone"}},
         {{"ConcealUserID", "False", true},
          {"ConcealAccount", "False", true},
          {"CSAFDI", "False", true}}},
        {"the auxiliary interface lets the IDs be entered at the device",
         {{"AcctPrompt", "AcctPromptAlways"}, {"CSAFDI", "True"}},
         {{"CSAFDIPrompt", nullptr, false}, {"FDI Info Label", nullptr, false}}},
        {"without it, not",
         {{"AcctPrompt", "AcctPromptAlways"}, {"CSAFDI", "True"}, {"CSAFDI", "False"}},
         {{"CSAFDIPrompt", "CSAFDIClient", true}, {"FDI Info Label", nullptr, true}}},
        {"a prompted account of type None has no account ID",
         {{"JBAAudAcctType", "JBAAudGeneral"}, {"JBAAudAcctType", "JBAAudUser"}},
         {{"JBAAudAccountID", nullptr, true}}},
        {"a prompted general account has one",
         {{"JBAAudAcctType", "JBAAudGeneral"}},
         {{"JBAAudAccountID", nullptr, false}, {"JBAAudUserID", nullptr, false}}},
        {"entered at the device: no prompted IDs or account type",
         {{"AcctPrompt", "AcctPromptAlways"},
          {"CSAFDI", "True"},
          {"JBAAudAcctType", "JBAAudGroup"},
          {"CSAFDIPrompt", "CSAFDIDevice"}},
         {{"JBAAudAcctType", "JBAAudUser", true},
          {"JBAAudUserID", nullptr, true},
          {"JBAAudAccountID", nullptr, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a newly loaded definition, so that its choices do not build on
        // those of the case before.
        load(definition());
        for (const auto& [feature, choice] : c.choices) {
            // A fatal failure inside set() would only leave set() itself; the macro ends the test
            // here, before constraints run on a choice that was not made.
            ASSERT_NO_FATAL_FAILURE(set(feature, choice));
            // Runs after every choice, since a single pass at the end would miss the intermediate
            // states, such as CSAFDI going to True and back to False.
            ASSERT_TRUE(features.applyConstraints());
        }
        for (const Expect& e : c.expected) {
            SCOPED_TRACE(e.feature);
            if (e.option != nullptr) {
                EXPECT_EQ(option(e.feature), e.option);
            }
            EXPECT_EQ(locked(e.feature), e.locked);
        }
    }
}

// Each string serves both as the model's lookup key and as the test's name suffix, so a new one
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Models, ColourAccountingConstraints,
                         ::testing::Values("OpalisK7", "TintaraT2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace

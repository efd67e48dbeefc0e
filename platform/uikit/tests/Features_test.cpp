#include <uikit/Features.h>

#include <gtest/gtest.h>
#include <uikit/ComponentDirector.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Features A (x, y), B (y, z, w), C (c0, c1), a spin feature and a text feature, with the
// constraint given.
std::string Definition(const std::string& constraints)
{
    return R"(<PrintDriver Version="0.1"><QelSignature>YLBR</QelSignature>
<DocumentProperties><QelFeatures>
 <Feature Keyword="A" Default="x"><Select Type="Static"><Option Keyword="x" Value="0"/>
   <Option Keyword="y" Value="1"/></Select></Feature>
 <Feature Keyword="B" Default="2"><Select Type="Static"><Option Keyword="y" Value="0"/>
   <Option Keyword="z" Value="1"/><Option Keyword="w" Value="2"/></Select></Feature>
 <Feature Keyword="C" Default="c0"><Select Type="Static"><Option Keyword="c0" Value="0"/>
   <Option Keyword="c1" Value="1"/></Select></Feature>
 <Feature Keyword="Copies" Default="1" LowerLimit="1" UpperLimit="999"><Spin Max="999"/></Feature>
 <Feature Keyword="Name" Default=""><Edit Max="4"/></Feature>
</QelFeatures></DocumentProperties><Constraints>)" +
           constraints + "</Constraints></PrintDriver>";
}

const char* const kCondition = R"T(
  <Test Keyword="A" State="Equal" Value="x" Operator="AND"/>
  <Test Keyword="B" State="Equal" Value="y" Operator="OR" OpenBr="("/>
  <Test Keyword="B" State="Equal" Value="z" CloseBr=")"/>)T";

std::string Constraint(const std::string& type, const std::string& action)
{
    return "<Constraint Type=\"" + type + "\">" + kCondition + action + "</Constraint>";
}

TEST(Features, DefaultAsDigitsOrKeywordSelectsTheSameOption)
{
    Features features;
    ASSERT_TRUE(features.load(Definition("").c_str()));
    EXPECT_EQ(features.find("B")->index, 2);
    EXPECT_EQ(features.find("B")->optionIndex("w"), features.find("B")->optionIndex("2"));
    EXPECT_EQ(features.find("A")->index, 0);
    EXPECT_FLOAT_EQ(features.find("Copies")->number, 1.0f);
}

// The PGMaps ahead of the properties: each feature's entry kept as read; an entry for no declared
// feature is left out and the document still loads.
TEST(Features, PGMapsAreKeptByFeature)
{
    std::string definition = Definition("");
    definition.replace(definition.find("<DocumentProperties>"), 0,
                       R"(<PGMaps><PGFeature Keyword="A" Default="None">
  <PGOption Keyword="None" Value="0"/><PGOption Keyword="OneExtraTray" Value="1"/></PGFeature>
 <PGFeature Keyword="Nothing" Default="X"><PGOption Keyword="X" Value="0"/></PGFeature></PGMaps>)");
    Features features;
    ASSERT_TRUE(features.load(definition.c_str()));
    const QelPGMap* map = features.pgMap("A");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->defaultOption, "None");
    ASSERT_EQ(map->options.size(), 2u);
    EXPECT_EQ(map->options[1].keyword, "OneExtraTray");
    EXPECT_EQ(map->options[1].value, 1);
    EXPECT_EQ(features.pgMap("Nothing"), nullptr);
    EXPECT_EQ(features.pgMap("B"), nullptr);
}

TEST(Features, TestsBindAndCloserThanOrAndHonourBrackets)
{
    Features features;
    ASSERT_TRUE(features.load(Definition("").c_str()));
    std::vector<QelTest> tests(3);
    tests[0] = {"A", "x", true, false, 0, 0};
    tests[1] = {"B", "y", true, true, 1, 0};
    tests[2] = {"B", "z", true, false, 0, 1};
    struct Case {
        int a, b;
        bool holds;
    } cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 0, false}, {1, 1, false}};
    auto& all = const_cast<std::map<std::string, QelFeature>&>(features.all());
    for (const Case& c : cases) {
        all["A"].index = c.a;
        all["B"].index = c.b;
        EXPECT_EQ(EvaluateQelTests(tests, all), c.holds) << c.a << " " << c.b;
    }
    // Without the brackets "A = x AND B = y OR B = z" holds for A = y, B = z.
    tests[1].open = tests[2].close = 0;
    all["A"].index = 1;
    all["B"].index = 1;
    EXPECT_TRUE(EvaluateQelTests(tests, all));
}

TEST(Features, FourConstraintTypesApplyWhileTheConditionHoldsAndLetGoAfter)
{
    struct Case {
        const char* type;
        const char* action;
        bool selects, locksFeature, locksOption;
    } cases[] = {
        {"FORCE_SELECTION_UNI_DIR", R"(<Action Keyword="C" Value="c1"/>)", true, false, false},
        {"DISABLE_ENABLE_SELECTION", R"(<Action Keyword="C" Value="c1"/>)", false, false, true},
        {"FORCE_SELECTION_AND_DISABLE", R"(<Action Keyword="C" Value="c1"/>)", true, true, false},
        {"DISABLE_ENABLE_FEATURE", R"(<Action Keyword="C"/>)", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Features features;
        ASSERT_TRUE(features.load(Definition(Constraint(c.type, c.action)).c_str()));
        features.enableConstraints();
        ASSERT_TRUE(features.applyConstraints());
        const QelFeature& target = *features.find("C");
        EXPECT_EQ(target.index, 0);  // B = w: the condition fails
        ASSERT_TRUE(features.setWithIndex("B", 1, 1));
        EXPECT_EQ(target.index, c.selects ? 1 : 0);
        EXPECT_EQ(target.locked, c.locksFeature);
        EXPECT_EQ(target.lockedOptions.count(1) == 1, c.locksOption);
        // The condition fails again: a disabled option or feature is enabled again.
        ASSERT_TRUE(features.setWithIndex("A", 1, 1));
        EXPECT_FALSE(target.locked);
        EXPECT_TRUE(target.lockedOptions.empty());
    }
}

// Widgets a later definition builds show the features too: what the constraints select after that
// shows in the feature's new widget and its option's item.
TEST(Features, WidgetsBuiltAfterTheFeaturesWereReadShowWhatTheConstraintsSelect)
{
    ComponentDirector director;
    ComponentDirector* before = pDriverDirector;
    pDriverDirector = &director;
    Features features;
    features.setDirector(&director);
    ASSERT_TRUE(features.load(
        Definition(Constraint("FORCE_SELECTION_UNI_DIR", R"(<Action Keyword="C" Value="c1"/>)"))
            .c_str()));
    features.enableConstraints();
    ASSERT_TRUE(features.applyConstraints());  // B = w: the condition fails
    ASSERT_TRUE(director.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"><FixedContainer Name=\"F\">"
        "<OptionMenu Name=\"C\"/><CheckBox Name=\"c1\"/></FixedContainer></WindowFrame>"
        "</XmlGuiDefinition>"));
    ASSERT_TRUE(features.setWithIndex("B", 1, 1));
    EXPECT_EQ(features.find("C")->index, 1);
    EXPECT_EQ(director.widget("C")->value, 1);
    EXPECT_EQ(director.widget("c1")->value, 1);
    pDriverDirector = before;
}

// A widget the rules govern is usable as they allow, though its definition starts it insensitive;
// what code sets stays the code's (both must allow it); a widget no rule governs keeps its start.
TEST(Features, AWidgetTheRulesGovernIsUsableAsTheyAllowWhateverItsDefinitionStarts)
{
    ComponentDirector director;
    ComponentDirector* before = pDriverDirector;
    pDriverDirector = &director;
    Features features;
    features.setDirector(&director);
    std::string definition =
        Definition(Constraint("DISABLE_ENABLE_FEATURE", R"(<Action Keyword="Go"/>)") +
                   Constraint("DISABLE_ENABLE_SELECTION", R"(<Action Keyword="C" Value="c1"/>)"));
    definition.replace(definition.find("</QelFeatures>"), 0, R"(<Feature Keyword="Go"/>)");
    ASSERT_TRUE(director.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"><FixedContainer Name=\"F\">"
        "<Button Name=\"Go\" Sensitivity=\"false\"/><Button Name=\"Plain\" Sensitivity=\"false\"/>"
        "<RadioButton Name=\"C\"><RadioButtonItem Name=\"c0\"/>"
        "<RadioButtonItem Name=\"c1\" Sensitivity=\"false\"/></RadioButton>"
        "</FixedContainer></WindowFrame></XmlGuiDefinition>"));
    ASSERT_TRUE(features.load(definition.c_str()));
    GTKObject& go = *director.widget("Go");
    GTKObject& item = *director.widget("c1");
    EXPECT_FALSE(go.usable());  // the definition's start, until the rules look
    features.enableConstraints();
    ASSERT_TRUE(features.setWithIndex("B", 1, 1));  // A = x, B = z: the rules hold
    EXPECT_FALSE(go.usable());
    EXPECT_FALSE(item.usable());
    ASSERT_TRUE(features.setWithIndex("A", 1, 1));  // they let go
    EXPECT_TRUE(go.usable());
    EXPECT_TRUE(item.usable());
    EXPECT_FALSE(director.widget("Plain")->usable());
    // Code switches the widget off: it stays off while the rules allow it, and comes back when
    // code switches it on, as long as the rules allow it.
    ASSERT_TRUE(SetWidgetPropertyByName("Go", "Sensitivity", nullptr, 0, 0, 0.0f));
    ASSERT_TRUE(features.setWithIndex("A", 0, 1));
    ASSERT_TRUE(features.setWithIndex("A", 1, 1));
    EXPECT_FALSE(go.usable());
    ASSERT_TRUE(SetWidgetPropertyByName("Go", "Sensitivity", nullptr, 1, 0, 0.0f));
    EXPECT_TRUE(go.usable());
    ASSERT_TRUE(features.setWithIndex("A", 0, 1));
    EXPECT_FALSE(go.usable());
    pDriverDirector = before;
}

// A feature without a value of its own is the text its entry holds: a remembered list puts that
// text back (a saved job's folder typed and cancelled).
TEST(Features, ARememberedFeatureThatIsItsEntrysTextGoesBackAsThatText)
{
    ComponentDirector director;
    ComponentDirector* before = pDriverDirector;
    pDriverDirector = &director;
    Features features;
    features.setDirector(&director);
    std::string definition = Definition("");
    definition.replace(definition.find("</QelFeatures>"), 0, R"(<Feature Keyword="Folder"/>)");
    ASSERT_TRUE(features.load(definition.c_str()));
    ASSERT_TRUE(director.parseXMLBuffer(
        "<XmlGuiDefinition><WindowFrame Name=\"W\"><FixedContainer Name=\"F\">"
        "<TextEntry Name=\"Folder\" Text=\"Default Folder\"/></FixedContainer></WindowFrame>"
        "</XmlGuiDefinition>"));
    features.save(",Folder,");
    GTKObject& entry = *director.widget("Folder");
    entry.text = "7";
    features.restore(",Folder,");
    EXPECT_EQ(entry.text, "Default Folder");
    pDriverDirector = before;
}

TEST(Features, ConstraintsThatKeepChangingEachOtherEndInALoggedLoop)
{
    const std::string loop = R"(
<Constraint Type="FORCE_SELECTION_UNI_DIR"><Test Keyword="C" State="Equal" Value="c0"/>
  <Action Keyword="A" Value="y"/></Constraint>
<Constraint Type="FORCE_SELECTION_UNI_DIR"><Test Keyword="A" State="Equal" Value="y"/>
  <Action Keyword="C" Value="c1"/></Constraint>
<Constraint Type="FORCE_SELECTION_UNI_DIR"><Test Keyword="C" State="Equal" Value="c1"/>
  <Action Keyword="A" Value="x"/></Constraint>
<Constraint Type="FORCE_SELECTION_UNI_DIR"><Test Keyword="A" State="Equal" Value="x"/>
  <Action Keyword="C" Value="c0"/></Constraint>)";
    Features features;
    ASSERT_TRUE(features.load(Definition(loop).c_str()));
    features.enableConstraints();
    EXPECT_FALSE(features.applyConstraints());
}

TEST(Features, DamagedDefinitionsAreRefused)
{
    const char* const damaged[] = {
        "<PrintDriver><DocumentProperties>",  // not well-formed
        "<Other/>",
    };
    for (const char* text : damaged) {
        Features features;
        EXPECT_FALSE(features.load(text)) << text;
    }
    const std::string refused[] = {
        Constraint("FORCE_SOMETHING", R"(<Action Keyword="C" Value="c1"/>)"),
        Constraint("FORCE_SELECTION_UNI_DIR", R"(<Action Keyword="C" Value="c9"/>)"),
        Constraint("FORCE_SELECTION_UNI_DIR", R"(<Action Keyword="Nothing" Value="c1"/>)"),
        R"(<Constraint Type="FORCE_SELECTION_UNI_DIR"><Test Keyword="A" Value="x" OpenBr="("/>
           <Action Keyword="C" Value="c1"/></Constraint>)",
    };
    for (const std::string& constraint : refused) {
        Features features;
        EXPECT_FALSE(features.load(Definition(constraint).c_str())) << constraint;
    }
}

TEST(Features, HostFunctionsReadAndSetByKeyword)
{
    Features features;
    ASSERT_TRUE(features.load(Definition("").c_str()));
    Features* before = pFeatures;
    pFeatures = &features;
    int index = -5;
    EXPECT_FLOAT_EQ(GetFeatureOptValue("B", &index), 2.0f);
    EXPECT_EQ(index, 2);
    index = -5;
    EXPECT_FLOAT_EQ(GetFeatureOptValue("NoSuchFeature", &index), -1.0f);
    EXPECT_EQ(index, -5);
    EXPECT_FALSE(SetFeatureWithIndex("B", -1, 1, 0));
    EXPECT_FALSE(SetFeatureWithIndex("B", 3, 1, 0));
    std::string option;
    ASSERT_TRUE(GetFeatureOptStr("B", option));
    EXPECT_EQ(option, "w");

    // One remembered set per list text; unknown keywords are skipped.
    SaveFeaturesWithCurrentValue(",A,NoSuchFeature,B,");
    SaveFeaturesWithCurrentValue(",C,");
    SetFeatureWithIndex("A", 1, 1, 0);
    SetFeatureWithIndex("B", 0, 1, 0);
    SetFeatureWithIndex("C", 1, 1, 0);
    RestoreFeaturesWithCurrentValue(",A,NoSuchFeature,B,");
    EXPECT_EQ(features.find("A")->index, 0);
    EXPECT_EQ(features.find("B")->index, 2);
    EXPECT_EQ(features.find("C")->index, 1);
    SetFeaturesWithDefaultValue(",C,");
    EXPECT_EQ(features.find("C")->index, 0);
    // A list whose last name lacks its closing comma still reaches that name.
    SetFeatureWithIndex("C", 1, 1, 0);
    SetFeaturesWithDefaultValue(",A,C");
    EXPECT_EQ(features.find("C")->index, 0);

    EXPECT_FALSE(FeatureEnabled("A"));
    SetEnableFlag("A");
    EXPECT_TRUE(FeatureEnabled("A"));
    ClearEnableFlag("A");
    EXPECT_FALSE(FeatureEnabled("A"));
    pFeatures = before;
}

// An edit feature's maximum counts characters: a text of multibyte letters up to it is kept whole,
// a longer one (the doors refuse it; a stored one is read) keeps its first letters, none cut.
TEST(Features, AnEditFeaturesMaximumCountsCharacters)
{
    Features features;
    ASSERT_TRUE(features.load(Definition("").c_str()));
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94\xef\xbc\x95",
         "\xef\xbc\x91\xef\xbc\x92\xef\xbc\x93\xef\xbc\x94"},
        {"abcde", "abcd"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(features.setValue("Name", 0.0f, c.given, 1));
        EXPECT_EQ(features.find("Name")->text, c.kept) << c.given;
    }
}

TEST(Features, TokenListsCountEntries)
{
    const char* list = ",Corvane A,Corvane B,Corvane C,";
    EXPECT_EQ(GetTokenNum(list, "Corvane B", ',', true), 2);
    EXPECT_EQ(GetTokenNum(list, "Corvane D", ',', true), 0);
    std::string token;
    ASSERT_TRUE(GetTokenN(list, 0, ',', token));
    EXPECT_EQ(token, "Corvane A");
    EXPECT_FALSE(GetTokenN(list, 3, ',', token));
    EXPECT_EQ(StripPath("/a/b/job.ps"), "job.ps");
    for (const auto& [path, name] :
         std::vector<std::pair<std::string, std::string>>{{"a/b/report.ps", "report"},
                                                          {"/x.d/report", "report"},
                                                          {"report.tar.gz", "report.tar"},
                                                          {"/a/.profile", ".profile"},
                                                          {"", ""}}) {
        EXPECT_EQ(StripPathExt(path), name) << path;
    }
    EXPECT_EQ(ParsePangoMarkupString("<span size=\"10\">A &amp; B&#33;</span>"), "A & B!");
}

// A paper size option's sheet by its name, with or without its prefixes, and by a tail of it.
TEST(Features, APaperSizeOptionsSheetInPoints)
{
    const struct {
        const char* text;
        bool known;
        int width;
        int height;
    } cases[] = {
        {"AdvA4", true, 595, 842},      {"TargetAdvA4", true, 595, 842},
        {"A4", true, 595, 842},         {"rgetAdvLegal", true, 612, 1008},
        {"vISOB5", true, 499, 709},     {"AdvMonarchEnv", true, 279, 540},
        {"AdvCustom", false, 612, 792}, {"", false, 612, 792},
        {"XB5Env", false, 612, 792},
    };
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        EXPECT_EQ(Features::GetPaperSizeByPoints(c.text, width, height), c.known) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

}  // namespace

// The media summaries of the special pages add dialogs and the cover sides kept in step.
#include <productplugin/SpecialPageMedia.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <features/CoreFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>

#include "PluginTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

using kest::test::LoadModel;
using kest::test::LogCapture;

// Each name here becomes a choice with five options, so CoverOptions can be set to 0 through 4 as
// well. The names passed as "without" are matched against this list.
const char* const kChoices[] = {
    "CFSize",      "CFType",    "CFColor",       "CFPrinting",    "CFPPI",          "CBSize",
    "CBType",      "CBColor",   "CBPrinting",    "CBPPI",         "InsertSize",     "InsertType",
    "InsertColor", "InsertPPI", "ExceptionSize", "ExceptionType", "ExceptionColor", "CoverOptions"};

// One choice with five options whose display texts name the feature: "<name> A" to "<name> E".
std::string mediaFeature(const std::string& name)
{
    // The default is the option ending in 0, so each choice starts at index 0: CFSize starts on
    // CFSize0, shown as "CFSize A".
    std::string xml = "<Feature FeatureType=\"MultiSelect\" Name=\"" + name + "\" DefaultValue=\"" +
                      name + "0\">";
    for (int i = 0; i < 5; ++i) {
        // The cast keeps 'A' + i a character, since the sum is an int, which cannot be appended to
        // a string with +.
        xml += "<Option Name=\"" + name + std::to_string(i) + "\" DisplayText=\"" + name + " " +
               static_cast<char>('A' + i) + "\"/>";
    }
    return xml + "</Feature>\n";
}

// Builds the definitions of all the choices but those named in "without". The four summary entries
// are present in every model, so a callback has somewhere to write even when one of its choices is
// missing.
std::string model(const std::vector<std::string>& without = {})
{
    std::string xml = "<FeatureDefinitions>\n";
    for (const char* name : kChoices) {
        if (std::find(without.begin(), without.end(), name) == without.end()) {
            xml += mediaFeature(name);
        }
    }
    for (const char* name : {"CFMediaSummary", "CBMediaSummary", "Add Inserts Paper Summary",
                             "Add Exceptions Paper Summary"}) {
        xml += std::string("<Feature FeatureType=\"TextEntry\" Name=\"") + name + "\"/>\n";
    }
    return xml + "</FeatureDefinitions>";
}

// Loads the model and gives every option of its choices the display text "<feature> A" and on.
bool load(const std::vector<std::string>& without = {})
{
    if (!LoadModel(model(without))) return false;
    for (const char* name : kChoices) {
        CoreFeature* feature = pMasterFeatureList->FindFeatureInFeatureList(name);
        // A choice left out of the model is not found, and the null test skips it.
        for (int i = 0; feature != nullptr && i < 5; ++i) {
            if (CoreOption* option = feature->fetchOptionByIndex(i)) {
                option->setOptionProperty("DisplayText",
                                          std::string(name) + " " + static_cast<char>('A' + i));
            }
        }
    }
    return true;
}

// The assertion returns from this helper alone: a failed set marks the test as failed, but the
// test runs on with the old value.
void set(const char* feature, int value)
{
    ASSERT_TRUE(SetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
}

int get(const char* feature)
{
    // No option has the index -1, so a read that leaves the value untouched cannot pass for option
    // 0.
    int value = -1;
    GetFeatureIntValue(feature, "CurrentIntValue", value);
    return value;
}

std::string summary(const char* feature)
{
    std::string value;
    GetFeatureTextValue(feature, "CurrentTextValue", value);
    return value;
}

std::vector<int> values(std::initializer_list<const char*> features)
{
    std::vector<int> out;
    for (const char* feature : features) out.push_back(get(feature));
    return out;
}

TEST(SpecialPageMedia, SummariesOfOneOrThreeLines)
{
    ASSERT_TRUE(load());
    ExceptionMediaSelectionCB();
    // With size, type and color all at option 0 the summary is the size line alone.
    EXPECT_EQ(summary("Add Exceptions Paper Summary"), "- ExceptionSize A");
    set("ExceptionColor", 2);
    ExceptionMediaSelectionCB();
    // One choice off option 0 brings out all three lines, joined by "&#13;", the unchanged type
    // among them.
    EXPECT_EQ(summary("Add Exceptions Paper Summary"),
              "- ExceptionSize A&#13;- ExceptionType A&#13;- ExceptionColor C");
    // The post-fuser inserter stands for the whole media.
    set("InsertSize", 1);
    set("InsertPPI", 1);
    InsertMediaSelectionCB();
    EXPECT_EQ(summary("Add Inserts Paper Summary"), "- InsertPPI B");
    set("CFPPI", 1);
    set("CFSize", 2);
    CFMediaSelectionCB();
    EXPECT_EQ(summary("CFMediaSummary"), "- CFPPI B");
    set("CFPPI", 0);
    CFMediaSelectionCB();
    // With the inserter back at 0 the size set earlier shows again: index 2 is "CFSize C".
    EXPECT_EQ(summary("CFMediaSummary"), "- CFSize C&#13;- CFType A&#13;- CFColor A");
}

TEST(SpecialPageMedia, SharedCoverMediaFollowsEitherSide)
{
    ASSERT_TRUE(load());
    set("CoverOptions", 4);
    set("CFSize", 1);
    CFMediaSelectionCB();
    // Cover option 4 keeps the sides apart, so CFSize 1 does not reach CBSize.
    EXPECT_EQ(values({"CBSize", "CBType", "CBColor", "CBPrinting", "CBPPI"}),
              (std::vector<int>{0, 0, 0, 0, 0}));
    set("CoverOptions", 3);
    for (const char* feature : {"CFType", "CFColor", "CFPrinting", "CFPPI"}) set(feature, 2);
    CFMediaSelectionCB();
    EXPECT_EQ(summary("CFMediaSummary"), "- CFSize B&#13;- CFType C&#13;- CFColor C");
    // Cover option 3 shares the media: the front's size 1 and its four values of 2 arrive on the
    // back in the same order.
    EXPECT_EQ(values({"CBSize", "CBType", "CBColor", "CBPrinting", "CBPPI"}),
              (std::vector<int>{1, 2, 2, 2, 2}));
    set("CBColor", 0);
    // The back's callback copies the other way, so its color 0 replaces the front's 2.
    CBMediaSelectionCB();
    EXPECT_EQ(get("CFColor"), 0);
    // A copy asked for while one runs copies nothing.
    CoverMediaSyncBusy = true;
    set("CFSize", 2);
    // True copies front to back. Without the busy flag CBSize would go from 1 to 2 here. The flag
    // is shared with the plugin code, so it is cleared again before the check.
    SynchronizeFrontBackCoverMedia(true);
    CoverMediaSyncBusy = false;
    EXPECT_EQ(get("CBSize"), 1);
}

// A model without the post-fuser inserter neither reads nor writes the inserter choices, even in
// a feature set that has them.
TEST(SpecialPageMedia, WithoutAnInserterTheMediaAlwaysShowAndTheInserterStays)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    ASSERT_TRUE(load());
    LogCapture log;
    for (const char* inserter : {"CFPPI", "CBPPI", "InsertPPI"}) set(inserter, 1);
    set("InsertColor", 3);
    InsertMediaSelectionCB();
    // InsertPPI is at 1, which would reduce this to "- InsertPPI B" on a model with the inserter.
    EXPECT_EQ(summary("Add Inserts Paper Summary"),
              "- InsertSize A&#13;- InsertType A&#13;- InsertColor D");
    set("CBSize", 2);
    CBMediaSelectionCB();
    EXPECT_EQ(summary("CBMediaSummary"), "- CBSize C&#13;- CBType A&#13;- CBColor A");
    // Any cover choice but 3 copies nothing, and says nothing of it.
    CFMediaSelectionCB();
    EXPECT_EQ(summary("CFMediaSummary"), "- CFSize A");
    EXPECT_EQ(get("CBSize"), 2);
    // The one take covers all three callbacks above.
    EXPECT_TRUE(log.take().empty());

    set("CoverOptions", 3);
    set("CFPrinting", 2);
    set("CBPPI", 4);
    // CFPPI is 1 and CBPPI 4: the copy brings printing 2 across and sets CBSize from 2 back to 0,
    // but leaves the 4 alone.
    CFMediaSelectionCB();
    EXPECT_EQ(values({"CBSize", "CBType", "CBColor", "CBPrinting", "CBPPI"}),
              (std::vector<int>{0, 0, 0, 2, 4}));
    set("CFPPI", 3);
    // False copies back to front. CFPPI keeps its 3 although CBPPI holds 4.
    SynchronizeFrontBackCoverMedia(false);
    EXPECT_EQ(values({"CFPrinting", "CFPPI"}), (std::vector<int>{2, 3}));
}

TEST(SpecialPageMedia, CoverOptionChangeResetsTheUnusedSide)
{
    ASSERT_TRUE(load());
    // CoverOptionChange overwrites the choices, so each case needs all ten put back to 2 first.
    const auto setAll = [] {
        for (const char* feature : {"CFSize", "CFType", "CFColor", "CFPrinting", "CFPPI", "CBSize",
                                    "CBType", "CBColor", "CBPrinting", "CBPPI"}) {
            set(feature, 2);
        }
    };
    const auto all = [] {
        return values({"CFSize", "CFType", "CFColor", "CFPrinting", "CFPPI", "CBSize", "CBType",
                       "CBColor", "CBPrinting", "CBPPI"});
    };
    // The expected values are five for the front, then five for the back, as all() reads them.
    // Option 0 resets both sides, 1 the back, 2 the front and 4 neither. The fifth value of each
    // side, the inserter, stays at 2 throughout.
    const struct {
        int covers;
        std::vector<int> after;
    } cases[] = {
        {0, {0, 0, 0, 0, 2, 0, 0, 0, 0, 2}},
        {1, {2, 2, 2, 2, 2, 0, 0, 0, 0, 2}},
        {2, {0, 0, 0, 0, 2, 2, 2, 2, 2, 2}},
        {4, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        setAll();
        set("CoverOptions", c.covers);
        CoverOptionChange();
        EXPECT_EQ(all(), c.after) << c.covers;
    }
    setAll();
    set("CBSize", 0);
    set("CoverOptions", 3);
    // Option 3 copies front to back: CBSize goes from 0 to 2. A copy the other way would have left
    // both at 0, hence the check of both sizes.
    CoverOptionChange();
    EXPECT_EQ(get("CFSize"), 2);
    EXPECT_EQ(get("CBSize"), 2);
}

TEST(SpecialPageMedia, MissingFeatures)
{
    ASSERT_TRUE(load({"CFType", "CFPPI"}));
    LogCapture log;
    for (const char* feature : {"CFSize", "CFColor", "CFPrinting", "CBSize", "CBType"}) {
        set(feature, 1);
    }
    set("CoverOptions", 0);
    CoverOptionChange();
    // The reset goes in order and stops at the first choice it cannot set. CFSize is already 0
    // when CFType fails, and the front's color and printing and the whole back cover keep their 1.
    EXPECT_EQ(values({"CFSize", "CFColor", "CFPrinting", "CBSize", "CBType"}),
              (std::vector<int>{0, 1, 1, 1, 1}));
    const auto lines = log.take();
    // Other sources may log too, so just the plugin's lines are counted: one failure gives one
    // message.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("ProductPlugin") != std::string::npos;
                            }),
              1);
    EXPECT_THAT(lines,
                ::testing::Contains(
                    "ERROR/ProductPlugin:  CoverOptionChange() - Cannot set front cover values"));
    // An unreadable source is not copied.
    set("CBPPI", 2);
    // The cover option is still 0, yet CBSize goes from 1 to 0: the function copies whatever the
    // option is, and its callers decide when to call it. CBPPI keeps its 2 because CFPPI is
    // missing.
    SynchronizeFrontBackCoverMedia(true);
    EXPECT_EQ(get("CBPPI"), 2);
    EXPECT_EQ(get("CBSize"), 0);
    set("CoverOptions", 1);
    CFMediaSelectionCB();
    // The missing type leaves its line in place with no text after the dash, and the color 1 still
    // calls for three lines.
    EXPECT_EQ(summary("CFMediaSummary"), "- CFSize A&#13;- &#13;- CFColor B");
    EXPECT_THAT(log.take(),
                ::testing::Contains(
                    "ERROR/ProductPlugin:  CFMediaSelectionCB() - Cannot find feature CFType"));
}

TEST(SpecialPageMedia, AnUnreadableCoverOptionChangesNothing)
{
    ASSERT_TRUE(load({"CoverOptions"}));
    LogCapture log;
    set("CFSize", 2);
    set("CBSize", 1);
    CoverOptionChange();
    // An unreadable option must not count as 0, which would have reset both sizes.
    EXPECT_EQ(values({"CFSize", "CBSize"}), (std::vector<int>{2, 1}));
    EXPECT_THAT(log.take(), ::testing::Contains("ERROR/ProductPlugin:  CoverOptionChange() - "
                                                "Cannot find feature CoverOptions"));
}

}  // namespace

// The one-toner models' page-device code by choice: the collation writes its own /Collate value
// under the feature the model's advanced tab names, so "Default All" brings it back to collated;
// a list whose choices the window, the writer and the feature definition each hold keeps one
// order in all three, as a choice travels between them by its place.
#include "OneTonerFixture.h"

#include <olderplugin/SharedRoutines.h>
#include <uikit/GTKObject.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace onetoner_test;

struct CollationCodes {
    const char* model;
    const char* feature;
    const char* uncollated;
    const char* collated;
};

// The Opalis K4 keeps the first line's collation feature; the Opalis K9 and K11 name theirs as
// their advanced tab lists it, the K11 putting the value into the job's single dictionary.
const CollationCodes kCollationCodes[] = {
    {"OpalisK4", "ImageSmoothing", "<< /Collate false >> setpagedevice",
     "<< /Collate true >> setpagedevice"},
    {"OpalisK9", "PKeyCollateStaple", "<< /Collate false >> setpagedevice",
     "<< /Collate true >> setpagedevice"},
    {"OpalisK11", "PKeyCollateStaple", "corvane$setpagedevice /Collate false put",
     "corvane$setpagedevice /Collate true put"},
};

void PrintTo(const CollationCodes& codes, std::ostream* out)
{
    *out << codes.model;
}

class OneTonerPageDevice : public OneTonerFixture,
                           public ::testing::WithParamInterface<CollationCodes> {
  protected:
    void SetUp() override
    {
        useModel(GetParam().model);
        OneTonerFixture::SetUp();
    }
    std::string written(const char* feature)
    {
        older::GetCurrentFeatureOptions();
        const PostscriptFeature* found = pDriverPDLWriter->getFeatureByName(feature);
        return found != nullptr ? found->code() : "(no feature)";
    }
    // The names of a window list's items, in order.
    std::vector<std::string> windowItems(const char* widget)
    {
        std::vector<std::string> names;
        const auto* list = director.widget(widget);
        if (list == nullptr) return names;
        for (const GTKObject* item : list->children()) names.push_back(item->name());
        return names;
    }
};

TEST_P(OneTonerPageDevice, EachCollationChoiceWritesItsOwnCodeAndDefaultAllCollates)
{
    const CollationCodes& codes = GetParam();
    ASSERT_TRUE(startUp(2));
    ASSERT_NE(features.find(codes.feature), nullptr);
    // The window's collation list is the feature's, under the same name.
    EXPECT_EQ(windowItems(codes.feature), (std::vector<std::string>{"Uncollated", "Collated"}));
    EXPECT_EQ(option(codes.feature), "Collated");
    EXPECT_EQ(written(codes.feature), codes.collated);
    select(codes.feature, "Uncollated");
    EXPECT_EQ(written(codes.feature), codes.uncollated);
    EXPECT_EQ(written("ImageSmoothing") == "(no feature)",
              std::string(codes.feature) != "ImageSmoothing");
    SetDefaultValueToAll();
    EXPECT_EQ(option(codes.feature), "Collated");
    EXPECT_EQ(written(codes.feature), codes.collated);
}

// The separator colours: the window's list, the writer's options and the feature's options name
// the same colour at every place (the Opalis K11 lists its custom colours before Other).
TEST_P(OneTonerPageDevice, SeparatorColoursStandInOneOrder)
{
    ASSERT_TRUE(startUp(2));
    const QelFeature* colours = features.find("SeparatorColor");
    ASSERT_NE(colours, nullptr);
    const PostscriptFeature* writer = pDriverPDLWriter->getFeatureByName("SeparatorColor");
    ASSERT_NE(writer, nullptr);
    const std::vector<std::string> window = windowItems("SeparatorColor");
    ASSERT_EQ(window.size(), colours->options.size());
    ASSERT_EQ(writer->getOptionCount(), static_cast<int>(colours->options.size()));
    for (std::size_t at = 0; at < colours->options.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(window[at], colours->options[at].keyword);
        EXPECT_EQ(writer->getOptionByIndex(static_cast<int>(at))->key(),
                  colours->options[at].keyword);
    }
    if (std::string(GetParam().model) == "OpalisK11") {
        EXPECT_EQ(colours->options[14].keyword, "SeparatorCustom1");
        EXPECT_EQ(colours->options[21].keyword, "SeparatorOther");
    }
}

std::vector<CollationCodes> ModelsBuilt()
{
    std::vector<CollationCodes> models;
    for (const CollationCodes& codes : kCollationCodes)
        if (FindOlderTestModel(codes.model) != nullptr) models.push_back(codes);
    return models;
}

INSTANTIATE_TEST_SUITE_P(Models, OneTonerPageDevice, ::testing::ValuesIn(ModelsBuilt()),
                         [](const ::testing::TestParamInfo<CollationCodes>& info) {
                             return std::string(info.param.model);
                         });

}  // namespace

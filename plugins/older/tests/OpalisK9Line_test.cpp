// The Opalis K9's model code once for each model built from it (the Opalis K9 and the Opalis
// K11): the help pages each registers at start-up, in the model's own order, and a cover's
// colour line by its option's keyword.
#include "OneTonerFixture.h"

#include <olderplugin/SpecialPages.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace onetoner_test;

struct K9LineHelp {
    const char* model;
    // The model's help table in its order; the host's browser keeps a topic registered twice in
    // its first place.
    std::vector<std::string> topics;
};

void PrintTo(const K9LineHelp& row, std::ostream* out)
{
    *out << row.model;
}

const K9LineHelp kModels[] = {
    // The saved job's page a second time at the end.
    {"OpalisK9",
     {"PaperOutput", "M5InstallableOptions", "ImageOptions", "AdvancedPaperSelection", "Layout",
      "BookletLayout", "TextFileOptions", "Advanced", "Accounting", "JobType", "SavedJobType",
      "SpecialPages", "CoverPages", "InsertPages", "ExceptionPages", "BiDiDialog", "LanFax",
      "SavedJobType"}},
    // Seventeen, the special pages' second and the cover, insert and exception pages' after the
    // status dialog's.
    {"OpalisK11",
     {"PaperOutput", "SpecialPages", "M5InstallableOptions", "ImageOptions",
      "AdvancedPaperSelection", "Layout", "BookletLayout", "TextFileOptions", "Advanced",
      "Accounting", "JobType", "SavedJobType", "BiDiDialog", "CoverPages", "InsertPages",
      "ExceptionPages", "LanFax"}},
};

class OpalisK9Line : public OneTonerFixture, public ::testing::WithParamInterface<K9LineHelp> {
  protected:
    void SetUp() override
    {
        useModel(GetParam().model);
        OneTonerFixture::SetUp();
    }
};

// The help table in the model's order; after start-up the browser holds each topic once, the
// status window's page last. The special pages' media page is not registered.
TEST_P(OpalisK9Line, TheHelpPagesInTheirOrder)
{
    std::vector<std::string> table;
    for (std::size_t k = 0; k < model().helpPageCount; ++k)
        table.push_back(model().helpPages[k].topic);
    EXPECT_EQ(table, GetParam().topics);

    ASSERT_TRUE(startUp(1));
    std::vector<std::string> registered;
    for (const std::string& topic : GetParam().topics) {
        if (std::find(registered.begin(), registered.end(), topic) == registered.end())
            registered.push_back(topic);
    }
    registered.push_back("BiDiStatus");
    EXPECT_EQ(help.topics(), registered);
    EXPECT_FALSE(help.hasPage("SpecialPagesMedia"));
}

// A cover's colour line by its option's keyword, wherever the model's menu puts it (the Opalis
// K11 has the custom colours before Other): Clear and Other say no colour, a custom colour goes
// by its name, the automatic colour and the inserter write nothing; front and back alike.
TEST_P(OpalisK9Line, ACoversColourLineFollowsItsKeyword)
{
    ASSERT_TRUE(startUp(1));
    const std::string keyword = "\t\t\t\t<media-color syntax=\"keyword\">";
    const struct {
        const char* option;
        std::string line;
    } colours[] = {
        {"Other", keyword + "no-color</media-color>\n"},
        {"Clear", keyword + "no-color</media-color>\n"},
        {"Goldenrod", keyword + "goldenrod</media-color>\n"},
        {"Custom3",
         "\t\t\t\t<media-color syntax=\"name\" xml:space=\"preserve\">custom3</media-color>\n"},
        {"Custom7",
         "\t\t\t\t<media-color syntax=\"name\" xml:space=\"preserve\">custom7</media-color>\n"},
        {"AutoColor", ""},
        {"Inserter", ""},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.option);
        for (const char* side : {"CF", "CB"}) {
            const std::string feature = std::string(side) + "Color_AutoColor";
            select(feature.c_str(), (std::string(side) + "Color_" + c.option).c_str());
        }
        SpecialPagesObject cover;
        cover.setPageType(model().specialPages->types.frontAndBackDifferent);
        cover.saveCoverMedia();
        std::string front, back;
        cover.AssembleZOLTMediaColor(front, false);
        cover.AssembleZOLTMediaColor(back, true);
        EXPECT_EQ(front, c.line);
        EXPECT_EQ(back, c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, OpalisK9Line, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace

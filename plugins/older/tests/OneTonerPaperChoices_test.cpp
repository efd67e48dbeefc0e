// The one-toner models' paper choices follow the paper by name, whatever order a model lists its
// papers in: each paper type writes its own media type into the job, and a printed cover takes
// the job's paper size from a cover size menu headed by "job size".
#include "OneTonerFixture.h"

#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace onetoner_test;

class OneTonerPaper : public OneTonerFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override
    {
        useModel(GetParam());
        OneTonerFixture::SetUp();
    }
    // The media type the job names for the paper type, as the print road takes the choice into
    // the writer; "(none)" when the type writes no media type.
    std::string mediaTypeWritten(const std::string& type)
    {
        select("QelPaperType", type.c_str());
        older::GetCurrentFeatureOptions();
        const std::string code = pDriverPDLWriter->getFeatureByName("QelPaperType")->code();
        const std::string key = "/MediaType (";
        const std::size_t begin = code.find(key);
        if (begin == std::string::npos) return code.empty() ? "(none)" : code;
        const std::size_t end = code.find(')', begin);
        return code.substr(begin + key.size(), end - begin - key.size());
    }
};

// Every paper type of the model's list names its own paper to the printer (the device's name by
// the type's keyword, under the models' spellings).
TEST_P(OneTonerPaper, EachPaperTypeWritesItsOwnMediaType)
{
    const std::map<std::string, std::string> device = {
        {"AdvAutoType", "Unspecified"},
        {"AdvPrinterDefault", "System-Default"},
        {"AdvPlain", "Standard"},
        {"AdvPunched", "Drilled"},
        {"AdvTransparency", "Transparency"},
        {"AdvPreCutTabs", "Tabs"},
        {"AdvPreCutTab", "Tabs"},
        {"AdvLetterhead", "Letterhead"},
        {"AdvHeavyweight", "Cardstock"},
        {"AdvRecycled", "Recycled"},
        {"AdvBond", "Bond"},
        {"AdvLabels", "Labels"},
        {"AdvLabel", "Labels"},
        {"AdvPreprint", "Preprinted"},
        {"AdvEnvelope", "Envelopes"},
        {"AdvRoughSurface", "(none)"},
        {"AdvRoughStock", "(none)"},
        {"AdvCustom1", "Custom1"},
        {"AdvCustom2", "Custom2"},
        {"AdvCustom3", "Custom3"},
        {"AdvCustom4", "Custom4"},
        {"AdvCustom5", "Custom5"},
        {"AdvCustom6", "Custom6"},
        {"AdvCustom7", "Custom7"},
        {"AdvOther", "Other"},
    };
    ASSERT_TRUE(startUp(2));
    const QelFeature* types = features.find("QelPaperType");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->options.size(), 21u);
    for (const auto& type : types->options) {
        SCOPED_TRACE(type.keyword);
        const auto expected = device.find(type.keyword);
        ASSERT_NE(expected, device.end());
        EXPECT_EQ(mediaTypeWritten(type.keyword), expected->second);
    }
}

// A printed cover, front or back, takes the job's paper from its size menu by the paper's name,
// for every size of the job's list: the menus begin with "job size" (and may list the papers in
// another order), so the job's own place in its list would name the paper before it. A custom
// job size, which the menus do not list, makes the cover follow the job ("job size"), never the
// inserter that ends the menus. A blank cover keeps its choice.
TEST_P(OneTonerPaper, APrintedCoverTakesTheJobsPaperSize)
{
    ASSERT_TRUE(startUp(2));
    const QelFeature* sizes = features.find("AdvPaperSize");
    ASSERT_NE(sizes, nullptr);
    struct Side {
        const char* printing;
        const char* menu;
        void (*typeChosen)();
    };
    for (const Side& side : {Side{"SPFCoverPrintingOptions", "CFSize_JobSize", FrontCoverTypeCB},
                             Side{"SPBCoverPrintingOptions", "CBSize_JobSize", BackCoverTypeCB}}) {
        const std::string prefix = std::string(side.menu).substr(0, 7);
        for (const auto& size : sizes->options) {
            SCOPED_TRACE(size.keyword);
            select("AdvPaperSize", size.keyword.c_str());
            ASSERT_TRUE(SetFeatureWithIndex(side.printing, 1, 1, 0));
            side.typeChosen();
            const std::string paper = size.keyword.substr(3);
            EXPECT_EQ(option(side.menu), paper == "Custom" ? side.menu : prefix + paper);
        }
        // Blank again: the menu keeps the size last taken.
        const std::string taken = option(side.menu);
        select("AdvPaperSize", sizes->options[1].keyword.c_str());
        ASSERT_TRUE(SetFeatureWithIndex(side.printing, 0, 1, 0));
        side.typeChosen();
        EXPECT_EQ(option(side.menu), taken);
    }
}

std::vector<const char*> ModelsWithTheirOwnPaperLists()
{
    std::vector<const char*> models;
    for (const char* name : {"OpalisK4", "OpalisK9", "OpalisK11"})
        if (FindOlderTestModel(name) != nullptr) models.push_back(name);
    return models;
}

INSTANTIATE_TEST_SUITE_P(Models, OneTonerPaper, ::testing::ValuesIn(ModelsWithTheirOwnPaperLists()),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace

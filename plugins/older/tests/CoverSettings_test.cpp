// Covers kept through a settings file, once for every model of the program that lists covers with
// its special pages: covers chosen in the Add Covers dialog on papers other than the menus' first,
// saved by the host's settings writer and read back into a fresh process's features, come back
// with their papers (and the tab numbers of a model whose covers have a tab set-up), an insert
// with its tab number; a file written before the back cover had a record of its own still reads.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/OlderModelProfile.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <uikit/ZoltRead.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SpecialPagesTestSupport.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace older;

// The model's feature definition, as its plugin carries it.
const char* PrintDriverOf(const OlderTestModel& model)
{
    for (const OlderDocument& document : model.documents) {
        if (std::strcmp(document.name, "pPrintDriverXMLData") == 0) return *document.text;
    }
    return nullptr;
}

// Models whose special pages list covers: their definition has the cover choice and the front
// cover's paper menus the model's record names.
bool ListsCovers(const OlderTestModel& model)
{
    const char* features = PrintDriverOf(model);
    const OlderSpecialPages* pages = model.profile->specialPages;
    if (features == nullptr || pages == nullptr) return false;
    const std::string text = features;
    return text.find("Keyword=\"SPCoverOptions\"") != std::string::npos &&
           text.find(std::string("Keyword=\"CFSize_") + pages->sizeSuffix + "\"") !=
               std::string::npos;
}

// A cover's paper as the menus' options and the tab number its set-up gave.
struct CoverPaper {
    int size;
    int type;
    int color;
    int tabs;
};

class CoverSettings : public OlderHostFixture,
                      public ::testing::WithParamInterface<const OlderTestModel*> {
  protected:
    void SetUp() override
    {
        const OlderTestModel& model = *GetParam();
        documents = std::make_unique<ScopedModelDocuments>(model);
        ASSERT_NO_FATAL_FAILURE(install(*model.profile->mainGui, *model.profile->printDriver));
        SetActiveProfile(model.profile);
        UseDialogLists(model.profile->dialogLists);
        SPDialogState() = SpecialPagesDialogState{};
        pSPObjList = new SpecialPagesObjectList;
        bind("CFMediaSelectionCB", CFMediaSelectionCB);
        bind("CBMediaSelectionCB", CBMediaSelectionCB);
    }
    void TearDown() override
    {
        SpecialPagesReset();
        SetActiveProfile(nullptr);
        OlderHostFixture::TearDown();
        documents.reset();
    }
    static const OlderSpecialPages& Line() { return *GetParam()->profile->specialPages; }
    // The cover choice of the page type (-1: the model has none).
    static int CoverOption(int type)
    {
        const auto& options = Line().coverTypeByOption;
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i] == type && type >= 0) return static_cast<int>(i);
        }
        return -1;
    }
    std::string menu(const char* prefix, const char* kind, const char* suffix)
    {
        return std::string(prefix) + kind + "_" + suffix;
    }
    void choose(const std::string& feature, int index)
    {
        ASSERT_TRUE(SetFeatureWithIndex(feature.c_str(), index, 4, 0)) << feature << " " << index;
    }
    // Chooses a cover's paper in the open dialog; where the model's covers have a tab set-up, the
    // type is its pre-cut tab stock and the number is typed into the set-up it opens.
    void choosePaper(bool front, const CoverPaper& paper)
    {
        const char* prefix = front ? "CF" : "CB";
        const OlderSpecialPages& line = Line();
        choose(menu(prefix, "Size", line.sizeSuffix), paper.size);
        choose(menu(prefix, "Color", line.colorSuffix), paper.color);
        if (line.coverTabDialog == nullptr) {
            choose(menu(prefix, "Type", line.typeSuffix), paper.type);
            (front ? CFMediaSelectionCB : CBMediaSelectionCB)();
            return;
        }
        // A plain type first: it arms the set-up again once another cover's was shown.
        choose(menu(prefix, "Type", line.typeSuffix), 1);
        (front ? CFMediaSelectionCB : CBMediaSelectionCB)();
        choose(menu(prefix, "Type", line.typeSuffix), paper.type);
        (front ? CFMediaSelectionCB : CBMediaSelectionCB)();
        ASSERT_TRUE(shown(line.coverTabDialog));
        const char* number = front ? line.frontTabNumber : line.backTabNumber;
        ASSERT_TRUE(SetWidgetPropertyByName(number, "Value", nullptr, 0, 0,
                                            static_cast<float>(paper.tabs)));
        SPTabStockSetupOk();
    }
    // The papers the covers get on this model: tab stock where their set-up gives numbers.
    CoverPaper frontPaper() const
    {
        const bool tabs = Line().coverTabDialog != nullptr;
        return {2, tabs ? GetParam()->profile->tabStockOption : 2, 3, tabs ? 5 : 0};
    }
    CoverPaper backPaper() const
    {
        const OlderModelProfile& profile = *GetParam()->profile;
        const bool tabs = Line().coverTabDialog != nullptr;
        const int lastTab =
            profile.tabStockLastOption >= 0 ? profile.tabStockLastOption : profile.tabStockOption;
        return {3, tabs ? lastTab : 3, 2, tabs ? 8 : 0};
    }
    // Saves the settings through the host's writer with the list's pages, as the plugin's Save
    // has the host do, then reads them into a fresh process's features and special pages list.
    void saveAndReadBack(std::string* saved = nullptr)
    {
        const std::string file = (root / "covers.settings").string();
        const std::string text = SpecialPagesSavedSettings(file);
        ASSERT_FALSE(text.empty());
        if (saved != nullptr) *saved = text;
        freshStart();
        ASSERT_TRUE(reader.parseZoltFile(file.c_str(), false));
        EXPECT_TRUE(UpdateZOLTSpecialPages());
    }
    // What a new process starts with: every feature at its default, no list, no dialog state.
    void freshStart()
    {
        std::string all = ",";
        for (const auto& [keyword, feature] : features.all()) all += keyword + ",";
        features.setDefaults(all);
        pSPObjList->ObjectListDeleteAll();
        SPDialogState() = SpecialPagesDialogState{};
    }
    static void expectPaper(const SpecialPagesObject& cover, bool front, const CoverPaper& paper)
    {
        SCOPED_TRACE(front ? "front cover" : "back cover");
        EXPECT_EQ(front ? cover.getPaperSizeId() : cover.getBCPaperSizeId(), paper.size);
        EXPECT_EQ(front ? cover.getPaperTypeId() : cover.getBCPaperTypeId(), paper.type);
        EXPECT_EQ(front ? cover.getPaperColorId() : cover.getBCPaperColorId(), paper.color);
        EXPECT_EQ(front ? cover.getNumberInSequence() : cover.getNumberInSequenceBC(), paper.tabs);
    }
    std::vector<std::string> shownRows()
    {
        std::vector<std::string> rows;
        for (const auto& row : director.widget("SpecialPagesList")->rows)
            rows.push_back(row.at(0) + "/" + row.at(1) + "/" + row.at(2));
        return rows;
    }

    std::unique_ptr<ScopedModelDocuments> documents;
};

TEST_P(CoverSettings, AFrontCoverKeepsItsPaper)
{
    const int option = CoverOption(Line().types.frontCover);
    ASSERT_GE(option, 0);
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", option);
    ASSERT_NO_FATAL_FAILURE(choosePaper(true, frontPaper()));
    SPAddCoversOk();
    ASSERT_EQ(pSPObjList->size(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectPaper(*pSPObjList->at(0), true, frontPaper()));
    const std::vector<std::string> rows = shownRows();

    ASSERT_NO_FATAL_FAILURE(saveAndReadBack());
    ASSERT_EQ(pSPObjList->size(), 1u);
    EXPECT_EQ(pSPObjList->at(0)->getPageType(), Line().types.frontCover);
    expectPaper(*pSPObjList->at(0), true, frontPaper());
    EXPECT_EQ(shownRows(), rows);
}

TEST_P(CoverSettings, CoversOnTwoPapersKeepEach)
{
    const int type = Line().types.frontAndBackDifferent;
    const int option = CoverOption(type);
    if (option < 0 || features.find("SPCoverOptions")->options.size() <= std::size_t(option))
        GTEST_SKIP() << "the model's covers share one paper";
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", option);
    ASSERT_NO_FATAL_FAILURE(choosePaper(true, frontPaper()));
    ASSERT_NO_FATAL_FAILURE(choosePaper(false, backPaper()));
    SPAddCoversOk();
    ASSERT_EQ(pSPObjList->size(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectPaper(*pSPObjList->at(0), true, frontPaper()));
    ASSERT_NO_FATAL_FAILURE(expectPaper(*pSPObjList->at(0), false, backPaper()));
    const std::vector<std::string> rows = shownRows();

    std::string saved;
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(&saved));
    ASSERT_EQ(pSPObjList->size(), 1u) << saved;
    EXPECT_EQ(pSPObjList->at(0)->getPageType(), type);
    expectPaper(*pSPObjList->at(0), true, frontPaper());
    expectPaper(*pSPObjList->at(0), false, backPaper());
    EXPECT_EQ(shownRows(), rows);
}

// An insert on pre-cut tab stock keeps the number its tab set-up gave, and so the ticket's order
// count, on every line.
TEST_P(CoverSettings, AnInsertKeepsItsTabNumber)
{
    const OlderSpecialPages& line = Line();
    if (director.widget(line.insertTabDialog) == nullptr) GTEST_SKIP() << "no insert tab set-up";
    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 1);
    TypeInto("InsertedPages", "2");
    choose(menu("Insert", "Type", line.typeSuffix), GetParam()->profile->tabStockOption);
    InsertMediaSelectionCB();
    ASSERT_TRUE(shown(line.insertTabDialog));
    ASSERT_TRUE(SetWidgetPropertyByName(line.insertTabNumber, "Value", nullptr, 0, 0, 7.0f));
    SPTabStockSetupOk();
    SPAddInsertsOK();
    ASSERT_EQ(pSPObjList->size(), 1u);
    ASSERT_EQ(pSPObjList->at(0)->getNumberInSequence(), 7);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack());
    ASSERT_EQ(pSPObjList->size(), 1u);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequence(), 7);
    std::string media;
    pSPObjList->at(0)->AssembleZOLTMedia(media, false);
    EXPECT_NE(media.find("<media-order-count syntax=\"integer\">7</media-order-count>"),
              std::string::npos)
        << media;
}

// A file of covers on two papers saved before the back cover had a record of its own: the cover
// and the insert after it read, the front cover's paper from its record.
TEST_P(CoverSettings, AFileWithoutTheBackCoversRecordStillReads)
{
    const OlderSpecialPageTypes& types = Line().types;
    if (CoverOption(types.frontAndBackDifferent) < 0) GTEST_SKIP() << "no covers on two papers";
    const std::string after = std::to_string(types.insertAfterPage);
    std::ofstream(root / "old.settings")
        << R"(<ZoltSettings Version="1">
  <SpecialPage Kind="Cover" Type=")"
        << types.frontAndBackDifferent
        << R"(" Printing="0" Page="0" SizeId="2" TypeId="3" ColorId="1" TabCount="0" Unit="0" Width="210" Height="297" TabShift="0"/>
  <SpecialPageGroup Type=")"
        << after << R"(">
    <SpecialPage Kind="Insert" Type=")"
        << after
        << R"(" Quantity="1" Page="2" SizeId="1" TypeId="1" ColorId="1" TabCount="0" Unit="0" Width="210" Height="297" TabShift="0"/>
  </SpecialPageGroup>
</ZoltSettings>
)";
    freshStart();
    ASSERT_TRUE(reader.parseZoltFile((root / "old.settings").c_str(), false));
    EXPECT_TRUE(UpdateZOLTSpecialPages());
    ASSERT_EQ(pSPObjList->size(), 2u);
    EXPECT_EQ(pSPObjList->at(0)->getPageType(), types.frontAndBackDifferent);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequenceBC(), 0);
    if (Line().wholeRecords) expectPaper(*pSPObjList->at(0), true, {2, 3, 1, 0});
    EXPECT_EQ(pSPObjList->at(1)->getPageType(), types.insertAfterPage);
}

INSTANTIATE_TEST_SUITE_P(Models, CoverSettings,
                         ::testing::ValuesIn(OlderTestModelsWhere(ListsCovers)),
                         [](const ::testing::TestParamInfo<const OlderTestModel*>& info) {
                             return std::string(info.param->name);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CoverSettings);

}  // namespace

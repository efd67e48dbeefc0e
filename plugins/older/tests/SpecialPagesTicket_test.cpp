// The special pages in the job over the Opalis Pro K2 documents: the ZOLT special-page ticket
// (against golden files, where the host's writer places it), the cover comments, the host's
// media record and the special pages of a settings file.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>
#include "OlderHostFixture.h"
#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

using namespace older;
using namespace older::firstline;

// An entry copies its paper from the currently chosen insert, exception or cover features when its
// save method runs. The tests therefore select first, save second and put the entry into
// pSPObjList last, from where the ticket and the settings file are written.
class SpecialPagesTicket : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        pSPObjList = new SpecialPagesObjectList;
    }
    void TearDown() override
    {
        delete pSPObjList;
        // The pointer is global, so it must not keep the address of the deleted list for whatever
        // runs next.
        pSPObjList = nullptr;
        OlderHostFixture::TearDown();
    }
    void select(const char* feature, int index)
    {
        // A failed ASSERT leaves only this helper, so the test that called it goes on with the old
        // choice.
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 1, 0)) << feature;
    }
    // An insert of the insert dialog's current media.
    void addInsert(int type, int page, int quantity)
    {
        auto* entry = new SpecialPagesObject;
        entry->setPageType(type);
        entry->saveInsertMedia();
        entry->setInsertQuantity(quantity);
        // The page has to be set before the entry is added, because the list places it by its type
        // and first page.
        entry->setPageRange(page, page);
        pSPObjList->addSpecialPage(entry);
    }
    void addException(int first, int last, int sides)
    {
        auto* entry = new SpecialPagesObject;
        entry->setPageType(kExceptionPages);
        // This reads the exception features and not the insert ones, so the two kinds of entry can
        // have different paper in one test. The sides are no part of it and are set separately.
        entry->saveExceptionMedia();
        entry->setDuplexType(sides);
        entry->setPageRange(first, last);
        pSPObjList->addSpecialPage(entry);
    }
    std::string ticket(bool* written = nullptr)
    {
        // The optional flag receives whether a ticket was written at all.
        return ZoltTicketCapture(root / "job.ps", written);
    }
    static std::string golden(const char* name) { return ZoltGolden("OpalisProK2", name); }
};

TEST_F(SpecialPagesTicket, InsertsAfterTwoPagesShareOneSet)
{
    select("InsertSize_JobSize", 1);     // A4
    select("InsertType_AutoType", 2);    // plain
    select("InsertColor_AutoColor", 1);  // white
    // Both inserts are made after the three selections and so have the same paper and quantity,
    // which lets them share a set. They are added with the later page first.
    addInsert(kInsertAfterPage, 9, 2);
    addInsert(kInsertAfterPage, 4, 2);
    EXPECT_EQ(ticket(), golden("zolt-inserts.txt"));
}

TEST_F(SpecialPagesTicket, AShortEdgeExceptionOnJobMediaHasOnlyTheSize)
{
    // No exception feature is selected, so the entry stays on job media; 3 is two-sided on the
    // short edge.
    addException(3, 5, 3);
    EXPECT_EQ(ticket(), golden("zolt-exception.txt"));
}

TEST_F(SpecialPagesTicket, SetsFollowThePageOrder)
{
    // The two inserts have equal paper and quantity, but the exception on pages 5-6 stands between
    // them, so they cannot share one set.
    addInsert(kInsertAfterPage, 2, 1);
    addException(5, 6, 1);
    addInsert(kInsertAfterPage, 9, 1);
    const std::string text = ticket();
    const std::size_t inserts = text.find("\t\t<insert-sheet syntax=\"1setOf\">\n");
    const std::size_t overrides = text.find("\t\t<page-overrides syntax=\"1setOf\">\n");
    // The search starts one past the first match, as it would otherwise find the same set again.
    const std::size_t again = text.find("\t\t<insert-sheet syntax=\"1setOf\">\n", inserts + 1);
    EXPECT_LT(inserts, overrides);
    EXPECT_LT(overrides, again);
    // npos is the largest size_t, so a missing second insert set would pass the comparison above
    // and needs its own check. A missing first set or override set already fails there.
    EXPECT_NE(again, std::string::npos) << text;
    // Sides value 1 of the exception is written as one-sided.
    EXPECT_NE(text.find("\t\t\t\t<sides syntax=\"keyword\">one-sided</sides>\n"),
              std::string::npos);
}

TEST_F(SpecialPagesTicket, MediaLinesOfTypesAndColours)
{
    struct Case {
        int type;
        int color;
        const char* line;
    };
    // Each case moves one feature away from index 0 and leaves the other there. Colour 6 is
    // written as a keyword, but custom colour 16 as a name with its spaces preserved.
    const Case cases[] = {
        {6, 0, "\t\t\t\t<media-order-count syntax=\"integer\">5</media-order-count>\n"},
        {3, 0, "\t\t\t\t<media-hole-count syntax=\"integer\">3</media-hole-count>\n"},
        {10, 0, "\t\t\t\t<media-weight-metric syntax=\"integer\">141</media-weight-metric>\n"},
        {9, 0, "\t\t\t\t<media-pre-printed syntax=\"keyword\">letter-head</media-pre-printed>\n"},
        {15, 0, "\t\t\t\t<media-type syntax=\"keyword\">custom2</media-type>\n"},
        {0, 6, "\t\t\t\t<media-color syntax=\"keyword\">no-color</media-color>\n"},
        {0, 16,
         "\t\t\t\t<media-color syntax=\"name\" xml:space=\"preserve\">custom3</media-color>\n"},
    };
    // Type 6 expects this count back as its media-order-count.
    SPDialogState().tabCount = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both features are set in every round, so no choice carries over from the case before.
        select("ExceptionType_AutoType", c.type);
        select("ExceptionColor_AutoColor", c.color);
        SpecialPagesObject entry;
        entry.setPageType(kExceptionPages);
        entry.saveExceptionMedia();
        std::string media;
        entry.AssembleZOLTMedia(media, false);
        // The media text can hold further lines, so the expected one is searched for and not
        // compared with the whole.
        EXPECT_NE(media.find(c.line), std::string::npos) << media;
    }
    // The dialog state outlives the test and this fixture's TearDown leaves it alone.
    SPDialogState().tabCount = 0;
}

TEST_F(SpecialPagesTicket, CoversTravelAsCommentsOnly)
{
    select("CFSize_JobSize", 1);     // A4
    select("CFColor_AutoColor", 1);  // White
    select("CFType_AutoType", 2);    // Plain
    auto* cover = new SpecialPagesObject;
    cover->setPageType(kFrontAndBackCovers);
    cover->saveCoverMedia();
    pSPObjList->addSpecialPage(cover);
    // Starting at true shows that the false below was set by the call.
    bool written = true;
    EXPECT_EQ(ticket(&written), "");
    EXPECT_FALSE(written);
    const std::string comments = pSPObjList->fetchCoverPage()->getSerializedData();
    // One entry for both covers uses the FIRSTLAST names, and the front cover further down the
    // FIRST names. The size is in millimetres, and the type chosen as Plain travels as Standard.
    EXPECT_EQ(comments,
              "%%OID_ATT_FIRSTLAST_PAGE_IMAGED FALSE;\n"
              "%%OID_ATT_FIRSTLAST_PAGE_MEDIA_SIZE \"210 297\";\n"
              "%%OID_ATT_FIRSTLAST_PAGE_MEDIA_COLOR \"White\";\n"
              "%%OID_ATT_FIRSTLAST_PAGE_MEDIA_TYPE \"Standard\";\n");
    // Built once: later changes of the cover features leave them.
    select("CFSize_JobSize", 2);
    EXPECT_EQ(pSPObjList->fetchCoverPage()->getSerializedData(), comments);

    // A printed front cover on job paper: no size line, the colour and type say "any".
    select("CFSize_JobSize", 0);
    select("CFColor_AutoColor", 0);
    select("CFType_AutoType", 0);
    select("SPFCoverPrintingOptions", 1);
    // This entry never joins the list, so the list still holds only the cover for both sides when
    // the insert is added below.
    SpecialPagesObject front;
    front.setPageType(kFrontCover);
    front.saveCoverMedia();
    EXPECT_EQ(front.getSerializedData(),
              "%%OID_ATT_FIRST_PAGE_IMAGED TRUE;\n"
              "%%OID_ATT_FIRST_PAGE_MEDIA_COLOR \"AnyColor\";\n"
              "%%OID_ATT_FIRST_PAGE_MEDIA_TYPE \"Unspecified\";\n");

    // A cover opens the ticket of inserts but adds nothing to it.
    select("InsertSize_JobSize", 1);
    // The list now holds a cover and an insert, and it is the insert that makes the writer produce
    // a ticket.
    addInsert(kInsertBeforeFirstPage, 0, 1);
    const std::string text = ticket(&written);
    EXPECT_TRUE(written);
    EXPECT_EQ(text.find("cover"), std::string::npos) << text;
    // An insert before the first page travels as one after page 0.
    EXPECT_NE(text.find("<insert-after-page-number syntax=\"integer\">0<"), std::string::npos);
}

TEST_F(SpecialPagesTicket, TheMediaRecordHoldsTheEntrysValuesAtTheirOffsets)
{
    select("ExceptionSize_JobSize", 2);     // Letter
    select("ExceptionType_AutoType", 6);    // tab stock
    select("ExceptionColor_AutoColor", 3);  // yellow
    SPDialogState().tabCount = 7;
    SpecialPagesObject entry;
    entry.setPageType(kExceptionPages);
    entry.saveExceptionMedia();
    // The state is cleared before the conversion, so the 7 found in the record must come from the
    // entry and not from the dialog.
    SPDialogState().tabCount = 0;
    unsigned char bytes[sizeof(_MEDIADATA)];
    // The fill makes a word the conversion leaves unwritten read as a non-zero value, so the zeros
    // checked below were really stored.
    std::memset(bytes, 0xAB, sizeof bytes);
    entry.convertSPMedia2MediaData(reinterpret_cast<_MEDIADATA*>(bytes));
    // memcpy reads a value at a byte offset without breaking the alignment and aliasing rules a
    // pointer cast could break.
    auto intAt = [&](std::size_t offset) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    auto floatAt = [&](std::size_t offset) {
        float value = 0;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    // These checks fix the layout of the record: type 6, colour 3 and tab count 7 in the first
    // three words, the sides as floats at 48 and 52, and the size's option index at 68. Moving a
    // field breaks them even when its name stays.
    EXPECT_EQ(intAt(0), 6);
    EXPECT_EQ(intAt(4), 3);
    EXPECT_EQ(intAt(8), 7);
    EXPECT_EQ(intAt(44), 0);
    EXPECT_EQ(floatAt(48), 216.0f);
    EXPECT_EQ(floatAt(52), 279.0f);
    EXPECT_EQ(intAt(68), 2);
    for (std::size_t offset : {12u, 40u, 56u, 64u, 72u}) EXPECT_EQ(intAt(offset), 0) << offset;

    // An insert keeps its tab count in the same word, so a settings file keeps it.
    SpecialPagesObject insert;
    insert.setPageType(kInsertAfterPage);
    insert.setNumberInSequence(4);
    _MEDIADATA record;
    insert.convertSPMedia2MediaData(&record);
    EXPECT_EQ(record.tabCount, 4);
    EXPECT_EQ(record.tabMarginShift, 0);
}

// An exception page's pre-cut tab margin shift goes into the media record in hundredths of a
// millimetre (inches truncated, millimetres rounded), never into the ticket, and a settings file
// keeps it.
TEST_F(SpecialPagesTicket, TheTabMarginShiftOfExceptionPages)
{
    // Half an inch and 12.7 mm both give 1270. Exact arithmetic makes 1.5 in 3810, yet truncation
    // leaves 3809, while 38.1 mm is rounded to 3810. A negative shift becomes 0 and a huge one
    // stops at 100000, so it cannot overflow the int.
    const struct {
        int unit;
        float value;
        int hundredths;
    } shifts[] = {{0, 0.5f, 1270}, {1, 12.7f, 1270}, {0, 1.5f, 3809}, {1, 38.1f, 3810},
                  {0, 0.0f, 0},    {1, 0.0f, 0},     {0, -1.0f, 0},   {1, 1e30f, 100000}};
    for (const auto& c : shifts) {
        SCOPED_TRACE(testing::Message() << c.value << (c.unit == 0 ? " in" : " mm"));
        EXPECT_EQ(older::TabMarginShiftHundredths(c.unit, c.value), c.hundredths);
    }

    auto* exception = new SpecialPagesObject;
    exception->setPageType(kExceptionPages);
    exception->setPageRange(2, 3);
    // The arguments are an option index, the unit and the value. The index comes back from
    // getTabMarginShift as 3, while the record gets 0.5 in as 1270.
    exception->setTabMarginShift(3, 0, 0.5f);
    pSPObjList->addSpecialPage(exception);
    _MEDIADATA record;
    exception->convertSPMedia2MediaData(&record);
    EXPECT_EQ(record.tabMarginShift, 1270);
    EXPECT_EQ(exception->getTabMarginShift(), 3);
    // An insert keeps none.
    SpecialPagesObject insert;
    insert.setPageType(kInsertAfterPage);
    insert.setTabMarginShift(3, 1, 12.7f);
    // The same record is reused and still holds 1270 from the exception, so the conversion has to
    // overwrite it with 0 for an insert.
    insert.convertSPMedia2MediaData(&record);
    EXPECT_EQ(record.tabMarginShift, 0);

    const std::string ticket = ZoltTicketCapture(root / "job.ps");
    EXPECT_EQ(ticket.find("1270"), std::string::npos) << ticket;

    const std::string file = (root / "saved.settings").string();
    const std::string saved = SpecialPagesSavedSettings(file);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find(" TabShift=\"1270\""), std::string::npos) << saved;
    ASSERT_TRUE(reader.parseZoltFile(file.c_str(), false));
    int type = -1, first = -1, last = -1;
    // The record starts zeroed, so the 1270 expected below can only have been read from the file.
    _MEDIADATA read{};
    // The reader returns false when it has delivered a page and true when none is left, which is
    // why success is asserted as false.
    ASSERT_FALSE(reader.ReadZOLTSpecialPages(type, first, last, &read));
    EXPECT_EQ(type, kExceptionPages);
    EXPECT_EQ(read.tabMarginShift, 1270);
}

TEST_F(SpecialPagesTicket, SettingsFilesKeepTheSpecialPages)
{
    auto* cover = new SpecialPagesObject;
    cover->setPageType(kFrontCover);
    pSPObjList->addSpecialPage(cover);
    select("InsertSize_JobSize", 1);
    addInsert(kInsertBeforeFirstPage, 0, 1);
    addInsert(kInsertAfterPage, 3, 2);
    addException(5, 6, 2);
    // This is a new, empty list and not pSPObjList; with nothing to give, it reports false.
    EXPECT_FALSE(SpecialPagesObjectList().getSpecialPageData(true));

    const std::string file = (root / "saved.settings").string();
    const std::string saved = SpecialPagesSavedSettings(file);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find("<SpecialPage Kind=\"Cover\" Type=\"0\" Printing=\"0\" Page=\"0\""),
              std::string::npos)
        << saved;
    // Inserts before and after pages share one group, the exceptions have their own.
    EXPECT_NE(saved.find("<SpecialPageGroup Type=\"3\">\n    <SpecialPage Kind=\"Insert\" "
                         "Type=\"3\" Quantity=\"1\" Page=\"0\" SizeId=\"1\""),
              std::string::npos)
        << saved;
    // The group carries the type of its first insert, 3, while this page inside it keeps its own
    // type 4.
    EXPECT_NE(saved.find("Type=\"4\" Quantity=\"2\" Page=\"3\""), std::string::npos);
    EXPECT_NE(saved.find("</SpecialPageGroup>\n  <SpecialPageGroup Type=\"5\">\n    "
                         "<SpecialPage Kind=\"Exception\" Type=\"5\" First=\"5\" Last=\"6\" "
                         "Duplex=\"2\""),
              std::string::npos)
        << saved;

    ASSERT_TRUE(reader.parseZoltFile(file.c_str(), false));
    int type = -1;
    int first = -1;
    int last = -1;
    _MEDIADATA media{};
    // Each row is the type, first and last page in file order, one per read. A cover or an insert
    // has a single page, so the insert after page 3 reads as 3 to 3.
    const int expected[][3] = {{0, 0, 0}, {3, 0, 0}, {4, 3, 3}, {5, 5, 6}};
    for (const auto& page : expected) {
        ASSERT_FALSE(reader.ReadZOLTSpecialPages(type, first, last, &media));
        EXPECT_EQ(type, page[0]);
        EXPECT_EQ(first, page[1]);
        EXPECT_EQ(last, page[2]);
    }
    // The record now holds the last page read, the exception, for which no size was selected.
    EXPECT_EQ(media.paperSizeId, 0);
    // The four saved pages are used up, so the fifth read reports the end.
    EXPECT_TRUE(reader.ReadZOLTSpecialPages(type, first, last, &media));
    EXPECT_TRUE(UpdateZOLTSpecialPages());

    // Reading the file back rebuilds the list the tab shows, rows and all.
    auto rows = [] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < pSPObjList->size(); ++i) {
            const SpecialPagesObject& entry = *pSPObjList->at(i);
            std::string row = std::to_string(entry.getPageType()) + " " + entry.getRangeText() +
                              " " + std::to_string(entry.getInsertQuantity()) + " " +
                              std::to_string(entry.getDuplexType()) + " ";
            if (!IsCover(entry.getPageType())) entry.getMediaSetup(row, false);
            out.push_back(row);
        }
        return out;
    };
    const std::vector<std::string> before = rows();
    // The list is emptied first, so equal rows afterwards can only come from the file.
    pSPObjList->ObjectListDeleteAll();
    // The reads above ran to the end of the pages, so the file is parsed again before the list is
    // rebuilt.
    ASSERT_TRUE(reader.parseZoltFile(file.c_str(), false));
    EXPECT_TRUE(UpdateZOLTSpecialPages());
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(pSPObjList->coverDefined());
    EXPECT_EQ(pSPObjList->getInsertCount(), 2);
    EXPECT_EQ(pSPObjList->getExceptionCount(), 1);
}

// Saved pages no dialog could give are skipped, each alone: a second cover, a page type, page
// or option out of range, a number that does not fit.
TEST_F(SpecialPagesTicket, DamagedSavedPagesAreSkipped)
{
    // Of the nine pages only the first cover and the last exception remain. The others fail on a
    // second cover, page -3, type 9, a 20-digit page, quantity -1, a range from 6 to 2 and sides
    // 7.
    ASSERT_TRUE(reader.parseZoltFile(R"(<ZoltSettings Version="1">
  <SpecialPage Kind="Cover" Type="0" Printing="0" Page="0"/>
  <SpecialPage Kind="Cover" Type="2" Printing="1" Page="0"/>
  <SpecialPageGroup Type="4">
    <SpecialPage Kind="Insert" Type="4" Quantity="1" Page="-3"/>
    <SpecialPage Kind="Insert" Type="9" Quantity="1" Page="2"/>
    <SpecialPage Kind="Insert" Type="4" Quantity="2" Page="99999999999999999999"/>
    <SpecialPage Kind="Insert" Type="4" Quantity="-1" Page="2"/>
  </SpecialPageGroup>
  <SpecialPageGroup Type="5">
    <SpecialPage Kind="Exception" Type="5" First="6" Last="2" Duplex="1"/>
    <SpecialPage Kind="Exception" Type="5" First="2" Last="4" Duplex="7"/>
    <SpecialPage Kind="Exception" Type="5" First="2" Last="4" Duplex="3" TabCount="5"/>
  </SpecialPageGroup>
</ZoltSettings>)",
                                     false));
    // Skipped pages do not make the call fail, so its result does not tell whether the file was
    // complete.
    EXPECT_TRUE(UpdateZOLTSpecialPages());
    ASSERT_EQ(pSPObjList->size(), 2u);
    EXPECT_EQ(pSPObjList->at(0)->getPageType(), kFrontCover);
    const SpecialPagesObject& exception = *pSPObjList->at(1);
    EXPECT_EQ(exception.getRangeText(), "2-4");
    EXPECT_EQ(exception.getDuplexType(), 3);
    // The saved TabCount comes back as the entry's number in the sequence.
    EXPECT_EQ(exception.getNumberInSequence(), 5);
}

// Exceptions that overlap, as two Adds list them, load both as they were saved.
TEST_F(SpecialPagesTicket, SavedExceptionsThatOverlapBothLoad)
{
    // Pages 2 and 3 stay in both entries: loading does not cut overlaps the way cutExceptions
    // does. The last string is not a range but the sides of the last entry.
    EXPECT_EQ(OverlappingSavedExceptionsRead(reader, kExceptionPages),
              (std::vector<std::string>{"1-3", "2-9", "3"}));
}

// A paper side no paper measures (from a damaged settings file) reads as no size; the entry stays
// and its ticket says 0.
TEST_F(SpecialPagesTicket, PaperSidesNoPaperMeasuresReadAsNone)
{
    // NaN compares false with every number, so a check that only rejects values below or above a
    // limit would let it through.
    const char* sides[] = {"nan", "-inf", "-5", "1e30", "abc"};
    for (const char* side : sides) {
        SCOPED_TRACE(side);
        // Every round expects exactly one entry, so the one from the round before has to go.
        pSPObjList->ObjectListDeleteAll();
        const std::string file = std::string(R"(<ZoltSettings Version="1">
  <SpecialPageGroup Type="5">
    <SpecialPage Kind="Exception" Type="5" First="2" Last="2" Duplex="0" Width=")") +
                                 side + R"(" Height="297"/>
  </SpecialPageGroup>
</ZoltSettings>)";
        ASSERT_TRUE(reader.parseZoltFile(file.c_str(), false));
        EXPECT_TRUE(UpdateZOLTSpecialPages());
        ASSERT_EQ(pSPObjList->size(), 1u);
        std::string media;
        pSPObjList->at(0)->AssembleZOLTMediaSize(media, false);
        // Only the damaged side becomes 0. The good side of 297 mm is still written, in hundredths
        // of a millimetre, as 29700.
        EXPECT_NE(media.find(">0</x-dimension>"), std::string::npos) << media;
        EXPECT_NE(media.find(">29700</y-dimension>"), std::string::npos) << media;
    }
}

}  // namespace

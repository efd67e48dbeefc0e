/*
 * Takes a paper size registry through its life: add, look up in points and millimetres, replace,
 * remove, and look up again once the record is gone. The same sequence then runs a second time
 * with its log captured, so that results and log wording are checked against one set of calls.
 */
#include <basekit/PaperSize.h>

#include <gtest/gtest.h>

#include <testsupport/ChildProcess.h>

using kest::test::CaptureLog;

namespace {

void exerciseRegistry()
{
    const PaperSizeData a4{"A4", 595, 842, 210.0f, 297.0f};
    // Differs from the first record in case only and has very different sizes, so a lookup that
    // ignored case would return 1 by 2 instead of 595 by 842.
    const PaperSizeData lowerA4{"a4", 1, 2, 3.0f, 4.0f};
    const PaperSizeData newA4{"A4", 600, 850, 211.0f, 299.0f};
    PaperSize sizes;
    sizes.addPaperSizeToList(&a4);
    sizes.addPaperSizeToList(&lowerA4);

    int width = 0;
    int height = 0;
    ASSERT_TRUE(sizes.getPaperSizeInPts("A4", width, height));
    EXPECT_EQ(width, 595);
    EXPECT_EQ(height, 842);
    // The lookup returns the address that was registered, so the record has to outlive its use
    // through the registry.
    EXPECT_EQ(sizes.findMediaDataByKey("a4"), &lowerA4);

    sizes.addPaperSizeToList(&newA4);  // replaces the record of the same name
    float widthMM = 0;
    float heightMM = 0;
    ASSERT_TRUE(sizes.getPaperSizeInMM("A4", widthMM, heightMM));
    EXPECT_FLOAT_EQ(widthMM, 211.0f);
    EXPECT_FLOAT_EQ(heightMM, 299.0f);

    EXPECT_TRUE(sizes.removePaperSizeFromList("A4"));
    EXPECT_FALSE(sizes.removePaperSizeFromList("A4"));
    EXPECT_FALSE(sizes.getPaperSizeInPts("A4", width, height));
    // A failed lookup overwrites both outputs with -1, so the 595 and 842 from the earlier success
    // do not survive it.
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    EXPECT_FALSE(sizes.getPaperSizeInMM("A4", widthMM, heightMM));
    EXPECT_FLOAT_EQ(widthMM, -1.0f);
    EXPECT_FLOAT_EQ(heightMM, -1.0f);
}

TEST(PaperSize, RegistersLooksUpAndRemovesByExactName)
{
    exerciseRegistry();

    const std::string log = CaptureLog(exerciseRegistry);
    // Each line is searched for anywhere in the log, so neither the order of the messages nor how
    // often they appear is checked.
    for (const char* line : {
             " - PaperSizeAPI:  addPaperSizeToList: Paper size added:  a4\n",
             " - PaperSizeAPI:  findMediaDataByKey: Found media:  A4\n",
             " - PaperSizeAPI:  getPaperSizeInPts: Found paper size:  A4\n",
             " - PaperSizeAPI:  getPaperSizeInMM: Found paper size:  A4\n",
             " - PaperSizeAPI:  removePaperSizeFromList: Paper size removed:  A4\n",
             " - WARNING/PaperSizeAPI:  removePaperSizeFromList: Failed to find paper size to "
             "erase:  A4\n",
             " - WARNING/PaperSizeAPI:  findMediaDataByKey: Failed to find media:  A4\n",
             " - WARNING/PaperSizeAPI:  getPaperSizeInPts: Failed to find paper size:  A4\n",
             " - WARNING/PaperSizeAPI:  getPaperSizeInMM: Failed to find paper size:  A4\n",
         }) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

}  // namespace

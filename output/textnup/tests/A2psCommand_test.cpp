/*
 * Compares the complete a2ps argument list, word by word and in order, for settings 1 to 5. The
 * layouts come from FindNUpLayout, so a changed row in that table fails here as well.
 */
#include <gtest/gtest.h>
#include <textnup/A2psCommand.h>

#include <string>
#include <vector>

namespace {

TEST(A2psCommand, EachLayoutGivesItsWords)
{
    struct Case {
        int setting;
        const char* medium;
        bool outlines;
        std::vector<std::string> words;
    };
    // Rows times columns give 2, 4, 6, 9 and 16 pages a sheet. Setting 2 stands twice to show that
    // outlines change one thing only: "--borders=no" is gone.
    const Case cases[] = {
        {1,
         "Letter",
         false,
         {"./bin/bin/a2ps", "--rows=1", "--columns=2", "-M", "Letter", "--landscape",
          "--borders=no", "-o", "OUT", "-"}},
        {2,
         "A4",
         false,
         {"./bin/bin/a2ps", "--rows=2", "--columns=2", "-M", "A4", "--portrait", "--borders=no",
          "-o", "OUT", "-"}},
        {2,
         "A4",
         true,
         {"./bin/bin/a2ps", "--rows=2", "--columns=2", "-M", "A4", "--portrait", "-o", "OUT", "-"}},
        {3,
         "Legal",
         false,
         {"./bin/bin/a2ps", "--rows=2", "--columns=3", "-M", "Legal", "--landscape", "--borders=no",
          "-o", "OUT", "-"}},
        {4,
         "A3",
         true,
         {"./bin/bin/a2ps", "--rows=3", "--columns=3", "-M", "A3", "--portrait", "-o", "OUT", "-"}},
        {5,
         "Postcard4.5x6",
         false,
         {"./bin/bin/a2ps", "--rows=4", "--columns=4", "-M", "Postcard4.5x6", "--portrait",
          "--borders=no", "-o", "OUT", "-"}},
    };
    for (const Case& c : cases) {
        const kest::NUpLayout* layout = kest::FindNUpLayout(c.setting);
        // Ends the test here, as the next line dereferences the layout.
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(kest::A2psArguments(*layout, c.medium, c.outlines, "OUT"), c.words) << c.setting;
    }
}

}  // namespace

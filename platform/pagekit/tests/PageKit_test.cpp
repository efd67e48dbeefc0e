// libpagekit as a thin plugin has the host load it: the test plugin's covers dialogs bind the
// kit's callbacks, and the user works them as line D's users do; the special pages' ZOLT texts
// as libOpalisProBase's hooks take them, by name. Each test runs in a process of its own (ctest).
#include "KitsHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <uikit/Features.h>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PageKit : public kest::test::KitsHost {
  protected:
    std::string option(const char* feature)
    {
        std::string keyword;
        GetFeatureOptStr(feature, keyword);
        return keyword;
    }
};

// OK keeps the covers and stores the chosen paper; the paper dialog's choices update both
// summaries at once; Revert and Cancel give back what the dialogs opened on.
TEST_F(PageKit, TheCoversDialogsKeepOrGiveBackTheChoices)
{
    std::string transcript;
    ASSERT_EQ(run("press \"Covers Button\"\n"
                  "expect \"Add Cover Special Pages Dialog\" shown\n"
                  "choose SPCoverOptions \"Front and back\"\n"
                  "choose SPCoverPrintingOptions Printed\n"
                  "press \"Cover Paper Button\"\n"
                  "expect \"SPAdv Paper Selection Dialog\" shown\n"
                  "choose SPAdvPaperSize A4\n"
                  "choose SPAdvPaperColor Blue\n"
                  "show \"SPAdv Paper Selection Dialog\"\n"
                  "press \"Cover Paper OK Button\"\n"
                  "expect \"SPAdv Paper Selection Dialog\" hidden\n"
                  "press \"Covers OK Button\"\n"
                  "expect \"Add Cover Special Pages Dialog\" hidden\n"
                  "# opened again: a paper choice reverted, then the covers cancelled\n"
                  "press \"Covers Button\"\n"
                  "choose SPCoverOptions None\n"
                  "press \"Cover Paper Button\"\n"
                  "choose SPAdvPaperType Recycled\n"
                  "press \"Cover Paper Revert Button\"\n"
                  "expect SPAdvPaperType = SPAdvPlain\n"
                  "press \"Covers Cancel Button\"\n"
                  "expect \"Add Cover Special Pages Dialog\" hidden\n"
                  "expect SPCoverOptions = CoverFirstLast\n"
                  "quit\n",
                  transcript),
              0)
        << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("A4, Plain, Blue")) << transcript;
    EXPECT_EQ(text("SP Add Covers Summary"), "A4, Plain, Blue");
    EXPECT_EQ(text("SPAdvanced Paper Media Summary"), "A4, Plain, Blue");
    EXPECT_EQ(option("SPCoverOptions"), "CoverFirstLast");
    EXPECT_EQ(option("SPCoverPrintingOptions"), "SPCoverPrinted");
    EXPECT_EQ(option("CoverPaperSize"), "SPAdvA4");
    EXPECT_EQ(option("CoverPaperColor"), "SPAdvBlue");
    EXPECT_EQ(option("CoverPaperType"), "SPAdvPlain");
}

// The dialogs' Defaults buttons reset their own features only.
TEST_F(PageKit, DefaultsResetTheirDialogsFeatures)
{
    std::string transcript;
    ASSERT_EQ(run("press \"Covers Button\"\n"
                  "choose SPCoverOptions Front\n"
                  "press \"Cover Paper Button\"\n"
                  "choose SPAdvPaperSize A4\n"
                  "press \"Cover Paper Defaults Button\"\n"
                  "expect SPAdvPaperSize = SPAdvLetter\n"
                  "expect SPCoverOptions = CoverFirst\n"
                  "choose SPAdvPaperColor Blue\n"
                  "press \"Cover Paper OK Button\"\n"
                  "press \"Covers Defaults Button\"\n"
                  "expect SPCoverOptions = CoverNone\n"
                  "expect SPAdvPaperColor = SPAdvBlue\n"
                  "quit\n",
                  transcript),
              0)
        << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    EXPECT_EQ(text("SP Add Covers Summary"), "Letter, Plain, Blue");
}

// Each text is new (the caller releases it with delete[]) and carries its arguments; a page's
// element is closed by the value text, so the hooks' sequences give whole elements.
TEST(PageKitTexts, TheSpecialPagesTextsTheHooksInsert)
{
    void* kit = dlopen(PAGEKIT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(kit, nullptr) << dlerror();
    const auto take = [](char* made) {
        std::unique_ptr<char[]> owned(made);
        return std::string(owned != nullptr ? owned.get() : "(null)");
    };
    using Kind = char* (*)(int);
    using Pair = char* (*)(int, int);
    using Three = char* (*)(int, int, int);
    using None = char* (*)();
    const auto start = reinterpret_cast<Kind>(dlsym(kit, "GetZOltSpecialPagesStart"));
    const auto end = reinterpret_cast<Kind>(dlsym(kit, "GetZOltSpecialPagesEnd"));
    const auto inserts = reinterpret_cast<Three>(dlsym(kit, "GetZOltInserts"));
    const auto exceptions = reinterpret_cast<Pair>(dlsym(kit, "GetZOltPageExceptions"));
    const auto commands = reinterpret_cast<Pair>(dlsym(kit, "GetZOltCommands"));
    const auto media = reinterpret_cast<Kind>(dlsym(kit, "GetZOltMedia"));
    const auto value = reinterpret_cast<None>(dlsym(kit, "GetZoltValueStr"));
    ASSERT_TRUE(start && end && inserts && exceptions && commands && media && value);

    // SerializeSpecialPagePDLCode and SerializeExceptionPagePDLCode, as libOpalisProBase calls.
    EXPECT_EQ(take(start(2)) + take(inserts(3, 1, 7)) + take(media(4)) + take(value()) +
                  take(exceptions(5, 9)) + take(commands(25, 0)) + take(media(-1)) + take(value()) +
                  take(end(2)),
              "<SpecialPages kind=\"2\">\n"
              "<SpecialPage type=\"insert\" page=\"3\" count=\"1\" kind=\"7\">\n"
              "<Media index=\"4\"/>\n"
              "</SpecialPage>\n"
              "<SpecialPage type=\"exception\" first=\"5\" last=\"9\">\n"
              "<Command code=\"25\" value=\"0\"/>\n"
              "<Media index=\"-1\"/>\n"
              "</SpecialPage>\n"
              "</SpecialPages><!-- kind 2 -->\n");
    dlclose(kit);
}

}  // namespace

/*
 * Loads small test libraries and checks both the log line each attempt leaves and how their
 * symbols are found, in the global scope or through a handle. The work runs in a child process,
 * which prints one short result per step; the parent compares the joined output and reads the log
 * file.
 */
#include <basekit/SharedLibrary.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include "TestSupport.h"

namespace {

using kest::test::HasLogLine;
using kest::test::ReadFile;
using kest::test::RunInChild;
using kest::test::TempFolder;

// Has to run before the first load, since the loader's lines are read back from this file.
void StartLogger(const std::string& path)
{
    AttributeMap config;
    config["Global"] = "4";
    InitializeLogger(path, &config, nullptr, false);
}

TEST(SharedLibrary, LoaderLinesName)
{
    TempFolder dir;
    const std::string log = dir.file("kestrun.log");
    const auto outcome = RunInChild([&] {
        StartLogger(log);
        std::printf("%d",
                    OpenSharedLibrary(KEST_TESTLIB_DESCRIBED, RTLD_LAZY | RTLD_GLOBAL) != nullptr);
        // No descriptor of its own; the one of the library it links does not count.
        std::printf("%d",
                    OpenSharedLibrary(KEST_TESTLIB_PLAIN, RTLD_LAZY | RTLD_GLOBAL) != nullptr);
        // A null name stands for the running program, as with dlopen, so this counts as a success
        // and has its own log wording.
        std::printf("%d", OpenSharedLibrary(nullptr, RTLD_LAZY | RTLD_GLOBAL) != nullptr);
        std::printf("%d", OpenSharedLibrary("/nonexistent/libmissing.so",
                                            RTLD_LAZY | RTLD_GLOBAL) != nullptr);
    });
    ASSERT_TRUE(outcome.exited);
    // Three successful opens, the null name among them, and then the missing library.
    EXPECT_EQ(outcome.out, "1110");
    const std::string text = ReadFile(log);
    EXPECT_TRUE(HasLogLine(text, std::string("Plugin Loader:  Loaded ") + KEST_TESTLIB_DESCRIBED +
                                     " - Test Described Library v2.5"))
        << text;
    EXPECT_TRUE(HasLogLine(text, std::string("Plugin Loader:  Loaded ") + KEST_TESTLIB_PLAIN))
        << text;
    EXPECT_TRUE(HasLogLine(text, "Plugin Loader:  Loaded current application")) << text;
    // Only the start is fixed here; the system's own reason is looked for separately, after this
    // position.
    const std::string failure =
        "FATAL/SharedObjectResource::loadResource():  Failed to load library "
        "(/nonexistent/libmissing.so):  /nonexistent/libmissing.so: ";
    const std::size_t found = text.find(failure);
    ASSERT_NE(found, std::string::npos) << text;
    // The clock starts 11 characters before the severity: eight for the time and three for the
    // separator.
    EXPECT_TRUE(kest::test::ClockAt(text, found - 11));
    EXPECT_NE(text.find("No such file or directory\n", found), std::string::npos) << text;
}

TEST(SharedLibrary, SymbolsByGlobalScopeAndByHandle)
{
    const auto outcome = RunInChild([] {
        // Must come before the library is opened; it shows that the later success is due to the
        // load.
        std::printf("%d", FetchSymbol("KestTestPlainAnswer") == nullptr);  // not loaded yet
        void* plain = OpenSharedLibrary(KEST_TESTLIB_PLAIN, RTLD_LAZY | RTLD_GLOBAL);
        auto answer = reinterpret_cast<int (*)()>(FetchSymbol("KestTestPlainAnswer"));
        std::printf("%d", answer != nullptr ? answer() : -1);
        // Through the handle, its dependencies count too.
        auto described = reinterpret_cast<int (*)()>(
            FetchSharedLibraryResource(plain, "KestTestDescribedAnswer"));
        std::printf(",%d", described != nullptr ? described() : -1);
        std::printf(",%d", FetchSymbol("KestTestNoSuchSymbol") == nullptr);
        std::printf("%d", FetchSharedLibraryResource(plain, "KestTestNoSuchSymbol") == nullptr);
        // Symbols of libbasekit itself resolve in the global scope.
        std::printf("%d",
                    FetchSymbol("_Z10LogMessageiPKcS0_") == reinterpret_cast<void*>(&LogMessage));
        CloseSharedLibrary(plain);
    });
    ASSERT_TRUE(outcome.exited);
    // Read as 1 for the symbol not yet loaded, 43 from the plain library, 42 from its dependency,
    // then 1 and 1 for the two unknown names and 1 for the library's own function.
    EXPECT_EQ(outcome.out, "143,42,111");
}

}  // namespace

// An export table's ALIAS rows as the linker makes them: the second name in the dynamic symbol
// table at the routine's address, the routine itself local unless a row of its own exports it,
// and the list text under the exported names.
#include <testsupport/ChildProcess.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// The defined dynamic symbols of the library.
std::set<std::string> Exported(const std::string& library)
{
    std::set<std::string> names;
    std::istringstream lines(
        kest::test::ProgramOutput({"nm", "-D", "--defined-only", "--format=posix", library}));
    for (std::string line; std::getline(lines, line);) {
        names.insert(line.substr(0, line.find(' ')));
    }
    return names;
}

TEST(AliasRows, TheLinkedLibraryExportsTheAliasAtTheRoutine)
{
    const std::set<std::string> exported = Exported(OLDEREXPORTS_ALIAS_FIXTURE);
    EXPECT_EQ(exported.count("SecureDialogOk"), 1U);
    EXPECT_EQ(exported.count("SecurePrintOk"), 1U);
    EXPECT_EQ(exported.count("PSCLOHandler"), 1U);
    EXPECT_EQ(exported.count("R3CLOHandler"), 0U);

    void* library = dlopen(OLDEREXPORTS_ALIAS_FIXTURE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Routine = int (*)();
    auto alias = reinterpret_cast<Routine>(dlsym(library, "SecurePrintOk"));
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(alias), dlsym(library, "SecureDialogOk"));
    EXPECT_EQ(alias(), 1);
    auto handler = reinterpret_cast<Routine>(dlsym(library, "PSCLOHandler"));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler(), 3);
    EXPECT_EQ(dlsym(library, "R3CLOHandler"), nullptr);
    auto* list = static_cast<const char* const*>(dlsym(library, "_CorvaneSOExportList"));
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(*list, ",SecureDialogOk,SecurePrintOk,PSCLOHandler,SecurePrintOk,");
    dlclose(library);
}

}  // namespace

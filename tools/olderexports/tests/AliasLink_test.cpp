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

// The one defined dynamic symbol that begins with `head`; empty when there is none or several.
std::string OneStartingWith(const std::set<std::string>& names, const std::string& head)
{
    std::string found;
    for (const std::string& name : names) {
        if (name.rfind(head, 0) != 0) continue;
        if (!found.empty()) return "";
        found = name;
    }
    return found;
}

TEST(AliasRows, TheLinkedLibraryExportsTheAliasAtTheRoutine)
{
    const std::set<std::string> exported = Exported(OLDEREXPORTS_ALIAS_FIXTURE);
    EXPECT_EQ(exported.count("SecureDialogOk"), 1U);
    EXPECT_EQ(exported.count("SecurePrintOk"), 1U);
    EXPECT_EQ(exported.count("SecurePrintCancel"), 1U);
    EXPECT_EQ(exported.count("SecureDialogCancel"), 0U);

    void* library = dlopen(OLDEREXPORTS_ALIAS_FIXTURE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Routine = int (*)();
    auto alias = reinterpret_cast<Routine>(dlsym(library, "SecurePrintOk"));
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(alias), dlsym(library, "SecureDialogOk"));
    EXPECT_EQ(alias(), 1);
    auto cancel = reinterpret_cast<Routine>(dlsym(library, "SecurePrintCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel(), 2);
    EXPECT_EQ(dlsym(library, "SecureDialogCancel"), nullptr);
    auto* list = static_cast<const char* const*>(dlsym(library, "_CorvaneSOExportList"));
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(*list, ",SecureDialogOk,SecurePrintOk,SecurePrintCancel,SecurePrintOk,");
    dlclose(library);
}

// A typed routine's alias is its typed name with the last identifier renamed: the same
// parameters, found by the link in the objects, and the routine itself stays local.
TEST(AliasRows, ATypedRoutineIsExportedUnderItsTypedAlias)
{
    const std::set<std::string> exported = Exported(OLDEREXPORTS_ALIAS_FIXTURE);
    const std::string handler = OneStartingWith(exported, "_Z12PSCLOHandler");
    ASSERT_FALSE(handler.empty());
    EXPECT_EQ(OneStartingWith(exported, "_Z12R3CLOHandler"), "");
    const std::string covers = OneStartingWith(exported, "_ZN7fixture15LorrickCoversOk");
    EXPECT_EQ(covers, "_ZN7fixture15LorrickCoversOkEi");
    EXPECT_EQ(OneStartingWith(exported, "_ZN7fixture8CoversOk"), "");

    void* library = dlopen(OLDEREXPORTS_ALIAS_FIXTURE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto help = reinterpret_cast<void (*)(std::string&)>(dlsym(library, handler.c_str()));
    ASSERT_NE(help, nullptr);
    std::string text = "Usage:\r\n";
    help(text);
    EXPECT_EQ(text, "Usage:\r\n\tFont Size      ==> FontSize=[4-64]\r\n");
    auto ok = reinterpret_cast<int (*)(int)>(dlsym(library, covers.c_str()));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok(2), 42);
    dlclose(library);
}

}  // namespace

// The plugin exports exactly the names of its export table.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

const char* const kExports[] = {
#define PLUGIN_EXPORT(name) #name,
#include PLUGIN_EXPORTS_DEF
#undef PLUGIN_EXPORT
};

TEST(PluginExports, ExactlyTheNamesOfTheTable)
{
    FILE* pipe = popen("nm -D --defined-only '" PLUGIN_LIBRARY "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // Version nodes ("A") are not symbols of the code.
        if (fields >> address >> type >> name && type != "A") exported.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(exported, std::set<std::string>(std::begin(kExports), std::end(kExports)));
}

}  // namespace

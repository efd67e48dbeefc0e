// The rows of a parameterised table, made only in a run of the test program that may select it.
// GoogleTest makes every table's rows as the program starts, whichever tests its filter selects,
// and CTest starts the program once for each table: a table whose rows are read from every staged
// model's documents would be read again by every other table's run.
#pragma once

#include <fnmatch.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace kest::e2e {

// Whether the program's test filter may select a test of the suite ("Instantiation/Fixture"): one
// of its positive patterns matches the suite's name, or names no suite of its own (no '.').
inline bool SuiteMayRun(const std::string& suite)
{
    const std::string filter = ::testing::GTEST_FLAG(filter);
    const std::string positive = filter.substr(0, filter.find('-'));
    if (positive.empty()) return true;
    std::istringstream patterns(positive);
    for (std::string pattern; std::getline(patterns, pattern, ':');) {
        const std::size_t dot = pattern.find('.');
        if (dot == std::string::npos) return true;
        if (fnmatch(pattern.substr(0, dot).c_str(), suite.c_str(), 0) == 0) return true;
    }
    return false;
}

// The rows `make` gives when the suite may run, else none (the suite's fixture then needs
// GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST when no other instantiation of it may run).
template <class Make>
auto RowsIfSuiteMayRun(const std::string& suite, Make make) -> decltype(make())
{
    if (SuiteMayRun(suite)) return make();
    return {};
}

}  // namespace kest::e2e

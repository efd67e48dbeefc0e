// A model's option tables as its own description gives them, against its generated feature
// definition: every option in order, or (where only some are named) the options at their places and
// their count; an option renamed carries the name saved settings may still hold ("NEW(OLD)"); the
// default and a number's largest value where they are given.
#pragma once

#include <gtest/gtest.h>
#include <uikit/Features.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace olderdocs_test {

struct OptionTable {
    const char* feature;
    std::vector<std::string> options = {};
    std::size_t count = 0;
    std::vector<std::pair<std::size_t, std::string>> at = {};
    // A choice's default option, or a number's default as written ("134.50").
    const char* defaultOption = nullptr;
    // A number's largest value (0: not given).
    float max = 0.0f;
};

// The names of `prefix` followed by each of `words`.
inline std::vector<std::string> Prefixed(const std::string& prefix,
                                         const std::vector<std::string>& words)
{
    std::vector<std::string> names;
    for (const std::string& word : words) names.push_back(prefix + word);
    return names;
}

inline std::string OptionAsWritten(const QelOption& option)
{
    return option.formerKeyword.empty() ? option.keyword
                                        : option.keyword + "(" + option.formerKeyword + ")";
}

inline void ExpectOptionTables(const char* printDriver, const std::vector<OptionTable>& tables)
{
    Features features;
    ASSERT_TRUE(features.load(printDriver));
    for (const OptionTable& table : tables) {
        SCOPED_TRACE(table.feature);
        const QelFeature* feature = features.find(table.feature);
        if (feature == nullptr) {
            ADD_FAILURE() << "no feature " << table.feature;
            continue;
        }
        std::vector<std::string> options;
        for (const QelOption& option : feature->options) options.push_back(OptionAsWritten(option));
        if (!table.options.empty()) EXPECT_EQ(options, table.options);
        if (table.count != 0) EXPECT_EQ(options.size(), table.count);
        for (const auto& [place, option] : table.at) {
            EXPECT_TRUE(place < options.size() && options[place] == option)
                << place << ": " << option;
        }
        if (table.defaultOption != nullptr) {
            if (feature->kind == QelFeature::Kind::Select) {
                const int index = feature->optionIndex(feature->defaultText);
                EXPECT_TRUE(index >= 0 &&
                            feature->options[static_cast<std::size_t>(index)].keyword ==
                                table.defaultOption)
                    << feature->defaultText;
            } else {
                EXPECT_EQ(feature->defaultText, table.defaultOption);
            }
        }
        if (table.max != 0.0f) EXPECT_FLOAT_EQ(feature->max, table.max);
    }
}

}  // namespace olderdocs_test

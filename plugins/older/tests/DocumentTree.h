// Reading an older plugin's generated documents in tests: the XML tree of a document, and its
// feature definition loaded into the host's feature store with the constraints on.
#pragma once

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <uikit/Features.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace olderdocs_test {

struct Doc {
    explicit Doc(const char* text)
        : doc(xmlReadMemory(text, static_cast<int>(std::string(text).size()), "doc", nullptr,
                            XML_PARSE_NONET))
    {}
    ~Doc() { xmlFreeDoc(doc); }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    xmlNode* root() const { return doc != nullptr ? xmlDocGetRootElement(doc) : nullptr; }
    xmlDoc* doc;
};

inline std::string Name(xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}
inline std::string Attr(xmlNode* node, const char* key)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(key));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}
inline bool HasAttr(xmlNode* node, const char* key)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(key)) != nullptr;
}
inline std::vector<xmlNode*> Children(xmlNode* node, const std::string& kind = "")
{
    std::vector<xmlNode*> found;
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && (kind.empty() || Name(child) == kind)) {
            found.push_back(child);
        }
    }
    return found;
}
inline void Walk(xmlNode* node, const std::function<void(xmlNode*)>& visit)
{
    for (xmlNode* child : Children(node)) {
        visit(child);
        Walk(child, visit);
    }
}

// No single choice, made from the defaults or on top of the choices before it, sets the
// constraints going round.
inline void ExpectEveryChoiceSettles(const char* printDriver)
{
    Features features;
    ASSERT_TRUE(features.load(printDriver));
    features.enableConstraints();
    ASSERT_TRUE(features.applyConstraints());
    std::vector<std::pair<std::string, int>> choices;
    for (const auto& [keyword, feature] : features.all()) {
        for (std::size_t option = 0; option < feature.options.size(); ++option) {
            choices.emplace_back(keyword, static_cast<int>(option));
        }
    }
    for (const auto& [keyword, option] : choices) {
        ASSERT_TRUE(features.setWithIndex(keyword, option, 1));
        EXPECT_TRUE(features.applyConstraints()) << keyword << " " << option;
    }
}

// One option table of a model's own description, against its generated feature definition. Each
// option is written as the host reads it: its keyword, or "NEW(OLD)" for an option renamed from
// the name settings saved before may still hold (every option a row names, in a list or at a
// place, is compared in that form, so a list also says which of its options carry no former name).
// A row gives what the description gives: every option in order, or only their number, or some
// options at their places (with or without the number); the default, if named; a number's largest
// value, if named.
struct OptionTable {
    std::string feature;
    std::vector<std::string> options = {};
    // The number of options (0: not checked; a full `options` list checks it too).
    std::size_t count = 0;
    // Options at their places from 0.
    std::vector<std::pair<std::size_t, std::string>> at = {};
    // A choice's default option by its keyword, or a number's default as written ("134.50").
    const char* defaultOption = nullptr;
    // A number's largest value (0: not given); a row giving it expects a spin feature.
    float max = 0.0f;
};

// The names of `prefix` followed by each of `words`, after the prefixed `head` and before the
// prefixed `tail` (none where empty). A renamed word, "PreCutTab(PreCutTabs)", takes the prefix on
// both names.
inline std::vector<std::string> Prefixed(const std::string& prefix,
                                         const std::vector<std::string>& words,
                                         const std::string& head = "", const std::string& tail = "")
{
    std::vector<std::string> names;
    if (!head.empty()) names.push_back(prefix + head);
    for (const std::string& word : words) {
        const std::size_t bracket = word.find('(');
        names.push_back(bracket == std::string::npos ? prefix + word
                                                     : prefix + word.substr(0, bracket + 1) +
                                                           prefix + word.substr(bracket + 1));
    }
    if (!tail.empty()) names.push_back(prefix + tail);
    return names;
}

// An option as a table writes it: "NEW(OLD)" for one with a former name.
inline std::string OptionAsWritten(const QelOption& option)
{
    return option.formerKeyword.empty() ? option.keyword
                                        : option.keyword + "(" + option.formerKeyword + ")";
}

// Every table against the feature definition the plugin carries.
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
        if (table.max != 0.0f) {
            EXPECT_EQ(feature->kind, QelFeature::Kind::Spin);
            EXPECT_FLOAT_EQ(feature->max, table.max);
        }
    }
}

// The features after the constraints ran on the defaults and on each change.
class ConstraintCases : public ::testing::Test {
  protected:
    void load(const char* printDriver)
    {
        ASSERT_TRUE(features.load(printDriver));
        features.enableConstraints();
        ASSERT_TRUE(features.applyConstraints()) << "the defaults settle";
    }
    void set(const std::string& feature, const std::string& option)
    {
        const QelFeature* found = features.find(feature);
        ASSERT_NE(found, nullptr) << feature;
        ASSERT_TRUE(features.setWithIndex(feature, found->optionIndex(option), 1))
            << feature << "=" << option;
    }
    std::string option(const std::string& feature)
    {
        const QelFeature* found = features.find(feature);
        return found->options[static_cast<std::size_t>(found->index)].keyword;
    }
    bool optionLocked(const std::string& feature, const std::string& option)
    {
        const QelFeature* found = features.find(feature);
        return found->lockedOptions.count(found->optionIndex(option)) != 0;
    }
    Features features;
};

}  // namespace olderdocs_test

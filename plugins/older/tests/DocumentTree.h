// Reading an older plugin's generated documents in tests: the XML tree of a document, and its
// feature definition loaded into the host's feature store with the constraints on.
#pragma once

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <uikit/Features.h>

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

// One option table of a model's own description: the feature, its options in order (or only their
// number where the options are described but not named) and its default (none where the table
// gives none). A spin feature's row names no options: its default and largest value are checked.
struct OptionTable {
    std::string feature;
    std::vector<std::string> options;
    const char* defaultOption = nullptr;
    std::size_t count = 0;
    int spinDefault = 0, spinMax = 0;
};

// Every table against the feature definition the plugin carries.
inline void ExpectOptionTables(const char* printDriver, const std::vector<OptionTable>& tables)
{
    Features features;
    ASSERT_TRUE(features.load(printDriver));
    for (const OptionTable& table : tables) {
        SCOPED_TRACE(table.feature);
        const QelFeature* feature = features.find(table.feature);
        ASSERT_NE(feature, nullptr);
        if (table.spinMax != 0) {
            EXPECT_EQ(feature->kind, QelFeature::Kind::Spin);
            EXPECT_EQ(feature->index, table.spinDefault);
            EXPECT_EQ(feature->max, static_cast<float>(table.spinMax));
            continue;
        }
        std::vector<std::string> options;
        for (const QelOption& option : feature->options) options.push_back(option.keyword);
        if (table.options.empty()) {
            EXPECT_EQ(options.size(), table.count);
        } else {
            EXPECT_EQ(options, table.options);
        }
        if (table.defaultOption != nullptr && !options.empty()) {
            EXPECT_EQ(options.at(static_cast<std::size_t>(feature->index)), table.defaultOption);
        }
    }
}

// An option renamed to the model's name, and the name settings saved before may still hold.
struct RenamedOption {
    const char* feature;
    const char* option;
    const char* former;
};

// Each renamed option is found under its former name as well (saved settings keep loading).
inline void ExpectFormerNames(const char* printDriver, const std::vector<RenamedOption>& renamed)
{
    Features features;
    ASSERT_TRUE(features.load(printDriver));
    for (const RenamedOption& row : renamed) {
        SCOPED_TRACE(std::string(row.feature) + " " + row.former);
        const QelFeature* feature = features.find(row.feature);
        ASSERT_NE(feature, nullptr);
        std::vector<std::string> named;
        for (const QelOption& option : feature->options) {
            if (option.formerKeyword == row.former) named.push_back(option.keyword);
        }
        EXPECT_EQ(named, std::vector<std::string>{row.option});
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

/*
 * Keeps the label keys of each help page by topic, for listing a page's texts later. Registration
 * parses the page's XML and stores the keys untranslated; pageLabels translates them at each
 * request, through the driver's globals where they exist.
 */
#include <uikit/HelpBrowser.h>

#include "HostInternal.h"

#include <libxml/tree.h>
#include <uikit/Host.h>

#include <functional>
#include <memory>

void HelpBrowser::initializeHelpBrowser()
{
    initialized_ = true;
}

bool HelpBrowser::registerNewPageData(const char* fragment, const char* topic)
{
    using namespace kest::uikit;
    if (fragment == nullptr || topic == nullptr) return false;
    // The nodes belong to this document and go with it, so the keys are copied out as strings.
    std::unique_ptr<xmlDoc, DocumentFree> doc(ParseDocument(fragment, topic));
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (root == nullptr || ElementName(root) != "HelpContainer") {
        Log(2, std::string("registerNewPageData() - the help page is damaged: ") + topic);
        return false;
    }
    std::vector<std::string> keys;
    std::function<void(xmlNode*)> collect = [&](xmlNode* node) {
        for (xmlNode* child : ChildElements(node)) {
            if (ElementName(child) == "Label") keys.push_back(AttributeOf(child, "Text"));
            collect(child);
        }
    };
    collect(root);
    // Registering a topic again replaces its keys but keeps its place in the topic list.
    if (pages_.count(topic) == 0) {
        topics_.emplace_back(topic);
        // Which pages a model has is what its help buttons must reach: named once each.
        Log(3, std::string("registerNewPageData() - help page ") + topic);
    }
    pages_[topic] = keys;
    return true;
}

std::vector<std::string> HelpBrowser::pageLabels(const std::string& topic) const
{
    std::vector<std::string> labels;
    const auto found = pages_.find(topic);
    // An unknown topic gives the same empty list as a page without labels.
    if (found == pages_.end()) return labels;
    for (const std::string& key : found->second) {
        char text[4096];
        if (pDriverGlobals != nullptr) {
            // The result can be ignored: without a translation the buffer receives the key.
            pDriverGlobals->translateMessage(key.c_str(), text, sizeof text);
            labels.emplace_back(text);
        } else {
            labels.push_back(key);
        }
    }
    return labels;
}

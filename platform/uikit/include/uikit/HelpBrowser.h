// The older host's help browser: the plugins register one help fragment per topic; a help
// button opens the page of its topic, whose labels show their translated texts.
#pragma once

#include <map>
#include <string>
#include <vector>

class HelpBrowser {
  public:
    void initializeHelpBrowser();
    // Keeps the fragment (a HelpContainer document) as the page of `topic`; a later fragment of
    // the same topic replaces it. False, logged, for one that is not well-formed.
    bool registerNewPageData(const char* fragment, const char* topic);
    bool hasPage(const std::string& topic) const { return pages_.count(topic) != 0; }
    // The topics in the order they were first registered.
    const std::vector<std::string>& topics() const { return topics_; }
    // The page's label texts, translated (the message key itself where there is none), in
    // document order; empty for an unknown topic.
    std::vector<std::string> pageLabels(const std::string& topic) const;

  private:
    bool initialized_ = false;
    std::map<std::string, std::vector<std::string>> pages_;  // topic -> label keys
    std::vector<std::string> topics_;
};

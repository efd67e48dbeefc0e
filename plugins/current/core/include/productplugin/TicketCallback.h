// What every job ticket callback of the plugin shares: the ticket writer, the node operations, the
// feature reads, and the failure rule (one error line under "ProductPlugin", then the callback
// ends; nodes made before stay in the ticket).
#pragma once

#include <string>
#include <string_view>

#include <features/FeatureTypes.h>
#include <productplugin/PluginContext.h>

namespace kest {

class TicketCallback {
  public:
    // logName is the name the failure lines begin with (usually the callback's own). The
    // features are read from the context's set, the profile is the context's.
    TicketCallback(const PluginContext& context, VRMKWriter* writer, std::string_view logName);

    const PluginContext& context() const { return context_; }
    const ModelProfile& model() const { return context_.model(); }

    // The writer's four create operations; null when the writer refuses the node (a null writer
    // refuses every node).
    xmlNode* node(const std::string& name, const std::string& syntax, const std::string& value,
                  bool jobTemplate);
    xmlNode* group(const std::string& name, const std::string& syntax, bool jobTemplate);
    xmlNode* child(xmlNode* parent, const std::string& name, const std::string& syntax,
                   const std::string& value);
    xmlNode* childGroup(xmlNode* parent, const std::string& name, const std::string& syntax);

    // "CurrentIntValue" / "CurrentTextValue" through the feature API; false for a missing feature.
    bool readNumber(const std::string& feature, int& value);
    bool readText(const std::string& feature, std::string& value);
    // The "ZOLTCommand" of the feature's current option (empty when the option has none); false
    // when the feature or its current option is missing.
    bool readOptionCommand(const std::string& feature, std::string& value);

    // Logs "<logName>() - <model token> - <text>" at level 2 under "ProductPlugin".
    void fail(std::string_view text) const;
    // The same with the profile's fixed log token in place of the model token.
    void failWithFixedToken(std::string_view text) const;

  private:
    PluginContext context_;
    VRMKWriter* writer_;
    std::string logName_;
};

}  // namespace kest

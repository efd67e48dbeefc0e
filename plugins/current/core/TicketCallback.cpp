/*
 * Common ground for code that writes job ticket nodes from feature values. Node requests go to the
 * writer, reads go through the context's features, and failures are logged under the name given at
 * construction. Without a writer the node functions return null and write nothing, while reading
 * and logging still work.
 */
#include <productplugin/TicketCallback.h>

#include <basekit/Logging.h>
#include <features/CoreOption.h>
#include <features/DriverFeatureSet.h>
#include <productplugin/PluginSupport.h>
#include <xmlkit/VRMKWriter.h>

namespace kest {

TicketCallback::TicketCallback(const PluginContext& context, VRMKWriter* writer,
                               std::string_view logName)
    : context_(context), writer_(writer), logName_(logName)
{}

xmlNode* TicketCallback::node(const std::string& name, const std::string& syntax,
                              const std::string& value, bool jobTemplate)
{
    return writer_ ? writer_->createCommandNode(name, syntax, value, jobTemplate) : nullptr;
}

xmlNode* TicketCallback::group(const std::string& name, const std::string& syntax, bool jobTemplate)
{
    return writer_ ? writer_->createGroupCommandNode(name, syntax, jobTemplate) : nullptr;
}

xmlNode* TicketCallback::child(xmlNode* parent, const std::string& name, const std::string& syntax,
                               const std::string& value)
{
    // A null parent gives a null child, so calls can be chained from a group down to its children
    // without a check at each step.
    return writer_ && parent ? writer_->createChildCommandNode(parent, name, syntax, value)
                             : nullptr;
}

xmlNode* TicketCallback::childGroup(xmlNode* parent, const std::string& name,
                                    const std::string& syntax)
{
    return writer_ && parent ? writer_->createChildGroupCommandNode(parent, name, syntax) : nullptr;
}

bool TicketCallback::readNumber(const std::string& feature, int& value)
{
    return ReadNumber(context_, feature, value);
}

bool TicketCallback::readText(const std::string& feature, std::string& value)
{
    return ReadText(context_, feature, value);
}

bool TicketCallback::readOptionCommand(const std::string& feature, std::string& value)
{
    CoreOption* option = CurrentOption(context_.features, feature);
    // With no current option, value is left as it was.
    if (!option) return false;
    // Cleared first, so text from an earlier read cannot pass for this option's command. The
    // result is true even if the option has no such property.
    value.clear();
    option->getOptionProperty("ZOLTCommand", value);
    return true;
}

void TicketCallback::fail(std::string_view text) const
{
    LogModelMessage(model(), 2, logName_, text);
}

void TicketCallback::failWithFixedToken(std::string_view text) const
{
    // Calls LogMessage directly, because LogModelMessage would put the model's own token in the
    // text.
    LogMessage(2, kModuleProductPlugin, FixedTokenMessage(model(), logName_, text).c_str());
}

}  // namespace kest

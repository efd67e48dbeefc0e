/*
 * Gathers the plugin's globals into a context on request, or writes a context back into them. A
 * replacement context, while set, takes precedence over the globals.
 */
#include <productplugin/PluginContext.h>

#include <basekit/AttributeMap.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginGlobals.h>

namespace kest {

namespace {

const PluginContext* gReplacement = nullptr;

}  // namespace

const AttributeMap& PluginContext::options() const
{
    // Static, so the returned reference stays valid when there are no driver options.
    static const AttributeMap noOptions;
    return driverOptions ? *driverOptions : noOptions;
}

PluginContext CurrentPluginContext()
{
    if (gReplacement) return *gReplacement;
    PluginContext context;
    context.features = pMasterFeatureList;
    context.driverOptions = pDriverOptions;
    context.translator = pTranslator;
    context.mediaLookup = pMediaLookup;
    context.profile = &ActiveModel();
    // The session belongs to the LAN fax part, which only a model with LAN fax links.
    if (context.model().has(ModelCapability::LanFax)) {
        // The part may have registered no session function; the context then keeps its default
        // session.
        if (auto session = LanFaxEntries().session) context.faxSession = session();
    }
    return context;
}

void BindPluginContext(const PluginContext& context)
{
    // The profile and fax session are not stored; the next context built from the globals derives
    // them again.
    pMasterFeatureList = context.features;
    pDriverOptions = context.driverOptions;
    pTranslator = context.translator;
    pMediaLookup = context.mediaLookup;
}

const PluginContext* detail::ReplacePluginContext(const PluginContext* context)
{
    const PluginContext* previous = gReplacement;
    gReplacement = context;
    return previous;
}

}  // namespace kest

/*
 * Collects the renderers, the built-in text converter and those created by shared libraries, each
 * paired with its pre-imaging flag. Locations are registered first; openPluginSet then creates the
 * renderers, which getAvailablePlugins hands out and prepareRenderers readies for a job. The
 * pointers handed out stay valid because RetainRenderer holds them for the life of the process.
 */
#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <dlfcn.h>
#include <render/ASCII2Postscript.h>
#include <render/RenderingPluginManager.h>

RenderingPluginManager RenderingPluginMgr;
RenderingPluginManager* pRenderingPluginMgr = nullptr;

RenderingPluginManager* FetchRenderingManager()
{
    if (!pRenderingPluginMgr) pRenderingPluginMgr = new RenderingPluginManager;
    return pRenderingPluginMgr;
}

namespace kest {

void RetainRenderer(AbstractRenderingPlugin* renderer)
{
    // Reachable from a static for the rest of the process: nothing deletes a renderer.
    static auto* retained = new std::vector<AbstractRenderingPlugin*>;
    retained->push_back(renderer);
}

}  // namespace kest

void RenderingPluginManager::registerPluginLocation(const std::string& path, bool preImaging)
{
    pluginLocations.emplace_back(path, preImaging);
}

void RenderingPluginManager::registerInternalRenderers()
{
    auto* renderer = new ASCII2Postscript;
    kest::RetainRenderer(renderer);
    renderingPlugins.emplace_back(renderer, true);
}

void RenderingPluginManager::openPluginSet(bool registerInternal)
{
    // The built-in renderer goes in ahead of the loaded ones, and prepareRenderers follows that
    // order. The list is not cleared, so a second call adds the renderers again.
    if (registerInternal) registerInternalRenderers();
    for (const auto& [path, preImaging] : pluginLocations) openPluginLocation(path, preImaging);
}

void RenderingPluginManager::openPluginLocation(const std::string& path, bool preImaging)
{
    // A library stays loaded even when a later step fails.
    AbstractRenderingPlugin* renderer = nullptr;
    if (void* library = OpenSharedLibrary(path.c_str(), RTLD_LAZY | RTLD_GLOBAL)) {
        auto* creatorName = static_cast<const char* const*>(
            FetchSharedLibraryResource(library, KEST_RENDERER_CREATION_SYMBOL));
        // The fixed symbol is a string pointer that names the real creation function, so each
        // library can call its own function what it likes.
        if (creatorName && *creatorName) {
            if (void* creator = FetchSharedLibraryResource(library, *creatorName))
                renderer = reinterpret_cast<RenderingPluginCreator>(creator)();
        }
    }
    if (!renderer) {
        LogMessage(3, "PDL", ("Failed to open imaging renderer:  " + path).c_str());
        return;
    }
    kest::RetainRenderer(renderer);
    renderingPlugins.emplace_back(renderer, preImaging);
}

bool RenderingPluginManager::getAvailablePlugins(
    std::vector<std::pair<AbstractRenderingPlugin*, bool> >& plugins)
{
    if (renderingPlugins.empty()) return false;
    plugins = renderingPlugins;
    return true;
}

bool RenderingPluginManager::prepareRenderers()
{
    const AttributeMap required;
    const AttributeMap optional;
    bool allReady = true;
    // There is no early exit: a renderer may read its job settings in this call, as
    // ASCII2Postscript does, so one that is not ready must not keep the rest from getting theirs.
    for (const auto& [renderer, preImaging] : renderingPlugins)
        if (!renderer->readyForRendering(required, optional)) allReady = false;
    return allReady;
}

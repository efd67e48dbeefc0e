// The rendering plug-in manager of librender: loads renderer libraries by path, creates their
// renderers and hands them to the PDL writer.
#pragma once

#include <render/AbstractRenderingPlugin.h>
#include <render/AbstractRenderingPluginManager.h>

#include <string>
#include <utility>
#include <vector>

class RenderingPluginManager : public AbstractRenderingPluginManager {
  public:
    RenderingPluginManager() = default;
    // Frees the lists only: renderers stay alive and libraries stay loaded.
    ~RenderingPluginManager() = default;
    RenderingPluginManager(const RenderingPluginManager&) = delete;
    RenderingPluginManager& operator=(const RenderingPluginManager&) = delete;

    void registerPluginLocation(const std::string& path, bool preImaging) override;
    // Neither forgets the libraries opened before nor the renderers created before: a second call
    // lists every renderer again.
    void openPluginSet(bool registerInternalRenderers) override;
    bool getAvailablePlugins(
        std::vector<std::pair<AbstractRenderingPlugin*, bool> >& plugins) override;
    // Asks every renderer, whatever the earlier ones answered.
    bool prepareRenderers() override;

    // Appends the built-in text-to-PostScript renderer as a pre-imaging filter.
    void registerInternalRenderers();

  private:
    void openPluginLocation(const std::string& path, bool preImaging);

    std::vector<std::pair<std::string, bool> > pluginLocations;
    std::vector<std::pair<AbstractRenderingPlugin*, bool> > renderingPlugins;
};

// The manager the product plugin registers its renderer libraries with.
extern RenderingPluginManager RenderingPluginMgr;
// The manager FetchRenderingManager creates on first use; null until then.
extern RenderingPluginManager* pRenderingPluginMgr;

extern "C" {
// A second manager, created on first call and never freed; not RenderingPluginMgr.
RenderingPluginManager* FetchRenderingManager();
}

namespace kest {
// Keeps a renderer reachable for the rest of the process: renderers are never freed.
void RetainRenderer(AbstractRenderingPlugin* renderer);
}  // namespace kest

// The interface of the rendering plug-in manager, through which the PDL writer takes its renderers.
#pragma once

#include <string>
#include <utility>
#include <vector>

class AbstractRenderingPlugin;

class AbstractRenderingPluginManager {
  public:
    // Remembers a renderer library and whether its renderer is a pre-imaging filter.
    virtual void registerPluginLocation(const std::string& path, bool preImaging) = 0;
    // Creates the renderers: the built-in ones when asked, then one per registered library.
    virtual void openPluginSet(bool registerInternalRenderers) = 0;
    // False when there is no renderer (the list is then untouched); else a copy of the list.
    virtual bool getAvailablePlugins(
        std::vector<std::pair<AbstractRenderingPlugin*, bool> >& plugins) = 0;
    // Asks every renderer to get ready for the job; true when all are.
    virtual bool prepareRenderers() = 0;

  protected:
    AbstractRenderingPluginManager() = default;
    AbstractRenderingPluginManager(const AbstractRenderingPluginManager&) = default;
    AbstractRenderingPluginManager& operator=(const AbstractRenderingPluginManager&) = default;
    ~AbstractRenderingPluginManager() = default;
};

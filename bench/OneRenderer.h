// The rendering plug-in manager the benchmark programs give the PDL writer: it hands over one
// renderer, as a pre-imaging or a post-imaging filter, the way the print road runs it.
#pragma once

#include <basekit/AttributeMap.h>
#include <render/AbstractRenderingPlugin.h>
#include <render/AbstractRenderingPluginManager.h>

#include <string>
#include <utility>
#include <vector>

namespace kest::bench {

class OneRenderer : public AbstractRenderingPluginManager {
  public:
    OneRenderer(AbstractRenderingPlugin& renderer, bool preImaging)
        : renderer_(renderer), preImaging_(preImaging)
    {}
    void registerPluginLocation(const std::string&, bool) override {}
    void openPluginSet(bool) override {}
    bool getAvailablePlugins(std::vector<std::pair<AbstractRenderingPlugin*, bool> >& out) override
    {
        out = {{&renderer_, preImaging_}};
        return true;
    }
    bool prepareRenderers() override
    {
        return renderer_.readyForRendering(AttributeMap(), AttributeMap());
    }

  private:
    AbstractRenderingPlugin& renderer_;
    bool preImaging_;
};

}  // namespace kest::bench

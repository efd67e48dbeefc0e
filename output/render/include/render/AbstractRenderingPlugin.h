// The interface every renderer implements: an object that transforms the job data the PDL writer
// holds (plain text to PostScript, text to N-up pages, PostScript to a booklet).
#pragma once

#include <initializer_list>
#include <string>
#include <typeinfo>

class AttributeMap;

// Renderers are never deleted through this interface, hence the protected destructor.
class AbstractRenderingPlugin {
  public:
    // Fills `required` and `optional` with the keys of the parameters the renderer takes; every
    // value is the empty text.
    virtual void determineParameterLists(AttributeMap& required, AttributeMap& optional) = 0;
    virtual void getRendererID(std::string& id) = 0;
    // Sets "DisplayName".
    virtual void getRendererInformation(AttributeMap& information) = 0;
    // Reserved for a renderer's option dialog.
    virtual void getOptionsDialogDescriptions(const std::string& first, const std::string& second,
                                              const std::string& third) = 0;
    virtual bool getRendererOperability() = 0;
    virtual void setRendererOperability(bool operable) = 0;
    // Reads the job's settings from the feature model, decides whether the renderer is operable
    // for this job (it may clear its own flag) and prepares its parameters.
    virtual bool readyForRendering(const AttributeMap& required, const AttributeMap& optional) = 0;
    // When operable and `type` is a job data type the renderer handles: replaces `data` with its
    // rendering, may change `type`, and returns true. Otherwise leaves both alone: false.
    virtual bool executeRendering(std::string& data, int& type) = 0;

  protected:
    AbstractRenderingPlugin() = default;
    AbstractRenderingPlugin(const AbstractRenderingPlugin&) = default;
    AbstractRenderingPlugin& operator=(const AbstractRenderingPlugin&) = default;
    ~AbstractRenderingPlugin() = default;
};

namespace kest {

// What every renderer of ours shares: the operability flag it reports and may clear for a job
// it steps aside from, and no options dialog.
class RenderingPluginBase : public AbstractRenderingPlugin {
  public:
    void getOptionsDialogDescriptions(const std::string&, const std::string&,
                                      const std::string&) override
    {}
    bool getRendererOperability() override { return operable; }
    void setRendererOperability(bool value) override { operable = value; }

  protected:
    RenderingPluginBase() = default;
    ~RenderingPluginBase() = default;

    bool operable = true;
};

}  // namespace kest

// A renderer library exports, under this symbol, a `const char*` naming its creator function; the
// creator is exported under that plain name and returns a new renderer.
#define KEST_RENDERER_CREATION_SYMBOL "_CORVANE_ImageRendering_CreationFunction"
extern "C" typedef AbstractRenderingPlugin* (*RenderingPluginCreator)();

// Defines that symbol in a renderer library, naming `creator`:
//     KEST_EXPORT_RENDERER_CREATOR(CreateBookletLayout)
//     extern "C" AbstractRenderingPlugin* CreateBookletLayout() { return new BookletLayout; }
// Every renderer library defines a symbol of this one name and they are all loaded with global
// scope; the definition sits in a section of its own, so that AddressSanitizer does not take the
// libraries' copies for one variable defined twice. The manager reads each through its own handle.
#define KEST_EXPORT_RENDERER_CREATOR(creator)                                            \
    extern "C" {                                                                         \
    __attribute__((section(".data.kest_renderer_creator"), used, visibility("default"))) \
    const char* _CORVANE_ImageRendering_CreationFunction = #creator;                     \
    }

namespace kest {

// A renderer class may state the job data types its executeRendering acts on, once per class (its
// constructor is a good place). The PDL writer then hands a renderer the whole job text only when
// it can use it, so a job that no renderer changes is never copied. A class that states nothing
// is handed the text every time.
void DeclareRenderedDataTypes(const std::type_info& rendererClass,
                              std::initializer_list<int> types);

// False when executeRendering would certainly leave data of `type` alone: the renderer is not
// operable, or its class declared types and `type` is not one of them.
bool RendererMayRender(AbstractRenderingPlugin& renderer, int type);

}  // namespace kest

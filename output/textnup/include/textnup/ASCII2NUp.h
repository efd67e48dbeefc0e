// The text N-up renderer of libtextnup: prints a plain-text job (type 4) with several text pages
// on each sheet by running GNU a2ps, and hands the result on as DSC PostScript (type 2). When the
// N-up run fails it falls back on the text-to-PostScript renderer, which stepped aside for the
// job, so that a text job never goes to the printer as raw text.
#pragma once

#include <render/AbstractRenderingPlugin.h>
#include <render/StreamingRenderer.h>

#include <string>
#include <vector>

class ASCII2NUp : public kest::RenderingPluginBase, public kest::StreamingRenderer {
  public:
    ASCII2NUp();
    ~ASCII2NUp() = default;
    ASCII2NUp(const ASCII2NUp&) = delete;
    ASCII2NUp& operator=(const ASCII2NUp&) = delete;

    // The keys of the text renderer; this renderer reads none of them.
    void determineParameterLists(AttributeMap& required, AttributeMap& optional) override;
    void getRendererID(std::string& id) override;
    void getRendererInformation(AttributeMap& information) override;
    // Reads the N-up settings; a job that is not N-up text (page layout other than 0, or no N-up
    // setting), or a model without those features, turns the renderer off. Always true.
    bool readyForRendering(const AttributeMap& required, const AttributeMap& optional) override;
    // Renders plain text (type 4) through a2ps into DSC PostScript (type 2); when a2ps cannot lay
    // it out, through the text renderer. False, with data and type unchanged, when the renderer
    // is off, the type is another, or the data is empty.
    bool executeRendering(std::string& data, int& type) override;
    // The same, with a2ps reading the job straight from the job data and its output file handed
    // on as it is: the driver holds neither.
    bool renderStream(const kest::RendererInput& input, kest::RendererOutput& output,
                      int& type) override;

    // The a2ps medium of a paper size in points; false, with "Letter", for a size without one.
    bool DetermineA2PSMediaSize(std::string& medium, int width, int height);
    // Adds NAME=value to the environment a2ps is started with (replacing an earlier value of the
    // name); the driver's own environment is left alone. False for a null name.
    bool SetEnvironmentVariable(const char* name, const char* value);

  private:
    bool renderThroughA2ps(const kest::RendererInput& input, kest::RendererOutput& output,
                           int& type);
    bool renderThroughTextRenderer(const kest::RendererInput& input, kest::RendererOutput& output,
                                   int& type);

    int pageWidth = 612;  // points
    int pageHeight = 792;
    int nupSetting = 0;
    int pageOutlines = 0;
    std::vector<std::string> childEnvironment;
};

extern "C" {
// The library also exports _CORVANE_ImageRendering_CreationFunction, naming this creator for the
// rendering plug-in manager. A new ASCII2NUp.
AbstractRenderingPlugin* CreateASCII2NUp();
}

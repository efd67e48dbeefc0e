// The text-to-PostScript renderer built into librender: turns a plain-text job into DSC-conforming
// PostScript, with paper, margins, orientation and font taken from the job's feature settings.
#pragma once

#include <render/AbstractRenderingPlugin.h>
#include <render/StreamingRenderer.h>
#include <render/TextToPostScript.h>

#include <string>

class ASCII2Postscript : public kest::RenderingPluginBase, public kest::StreamingRenderer {
  public:
    ASCII2Postscript();
    ~ASCII2Postscript() = default;
    ASCII2Postscript(const ASCII2Postscript&) = delete;
    ASCII2Postscript& operator=(const ASCII2Postscript&) = delete;

    // Required "PageSize", "_PDLINTERNAL_FileType"; optional margins, orientation and font.
    void determineParameterLists(AttributeMap& required, AttributeMap& optional) override;
    void getRendererID(std::string& id) override;
    void getRendererInformation(AttributeMap& information) override;
    // Reads paper, margins, orientation and font from the feature model; steps aside (clears the
    // operability flag) for a text job the N-up renderer lays out. Always true.
    bool readyForRendering(const AttributeMap& required, const AttributeMap& optional) override;
    // Reads paper, margins, orientation and font, each only when it can be read. Also for a
    // renderer that lays the text out in its stead and must fall back on this one.
    void readPageSettings();
    // Renders plain text (type 4) into DSC PostScript (type 2).
    bool executeRendering(std::string& data, int& type) override;
    // The same, reading the text a piece at a time and writing the document into a file that
    // becomes the job data: neither is held.
    bool renderStream(const kest::RendererInput& input, kest::RendererOutput& output,
                      int& type) override;

    const kest::TextPageSettings& pageSettings() const { return page; }
    // Columns, lines and pages of the last rendering.
    const kest::TextToPostScript::Measure& lastMeasure() const { return measured; }
    int lastPageCount() const { return pages; }

  private:
    kest::TextPageSettings page;
    kest::TextToPostScript::Measure measured;
    int pages = 0;
};

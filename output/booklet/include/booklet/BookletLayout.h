// The booklet renderer of libbooklet: imposes a DSC PostScript job (type 2) as a saddle-stitched
// booklet, two pagelets on each side of a duplex sheet, when the job's page layout asks for one.
// It is registered as a post-imaging filter, so it works on the finished job after the driver's
// own injections.
#pragma once

#include <booklet/BookletImposer.h>
#include <booklet/BookletPageScan.h>
#include <render/AbstractRenderingPlugin.h>
#include <render/StreamingRenderer.h>

#include <string>

class BookletLayout : public kest::RenderingPluginBase, public kest::StreamingRenderer {
  public:
    BookletLayout();
    ~BookletLayout() = default;
    BookletLayout(const BookletLayout&) = delete;
    BookletLayout& operator=(const BookletLayout&) = delete;

    // The renderer takes no parameters.
    void determineParameterLists(AttributeMap&, AttributeMap&) override {}
    void getRendererID(std::string& id) override;
    void getRendererInformation(AttributeMap& information) override;
    // Reads the booklet settings from the feature model; a job without a page layout turns the
    // renderer off. A setting that cannot be read keeps its value. Always true.
    bool readyForRendering(const AttributeMap& required, const AttributeMap& optional) override;
    // Imposes DSC PostScript (type 2), which stays type 2. False, with data unchanged, when the
    // renderer is off, the type is another, the data is empty, or the job cannot be imposed.
    bool executeRendering(std::string& data, int& type) override;
    // The same, reading the job a piece at a time: the imposed job is the job's own pages, by
    // their offsets, with the booklet's set-up between them, so that neither is held.
    bool renderStream(const kest::RendererInput& input, kest::RendererOutput& output,
                      int& type) override;

    // For callers that drive the imposition themselves.
    void setGutterSize(int points) { gutter = points; }
    void setCreepSize(int tenthsOfAPoint) { creep = tenthsOfAPoint; }
    // The sheet size and margins in points; the job's own page size no longer sets the sheet.
    void setTargetPaperSize(int width, int height, int marginX, int marginY);
    void setCustomPaperSizeFlag(bool custom) { customPageSize = custom; }
    void setOutlineSetting(int style) { outlineStyle = style; }
    void setRightLeftReadOrder(bool value) { rightToLeft = value; }
    // The job to impose.
    void setInputData(std::string data) { input = std::move(data); }
    // Imposes the job held as input into the booklet data. False when the job cannot be imposed
    // (it carries the procedure set already, or it ends inside a setup section); true on success,
    // and also true, with nothing written, when it has no page.
    bool cPostProcessAndRespoolJob();
    // The imposed job.
    const char* getBookletData() const { return output.c_str(); }
    long getBookletDataLength() const { return static_cast<long>(output.size()); }
    // Source pages the last imposition found.
    int getPageCount() const { return pageCount; }

  private:
    kest::BookletSheetSettings sheetSettings() const;
    // Whether a job of this type can be imposed at all; says why not.
    bool acceptsType(int type) const;
    // What the scan of the job allows: false, saying why, when it cannot be imposed; true with
    // the sheet set up otherwise, `pageCount` telling whether there is anything to impose.
    bool acceptScan(const kest::BookletScan& scan);

    // The only imposition: two pagelets per side, four source pages per sheet.
    static constexpr int layoutType = 4;
    static constexpr int pagesPerSheet = 4;

    int copies = 0;
    bool collate = true;
    bool useJobPageSize = true;
    int sheetWidth = 612;
    int sheetHeight = 792;
    int sheetMarginX = 12;
    int sheetMarginY = 12;
    bool customPageSize = false;
    int gutter = 24;
    int creep = 0;  // tenths of a point per sheet
    bool rightToLeft = false;
    int outlineStyle = 8;
    bool rotateSheet = false;
    bool rotatePagelets = false;
    int pageletsPerSide = 2;
    int pageCount = 0;
    std::string input;
    std::string output;
};

extern "C" {
// The library also exports _CORVANE_ImageRendering_CreationFunction, naming this creator for the
// rendering plug-in manager. A new BookletLayout.
AbstractRenderingPlugin* CreateBookletLayout();
// Appends the text and a comma to a private list of custom options; nothing reads the list.
void Booklet_AppendCustomOptions(char* option);
}

// The same as CreateBookletLayout, under its C++ name.
AbstractRenderingPlugin* CreateBookletInstance();

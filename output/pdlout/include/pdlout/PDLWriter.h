// The PDL writer of libpdlout. The job data is a kest::JobData: the job file stays mapped
// read-only and insertions are spans linked between its bytes, so no injection copies the job and
// the stream is written in one pass. Positions are byte offsets in the job data as every
// operation sees it, counted from 0.
#pragma once

#include <basekit/AttributeMap.h>
#include <pdlout/AbstractPDLWriter.h>
#include <pdlout/JobData.h>
#include <pdlout/JobDataCommentScanner.h>
#include <pdlout/JobDataStream.h>
#include <pdlout/ShiftingPositions.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class AbstractRenderingPlugin;
class AbstractRenderingPluginManager;
class DriverFeatureSet;

namespace kest {
class MappedFile;
}

class PDLWriter : public AbstractPDLWriter {
  public:
    // Takes its renderers from librender's RenderingPluginMgr.
    PDLWriter();
    // With false, from the manager FetchRenderingManager() creates instead.
    explicit PDLWriter(bool useGlobalManager);
    // With a manager of the caller's (tests, tools that drive the writer themselves).
    explicit PDLWriter(AbstractRenderingPluginManager* manager);
    // Bound renderers and the manager are not freed.
    ~PDLWriter() = default;
    PDLWriter(const PDLWriter&) = delete;
    PDLWriter& operator=(const PDLWriter&) = delete;

    // Pass the job data through the bound renderers in order; a renderer may replace it and
    // change the type. The whole text is made only when a renderer can act on it. Always true.
    bool runPreImagingFilters() override;
    bool runPostImagingFilters() override;
    void operator>>(std::ostream& os) override;
    std::ostream& operator<<(const std::string& text) override;
    std::ostream& operator<<(const char* text) override;
    // Takes the manager's renderers into the pre- and post-imaging lists (appending: a second
    // call binds every renderer again).
    void bindPDLRenderers() override;
    // Opens and types the job file; false, changing nothing, when it cannot be opened.
    bool openDataFile(const std::string& path) override;
    // The stored type code, or, while it is 0, the type of the job file (logged once).
    int determineDataFileType() override;
    // Appends the job file's bytes from offset to its end.
    void injectDataFile(long offset) override;
    // Recorded positions at or after the insertion move with it. False for a position outside
    // -1 .. getDataLength().
    bool injectAtPosition(const std::string& text, long position) override;
    // Records every comment line of DSC data (types 1 and 2) afresh: page starts, and per tag its
    // last offset and value. The offset argument is not used. Plain comments ("% ...", or what
    // follows a "%" inside a string) are not recorded one by one: once a scan has run, a tag in
    // that form is looked for in the job data as it is when asked for (its last occurrence
    // outside embedded documents), which gives the record the scan would have kept unless text
    // inserted since holds the same comment or pages were re-ordered since.
    void scanForDSCComments(long offset) override;
    bool getDSCValue(const char* tag, std::string& value) override;
    bool injectDataAtPageN(const std::string& text, long page) override;
    // False, changing nothing, when the tag is not recorded, text is empty, or the recorded
    // offset no longer lies in the job data.
    bool injectDataAtDSCTag(const std::string& text, const std::string& tag) override;
    bool injectDataAfterDSCTag(const std::string& text, const std::string& tag) override;
    // Removes the pages named (the list walked from its end); false, changing nothing, when a
    // number is out of range at its turn.
    bool removePageList(std::vector<long>& pages) override;
    // False when no page is recorded.
    bool reversePageOrder() override;
    long getDataLength() override;

    // Moves every recorded page and tag offset at or after position by length (a length of 0 or
    // less moves nothing).
    void updateDSCOffsets(long position, long length);

    // Writes the job data to a descriptor in one pass; false when a write failed or the job file
    // shrank since it was opened. Callers that must know whether the job was written use this.
    bool writeTo(int fd) const;

    int getDataFileType() const { return dataFileType; }
    const kest::JobData& jobData() const { return dataBuffer; }
    long pageCount() const { return static_cast<long>(pageOffsets.size()); }
    // The recorded start of each page, in page order.
    std::vector<long> pageOffsetList() const { return pageOffsets.values(); }
    // The recorded offset of a tag (a plain comment's as scanForDSCComments says); false when the
    // tag is not recorded.
    bool getDSCOffset(const std::string& tag, long& offset) const;

  private:
    bool runFilters(const std::vector<AbstractRenderingPlugin*>& renderers);
    bool insertAt(long position, const std::string& text);
    // The end of the last page: the "%%Trailer" record when it lies between the last page and the
    // end of the data, else the end of the data.
    long pagesEnd(bool& trailerValid) const;
    bool rearrangePages(const std::vector<long>& order);
    struct ScanState;
    void recordComment(ScanState& scan, std::size_t offset, std::string_view line);
    // The last comment line of the job data whose tag is `tag`, a tag in plain form; false
    // before the first scan of DSC data.
    bool findPlainComment(std::string_view tag, long& offset, std::string* value) const;
    void rebuildTagPositions(const std::map<std::string, long>& changed);

    kest::JobData dataBuffer;
    kest::JobDataStream dataStream{dataBuffer};
    int dataFileType = 0;
    AbstractRenderingPluginManager* renderingManager = nullptr;
    std::vector<AbstractRenderingPlugin*> preImagingRenderers;
    std::vector<AbstractRenderingPlugin*> postImagingRenderers;
    // No operation reads it; the writer does not reach for the process's features, so it stays
    // null unless the writer's owner hands its own set in.
    DriverFeatureSet* featureList = nullptr;
    std::shared_ptr<const kest::MappedFile> dataFile;
    std::size_t dataFilePosition = 0;  // read position of the typing
    long dataFileLength = -1;
    kest::ShiftingPositions pageOffsets;
    // Tag to slot in dscPositions, where its offset moves with insertions.
    std::map<std::string, std::size_t> dscOffsets;
    kest::ShiftingPositions dscPositions;
    AttributeMap dscValues;
    bool dscScanned = false;  // plain comments are found on demand once DSC data was scanned
    // Remembers the comment lines of the job file, so that a scan after injections reads only
    // the lines around them.
    kest::JobDataCommentScanner commentScanner;
};

// The writer the product plugins use.
extern PDLWriter PDLWriterInstance;
// The writer FetchPDLWriter creates on first use; null until then.
extern PDLWriter* pPDLWriterInstance;

extern "C" {
// A second writer, created on first call (with the manager of FetchRenderingManager) and never
// freed; not PDLWriterInstance.
PDLWriter* FetchPDLWriter();
}

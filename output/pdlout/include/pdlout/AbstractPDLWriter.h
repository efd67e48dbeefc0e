// The interface of the PDL writer: holds the data of one print job, types it, runs the renderers
// over it, records its DSC comments, injects text at positions, tags and pages, and writes it out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class AbstractPDLWriter {
  public:
    virtual bool runPreImagingFilters() = 0;
    virtual bool runPostImagingFilters() = 0;
    // Writes the whole job data to the stream.
    virtual void operator>>(std::ostream& os) = 0;
    // Append to the job data; the stream returned appends too.
    virtual std::ostream& operator<<(const std::string& text) = 0;
    virtual std::ostream& operator<<(const char* text) = 0;
    virtual void bindPDLRenderers() = 0;
    virtual bool openDataFile(const std::string& path) = 0;
    virtual int determineDataFileType() = 0;
    virtual void injectDataFile(long offset) = 0;
    // Position -1 appends; any other position inserts before the byte there.
    virtual bool injectAtPosition(const std::string& text, long position) = 0;
    virtual void scanForDSCComments(long offset) = 0;
    virtual bool getDSCValue(const char* tag, std::string& value) = 0;
    virtual bool injectDataAtPageN(const std::string& text, long page) = 0;
    // Before the tag's line / behind the tag and the white space after it.
    virtual bool injectDataAtDSCTag(const std::string& text, const std::string& tag) = 0;
    virtual bool injectDataAfterDSCTag(const std::string& text, const std::string& tag) = 0;
    virtual bool removePageList(std::vector<long>& pages) = 0;
    virtual bool reversePageOrder() = 0;
    virtual long getDataLength() = 0;

  protected:
    AbstractPDLWriter() = default;
    AbstractPDLWriter(const AbstractPDLWriter&) = default;
    AbstractPDLWriter& operator=(const AbstractPDLWriter&) = default;
    ~AbstractPDLWriter() = default;
};

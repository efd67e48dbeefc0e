#include <basekit/Logging.h>
#include <pdlout/DscCommentScanner.h>
#include <pdlout/DscTag.h>
#include <pdlout/JobFileType.h>
#include <pdlout/MappedFile.h>
#include <pdlout/PDLWriter.h>
#include <pdlout/PageOrder.h>
#include <render/AbstractRenderingPlugin.h>
#include <render/JobDataType.h>
#include <render/RenderingPluginManager.h>
#include <render/StreamingRenderer.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

constexpr const char* kModule = "PDL";
constexpr const char* kTrailerTag = "%%Trailer";

void Log(int level, const std::string& text)
{
    LogMessage(level, kModule, text.c_str());
}

void LogTruncatedJobFile()
{
    Log(2, "Job file was truncated while in use; the job data is incomplete");
}

}  // namespace

PDLWriter PDLWriterInstance;
PDLWriter* pPDLWriterInstance = nullptr;

PDLWriter* FetchPDLWriter()
{
    if (!pPDLWriterInstance) pPDLWriterInstance = new PDLWriter(false);
    return pPDLWriterInstance;
}

PDLWriter::PDLWriter() : PDLWriter(true) {}

PDLWriter::PDLWriter(bool useGlobalManager)
    : PDLWriter(useGlobalManager ? static_cast<AbstractRenderingPluginManager*>(&RenderingPluginMgr)
                                 : FetchRenderingManager())
{}

PDLWriter::PDLWriter(AbstractRenderingPluginManager* manager) : renderingManager(manager) {}

namespace {

// The job data as a streaming renderer reads it, and the job data its rendering becomes.
class JobDataInput final : public kest::RendererInput {
  public:
    explicit JobDataInput(const kest::JobData& data) : data_(data) {}
    std::size_t size() const override { return data_.size(); }
    bool read(const PieceVisitor& visit) const override
    {
        bool stopped = false;
        const bool whole = data_.forEachSpan([&](std::string_view bytes, std::size_t offset) {
            stopped = !visit(bytes, offset);
            return !stopped;
        });
        if (whole || stopped) return true;
        LogTruncatedJobFile();
        return false;
    }
    bool writeTo(int fd) const override
    {
        if (data_.writeTo(fd)) return true;
        if (errno == 0) LogTruncatedJobFile();
        return false;
    }
    bool text(std::string& out) const override
    {
        if (data_.str(out)) return true;
        LogTruncatedJobFile();
        return false;
    }

  private:
    const kest::JobData& data_;
};

class JobDataOutput final : public kest::RendererOutput {
  public:
    bool takeFile(const std::string& path) override
    {
        std::string error;
        std::shared_ptr<const kest::MappedFile> file = kest::MappedFile::open(path, error);
        if (!file || file->size() == 0) return false;
        data.clear();
        data.appendFile(file, 0, file->size());
        return true;
    }
    void takeText(std::string text) override { data.assign(std::move(text)); }
    void takeLayout(kest::RenderedLayout rendered) override { layout = std::move(rendered); }

    // The job data the rendering makes of `input`, the data the renderer read: a layout re-links
    // the input's own spans, so that nothing of it is copied.
    kest::JobData result(kest::JobData& input)
    {
        if (!layout) return std::move(data);
        const std::size_t generatedAt = input.size();
        input.append(layout->generated);
        std::vector<kest::JobData::Range> ranges;
        ranges.reserve(layout->pieces.size());
        for (const kest::RenderedLayout::Piece& piece : layout->pieces)
            ranges.push_back(
                {piece.fromInput ? piece.offset : generatedAt + piece.offset, piece.length});
        input.rearrange(ranges);
        return std::move(input);
    }

  private:
    kest::JobData data;
    std::optional<kest::RenderedLayout> layout;
};

}  // namespace

bool PDLWriter::runFilters(const std::vector<AbstractRenderingPlugin*>& renderers)
{
    // The whole text is made for the first renderer that may act on the data and cannot read it
    // as it is held; renderers before it would leave the data alone anyway, and those that stream
    // take the job data and give theirs back without it.
    std::optional<std::string> working;
    bool rendered = false;
    int type = dataFileType;
    for (AbstractRenderingPlugin* renderer : renderers) {
        if (!working) {
            if (!kest::RendererMayRender(*renderer, type)) continue;
            if (auto* streaming = dynamic_cast<kest::StreamingRenderer*>(renderer)) {
                JobDataOutput output;
                if (streaming->renderStream(JobDataInput(dataBuffer), output, type))
                    dataBuffer = output.result(dataBuffer);
                continue;
            }
            working.emplace();
            if (!dataBuffer.str(*working)) {
                LogTruncatedJobFile();
                dataFileType = type;
                return true;
            }
        }
        if (renderer->executeRendering(*working, type)) rendered = true;
    }
    dataFileType = type;
    if (rendered) dataBuffer.assign(std::move(*working));
    return true;
}

bool PDLWriter::runPreImagingFilters()
{
    return runFilters(preImagingRenderers);
}

bool PDLWriter::runPostImagingFilters()
{
    return runFilters(postImagingRenderers);
}

void PDLWriter::operator>>(std::ostream& os)
{
    if (!dataBuffer.writeTo(os)) {
        if (os) LogTruncatedJobFile();
        os.setstate(std::ios::failbit);
    }
}

bool PDLWriter::writeTo(int fd) const
{
    if (dataBuffer.writeTo(fd)) return true;
    Log(2, "Couldn't write the job data");
    return false;
}

std::ostream& PDLWriter::operator<<(const std::string& text)
{
    dataBuffer.append(text);
    return dataStream;
}

std::ostream& PDLWriter::operator<<(const char* text)
{
    if (text) dataBuffer.append(text);
    return dataStream;
}

void PDLWriter::bindPDLRenderers()
{
    std::vector<std::pair<AbstractRenderingPlugin*, bool> > renderers;
    if (!renderingManager || !renderingManager->getAvailablePlugins(renderers)) return;
    for (const auto& [renderer, preImaging] : renderers)
        (preImaging ? preImagingRenderers : postImagingRenderers).push_back(renderer);
}

bool PDLWriter::openDataFile(const std::string& path)
{
    std::string error;
    std::shared_ptr<const kest::MappedFile> file = kest::MappedFile::open(path, error);
    if (!file) {
        Log(2, "Couldn't open job file (" + path + "):  " + error);
        return false;
    }
    dataFile = std::move(file);
    dataFilePosition = 0;
    dataFileLength = static_cast<long>(dataFile->size());
    determineDataFileType();
    return true;
}

int PDLWriter::determineDataFileType()
{
    if (dataFileType != 0) return dataFileType;
    // Read through the descriptor like every other pass: a file cut short between a check and a
    // look into the mapping would fault there (SIGBUS) instead of giving a short read.
    std::string head;
    if (dataFile && dataFilePosition < dataFile->size()) {
        head.resize(std::min(kest::kJobTypingBlock, dataFile->size() - dataFilePosition));
        if (!dataFile->intact() || !dataFile->readAt(dataFilePosition, head.data(), head.size())) {
            head.clear();
            LogTruncatedJobFile();
        }
    }
    dataFilePosition += head.size();
    dataFileType = kest::ClassifyJobData(head);
    Log(4, "Determined file type:  " + std::to_string(dataFileType));
    return dataFileType;
}

void PDLWriter::injectDataFile(long offset)
{
    if (!dataFile || offset < 0 || static_cast<std::size_t>(offset) >= dataFile->size()) return;
    if (!dataFile->intact()) {
        LogTruncatedJobFile();
        return;
    }
    const auto start = static_cast<std::size_t>(offset);
    dataBuffer.appendFile(dataFile, start, dataFile->size() - start);
}

long PDLWriter::getDataLength()
{
    return static_cast<long>(dataBuffer.size());
}

void PDLWriter::updateDSCOffsets(long position, long length)
{
    if (length <= 0) return;
    pageOffsets.shift(position, length);
    dscPositions.shift(position, length);
}

bool PDLWriter::insertAt(long position, const std::string& text)
{
    if (position < 0 || position > getDataLength()) {
        Log(2, "Injection position outside the job data:  " + std::to_string(position));
        return false;
    }
    dataBuffer.insert(static_cast<std::size_t>(position), text);
    updateDSCOffsets(position, static_cast<long>(text.size()));
    return true;
}

bool PDLWriter::injectAtPosition(const std::string& text, long position)
{
    if (position == -1) {
        dataBuffer.append(text);
        return true;
    }
    return insertAt(position, text);
}

bool PDLWriter::getDSCOffset(const std::string& tag, long& offset) const
{
    auto it = dscOffsets.find(tag);
    if (it == dscOffsets.end()) return findPlainComment(tag, offset, nullptr);
    offset = dscPositions[it->second];
    return true;
}

bool PDLWriter::injectDataAtDSCTag(const std::string& text, const std::string& tag)
{
    long offset = -1;
    if (text.empty() || !getDSCOffset(tag, offset) || offset < 0) return false;
    return insertAt(offset, text);
}

bool PDLWriter::injectDataAfterDSCTag(const std::string& text, const std::string& tag)
{
    long offset = -1;
    if (text.empty() || !getDSCOffset(tag, offset) || offset < 0) return false;
    const long behindTag = offset + static_cast<long>(tag.size());
    if (behindTag > getDataLength())
        return insertAt(behindTag, text);  // refused and logged: the record is stale
    const std::size_t position =
        dataBuffer.findFirstNotOf(static_cast<std::size_t>(behindTag), " \t\n\v\f\r");
    return insertAt(static_cast<long>(position), text);
}

// What one scan gathers before it becomes the writer's records: per tag its last offset and
// value, updated in place so that a job with many comment lines does not allocate per line.
struct PDLWriter::ScanState {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct Record {
        long offset;
        std::string value;
    };
    std::unordered_map<std::string, Record, Hash, std::equal_to<> > tags;
    std::string logText;
    // Depth of the embedded documents and data sections the scan is in: their comments belong to
    // the embedded part (an EPS's own "%%EndSetup", a second header) and are no placement points.
    int embedded = 0;
    bool logWarnings = kest::LogWouldWrite(3, kModule);
};

namespace {

// +1 for a comment that opens an embedded document or data section, -1 for one that closes it.
int EmbeddingStep(std::string_view tag)
{
    if (tag == "%%BeginDocument" || tag == "%%BeginData" || tag == "%%BeginBinary") return 1;
    if (tag == "%%EndDocument" || tag == "%%EndData" || tag == "%%EndBinary") return -1;
    return 0;
}

// Follows the embedded parts through the comments in order; true for a comment of the job's own
// (the opening and closing comments of an outermost part are the job's).
bool IsJobComment(int& embedded, std::string_view tag)
{
    const bool inside = embedded > 0;
    const int step = EmbeddingStep(tag);
    if (step > 0) {
        ++embedded;
    } else if (step < 0 && embedded > 0) {
        --embedded;
    }
    return !(inside && embedded > 0);
}

// A comment in DSC form ("%%..." or "%!..."), as against a plain PostScript comment ("% ...", or
// the rest of a line behind a "%" in a string). Every known tag is in DSC form, and the print
// road and the plugins ask for no others: plain comments get no record of their own (a job may
// hold millions of them); a tag in plain form is looked for in the job data when asked for.
bool IsDscForm(std::string_view line)
{
    return line.size() >= 2 && line[0] == '%' && (line[1] == '%' || line[1] == '!');
}

kest::DscComment SplitCommentLine(std::string_view line)
{
    // A line ended by CR LF is a DSC line like any other.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return kest::SplitDscComment(line);
}

}  // namespace

void PDLWriter::recordComment(ScanState& scan, std::size_t offset, std::string_view line)
{
    const kest::DscComment comment = SplitCommentLine(line);
    if (!IsJobComment(scan.embedded, comment.tag)) return;
    const bool dscForm = IsDscForm(comment.tag);
    const int index = dscForm ? kest::LookupDscTag(comment.tag) : -1;
    if (dscForm) {
        // A second header is a document concatenated to the first: the job's header is the
        // first.
        if (index == kest::kDscPSAdobe30 && scan.tags.count(comment.tag) != 0) return;
        if (index == kest::kDscPage) {
            pageOffsets.add(static_cast<long>(offset));
        } else {
            auto it = scan.tags.find(comment.tag);
            if (it == scan.tags.end())
                it = scan.tags.emplace(std::string(comment.tag), ScanState::Record{}).first;
            it->second.offset = static_cast<long>(offset);
            it->second.value.assign(comment.value);
        }
    }
    if (!scan.logWarnings) return;
    switch (index) {
        case kest::kDscPage:
        case kest::kDscCreator:
        case kest::kDscCreationDate:
        case kest::kDscFor:
        case kest::kDscTitle:
        case kest::kDscTrailer:
            return;
        default:
            break;
    }
    std::string& text = scan.logText;
    text.assign("Unhandled parsing of DSC:  ").append(comment.tag).append("(");
    char number[16];
    text.append(number, std::to_chars(number, number + sizeof number, index).ptr);
    text.append(")");
    if (!comment.value.empty()) text.append("  ").append(comment.value);
    LogMessage(3, kModule, text.c_str());
}

void PDLWriter::scanForDSCComments(long)
{
    if (!kest::IsDscJobData(dataFileType)) {
        Log(3, "Job data is not DSC compliant");
        return;
    }
    // Every scan starts from empty records, so a second scan does not list the pages twice.
    pageOffsets.clear();
    dscOffsets.clear();
    dscPositions.clear();
    dscValues.clear();
    dscScanned = true;
    ScanState scan;
    // Plain comments are reported (and remembered) only while their warnings go to the log: the
    // records never hold them.
    const bool complete = commentScanner.scan(
        dataBuffer,
        [&](std::size_t offset, std::string_view line) { recordComment(scan, offset, line); },
        [](std::size_t offset) {
            Log(3, "Invalid DSC at data offset:  " + std::to_string(offset));
        },
        scan.logWarnings ? nullptr : IsDscForm);
    if (!complete) LogTruncatedJobFile();

    // Tag positions are kept in ascending order, so that an insertion moves those behind it.
    std::vector<std::pair<long, const std::string*> > ordered;
    ordered.reserve(scan.tags.size());
    for (const auto& [tag, record] : scan.tags) ordered.emplace_back(record.offset, &tag);
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [offset, tag] : ordered) {
        dscOffsets[*tag] = dscPositions.add(offset);
        dscValues[*tag] = scan.tags.find(*tag)->second.value;
    }
}

bool PDLWriter::findPlainComment(std::string_view tag, long& offset, std::string* value) const
{
    if (!dscScanned || IsDscForm(tag)) return false;
    bool found = false;
    int embedded = 0;
    kest::DscCommentScanner scanner(
        [&](std::size_t at, std::string_view line) {
            const kest::DscComment comment = SplitCommentLine(line);
            if (!IsJobComment(embedded, comment.tag) || comment.tag != tag) return;
            found = true;
            offset = static_cast<long>(at);
            if (value) value->assign(comment.value);
        },
        [](std::size_t) {});
    const bool intact = dataBuffer.forEachSpan([&](std::string_view bytes, std::size_t) {
        scanner.feed(bytes);
        return true;
    });
    scanner.finish();
    if (!intact) LogTruncatedJobFile();
    return found;
}

bool PDLWriter::getDSCValue(const char* tag, std::string& value)
{
    if (!tag) {
        value.clear();
        return false;
    }
    if (dscValues.loadMapVariable(tag, value, nullptr)) return true;
    long offset = 0;
    if (findPlainComment(tag, offset, &value)) return true;
    value.clear();
    return false;
}

bool PDLWriter::injectDataAtPageN(const std::string& text, long page)
{
    if (text.empty() || page < 0 || page >= pageCount()) return false;
    return insertAt(pageOffsets[static_cast<std::size_t>(page)], text);
}

long PDLWriter::pagesEnd(bool& trailerValid) const
{
    const long size = static_cast<long>(dataBuffer.size());
    long trailer = -1;
    trailerValid = getDSCOffset(kTrailerTag, trailer) && !pageOffsets.empty() &&
                   trailer >= pageOffsets.back() && trailer <= size;
    return trailerValid ? trailer : size;
}

void PDLWriter::rebuildTagPositions(const std::map<std::string, long>& changed)
{
    std::vector<std::pair<long, const std::string*> > ordered;
    ordered.reserve(dscOffsets.size());
    for (const auto& [tag, slot] : dscOffsets) {
        auto it = changed.find(tag);
        ordered.emplace_back(it != changed.end() ? it->second : dscPositions[slot], &tag);
    }
    std::sort(ordered.begin(), ordered.end());
    dscPositions.clear();
    for (const auto& [position, tag] : ordered) dscOffsets[*tag] = dscPositions.add(position);
}

bool PDLWriter::rearrangePages(const std::vector<long>& order)
{
    const long size = getDataLength();
    if (pageOffsets.empty() || pageOffsets.back() > size) {
        Log(2, "Recorded pages lie outside the job data");
        return false;
    }
    bool trailerValid = false;
    const long end = pagesEnd(trailerValid);
    const std::vector<long> starts = pageOffsets.values();
    const auto count = static_cast<long>(starts.size());
    auto pageLength = [&](long page) {
        const long next = page + 1 < count ? starts[static_cast<std::size_t>(page + 1)] : end;
        return next - starts[static_cast<std::size_t>(page)];
    };

    std::vector<kest::JobData::Range> ranges;
    ranges.reserve(order.size() + 2);
    ranges.push_back({0, static_cast<std::size_t>(starts.front())});
    std::vector<long> newStarts;
    newStarts.reserve(order.size());
    long cursor = starts.front();
    for (long page : order) {
        const long length = pageLength(page);
        newStarts.push_back(cursor);
        ranges.push_back({static_cast<std::size_t>(starts[static_cast<std::size_t>(page)]),
                          static_cast<std::size_t>(length)});
        cursor += length;
    }
    ranges.push_back({static_cast<std::size_t>(end), static_cast<std::size_t>(size - end)});

    dataBuffer.rearrange(ranges);
    pageOffsets.assign(newStarts);
    // The trailer follows the pages; other tags keep their records.
    if (trailerValid && cursor != end) rebuildTagPositions({{kTrailerTag, cursor}});
    return true;
}

bool PDLWriter::reversePageOrder()
{
    if (pageOffsets.empty()) return false;
    return rearrangePages(kest::ReversedPageOrder(pageCount()));
}

bool PDLWriter::removePageList(std::vector<long>& pages)
{
    std::optional<std::vector<long> > kept = kest::PagesAfterRemoval(pageCount(), pages);
    if (!kept) return false;
    if (static_cast<long>(kept->size()) == pageCount()) return true;
    return rearrangePages(*kept);
}

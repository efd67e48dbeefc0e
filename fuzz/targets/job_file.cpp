// Print files as the print road takes them in: the typing of the first bytes, the DSC comment
// scan, and the PDL writer's injections, page removal and reversal driven by the last bytes of
// the input. Checked along the way:
// - the comment scanner finds the same comments whether the stream comes whole or in pieces, and
//   with a filter, those of them the filter lets through;
// - the span list of the job data holds the same bytes as a plain string edited alike;
// - a successful injection adds exactly its text, and the one-pass write to a descriptor, the
//   write to a stream and the whole text agree byte for byte.
#include <fuzzer/FuzzedDataProvider.h>
#include <pdlout/DscCommentScanner.h>
#include <pdlout/JobData.h>
#include <pdlout/JobFileType.h>
#include <pdlout/MappedFile.h>
#include <pdlout/PDLWriter.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"

namespace {

// Cuts each input into a print file and a script of at most 48 bytes, then compares the print
// classes with simpler models of the same work. CheckScanner, CheckJobData and DriveWriter draw
// from one script in that order, so changing what one of them consumes changes what the later ones
// do with a saved input. The scanner check works on the bytes in memory, the other two on a work
// file holding the same bytes. A failed comparison ends in Require.
const char* const kTags[] = {"%!PS-Adobe-3.0", "%%EndSetup", "%%BeginSetup", "%%Page",
                             "%%Pages",        "%%Trailer",  "%%EOF",        "%%EndComments",
                             "%%BeginProlog",  "%%Title",    "%%Nope"};

// Aborts in every build, where an assert would vanish under NDEBUG, and the abort is what makes
// the fuzzer report the input.
void Require(bool condition)
{
    if (!condition) std::abort();
}

bool InDscForm(std::string_view line)
{
    return line.starts_with("%%") || line.starts_with("%!");
}

// The comments found, with `filter` applied by the scanner or, with `afterwards`, to what an
// unfiltered scanner reports.
std::string ScanComments(std::string_view stream, const std::vector<std::size_t>& cuts,
                         kest::DscCommentScanner::CommentFilter filter = nullptr,
                         bool afterwards = false)
{
    // Findings become one text, so that a single comparison covers content, offsets and order:
    // "%%EOF" at offset 12 gives "12:%%EOF", and an offset from the second callback gives "12!".
    std::string found;
    kest::DscCommentScanner scanner(
        [&](std::size_t offset, std::string_view line) {
            if (!afterwards || !filter || filter(line))
                found += std::to_string(offset) + ":" + std::string(line) + "\n";
        },
        [&](std::size_t offset) { found += std::to_string(offset) + "!\n"; },
        afterwards ? nullptr : filter);
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        // A cut behind the last one or past the end is dropped. Equal cuts are kept and feed an
        // empty piece: cuts 3 and 3 over 10 bytes feed 3, 0 and 7 bytes.
        if (cut < at || cut > stream.size()) continue;
        scanner.feed(stream.substr(at, cut - at));
        at = cut;
    }
    // Feeds what lies after the last cut, which is the whole stream when there are no cuts.
    scanner.feed(stream.substr(at));
    scanner.finish();
    return found;
}

void CheckScanner(FuzzedDataProvider& script, std::string_view stream)
{
    std::vector<std::size_t> cuts;
    const int pieces = script.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < pieces; ++i)
        cuts.push_back(script.ConsumeIntegralInRange<std::size_t>(0, stream.size()));
    // ScanComments only moves forward, so unsorted cuts would be skipped and fewer pieces tested.
    std::sort(cuts.begin(), cuts.end());
    Require(ScanComments(stream, {}) == ScanComments(stream, cuts));
    // The expected side scans the whole stream and filters the reports; the other side gets pieces
    // and filters inside the scanner.
    Require(ScanComments(stream, {}, InDscForm, true) == ScanComments(stream, cuts, InDscForm));
}

// Every edit is made to both the job data and the plain string. Sizes are compared after each
// step, which stops a wrong length at the edit that caused it; contents are compared once at the
// end.
void CheckJobData(FuzzedDataProvider& script, const std::shared_ptr<const kest::MappedFile>& file)
{
    kest::JobData data;
    data.appendFile(file, 0, file->size());
    std::string model(file->bytes());
    const int steps = script.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < steps; ++i) {
        switch (script.ConsumeIntegralInRange(0, 2)) {
            case 0: {
                const std::size_t at = script.ConsumeIntegralInRange<std::size_t>(0, model.size());
                const std::string text(script.ConsumeIntegralInRange<std::size_t>(0, 300), 'x');
                data.insert(at, text);
                model.insert(at, text);
                break;
            }
            case 1: {
                std::vector<kest::JobData::Range> ranges;
                std::string rearranged;
                const int count = script.ConsumeIntegralInRange(0, 4);
                for (int r = 0; r < count; ++r) {
                    const std::size_t offset =
                        script.ConsumeIntegralInRange<std::size_t>(0, model.size() + 1);
                    const std::size_t length =
                        script.ConsumeIntegralInRange<std::size_t>(0, model.size() + 1);
                    ranges.push_back({offset, length});
                    // Ranges may overlap, repeat or reach past the end. The test keeps substr from
                    // throwing on an offset beyond the string, and substr clips the length: over
                    // "abcdef", offset 4 with length 7 gives "ef", and offset 7 gives nothing.
                    // With no ranges the model becomes empty.
                    if (length > 0 && offset < model.size())
                        rearranged += model.substr(offset, length);
                }
                data.rearrange(ranges);
                model = rearranged;
                break;
            }
            default: {
                const std::string text(script.ConsumeIntegralInRange<std::size_t>(0, 70000), 'y');
                data.append(text);
                model += text;
                break;
            }
        }
        Require(data.size() == model.size());
    }
    Require(data.str() == model);
    const std::size_t offset = script.ConsumeIntegralInRange<std::size_t>(0, model.size());
    const std::size_t length = script.ConsumeIntegralInRange<std::size_t>(0, model.size());
    Require(data.substr(offset, length) == model.substr(offset, length));
    // The string search returns npos when nothing is left, and min turns that into the size, the
    // result expected of findFirstNotOf: "a% " from offset 1 gives 3.
    Require(data.findFirstNotOf(offset, " \t\r\n%") ==
            std::min(model.find_first_not_of(" \t\r\n%", offset), model.size()));
}

std::string WrittenThroughDescriptor(const PDLWriter& writer)
{
    // An anonymous file in memory, so no path is needed and closing the descriptor frees it. It
    // has to be rewound before reading, as writing and reading share one file offset.
    const int fd = ::memfd_create("fuzz-spool", MFD_CLOEXEC);
    Require(fd >= 0);
    Require(writer.writeTo(fd));
    std::string written;
    char buffer[65536];
    ssize_t got;
    ::lseek(fd, 0, SEEK_SET);
    // A read error ends the loop just as the end of the file does; the text is then short and the
    // caller's comparison fails.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        written.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return written;
}

void DriveWriter(FuzzedDataProvider& script, const std::string& path)
{
    PDLWriter writer(static_cast<AbstractRenderingPluginManager*>(nullptr));
    if (!writer.openDataFile(path)) return;
    writer.determineDataFileType();
    writer.injectDataFile(0);
    writer.scanForDSCComments(0);

    const int steps = script.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < steps; ++i) {
        // At most 8 steps run, so i is a single digit and each text is 9 bytes long. The single
        // percent sign keeps it out of DSC form.
        const std::string text = "%inject" + std::to_string(i) + "\n";
        // Drawn on every step, even when the chosen operation takes no tag, so each step uses the
        // script in the same order.
        const char* tag =
            kTags[script.ConsumeIntegralInRange<std::size_t>(0, std::size(kTags) - 1)];
        const long before = writer.getDataLength();
        bool added = false;
        switch (script.ConsumeIntegralInRange(0, 7)) {
            // The positions run from -2 to one past the end, so that out-of-range values are tried
            // as well. The page numbers further down overstep their range likewise.
            case 0:
                added = writer.injectAtPosition(
                    text, script.ConsumeIntegralInRange<long>(-2, before + 1));
                break;
            case 1:
                added = writer.injectDataAtDSCTag(text, tag);
                break;
            case 2:
                added = writer.injectDataAfterDSCTag(text, tag);
                break;
            case 3:
                added = writer.injectDataAtPageN(
                    text, script.ConsumeIntegralInRange<long>(-1, writer.pageCount() + 1));
                break;
            case 4: {
                std::vector<long> pages;
                const int count = script.ConsumeIntegralInRange(0, 3);
                for (int p = 0; p < count; ++p)
                    pages.push_back(
                        script.ConsumeIntegralInRange<long>(-1, writer.pageCount() + 1));
                writer.removePageList(pages);
                break;
            }
            case 5:
                writer.reversePageOrder();
                break;
            case 6:
                writer.scanForDSCComments(0);
                break;
            default: {
                std::string value;
                writer.getDSCValue(tag, value);
                break;
            }
        }
        // Only an injection that reports success is held to the exact growth. Removal, reversal
        // and rescans leave added false, as a refused injection does.
        if (added) Require(writer.getDataLength() == before + static_cast<long>(text.size()));
    }

    // The text taken here is the reference for the reported length and for both ways of writing.
    const std::string whole = writer.jobData().str();
    Require(static_cast<long>(whole.size()) == writer.getDataLength());
    std::ostringstream streamed;
    writer >> streamed;
    Require(streamed.str() == whole);
    Require(WrittenThroughDescriptor(writer) == whole);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first bytes are the print file; the script is taken from the end.
    const std::string_view whole = kest::fuzz::AsText(data, size);
    // An input of 100 bytes gives a 52-byte print file and 48 script bytes; one of 30 bytes gives
    // an empty print file and 30 script bytes. Once the script is used up, the provider returns
    // the lowest value of each range, so the step counts drawn after that are 0.
    const std::size_t scriptLength = std::min<std::size_t>(size, 48);
    const std::string_view printFile = whole.substr(0, size - scriptLength);
    FuzzedDataProvider steps(data + printFile.size(), scriptLength);

    // Typing sees at most the first kJobTypingBlock bytes. The result is not checked; the call is
    // made for its own run over the input.
    kest::ClassifyJobData(printFile.substr(0, kest::kJobTypingBlock));
    CheckScanner(steps, printFile);

    const std::string path = kest::fuzz::WriteWorkFile("job.ps", printFile);
    std::string error;
    if (auto file = kest::MappedFile::open(path, error)) CheckJobData(steps, file);
    DriveWriter(steps, path);
    return 0;
}

/*
 * Builds a PostScript job file: header comments, an optional ticket, the setup with its feature
 * code, then the document. Text does not always go straight to the file: a ticket given before the
 * header waits in heldTicket_, and what is written after writeHeaderEnd waits in heldSetup_ until
 * takeSetup hands it out, because a text document's prolog must come before the setup. write
 * respects that hold, while writeOut goes to the file directly. A failed write or source file sets
 * failed_, which stops further output until openPDLFile starts anew and makes closePDLFile return
 * false.
 */
#include <uikit/PostscriptPDLWriter.h>

#include "HostInternal.h"

#include <basekit/PostScriptString.h>
#include <basekit/Spooling.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using kest::uikit::Log;

// Two decimals at most, without trailing zeros: 12.50 becomes "12.5" and 36.00 becomes "36". The
// point stops the loop, so the zeros of 100 stay.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string number = text;
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    return number;
}

// A DSC comment's value: control bytes would start a line of their own.
std::string CommentValue(const std::string& text)
{
    std::string value;
    for (const char c : text) value += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    return value;
}

// A font name goes into the job as a name literal: only the characters of PostScript names.
bool IsFontName(const std::string& name)
{
    if (name.empty()) return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f ||
            std::strchr("()<>[]{}/%", c) != nullptr)
            return false;
    }
    return true;
}

// A code's line breaks ("&#13;" in the definitions) become the job's line ends.
std::string CodeLines(std::string code)
{
    // Pairs go first: if each \r simply became \n, a "\r\n" would turn into two line ends.
    // "a\r\nb\rc" comes out as three lines.
    for (std::size_t at = code.find("\r\n"); at != std::string::npos; at = code.find("\r\n", at)) {
        code.erase(at, 1);
    }
    for (char& c : code) {
        if (c == '\r') c = '\n';
    }
    return code;
}

// Whether the text holds the ticket's end line (its opening text names it within a line).
bool EndsTicket(const std::string& text)
{
    const std::string end = kest::uikit::kZoltTicketEnd;
    // A mention inside a line does not count, so the search goes on one character further until
    // the text stands alone on its line.
    for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, at + 1)) {
        const std::size_t after = at + end.size();
        if ((at == 0 || text[at - 1] == '\n') &&
            (after == text.size() || text[after] == '\n' || text[after] == '\r'))
            return true;
    }
    return false;
}

}  // namespace

// False leaves `value` untouched. "Code" and "FontEncoding" answer only once they have been set.
bool PostscriptOption::getOptionProperty(const std::string& name, std::string& value) const
{
    if (name == "Key") {
        value = key_;
    } else if (name == "Label") {
        value = label_;
    } else if (name == "Code" && hasCode_) {
        value = code_;
    } else if (name == "FontEncoding" && hasEncoding_) {
        value = encoding_;
    } else {
        return false;
    }
    return true;
}

bool PostscriptOption::setOptionProperty(const std::string& name, const std::string& value)
{
    if (name == "Key") {
        key_ = value;
    } else if (name == "Label") {
        label_ = value;
    } else if (name == "Code") {
        // An empty code still counts as set, whereas an empty font encoding counts as none.
        code_ = value;
        hasCode_ = true;
    } else if (name == "FontEncoding") {
        encoding_ = value;
        hasEncoding_ = !value.empty();
    } else {
        return false;
    }
    return true;
}

PostscriptOption* CreatePostscriptOption()
{
    return new PostscriptOption;
}

bool PostscriptFeature::getFeatureProperty(const std::string& name, std::string& value) const
{
    if (name == "Key") {
        value = key_;
        return true;
    }
    if (name == "DefaultCode") {
        value = defaultCode_;
        return true;
    }
    // Read as text this is the option's key, read as a number its index; without a current option
    // the text form returns false.
    if (name == "CurrentOption" && getCurrentOption() != nullptr) {
        value = getCurrentOption()->key();
        return true;
    }
    return false;
}

bool PostscriptFeature::getFeatureProperty(const std::string& name, int& value) const
{
    if (name != "CurrentOption") return false;
    value = current_;
    return true;
}

bool PostscriptFeature::setFeatureProperty(const std::string& name, int value)
{
    if (name != "CurrentOption") return false;
    // -1 is allowed and means that no option is chosen. An index out of range leaves the current
    // choice as it was.
    if (value < -1 || value >= getOptionCount()) {
        Log(2, "PostscriptFeature::setFeatureProperty() - " + key_ + " has no option " +
                   std::to_string(value));
        return false;
    }
    current_ = value;
    return true;
}

bool PostscriptFeature::setFeatureProperty(const std::string& name, const std::string& value)
{
    if (name == "DefaultCode") {
        defaultCode_ = value;
        return true;
    }
    if (name != "CurrentOption") return false;
    // Unlike the overload by index, an unknown key drops the current choice and returns false.
    // Where two options share a key, the later one is chosen.
    current_ = -1;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (options_[i]->key() == value) current_ = static_cast<int>(i);
    }
    return current_ >= 0;
}

PostscriptOption* PostscriptFeature::getOptionByIndex(int index) const
{
    if (index < 0 || index >= getOptionCount()) return nullptr;
    return options_[static_cast<std::size_t>(index)].get();
}

PostscriptOption* PostscriptFeature::getOptionByKey(const std::string& key) const
{
    for (const auto& option : options_) {
        if (option->key() == key) return option.get();
    }
    return nullptr;
}

bool PostscriptFeature::addOptionToFeature(PostscriptOption* option)
{
    if (option == nullptr) return false;
    // The feature takes ownership: the caller must not delete the option afterwards.
    options_.emplace_back(option);
    return true;
}

std::string PostscriptFeature::code() const
{
    // A chosen option's code wins even when it is empty; the default code stands in only when no
    // option is chosen.
    if (const PostscriptOption* option = getCurrentOption()) return option->code();
    return defaultCode_;
}

PostscriptPDLWriter::PostscriptPDLWriter() = default;

PostscriptPDLWriter::~PostscriptPDLWriter()
{
    // Closes the descriptor without writing the held ticket or setup: closePDLFile must be called
    // for those to reach the file.
    if (fd_ >= 0) ::close(fd_);
}

PostscriptFeature* PostscriptPDLWriter::addFeature(const std::string& key)
{
    for (auto& feature : features_) {
        if (feature->key() == key) {
            // A known key gets a fresh, empty feature in the same place, which keeps the order of
            // the blocks in the job. The old feature is destroyed, so pointers to it must not be
            // used any more.
            feature = std::make_unique<PostscriptFeature>(key);
            return feature.get();
        }
    }
    return features_.emplace_back(std::make_unique<PostscriptFeature>(key)).get();
}

PostscriptFeature* PostscriptPDLWriter::getFeatureByName(const std::string& key) const
{
    for (const auto& feature : features_) {
        if (feature->key() == key) return feature.get();
    }
    return nullptr;
}

// The position belongs to the writer, not to the caller: two walks at the same time would disturb
// each other. `first` starts over.
PostscriptFeature* PostscriptPDLWriter::getNextFeature(bool first)
{
    if (first) nextFeature_ = 0;
    if (nextFeature_ >= features_.size()) return nullptr;
    return features_[nextFeature_++].get();
}

bool PostscriptPDLWriter::setPDLAttribute(const std::string& name, int value)
{
    // Numbers, lengths, options and texts are kept apart by type, so a name must be read with the
    // type it was set with: renderText finds "Tab Size" as an int and "FontSize" as a float.
    ints_[name] = value;
    return true;
}

bool PostscriptPDLWriter::setPDLAttribute(const std::string& name, float value)
{
    floats_[name] = value;
    return true;
}

bool PostscriptPDLWriter::setPDLAttribute(const std::string& name, PostscriptOption* option)
{
    if (option == nullptr) return false;
    // The pointer alone is kept, so the option must live until renderText has read it.
    options_[name] = option;
    return true;
}

bool PostscriptPDLWriter::setPDLAttribute(const std::string& name, const std::string& text, int,
                                          float)
{
    texts_[name] = text;
    return true;
}

bool PostscriptPDLWriter::getPDLAttribute(const std::string& name, float& value) const
{
    const auto found = floats_.find(name);
    // A missing name leaves `value` as it was; renderText relies on this for its defaults.
    if (found == floats_.end()) return false;
    value = found->second;
    return true;
}

bool PostscriptPDLWriter::getPDLAttribute(const std::string& name, int& value) const
{
    const auto found = ints_.find(name);
    if (found == ints_.end()) return false;
    value = found->second;
    return true;
}

bool PostscriptPDLWriter::getPDLAttribute(const std::string& name, std::string& text) const
{
    const auto found = texts_.find(name);
    if (found == texts_.end()) return false;
    text = found->second;
    return true;
}

bool PostscriptPDLWriter::openPDLFile(const std::string& path)
{
    // A file still open is closed and the held text dropped, so nothing of an earlier job gets
    // into the new one. Attributes and features stay.
    if (fd_ >= 0) ::close(fd_);
    failed_ = false;
    headerBegun_ = false;
    setupOpen_ = false;
    holdingSetup_ = false;
    heldSetup_.clear();
    holdingTicket_ = false;
    heldTicket_.clear();
    path_ = path;
    // O_EXCL makes the call fail when the path exists, even as a symbolic link, so no other file
    // is overwritten. Mode 0600 leaves the job readable by its owner alone.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        failed_ = true;
        Log(1, "PostscriptPDLWriter::openPDLFile() - cannot create " + CommentValue(path) + ": " +
                   std::strerror(errno));
        return false;
    }
    return true;
}

int PostscriptPDLWriter::determinePDLFileType(const std::string& file) const
{
    const int kind = classify(file);
    // An unreadable file stays unknown whatever the handling. Otherwise Relay makes every kind
    // binary, while ManPage changes plain text and nothing else.
    if (kind == kPDLUnknown) return kind;
    if (sourceHandling_ == SourceHandling::Relay) return kPDLBinary;
    if (sourceHandling_ == SourceHandling::ManPage && kind == kPDLText) return kPDLManPage;
    return kind;
}

int PostscriptPDLWriter::classify(const std::string& file)
{
    // O_NONBLOCK keeps the open from waiting when the path is a pipe without a writer; the fstat
    // test then refuses whatever is not a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return kPDLUnknown;
    struct stat info {};
    unsigned char head[4096];
    ssize_t count = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) count = ::read(fd, head, sizeof head);
    ::close(fd);
    if (count < 0) return kPDLUnknown;
    const auto size = static_cast<std::size_t>(count);
    // The length is passed along because some signatures hold a zero byte, as the TIFF ones do,
    // where strlen would stop short.
    auto starts = [&](const char* magic, std::size_t length) {
        return size >= length && std::memcmp(head, magic, length) == 0;
    };
    if (starts("%!", 2) || starts("\x04%!", 3)) return kPDLPostScript;
    if (starts("%PDF", 4)) return kPDLPDF;
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the E would become part of the escape.
    if (starts("\x1b%-12345X", 9) || starts("\x1b"
                                            "E",
                                            2))
        return kPDLPCL;
    if (starts("\x59\xa6\x6a\x95", 4)) return kPDLSunRaster;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return kPDLGIF;
    if (starts("II*\0", 4) || starts("MM\0*", 4)) return kPDLTIFF;
    if (starts("\xff\xd8\xff", 3)) return kPDLJPEG;
    if (starts("\x89PNG", 4)) return kPDLPNG;
    // The signatures have to be tested before this: ESC passes as text here, so PCL could be taken
    // for it. Bytes from 0x80 up pass too, which lets accented text through, while a zero byte or
    // another unusual control character makes the file binary.
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = head[i];
        if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f' && c != 0x1b &&
                       c != '\b'))
            return kPDLBinary;
    }
    // Manual pages in roff: a request or a comment on the first line.
    if (StartsAsRoff(std::string_view(reinterpret_cast<const char*>(head), size)))
        return kPDLManPage;
    return kPDLText;
}

bool PostscriptPDLWriter::write(const std::string& bytes)
{
    // While the setup is held, text is collected instead of written, but a writer that is closed
    // or has failed still answers false.
    if (holdingSetup_) {
        if (fd_ < 0 || failed_) return false;
        heldSetup_ += bytes;
        return true;
    }
    return writeOut(bytes);
}

bool PostscriptPDLWriter::writeOut(const std::string& bytes)
{
    if (fd_ < 0 || failed_) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, so the loop goes on from `done`. A signal that
        // interrupts it is no error; a count of 0 is, or the loop might not end.
        const ssize_t count = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            failed_ = true;
            Log(1, "PostscriptPDLWriter - cannot write " + CommentValue(path_) + ": " +
                       std::strerror(errno));
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool PostscriptPDLWriter::writeHeaderBegin(const char* title)
{
    std::string jobTitle = title != nullptr ? title : "";
    // The caller's title goes first, then the "Job Title" attribute; without either the comment
    // stays empty.
    if (jobTitle.empty()) getPDLAttribute("Job Title", jobTitle);
    std::string header = "%!PS-Adobe-3.0\n";
    header += "%%Title: " + CommentValue(jobTitle) + "\n";
    header += "%%Creator: kestrun\n";
    header += "%%LanguageLevel: 2\n";
    // From here on writePDLLine no longer collects a ticket, so a ticket has to be given before
    // the header begins.
    headerBegun_ = true;
    return write(header);
}

std::string PostscriptPDLWriter::featureBlock(const std::string& key, const std::string& option,
                                              const std::string& code) const
{
    // Each code in its own stopped context: a device without the feature ignores it.
    std::string block = "[{\n%%BeginFeature: *" + key;
    if (!option.empty()) block += " " + option;
    // The "[" sets a mark before the code runs. `stopped` catches an error and leaves a boolean,
    // and cleartomark removes it along with whatever the code left above the mark, so one feature
    // cannot disturb the stack of the next.
    block += "\n" + CodeLines(code) + "\n%%EndFeature\n} stopped cleartomark\n";
    return block;
}

bool PostscriptPDLWriter::writeHeaderEnd()
{
    // The special-page ticket stands between the comments and the setup, where the text that
    // frames it keeps the job valid PostScript.
    const std::string text = "%%EndComments\n" + heldTicket_;
    heldTicket_.clear();
    // Written before holdingSetup_ is set, otherwise the comments' end and the ticket would land
    // in the held setup.
    const bool written = write(text);
    // The setup is held until the document comes: a text document's prolog goes before it.
    setupOpen_ = true;
    holdingSetup_ = true;
    heldSetup_.clear();
    return written;
}

std::string PostscriptPDLWriter::takeSetup()
{
    // Empty once the setup has been handed out, so callers can ask without checking first.
    if (!holdingSetup_) return "";
    // The setup must be closed while it is still held: closeSetup then adds its end line to
    // heldSetup_, which is moved out below.
    closeSetup();
    holdingSetup_ = false;
    std::string setup = std::move(heldSetup_);
    heldSetup_.clear();
    // One setup section: a plugin that opens its own keeps it, else the writer opens it.
    if (setup.rfind("%%BeginSetup", 0) != 0) setup.insert(0, "%%BeginSetup\n");
    return setup;
}

bool PostscriptPDLWriter::writePDLLine(const std::string& line)
{
    if (!headerBegun_ && fd_ >= 0 &&
        (holdingTicket_ || line.rfind(kest::uikit::kZoltTicketBegin, 0) == 0)) {
        // Collecting starts at a line with the ticket's opening and goes on until a text holds the
        // end line. A whole ticket passed as one string starts and ends in this one call.
        heldTicket_ += line;
        holdingTicket_ = !EndsTicket(line);
        return true;
    }
    return write(line);
}

bool PostscriptPDLWriter::writeZoltFrameLine(const char* element)
{
    // The "ZOLTPrefix" text, when set, goes in front of the element: a prefix of "X" gives
    // "X<ZOLTTicket>".
    const auto prefix = texts_.find("ZOLTPrefix");
    return write((prefix != texts_.end() ? prefix->second : std::string()) + element + "\n");
}

bool PostscriptPDLWriter::writeZOLTHeaderBegin()
{
    return writeZoltFrameLine("<ZOLTTicket>");
}

bool PostscriptPDLWriter::writeZOLTOAHeaderBegin()
{
    return writeZoltFrameLine("<operation-attributes>");
}

bool PostscriptPDLWriter::writeZOLTOAHeaderEnd()
{
    return writeZoltFrameLine("</operation-attributes>");
}

bool PostscriptPDLWriter::writeZOLTJTHeaderBegin()
{
    return writeZoltFrameLine("<job-ticket>");
}

bool PostscriptPDLWriter::writeZOLTJTHeaderEnd()
{
    return writeZoltFrameLine("</job-ticket>");
}

bool PostscriptPDLWriter::writeZOLTHeaderEnd()
{
    return writeZoltFrameLine("</ZOLTTicket>");
}

bool PostscriptPDLWriter::insertRawData(const char* text)
{
    // No text counts as success. Going through writePDLLine lets a ticket passed in this way be
    // held for the header.
    return text == nullptr || writePDLLine(text);
}

bool PostscriptPDLWriter::insertPDLFeature(const std::string& code, const std::string& feature,
                                           const PostscriptOption* option)
{
    // A feature without code writes nothing, not even an empty block, and counts as done.
    if (code.empty()) return true;
    return write(featureBlock(feature, option != nullptr ? option->key() : "", code));
}

bool PostscriptPDLWriter::insertPDLFeature(const std::string& code, const std::string& feature,
                                           const std::string& optionName)
{
    if (code.empty()) return true;
    return write(featureBlock(feature, optionName, code));
}

bool PostscriptPDLWriter::serializeFeatures()
{
    std::string blocks;
    for (const auto& feature : features_) {
        const std::string code = feature->code();
        // Blocks come in the order the features were added. One without a chosen option uses its
        // default code, and its comment then names the key alone.
        if (code.empty()) continue;
        const PostscriptOption* option = feature->getCurrentOption();
        blocks += featureBlock(feature->key(), option != nullptr ? option->key() : "", code);
    }
    return write(blocks);
}

bool PostscriptPDLWriter::closeSetup()
{
    if (!setupOpen_) return true;
    // Cleared first, so a second call, from writeFeatureEnd and later from takeSetup, adds no
    // second end line.
    setupOpen_ = false;
    // A setup the plugin closed itself is not closed again.
    if (holdingSetup_ && (heldSetup_.rfind("%%EndSetup", 0) == 0 ||
                          heldSetup_.find("\n%%EndSetup") != std::string::npos))
        return true;
    return write("%%EndSetup\n");
}

bool PostscriptPDLWriter::writeFeatureEnd()
{
    return closeSetup();
}

bool PostscriptPDLWriter::insertSourceFile(const std::string& file, int type)
{
    // A job without a header keeps its special-page ticket in front of the file.
    if (!headerBegun_ && !heldTicket_.empty()) {
        // The ticket is emptied before it is written, so closePDLFile does not write it a second
        // time.
        const std::string held = std::move(heldTicket_);
        heldTicket_.clear();
        if (!write(held)) return false;
    }
    // The same guards as in classify: opening a pipe does not wait, and only a regular file is
    // copied.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log(1, "PostscriptPDLWriter::insertSourceFile() - cannot read " + CommentValue(file));
        if (fd >= 0) ::close(fd);
        // The setup goes out before failed_ is set, since writeOut refuses everything after that.
        writeOut(takeSetup());
        failed_ = true;
        return false;
    }
    bool ok = true;
    // Plain text alone is laid out here and places the setup itself, behind its prolog. Other
    // types are copied as bytes after the setup; the caller's `type` decides, the file is not
    // classified again.
    if (type == kPDLText) {
        ok = insertText(fd);
    } else if (!writeOut(takeSetup())) {
        ok = false;
    } else {
        // PostScript goes in after its own first line: the job's header stands in its place.
        bool skipping = type == kPDLPostScript;
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) ok = false;
            if (count <= 0) break;
            std::string chunk(buffer, static_cast<std::size_t>(count));
            if (skipping) {
                const std::size_t end = chunk.find('\n');
                // The first line may be longer than one buffer: blocks are dropped until its end
                // is found.
                if (end == std::string::npos) continue;
                chunk.erase(0, end + 1);
                skipping = false;
            }
            if (!write(chunk)) {
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    if (!ok) {
        Log(1, "PostscriptPDLWriter::insertSourceFile() - cannot copy " + CommentValue(file));
        failed_ = true;
    }
    return ok;
}

bool PostscriptPDLWriter::insertText(int fd)
{
    // The text is read whole because renderText wraps lines and would otherwise have to carry its
    // state from block to block.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return renderText(text);
}

// The length is given by the caller, so the text need not end in a zero byte. As with a file that
// cannot be read, missing text still lets the setup out before the job is marked as failed.
bool PostscriptPDLWriter::insertPlainText(const char* text, long length)
{
    if (text == nullptr || length < 0) {
        Log(1, "PostscriptPDLWriter::insertPlainText() - no text");
        writeOut(takeSetup());
        failed_ = true;
        return false;
    }
    if (!headerBegun_ && !heldTicket_.empty()) {
        const std::string held = std::move(heldTicket_);
        heldTicket_.clear();
        if (!write(held)) return false;
    }
    if (!renderText(std::string(text, static_cast<std::size_t>(length)))) {
        failed_ = true;
        return false;
    }
    return true;
}

bool PostscriptPDLWriter::renderText(const std::string& text)
{
    // Lengths are in points, 72 to the inch: the defaults are a page of 8.5 by 11 inches with
    // half-inch margins, and each holds unless its attribute was set.
    float fontSize = 10.0f, top = 36.0f, bottom = 36.0f, left = 36.0f, right = 36.0f;
    float width = 612.0f, height = 792.0f;
    getPDLAttribute("FontSize", fontSize);
    getPDLAttribute("TopMargin", top);
    getPDLAttribute("BottomMargin", bottom);
    getPDLAttribute("LeftMargin", left);
    getPDLAttribute("RightMargin", right);
    getPDLAttribute("Page EndX", width);
    getPDLAttribute("Page EndY", height);
    int orientation = 0, tabSize = 8;
    getPDLAttribute("Orientation", orientation);
    getPDLAttribute("Tab Size", tabSize);
    // Written as a negated range so that a NaN, which fails every comparison, also gets the
    // default.
    if (!(fontSize >= 1.0f && fontSize <= 1000.0f)) fontSize = 10.0f;
    if (tabSize < 1 || tabSize > 64) tabSize = 8;
    std::string font = "Courier";
    const auto target = options_.find("Target Font");
    if (target != options_.end() && IsFontName(target->second->code())) {
        font = target->second->code();
    }

    // The area the lines go in, turned with the page.
    const bool turned = orientation == 1 || orientation == 2;
    const float areaWidth = turned ? height : width;
    const float areaHeight = turned ? width : height;
    std::string turn;
    // After the turn the origin must move back to a corner of the sheet. On a page 612 wide, "90
    // rotate 0 -612 translate" puts it at the lower right, with x running up the page; the other
    // direction starts at the upper left and runs down.
    if (orientation == 1) turn = "90 rotate 0 " + Number(-width) + " translate\n";
    if (orientation == 2) turn = "-90 rotate " + Number(-height) + " 0 translate\n";
    const float leading = fontSize * 1.2f;
    const float firstLine = areaHeight - top - fontSize;
    // With the defaults the first baseline is at 792 - 36 - 10 = 746 and lines are 12 apart: (746
    // - 36) / 12 is 59.17, so 59 steps and 60 lines, the last at 38, still above the bottom margin
    // of 36.
    int linesPerPage = static_cast<int>(std::floor((firstLine - bottom) / leading)) + 1;
    if (linesPerPage < 1) linesPerPage = 1;
    // Long lines wrap as the current generation's text renderer wraps them: a glyph is taken as
    // 0.6 of the font size wide (Courier's), a line is cut at its last blank when the word behind
    // it fits on a line of its own, else at the margin; blanks may run past the margin.
    const double glyphWidth = static_cast<double>(fontSize) * 0.6;
    const double columns = (static_cast<double>(areaWidth) - left - right) / glyphWidth;
    // With the defaults (612 - 72) / 6 gives 90 columns. The upper cap keeps the conversion to an
    // integer within range, and margins that leave no room still give one column, so the wrapping
    // moves on.
    const std::size_t maxColumns =
        columns >= 1.0 ? static_cast<std::size_t>(std::min(columns, 1.0e6)) : 1;

    // The definitions in the prolog, before the setup; each page sets itself up, so that a
    // booklet can place it alone.
    std::string out = "%%BeginProlog\n/kestTextFont /" + font + " findfont " + Number(fontSize) +
                      " scalefont def\n%%EndProlog\n" + takeSetup();
    int page = 0;
    int line = 0;
    auto startPage = [&] {
        ++page;
        line = 0;
        out += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\n";
        // The turn and the font are repeated for each page because showpage resets the graphics
        // state.
        out += "%%BeginPageSetup\n" + turn + "kestTextFont setfont\n%%EndPageSetup\n";
    };
    auto endPage = [&] { out += "showpage\n"; };
    startPage();
    std::string current;
    auto flushLine = [&] {
        // The page changes when a line needs the room, not when the last one has been filled: 60
        // lines give one page, and the 61st starts the second, so no blank page follows a full
        // one.
        if (line >= linesPerPage) {
            endPage();
            startPage();
        }
        if (!current.empty()) {
            out += Number(left) + " " + Number(firstLine - static_cast<float>(line) * leading) +
                   " moveto (" + kest::PostScriptStringText(current) + ") show\n";
        }
        ++line;
        current.clear();
    };
    std::size_t column = 0;
    std::size_t lastBlank = std::string::npos;  // in `current`
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            flushLine();
            column = 0;
            lastBlank = std::string::npos;
        } else if (c == '\r') {
            continue;
        } else if (c == '\f') {
            // A line begun before the form feed still belongs to the old page.
            if (!current.empty()) flushLine();
            endPage();
            startPage();
            column = 0;
            lastBlank = std::string::npos;
        } else if (c == '\t') {
            // Goes to the next multiple of the tab size: with 8, a tab at column 3 adds 5 blanks
            // and one at column 8 adds 8.
            const std::size_t next = (column / static_cast<std::size_t>(tabSize) + 1) *
                                     static_cast<std::size_t>(tabSize);
            current.append(next - column, ' ');
            column = next;
            lastBlank = current.size() - 1;
        } else if (c == ' ') {
            current += c;
            ++column;
            lastBlank = current.size() - 1;
        } else {
            if (column >= maxColumns) {
                std::string rest;
                // With 10 columns, "hello world" is full at "hello worl" when the d comes. The
                // last blank is at 5 and the 4 characters behind it move down: "hello" is shown,
                // and "worl" takes the d on the next line.
                if (lastBlank != std::string::npos && current.size() - lastBlank - 1 < maxColumns) {
                    rest = current.substr(lastBlank + 1);
                    current.resize(lastBlank);
                }
                // An empty line is still a line: `flushLine` moves down for it.
                flushLine();
                current = std::move(rest);
                column = current.size();
                // What moved down holds no blank, since it began after the last one.
                lastBlank = std::string::npos;
            }
            current += c;
            ++column;
        }
        // Output leaves in pieces of about 1 MiB, so a long text does not build up a second,
        // larger copy in memory. writeOut can be used here because the setup is already in the
        // prolog text.
        if (out.size() > (1u << 20)) {
            if (!writeOut(out)) return false;
            out.clear();
        }
    }
    if (!current.empty()) flushLine();
    endPage();
    // The page count is known only now, so it stands in the trailer.
    out += "%%Trailer\n%%Pages: " + std::to_string(page) + "\n%%EOF\n";
    return writeOut(out);
}

bool PostscriptPDLWriter::closePDLFile()
{
    if (fd_ < 0) return false;
    // A ticket held for a header that never came is not lost: it ends the file.
    if (!heldTicket_.empty()) {
        const std::string held = std::move(heldTicket_);
        heldTicket_.clear();
        write(held);
    }
    // A job that got no document still gets its setup; after a document this is empty text.
    writeOut(takeSetup());
    // A write error may show up only when the file is closed, so the result counts. fd_ is reset
    // either way, which keeps the destructor from closing the descriptor again.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed) failed_ = true;
    return !failed_;
}

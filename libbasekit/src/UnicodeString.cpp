/*
 * Keeps one text in up to two forms, UTF-8 and wide, and makes the missing one through iconv when
 * it is asked for. An empty form beside a filled one means that it has not been made or could not
 * be. A writer changes one form, then clears and remakes the other if that was in use. Const
 * readers may fill a form too, so threads that share an object need a lock of their own. The iconv
 * handles are shared by the whole process, opened at first need and closed at exit.
 */
#include <basekit/UnicodeString.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <ostream>
#include <vector>

#include "Format.h"

namespace {

// iconv_open reports failure with this same value, so one test covers a failed opening and a
// handle that was never opened.
const iconv_t kNoTranscoder = reinterpret_cast<iconv_t>(-1);
constexpr const char* kNarrowCharset = "UTF-8";
constexpr const char* kWideCharset = "WCHAR_T";

// Process-wide transcoders. Held through a pointer that is never reset so that the
// handles stay reachable for the whole run; the exit handler closes them.
struct TranscoderState {
    bool ready = false;
    iconv_t narrowToWide = kNoTranscoder;
    iconv_t wideToNarrow = kNoTranscoder;
    std::map<std::string, iconv_t> cache;  // "<source>--><target>"
    // Transcoders of an earlier set-up. Strings may still hold one as their target
    // transcoder, so they stay open until exit.
    std::vector<iconv_t> retired;
};

TranscoderState* gTranscoders = nullptr;

TranscoderState& Transcoders()
{
    // Creating the state on first use lets strings built during static initialisation find it,
    // whatever the order of the source files.
    if (gTranscoders == nullptr) {
        gTranscoders = new TranscoderState;
    }
    return *gTranscoders;
}

// The direction is part of the key, and names are compared exactly: "utf-8" and "UTF-8" get
// separate entries.
std::string CacheKey(const char* source, const char* target)
{
    return std::string(source) + "-->" + target;
}

// The two base handles are cache entries as well, so closing the cache closes them. Closing them
// again through their fields would be a double close.
void CloseTranscoders()
{
    TranscoderState& state = Transcoders();
    for (auto& entry : state.cache) {
        iconv_close(entry.second);
    }
    state.cache.clear();
    for (iconv_t transcoder : state.retired) {
        iconv_close(transcoder);
    }
    state.retired.clear();
    // Anything transcoded after this point yields an empty form instead of using a
    // closed handle.
    state.narrowToWide = kNoTranscoder;
    // ready stays true, so a string converted later during exit does not open the base handles
    // again.
    state.wideToNarrow = kNoTranscoder;
}

void EnsureBaseTranscoders()
{
    TranscoderState& state = Transcoders();
    if (!state.ready) {
        UnicodeString::instantiateBaseTranscoders();
        // Registered once, because ready keeps this block from running again; a second run of the
        // handler would find nothing left to close.
        std::atexit(CloseTranscoders);
        state.ready = true;  // not tried again, whatever the outcome
    }
}

// Converts `inBytes` bytes at `in` into `out`, growing it as needed. An invalid or
// incomplete sequence gives false and an empty `out`. The result ends at its first
// NUL character, as the C-string form of the text does.
template <class Text>
bool Transcode(iconv_t transcoder, const char* in, std::size_t inBytes, Text& out)
{
    using Char = typename Text::value_type;
    out.clear();
    if (transcoder == kNoTranscoder) {
        return false;
    }
    if (inBytes == 0) {
        return true;
    }
    // The handles are shared, so any state left by an earlier conversion that stopped halfway is
    // reset first.
    iconv(transcoder, nullptr, nullptr, nullptr, nullptr);
    // One input byte never makes more than one wide character, and one wide
    // character (four bytes) never more than four UTF-8 bytes.
    out.resize(std::max<std::size_t>(inBytes, 16));
    char* inPtr = const_cast<char*>(in);
    std::size_t inLeft = inBytes;
    std::size_t usedBytes = 0;
    for (;;) {
        // Taken anew in each round, because the resize after E2BIG may move the storage. iconv has
        // advanced inPtr and inLeft, so the next round goes on where the last one stopped.
        char* base = reinterpret_cast<char*>(out.data());
        char* outPtr = base + usedBytes;
        std::size_t outLeft = out.size() * sizeof(Char) - usedBytes;
        const std::size_t result = iconv(transcoder, &inPtr, &inLeft, &outPtr, &outLeft);
        usedBytes = static_cast<std::size_t>(outPtr - base);
        // Any other result, even above 0, means that all input was consumed.
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        iconv(transcoder, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        return false;
    }
    // usedBytes counts bytes for both kinds of text. "Crème" is 6 bytes of UTF-8 and becomes 20
    // bytes of wide text, and 20 / 4 leaves 5 characters.
    out.resize(usedBytes / sizeof(Char));
    const auto nul = out.find(Char(0));
    if (nul != Text::npos) {
        out.resize(nul);
    }
    return true;
}

}  // namespace

UnicodeString::UnicodeString() = default;

// Fills only the form it is given, with null taken as empty; the wide form follows when something
// asks for it.
UnicodeString::UnicodeString(const char* text) : narrow_(text != nullptr ? text : "") {}

UnicodeString::UnicodeString(const std::string& text) : narrow_(text) {}

UnicodeString::UnicodeString(const wchar_t* text) : wide_(text != nullptr ? text : L"") {}

UnicodeString::UnicodeString(const char* charset, const char* text)
{
    instantiateTargetTranscoder(charset, kWideCharset);
    narrow_ = text != nullptr ? text : "";
}

UnicodeString::UnicodeString(const UnicodeString& other)
    : wide_(other.wide_), narrow_(other.narrow_), target_(other.target_)
{}

UnicodeString::UnicodeString(UnicodeString&& other) noexcept
    : wide_(std::move(other.wide_)), narrow_(std::move(other.narrow_)), target_(other.target_)
{
    // A moved-from standard string may still hold text, so clearing is what makes the source
    // reliably empty.
    other.clear();
}

// target_ is not closed here: the handle belongs to the shared cache, and other strings may use
// it.
UnicodeString::~UnicodeString()
{
    clear();
}

// The old wide form must be cleared before makeWide, which fills only an empty one; otherwise it
// would go on showing the previous text.
UnicodeString& UnicodeString::operator=(const char* text)
{
    narrow_ = text != nullptr ? text : "";
    if (!wide_.empty()) {
        wide_.clear();
        makeWide();
    }
    return *this;
}

UnicodeString& UnicodeString::operator=(const std::string& text)
{
    narrow_ = text;
    if (!wide_.empty()) {
        wide_.clear();
        makeWide();
    }
    return *this;
}

UnicodeString& UnicodeString::operator=(const wchar_t* text)
{
    wide_ = text != nullptr ? text : L"";
    if (!narrow_.empty()) {
        narrow_.clear();
        makeNarrow();
    }
    return *this;
}

// Takes over the text only. The target transcoder stays that of the left side, whereas the copy
// constructor copies it.
UnicodeString& UnicodeString::operator=(const UnicodeString& other)
{
    if (this != &other) {
        wide_ = other.wide_;
        narrow_ = other.narrow_;
    }
    return *this;
}

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept
{
    if (this != &other) {
        wide_ = std::move(other.wide_);
        narrow_ = std::move(other.narrow_);
        other.clear();
    }
    return *this;
}

UnicodeString& UnicodeString::operator=(const long& value)
{
    return *this = std::to_string(value);
}

UnicodeString& UnicodeString::operator+=(const char* text)
{
    if (text == nullptr) {
        return *this;
    }
    // A string held only in wide form keeps its text: the narrow form is made
    // before the append rather than starting from empty.
    makeNarrow();
    narrow_ += text;
    if (!wide_.empty()) {
        wide_.clear();
        makeWide();
    }
    return *this;
}

// Passes through the C string, so whatever follows a NUL in the text is not appended.
UnicodeString& UnicodeString::operator+=(const std::string& text)
{
    return *this += text.c_str();
}

UnicodeString& UnicodeString::operator+=(const wchar_t* text)
{
    if (text == nullptr) {
        return *this;
    }
    makeWide();
    wide_ += text;
    if (!narrow_.empty()) {
        narrow_.clear();
        makeNarrow();
    }
    return *this;
}

// The wide form is preferred when the other string has one. The copies matter for s += s, where
// the append changes the very buffer that the text is read from.
UnicodeString& UnicodeString::operator+=(const UnicodeString& other)
{
    if (!other.wide_.empty()) {
        const std::wstring copy = other.wide_;
        return *this += copy.c_str();
    }
    const std::string copy = other.narrow_;
    return *this += copy.c_str();
}

// %f writes six decimals, so 2.5 is appended as "2.500000".
UnicodeString& UnicodeString::operator+=(const float& value)
{
    return *this += kest::Format("%f", static_cast<double>(value)).c_str();
}

// Position and count are bytes of the UTF-8 form, so the position must fall between characters or
// the wide form can no longer be made. Values out of range are clamped: inserting "abcdef" into
// "xy" at 99 with count 2 gives "xyab".
UnicodeString& UnicodeString::insert(const std::string& text, const long& position,
                                     const long& count)
{
    makeNarrow();
    if (narrow_.empty() && !wide_.empty()) {
        return *this;  // the wide form does not transcode: keep the text as it is
    }
    const std::size_t at =
        position < 0 ? 0
                     : std::min<std::size_t>(static_cast<std::size_t>(position), narrow_.size());
    const std::size_t take =
        count < 0 ? text.size()
                  : std::min<std::size_t>(static_cast<std::size_t>(count), text.size());
    narrow_.insert(at, text, 0, take);
    if (!wide_.empty()) {
        wide_.clear();
        makeWide();
    }
    return *this;
}

// Counts in wide characters, unlike insert: erase(2, 1) on "Crème" removes the whole "è", which
// takes two bytes in UTF-8. A negative count erases up to the end.
UnicodeString& UnicodeString::erase(int position, int count)
{
    makeWide();
    if (wide_.empty() || position < 0 || static_cast<std::size_t>(position) > wide_.size()) {
        return *this;  // nothing to erase, or a narrow form that does not transcode
    }
    wide_.erase(static_cast<std::size_t>(position),
                count < 0 ? std::wstring::npos : static_cast<std::size_t>(count));
    if (!narrow_.empty()) {
        narrow_.clear();
        makeNarrow();
    }
    return *this;
}

void UnicodeString::clear()
{
    wide_.clear();
    narrow_.clear();
}

// The pointer holds until the string changes next. If the wide text does not transcode, the result
// is "".
const char* UnicodeString::c_str() const
{
    makeNarrow();
    return narrow_.c_str();
}

const wchar_t* UnicodeString::wc_str() const
{
    makeWide();
    return wide_.c_str();
}

char UnicodeString::operator[](int index) const
{
    // c_str() has to run before the size is read, since it may be what fills narrow_.
    const char* text = c_str();
    if (index < 0 || static_cast<std::size_t>(index) >= narrow_.size()) {
        return '\0';
    }
    return text[index];
}

bool UnicodeString::empty() const
{
    return wide_.empty() && narrow_.empty();
}

// The wide form decides once it exists: "Crème" counts 6 while it is held as UTF-8 only, and 5
// after wc_str(). An empty string gives -1, not 0.
long UnicodeString::length() const
{
    if (!wide_.empty()) {
        return static_cast<long>(wide_.size());
    }
    if (!narrow_.empty()) {
        return static_cast<long>(narrow_.size());
    }
    return -1;
}

// Position and count are bytes of the UTF-8 form. A position equal to the size is allowed and
// gives an empty text.
std::string UnicodeString::substr(const long& position, const long& count) const
{
    makeNarrow();
    if (position < 0 || static_cast<std::size_t>(position) > narrow_.size()) {
        return std::string();
    }
    return narrow_.substr(static_cast<std::size_t>(position),
                          count < 0 ? std::string::npos : static_cast<std::size_t>(count));
}

// Searches the UTF-8 form as it stands and does not make it, so a string held only as wide text
// gives npos until c_str() has been called.
std::size_t UnicodeString::find(char c, const long& position) const
{
    return position < 0 ? std::string::npos : narrow_.find(c, static_cast<std::size_t>(position));
}

std::size_t UnicodeString::find(const char* text, const long& position) const
{
    if (text == nullptr || position < 0) {
        return std::string::npos;
    }
    return narrow_.find(text, static_cast<std::size_t>(position));
}

std::size_t UnicodeString::find(wchar_t c) const
{
    return wide_.find(c);
}

std::size_t UnicodeString::find(const wchar_t* text) const
{
    return text == nullptr ? std::wstring::npos : wide_.find(text);
}

// The other string is converted if need be, but this one is searched in the wide form it already
// has.
std::size_t UnicodeString::find(const UnicodeString& other) const
{
    return wide_.find(other.wc_str());
}

int UnicodeString::compare(const char* text, bool caseSensitive) const
{
    const char* other = text != nullptr ? text : "";
    return caseSensitive ? std::strcmp(c_str(), other) : strcasecmp(c_str(), other);
}

int UnicodeString::compare(const char* text, const long& position, const long& count,
                           bool caseSensitive) const
{
    const char* mine = c_str();
    // A position past the end is moved to the closing NUL, so what is compared is an empty text.
    mine += position < 0
                ? 0
                : std::min<std::size_t>(static_cast<std::size_t>(position), narrow_.size());
    const char* other = text != nullptr ? text : "";
    // A count of 0 or less compares all the rest. With count 4 and no case, "Tray1" equals "tray".
    if (count > 0) {
        const auto n = static_cast<std::size_t>(count);
        return caseSensitive ? std::strncmp(mine, other, n) : strncasecmp(mine, other, n);
    }
    return caseSensitive ? std::strcmp(mine, other) : strcasecmp(mine, other);
}

int UnicodeString::compare(const wchar_t* text, bool caseSensitive) const
{
    if (wide_.empty()) {
        return text == nullptr ? 0 : -1;
    }
    if (text == nullptr) {
        return 1;
    }
    return caseSensitive ? std::wcscmp(wide_.c_str(), text) : kest::wcscasecmp(wide_.c_str(), text);
}

bool UnicodeString::operator==(const char* text) const
{
    return std::strcmp(c_str(), text != nullptr ? text : "") == 0;
}

// Both sides are brought to wide form, so a string held as UTF-8 equals the same text held wide.
bool UnicodeString::operator==(const UnicodeString& other) const
{
    return std::wcscmp(wc_str(), other.wc_str()) == 0;
}

bool UnicodeString::instantiateBaseTranscoders()
{
    TranscoderState& state = Transcoders();
    // A new, empty cache; what the old one held stays open for the strings using it.
    for (auto& entry : state.cache) {
        state.retired.push_back(entry.second);
    }
    state.cache.clear();
    // Reset before anything can fail, so that an early return does not leave a retired handle in
    // use.
    state.wideToNarrow = kNoTranscoder;
    // iconv_open takes the target first, the reverse of the order in CacheKey.
    state.narrowToWide = iconv_open(kWideCharset, kNarrowCharset);
    if (state.narrowToWide == kNoTranscoder) {
        return false;
    }
    state.cache[CacheKey(kNarrowCharset, kWideCharset)] = state.narrowToWide;
    state.wideToNarrow = iconv_open(kNarrowCharset, kWideCharset);
    if (state.wideToNarrow == kNoTranscoder) {
        return false;
    }
    state.cache[CacheKey(kWideCharset, kNarrowCharset)] = state.wideToNarrow;
    return true;
}

void UnicodeString::instantiateTargetTranscoder(const char* sourceCharset,
                                                const char* targetCharset)
{
    EnsureBaseTranscoders();
    target_ = nullptr;
    if (sourceCharset == nullptr || targetCharset == nullptr) {
        return;
    }
    TranscoderState& state = Transcoders();
    const std::string key = CacheKey(sourceCharset, targetCharset);
    const auto found = state.cache.find(key);
    if (found != state.cache.end()) {
        target_ = found->second;
        return;
    }
    const iconv_t opened = iconv_open(targetCharset, sourceCharset);
    if (opened != kNoTranscoder) {
        // The cache owns the handle from here on. A failed opening is not recorded, so the next
        // call with the same names tries again.
        state.cache.emplace(key, opened);
        target_ = opened;
    }
}

// byteCount is in bytes, so 8 covers two wide characters of four bytes. The text must still end in
// a NUL, because wcslen reads all of it whatever the count.
const char* UnicodeString::transcodeMessage(const wchar_t* text, unsigned int byteCount)
{
    EnsureBaseTranscoders();
    if (text == nullptr) {
        narrow_.clear();
        return narrow_.c_str();
    }
    const std::size_t available = std::wcslen(text) * sizeof(wchar_t);
    const std::size_t bytes = std::min<std::size_t>(byteCount, available);
    Transcode(Transcoders().wideToNarrow, reinterpret_cast<const char*>(text), bytes, narrow_);
    return narrow_.c_str();
}

// narrow_ keeps the whole text while wide_ gets only its first byteCount bytes. A count that cuts
// a multi-byte character in two leaves wide_ empty.
const wchar_t* UnicodeString::transcodeMessage(const char* text, unsigned int byteCount)
{
    EnsureBaseTranscoders();
    narrow_ = text != nullptr ? text : "";
    const std::size_t bytes = std::min<std::size_t>(byteCount, narrow_.size());
    Transcode(Transcoders().narrowToWide, narrow_.data(), bytes, wide_);
    return wide_.c_str();
}

// Must be called right after iconv, before anything else sets errno. Input that ends too early
// (EINVAL) or a full buffer (E2BIG) does not count.
bool UnicodeString::transcodingError(std::size_t iconvResult) const
{
    return iconvResult == static_cast<std::size_t>(-1) && errno == EILSEQ;
}

// Never replaces a form that is there, which is why writers clear an outdated one first. After a
// failed conversion the form stays empty and the next call tries again.
void UnicodeString::makeNarrow() const
{
    if (narrow_.empty() && !wide_.empty()) {
        EnsureBaseTranscoders();
        Transcode(Transcoders().wideToNarrow, reinterpret_cast<const char*>(wide_.data()),
                  wide_.size() * sizeof(wchar_t), narrow_);
    }
}

void UnicodeString::makeWide() const
{
    if (wide_.empty() && !narrow_.empty()) {
        EnsureBaseTranscoders();
        Transcode(Transcoders().narrowToWide, narrow_.data(), narrow_.size(), wide_);
    }
}

std::ostream& operator<<(std::ostream& stream, const UnicodeString& text)
{
    return stream << text.c_str();
}

namespace kest {

// Letters are raised one by one by the rules of the current C locale, and null counts as empty.
int wcscasecmp(const wchar_t* a, const wchar_t* b)
{
    auto upper = [](const wchar_t* text) {
        std::wstring out = text != nullptr ? text : L"";
        for (wchar_t& c : out) {
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        }
        return out;
    };
    return upper(a).compare(upper(b));
}

}  // namespace kest

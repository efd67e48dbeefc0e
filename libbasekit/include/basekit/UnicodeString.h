#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include <iconv.h>

// Empty root of the text type, kept for callers that pass strings by base pointer.
class AbstractUnicodeString {};

// A text held as UTF-8 bytes (the narrow form) and as wide characters (the
// wide form). Either form is made from the other on demand through iconv, so a
// string that is only ever used narrow never pays for the wide form.
//
// Both forms are caches of one text; the accessors that make a missing form are
// therefore const.
class UnicodeString : public AbstractUnicodeString {
  public:
    UnicodeString();
    UnicodeString(const char* text);
    UnicodeString(const std::string& text);
    UnicodeString(const wchar_t* text);
    // Sets the string's target transcoder (charset -> "WCHAR_T"); the text is
    // stored unchanged as the narrow form.
    UnicodeString(const char* charset, const char* text);
    UnicodeString(const UnicodeString& other);
    UnicodeString(UnicodeString&& other) noexcept;
    ~UnicodeString();

    UnicodeString& operator=(const char* text);
    UnicodeString& operator=(const std::string& text);
    UnicodeString& operator=(const wchar_t* text);
    // Copies both forms; the target transcoder stays this string's own.
    UnicodeString& operator=(const UnicodeString& other);
    UnicodeString& operator=(UnicodeString&& other) noexcept;
    UnicodeString& operator=(const long& value);

    UnicodeString& operator+=(const char* text);
    UnicodeString& operator+=(const std::string& text);
    UnicodeString& operator+=(const wchar_t* text);
    UnicodeString& operator+=(const UnicodeString& other);
    UnicodeString& operator+=(const float& value);

    // Inserts the first `count` bytes of `text` (all of it for -1) at byte `position`
    // of the narrow form.
    UnicodeString& insert(const std::string& text, const long& position, const long& count = -1);
    // Erases `count` wide characters at `position` of the wide form (-1: to the end).
    UnicodeString& erase(int position, int count);
    void clear();

    const char* c_str() const;
    const char* operator*() const { return c_str(); }
    const wchar_t* wc_str() const;
    // The byte at `index` of c_str(); NUL outside the text.
    char operator[](int index) const;

    bool empty() const;
    bool operator!() const { return empty(); }
    // Wide characters when the wide form exists, else narrow bytes, else -1.
    long length() const;
    // Bytes of the narrow form; count -1 takes the rest.
    std::string substr(const long& position, const long& count = -1) const;

    // The narrow searches look at the narrow form only and the wide searches at the
    // wide form only: neither form is made for a search.
    std::size_t find(char c, const long& position = 0) const;
    std::size_t find(const char* text, const long& position = 0) const;
    std::size_t find(wchar_t c) const;
    std::size_t find(const wchar_t* text) const;
    std::size_t find(const UnicodeString& other) const;

    int compare(const char* text, bool caseSensitive = true) const;
    int compare(const char* text, const long& position, const long& count,
                bool caseSensitive = true) const;
    int compare(const wchar_t* text, bool caseSensitive = true) const;
    bool operator==(const char* text) const;
    bool operator==(const UnicodeString& other) const;

    // Opens the process-wide UTF-8 <-> WCHAR_T pair; false when either cannot be opened.
    static bool instantiateBaseTranscoders();
    // Sets this string's target transcoder from the process-wide cache, opening it
    // on first use. An unknown charset leaves the string without one.
    void instantiateTargetTranscoder(const char* sourceCharset, const char* targetCharset);
    // Wide to narrow: replaces the narrow form, returns it.
    const char* transcodeMessage(const wchar_t* text, unsigned int byteCount);
    // Narrow to wide: the narrow form becomes `text`, the wide form is replaced;
    // returns the wide form. A byteCount of ~0u means strlen(text).
    const wchar_t* transcodeMessage(const char* text, unsigned int byteCount);
    // True for an iconv result of -1 with errno EILSEQ.
    bool transcodingError(std::size_t iconvResult) const;

    iconv_t targetTranscoder() const { return target_; }

  private:
    void makeNarrow() const;
    void makeWide() const;

    mutable std::wstring wide_;
    mutable std::string narrow_;
    iconv_t target_ = nullptr;
};

std::ostream& operator<<(std::ostream& stream, const UnicodeString& text);

namespace kest {
// Compares the whole of both texts after towupper; the platform's C library need
// not have it, so it lives here rather than as a global C symbol.
int wcscasecmp(const wchar_t* a, const wchar_t* b);
}  // namespace kest

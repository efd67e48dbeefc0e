/*
 * Holds a growable run of raw bytes and converts it to and from C strings, big-endian 32-bit words
 * and hexadecimal text. Edits work on the byte vector, while a separate string exists only to back
 * the pointer that c_str() returns. Positions outside the array are clamped, ignored or read as
 * zero, depending on the method, rather than reported. The block cipher reads and writes its words
 * through at() and the four-byte assign().
 */
#include <basekit/ByteArray.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Clamps a caller's position into [0, size].
std::size_t clampPosition(long position, std::size_t size)
{
    // Tested before the cast, since a negative long would turn into a huge unsigned value. With
    // size 10, -3 gives 0 and 12 gives 10.
    if (position <= 0) return 0;
    return std::min(static_cast<std::size_t>(position), size);
}

}  // namespace

ByteArray::ByteArray(const char* text)
{
    *this = text;
}

ByteArray& ByteArray::operator=(const ByteArray& other)
{
    if (this != &other) bytes = other.bytes;
    // Runs on self-assignment too: the text of an earlier c_str() call is dropped, so its pointer
    // must not be used after an assignment.
    text.clear();
    return *this;
}

ByteArray& ByteArray::operator=(const char* source)
{
    bytes.clear();
    text.clear();
    return *this += source;
}

ByteArray& ByteArray::operator=(const std::string& source)
{
    bytes.assign(source.begin(), source.end());
    text.clear();
    return *this;
}

ByteArray& ByteArray::operator=(const std::vector<int>& values)
{
    bytes.clear();
    text.clear();
    bytes.reserve(values.size());
    // Only the low 8 bits of each value are kept: 256 becomes 0 and -1 becomes 255.
    for (int value : values) bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    return *this;
}

ByteArray& ByteArray::assign(const void* data, const long& count)
{
    bytes.clear();
    return append(data, count);
}

ByteArray& ByteArray::operator+=(const unsigned char& byte)
{
    bytes.push_back(byte);
    return *this;
}

ByteArray& ByteArray::operator+=(const std::string& source)
{
    bytes.insert(bytes.end(), source.begin(), source.end());
    return *this;
}

ByteArray& ByteArray::operator+=(const ByteArray& other)
{
    if (this == &other) {
        // A vector may not insert a range of its own elements, because growing can move them, so
        // appending an array to itself goes through a copy.
        const std::vector<unsigned char> copy = other.bytes;
        bytes.insert(bytes.end(), copy.begin(), copy.end());
    } else {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    }
    return *this;
}

ByteArray& ByteArray::operator+=(const char* source)
{
    if (source != nullptr) append(source, static_cast<long>(std::strlen(source)));
    return *this;
}

ByteArray& ByteArray::append(const void* data, const long& count)
{
    // A null pointer or a count of zero or less appends nothing.
    if (data != nullptr && count > 0) {
        const auto* first = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), first, first + count);
    }
    return *this;
}

void ByteArray::insert(long position, const void* data, long count)
{
    if (data == nullptr || count <= 0) return;
    const auto* first = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.begin() + static_cast<long>(clampPosition(position, bytes.size())), first,
                 first + count);
}

void ByteArray::erase(long first, long last)
{
    // The range is half-open: erase(2, 5) removes bytes 2, 3 and 4. Both ends are clamped, and a
    // reversed or empty range removes nothing.
    std::size_t from = clampPosition(first, bytes.size());
    std::size_t to = clampPosition(last, bytes.size());
    if (from < to)
        bytes.erase(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to));
}

void ByteArray::resize(int& size, int fill)
{
    // The cast selects the long overload; passing the int on would call this one again.
    resize(static_cast<long>(size), fill);
}

void ByteArray::resize(long size, int fill)
{
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0,
                 static_cast<unsigned char>(fill & 0xFF));
}

void ByteArray::clear()
{
    bytes.clear();
}

void ByteArray::assign(const int& position, const unsigned char& byte)
{
    if (position >= 0 && static_cast<std::size_t>(position) < bytes.size()) bytes[position] = byte;
}

void ByteArray::assign(const int& position, const unsigned int& value)
{
    // The word is written whole or not at all: in 8 bytes, position 4 fits and position 5 is
    // ignored.
    if (position < 0 || static_cast<std::size_t>(position) + 4 > bytes.size()) return;
    bytes[position] = static_cast<unsigned char>(value >> 24);
    bytes[position + 1] = static_cast<unsigned char>(value >> 16);
    bytes[position + 2] = static_cast<unsigned char>(value >> 8);
    bytes[position + 3] = static_cast<unsigned char>(value);
}

unsigned char ByteArray::operator[](int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= bytes.size()) return 0;
    return bytes[position];
}

unsigned int ByteArray::at(long position) const
{
    unsigned int value = 0;
    for (long i = position; i < position + 4; ++i) {
        // Bytes beyond either end count as zero, so at(4) on a 6-byte array gives its last two
        // bytes in the high half and zeros below.
        unsigned int byte = (i >= 0 && static_cast<std::size_t>(i) < bytes.size()) ? bytes[i] : 0;
        value = (value << 8) | byte;
    }
    return value;
}

const char* ByteArray::c_str()
{
    // Rebuilt on each call, so later edits do not show in a pointer already handed out, and
    // another call may invalidate it. Callers that read it as a C string stop at the first zero
    // byte.
    text.assign(bytes.begin(), bytes.end());
    return text.c_str();
}

void ByteArray::getRawData(unsigned char** buffer, long& count) const
{
    // Nothing is written to buffer or count in this case, so the caller must set both beforehand.
    // Otherwise the caller owns the new array and releases it with delete[].
    if (bytes.empty() || buffer == nullptr) return;
    *buffer = new unsigned char[bytes.size()];
    std::memcpy(*buffer, bytes.data(), bytes.size());
    count = size();
}

long ByteArray::find(const ByteArray& pattern, long start) const
{
    if (pattern.bytes.empty() || pattern.bytes.size() > bytes.size()) return -1;
    std::size_t from = clampPosition(start, bytes.size());
    auto found = std::search(bytes.begin() + static_cast<long>(from), bytes.end(),
                             pattern.bytes.begin(), pattern.bytes.end());
    // The result counts from the start of the array, not from the start argument.
    return found == bytes.end() ? -1 : static_cast<long>(found - bytes.begin());
}

void ByteArray::getASCIIHex(std::string& out) const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out.clear();
    out.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // High half first, so 0x0A becomes "0A" and each byte takes exactly two digits.
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
}

void ByteArray::loadASCIIHex(const std::string& hex)
{
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // sscanf semantics on each pair, so a pair whose second digit is bad still gives its
        // first, and the last digit of an odd-length text is read alone.
        const char pair[3] = {hex[i], i + 1 < hex.size() ? hex[i + 1] : '\0', '\0'};
        unsigned int value = 0;
        // Reading ends at the first pair with no leading hex digit, and the bytes before it are
        // kept. "ABC" gives 0xAB and 0x0C.
        if (std::sscanf(pair, "%02X", &value) != 1) break;
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    }
}

void ByteArray::loadASCIIHex(const ByteArray& hex)
{
    // The digits are copied into a string first, so an array can be loaded from its own text.
    loadASCIIHex(std::string(hex.bytes.begin(), hex.bytes.end()));
}

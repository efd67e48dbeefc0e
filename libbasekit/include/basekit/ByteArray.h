#pragma once

#include <string>
#include <vector>

// A growable byte buffer: the key and entry type of the driver database and the data type of
// the Blowfish cipher. Multi-byte values are stored big-endian. Positions outside the buffer
// are never touched: reads there give 0 and writes there are ignored.
class ByteArray {
  public:
    ByteArray() = default;
    ByteArray(const char* text);
    ByteArray(const ByteArray& other) = default;
    ~ByteArray() = default;

    ByteArray& operator=(const ByteArray& other);
    ByteArray& operator=(const char* text);
    ByteArray& operator=(const std::string& text);
    ByteArray& operator=(const std::vector<int>& values);
    ByteArray& assign(const void* data, const long& count);

    ByteArray& operator+=(const unsigned char& byte);
    ByteArray& operator+=(const std::string& text);
    ByteArray& operator+=(const ByteArray& other);
    ByteArray& operator+=(const char* text);
    ByteArray& append(const void* data, const long& count);

    // Inserts count bytes of data so that they start at position (clamped to the end).
    void insert(long position, const void* data, long count);
    // Removes the bytes [first, last); last is an end position, not a count.
    void erase(long first, long last);
    void resize(int& size, int fill);
    void resize(long size, int fill);
    void clear();
    // Overwrites one byte.
    void assign(const int& position, const unsigned char& byte);
    // Overwrites the four bytes from position with value, most significant byte first.
    void assign(const int& position, const unsigned int& value);

    unsigned char operator[](int position) const;
    // The unsigned 32-bit big-endian value of the four bytes from position.
    unsigned int at(long position) const;
    long size() const { return static_cast<long>(bytes.size()); }
    long length() const { return size(); }
    bool empty() const { return bytes.empty(); }

    // All bytes as a C string (a reader stops at the first NUL); valid until the next call.
    const char* c_str();
    const char* operator*() { return c_str(); }

    // Hands out a new[]-allocated copy of the bytes; an empty array changes nothing.
    void getRawData(unsigned char** buffer, long& count) const;
    // Lowest position >= start where the whole pattern occurs, or -1 (also for an empty pattern).
    long find(const ByteArray& pattern, long start) const;

    // Two upper-case hexadecimal digits per byte.
    void getASCIIHex(std::string& out) const;
    // Replaces the bytes with those read pairwise from hexadecimal text, stopping at the first
    // pair that does not convert.
    void loadASCIIHex(const std::string& hex);
    void loadASCIIHex(const ByteArray& hex);

    const unsigned char* data() const { return bytes.data(); }

  private:
    std::vector<unsigned char> bytes;
    std::string text;  // scratch copy that c_str() returns
};

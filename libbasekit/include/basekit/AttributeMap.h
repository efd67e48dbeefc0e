#pragma once

#include <cstddef>
#include <map>
#include <string>

#include <basekit/UnicodeString.h>

// Empty root of the settings container, kept for callers that pass maps by base pointer.
class AbstractAttributeMap {};

// Text keys (byte-wise ordered, case-sensitive) to UnicodeString values, with typed
// readers that fall back to a default. Every reader writes its output and returns
// whether the key was present; a present key wins over the default even when its
// value is empty or not a number.
class AttributeMap : public AbstractAttributeMap {
  public:
    // The byte-wise order of std::string, compared inline: a map is searched for every attribute
    // of every definition, and keys are short and mostly differ early, where a call to memcmp per
    // step cost more than the comparison itself.
    struct KeyOrder {
        bool operator()(const std::string& left, const std::string& right) const noexcept
        {
            const std::size_t common = left.size() < right.size() ? left.size() : right.size();
            const auto* a = reinterpret_cast<const unsigned char*>(left.data());
            const auto* b = reinterpret_cast<const unsigned char*>(right.data());
            for (std::size_t i = 0; i < common; ++i) {
                if (a[i] != b[i]) return a[i] < b[i];
            }
            return left.size() < right.size();
        }
    };
    using Attributes = std::map<std::string, UnicodeString, KeyOrder>;
    using iterator = Attributes::iterator;
    using const_iterator = Attributes::const_iterator;

    AttributeMap() = default;

    bool loadMapVariable(const std::string& key, UnicodeString& out) const;
    bool loadMapVariable(const std::string& key, UnicodeString& out,
                         const UnicodeString& defaultValue) const;
    // "True" in any case reads as true; everything else as false.
    bool loadMapVariable(const std::string& key, bool& out, bool defaultValue) const;
    bool loadMapVariable(const std::string& key, int& out, int defaultValue) const;
    bool loadMapVariable(const std::string& key, double& out, double defaultValue) const;
    // The pointer refers into the stored value and lives while that entry is unchanged.
    bool loadMapVariable(const std::string& key, const char*& out, const char* defaultValue) const;
    // A null default empties the output.
    bool loadMapVariable(const std::string& key, std::string& out, const char* defaultValue) const;

    // The value of the key, inserted empty when missing.
    UnicodeString& operator[](const std::string& key);
    void removeMapVariable(const std::string& key);
    void clear();
    bool empty() const { return attributes_.empty(); }
    std::size_t size() const { return attributes_.size(); }

    // Index access counts entries in key order from 0 and walks the map each time.
    bool fetchIteratorByIndex(const long& index, iterator& position);
    bool fetchAttributeValueByIndex(const long& index, std::string& key, UnicodeString& value);
    bool fetchAttributeValueByIndex(const long& index, std::string& key, std::string& value);
    // Out of range these give an empty object that no earlier caller can have changed.
    const std::string& operator()(long index);
    UnicodeString& operator[](long index);

    // One "key == value" line per attribute on standard output.
    void dumpStringMapContents() const;

    const_iterator begin() const { return attributes_.begin(); }
    const_iterator end() const { return attributes_.end(); }

  private:
    const UnicodeString* lookup(const std::string& key) const;

    Attributes attributes_;
};

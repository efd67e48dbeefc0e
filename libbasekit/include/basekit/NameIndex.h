#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kest {

// A fixed table of names, made at compile time, for look-ups that run thousands of times a job
// (property keys, the attribute names a loader reads). Names are grouped by length: a look-up
// compares the first byte of the few names of its length and the rest of a name only where that
// matches, where a binary search of a sorted table took about six string comparisons.
template <std::size_t N>
class NameIndex {
  public:
    constexpr explicit NameIndex(const char* const (&names)[N])
    {
        std::size_t next = 0;
        for (std::size_t length = 0; length <= kMaxLength; ++length) {
            first_[length] = next;
            for (std::size_t i = 0; i < N; ++i) {
                if (std::string_view(names[i]).size() == length)
                    entries_[next++] = {names[i], static_cast<int>(i)};
            }
        }
        first_[kMaxLength + 1] = next;
        // Fails the constant evaluation, and with it the build.
        if (next != N) throw "a name is longer than a name index holds";
    }

    // The name's position in the table, or -1; the text counts up to its first NUL byte.
    int find(const char* text) const
    {
        const std::size_t length = std::strlen(text);
        if (length > kMaxLength) return -1;
        for (std::size_t i = first_[length]; i < first_[length + 1]; ++i) {
            const Entry& entry = entries_[i];
            if (entry.name[0] == text[0] && std::memcmp(entry.name, text, length) == 0)
                return entry.index;
        }
        return -1;
    }
    int find(const std::string& text) const { return find(text.c_str()); }

  private:
    static constexpr std::size_t kMaxLength = 32;
    struct Entry {
        const char* name = "";
        int index = -1;
    };
    std::array<Entry, N> entries_{};
    std::array<std::size_t, kMaxLength + 2> first_{};
};

}  // namespace kest

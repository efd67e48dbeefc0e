#include <features/FeatureProperties.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include <basekit/SortedTable.h>

const char* pDriverFeatureAttributeList[] = {
#define FEATURE_PROPERTY(name) #name,
#include <features/FeatureProperties.def>
#undef FEATURE_PROPERTY
};

const char* pFeatureOptionAttributeList[] = {
#define OPTION_PROPERTY(name) #name,
#include <features/OptionProperties.def>
#undef OPTION_PROPERTY
};

static_assert(sizeof(pDriverFeatureAttributeList) / sizeof(pDriverFeatureAttributeList[0]) == 40);
static_assert(sizeof(pFeatureOptionAttributeList) / sizeof(pFeatureOptionAttributeList[0]) == 8);

namespace {

// The same names as constants, so that the order the lookups rely on is checked while building.
constexpr const char* kFeatureKeyNames[] = {
#define FEATURE_PROPERTY(name) #name,
#include <features/FeatureProperties.def>
#undef FEATURE_PROPERTY
};
constexpr const char* kOptionKeyNames[] = {
#define OPTION_PROPERTY(name) #name,
#include <features/OptionProperties.def>
#undef OPTION_PROPERTY
};
static_assert(kest::IsStrictlyAscending(kFeatureKeyNames),
              "FeatureProperties.def must stay in ascending byte order without repeats");
static_assert(kest::IsStrictlyAscending(kOptionKeyNames),
              "OptionProperties.def must stay in ascending byte order without repeats");

// Every property read or written by name looks its key up, thousands of times a job. Keys are
// grouped by length: a look-up compares the first byte of the few keys of its length and the
// rest of a key only where that matches, where a search of the sorted table took six string
// comparisons.
template <std::size_t N>
class KeyIndex {
  public:
    constexpr explicit KeyIndex(const char* const (&names)[N])
    {
        std::size_t next = 0;
        for (std::size_t length = 0; length <= kMaxLength; ++length) {
            first_[length] = next;
            for (std::size_t i = 0; i < N; ++i) {
                if (std::string_view(names[i]).size() == length)
                    entries_[next++] = {names[i], int(i)};
            }
        }
        first_[kMaxLength + 1] = next;
        // Fails the constant evaluation, and with it the build.
        if (next != N) throw "a property name is longer than the key index holds";
    }

    // The key's index in the table, or -1; the key counts up to its first NUL byte.
    int find(const std::string& key) const
    {
        const std::size_t length = std::strlen(key.c_str());
        if (length > kMaxLength) return -1;
        for (std::size_t i = first_[length]; i < first_[length + 1]; ++i) {
            const Entry& entry = entries_[i];
            if (entry.name[0] == key[0] && std::memcmp(entry.name, key.data(), length) == 0)
                return entry.index;
        }
        return -1;
    }

  private:
    static constexpr std::size_t kMaxLength = 32;
    struct Entry {
        const char* name = "";
        int index = -1;
    };
    std::array<Entry, N> entries_{};
    std::array<std::size_t, kMaxLength + 2> first_{};
};

constexpr KeyIndex kFeatureKeys(kFeatureKeyNames);
constexpr KeyIndex kOptionKeys(kOptionKeyNames);

}  // namespace

namespace kest {

int LookupFeatureKey(const std::string& key)
{
    return kFeatureKeys.find(key);
}

int LookupOptionKey(const std::string& key)
{
    return kOptionKeys.find(key);
}

}  // namespace kest

#include <features/FeatureProperties.h>

#include <basekit/NameIndex.h>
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

// Every property read or written by name looks its key up here, thousands of times a job.
constexpr kest::NameIndex kFeatureKeys(kFeatureKeyNames);
constexpr kest::NameIndex kOptionKeys(kOptionKeyNames);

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

#include <features/FeatureProperties.h>

#include <basekit/Utilities.h>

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

namespace kest {

int LookupFeatureKey(const std::string& key)
{
    return ParseAttributeList_LowLevel(pDriverFeatureAttributeList, kFeatureKeyCount - 1,
                                       key.c_str());
}

int LookupOptionKey(const std::string& key)
{
    return ParseAttributeList_LowLevel(pFeatureOptionAttributeList, kOptionKeyCount - 1,
                                       key.c_str());
}

}  // namespace kest

/*
 * Fallback answers for a feature without options. Callers must test for them: GivenOptionRefusal,
 * for one, takes an index below 0 as no such option.
 */
#include <features/CoreFeature.h>

// Objects without options answer every option look-up with "none".

int CoreFeature::fetchOptionIndexByName(const std::string&)
{
    return -1;
}

CoreOption* CoreFeature::fetchCurrentOption()
{
    return nullptr;
}

CoreOption* CoreFeature::fetchOptionByAttribute(const std::string&, const std::string&)
{
    return nullptr;
}

CoreOption* CoreFeature::fetchOptionByName(std::string)
{
    return nullptr;
}

CoreOption* CoreFeature::fetchOptionByIndex(int)
{
    return nullptr;
}

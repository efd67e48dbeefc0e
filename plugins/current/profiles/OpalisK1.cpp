// The OpalisK1 plugin: the family's code built with the OpalisK1 profile.
#include "profiles/OpalisK1.h"

const kest::ModelProfile& kest::BuiltModel()
{
    return kOpalisK1Profile;
}

// The RavelR3 plugin: the family's code built with the RavelR3 profile.
#include "profiles/RavelR3.h"

const kest::ModelProfile& kest::BuiltModel()
{
    return kRavelR3Profile;
}

// The RavelR2 plugin: the family's code built with the RavelR2 profile.
#include "profiles/RavelR2.h"

const kest::ModelProfile& kest::BuiltModel()
{
    return kRavelR2Profile;
}

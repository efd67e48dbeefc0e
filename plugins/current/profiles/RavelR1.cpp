// The RavelR1 plugin: the family's code built with the RavelR1 profile.
#include "profiles/RavelR1.h"

const kest::ModelProfile& kest::BuiltModel()
{
    return kRavelR1Profile;
}

// The TintaraT1 plugin: the family's code built with the TintaraT1 profile.
#include "profiles/TintaraT1.h"

const kest::ModelProfile& kest::BuiltModel()
{
    return kTintaraT1Profile;
}

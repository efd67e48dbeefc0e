// The TintaraT1 plugin: the family's code built with the TintaraT1 profile.
#include <productplugin/ModelProfile.h>

const kest::ModelProfile& kest::ActiveModel()
{
    return kTintaraT1Profile;
}

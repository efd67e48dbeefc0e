// Every model of the family that is built as a plugin.
#pragma once

#include "profiles/OpalisK1.h"
#include "profiles/RavelR1.h"
#include "profiles/RavelR2.h"
#include "profiles/RavelR3.h"
#include "profiles/TintaraT1.h"

namespace kest {

inline constexpr const ModelProfile* kAllModelProfiles[] = {
    &kTintaraT1Profile, &kOpalisK1Profile, &kRavelR1Profile, &kRavelR2Profile, &kRavelR3Profile};

}  // namespace kest

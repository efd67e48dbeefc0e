// The Opalis K7's profile: the Opalis K6's with the variant's differences; the Tintara T2 is
// written against it. The documents and help pages are the including plugin's own (its generated
// documents header comes first, then the Opalis K6's profile).
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineVariant.h>

namespace older::models {

inline constexpr older::secondline::SecondLineVariant kOpalisK7Variant = {};

inline constexpr SecondLineProfile kOpalisK7Profile = [] {
    SecondLineProfile profile = kOpalisK6Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.variant = &kOpalisK7Variant;
    return profile;
}();

}  // namespace older::models

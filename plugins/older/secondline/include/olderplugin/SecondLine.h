// The older second line's start-up and the facts its models add to the common profile.
#pragma once

#include <olderplugin/OlderModelProfile.h>

class GlobalDriverInfo;

// A second-line model: the profile every older line shares, and what the second line's code asks
// of its models beyond it. The shared routines are handed `common`.
struct SecondLineProfile {
    OlderModelProfile common;
};

namespace older::secondline {

// The whole start-up of a second-line model (InitializeProductPlugin): false after printing
// without a window or when the command line was refused, true when the window may be shown.
bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile);

// The profile of the model that started (the line's defaults before start-up).
const SecondLineProfile& Profile();

}  // namespace older::secondline

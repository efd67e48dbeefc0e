// The Opalis K7, a variant of the older second line: its descriptor and profile, the Opalis K6's
// with the variant's differences.

// The documents generated from models/older/OpalisK7/ and the help pages its help table registers.
#include "OpalisK7Documents.h"

#include "../OpalisK6/OpalisK6Profile.h"
#include "OpalisK7Profile.h"

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Opalis K7 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace older::models {

// External, for the tests that compile this file beside the line's code (local to the plugin).
extern const SecondLineProfile kOpalisK7;
constexpr SecondLineProfile kOpalisK7 = kOpalisK7Profile;

}  // namespace older::models

namespace {
// The exported lists are data the host may read by name before the entry runs: the model's from
// the moment the plugin is loaded.
[[maybe_unused]] const bool kListsFromLoad =
    (older::secondline::UseSecondLineLists(older::models::kOpalisK7), true);
}  // namespace

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::secondline::InitializeSecondLine(info, older::models::kOpalisK7);
}

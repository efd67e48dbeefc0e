// The Opalis K6 model of the older second line: its descriptor and profile.

// The documents generated from models/older/OpalisK6/ and the help pages its help table registers.
#include "OpalisK6Documents.h"
#include "OpalisK6Profile.h"

extern "C" {
const char* _CorvaneSOVersion = "1.0";
const char* _CorvaneSODisplayName = "Opalis K6 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace older::models {

// External, for the tests that compile this file beside the line's code (local to the plugin).
extern const SecondLineProfile kOpalisK6;
constexpr SecondLineProfile kOpalisK6 = kOpalisK6Profile;

}  // namespace older::models

namespace {
// The exported lists are data the host may read by name before the entry runs: the model's from
// the moment the plugin is loaded.
[[maybe_unused]] const bool kListsFromLoad =
    (older::secondline::UseSecondLineLists(older::models::kOpalisK6), true);
}  // namespace

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::secondline::InitializeSecondLine(info, older::models::kOpalisK6);
}

// Job data type codes. The code travels as a plain int between the PDL writer and the renderers;
// these names only spare the reader the numbers.
#pragma once

namespace kest {

enum JobDataType : int {
#define KEST_JOB_DATA_TYPE(identifier, code, description) kJobData##identifier = code,
#include <render/JobDataTypes.def>
#undef KEST_JOB_DATA_TYPE
};

// What the code stands for; null for a code outside the table.
constexpr const char* JobDataTypeDescription(int code)
{
    switch (code) {
#define KEST_JOB_DATA_TYPE(identifier, code, description) \
    case code:                                            \
        return description;
#include <render/JobDataTypes.def>
#undef KEST_JOB_DATA_TYPE
    }
    return nullptr;
}

// Only PostScript that announces DSC conformance (or carries the driver's marker) is scanned for
// DSC comments.
constexpr bool IsDscJobData(int code)
{
    return code == kJobDataMarkedPostScript || code == kJobDataDscPostScript;
}

}  // namespace kest

// What the summaries and the unit conversions of the dialogs read from the feature model. A model
// whose feature definition lacks a feature, or a menu without a current option, must not leave
// a summary half built: the value counts as 0 (a text as empty), the reader logs why, and the
// caller goes on.
#pragma once

#include <string>

namespace kest {

// Logs "<function>() - <text>" at level 2 under "ProductPlugin".
void LogFunctionFailure(const char* function, const std::string& text);

// The "CurrentIntValue" of the feature (an option list's current index); 0 when it cannot be read.
int SummaryIntValue(const char* function, const std::string& feature);
// The "CurrentFloatValue" of the feature; 0 when it cannot be read.
float SummaryFloatValue(const char* function, const std::string& feature);
// The "DisplayText" of the feature's current option; empty when the feature or the option is
// missing.
std::string SummaryOptionText(const char* function, const std::string& feature);

}  // namespace kest

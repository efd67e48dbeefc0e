// The Advanced tab's text options (their summary, the margins' unit conversion) and the help
// button below the tabs.
#pragma once

#include <string>

namespace older {

// The unit the margins are expressed in as far as the conversion knows.
extern bool marginUnitsSeen;
extern int previousMarginUnits;
// A spin box's value (0 when it cannot be read).
float SpinValue(const char* spin);
std::string TextOptionsSummary();

}  // namespace older

extern "C" {
void UpdateTextOptionsSummary();
void ConvertMarginUnits();
void OffTabHelpCallback();
}

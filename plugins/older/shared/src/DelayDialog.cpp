/*
 * Copies the delay dialog's hour, minute and half of the day into the caller's time, then calls
 * setDelayDialog(false) on the job type feature if there is one. An hour or minute whose widget is
 * missing, unreadable or not plain digits keeps its earlier value.
 */
#include <olderplugin/DelayDialog.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/Validation.h>

#include <cstdlib>
#include <utility>

namespace older {

void ReadDelayDialog(DelayTime& time)
{
    for (const auto& [widget, stored] :
         {std::pair{"PKeyDelayHr", &time.hour}, std::pair{"PKeyDelayMin", &time.minute}}) {
        char text[16] = {};
        if (GetWidgetByName(widget) == nullptr ||
            !GetWidgetPropertyByName(widget, "Value", text, sizeof text, nullptr, nullptr, nullptr))
            continue;
        // The host's check: false for a number of digits alone.
        if (!ValidateEntryDigit(text)) *stored = std::atoi(text);
    }
    time.pm = FeatureIndex("PrintAmpm") != 0;
    if (jobTypeFeature != nullptr) jobTypeFeature->setDelayDialog(false);
}

}  // namespace older

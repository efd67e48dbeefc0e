// The Opalis K4's facts, which the Opalis K9 shares: the first line's code with colour accounting
// and the Opalis K3's print road, without the documents (each model names its own).
#pragma once

#include <olderplugin/ColourAccountingProfile.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/FirstLine.h>

// The Opalis K3's print road and special pages, which the models share.
#include "../OpalisK3/OpalisK3PrintRoad.h"

namespace older::models {

// The first line's colour accounting with the prompt's OK of the second line's variants (the IDs
// checked unless they are entered at the device), a prompt that opens empty and a set-up dialog
// that arms the colour warning whatever the job's colour.
inline constexpr ColourAccountingProfile kOpalisK4Accounting = [] {
    ColourAccountingProfile form = kPostScriptCommentAccounting;
    form.warnOnlyInAutomaticColour = false;
    form.okChecksBySystem = false;
    form.prefillsPrompt = false;
    return form;
}();

// The advanced office finisher and the high volume finisher, each with its booklet maker.
inline constexpr int kOpalisK4BookletMakers[] = {4, 6};

inline constexpr OlderModelProfile kOpalisK4Facts = [] {
    OlderModelProfile profile = {
        .familyName = "Corvane Opalis Pro",
        .plainModelLabel = true,
        .accountingWithoutWindow = false,
        .removedOptions = ",MonoColorMode,PageLayout,",
        .deviceMimic = "icon/kv_OpalisK4A/DeviceMimic.gif",
        .privateArc = "1.3.6.1.4.1.64999",
        .statusFromTargetAddress = true,
        // Five trays' sizes, the B sizes, 5.5 x 7 and the No. 9 envelope before the custom size.
        .customSizeIndex = 24,
        .finisherCount = 7,
        .bookletMakerFinishers = kOpalisK4BookletMakers,
        .colourAccounting = &kOpalisK4Accounting,
    };
    UseOpalisK3PrintRoad(profile);
    // The line's finishing picture over the line's pictures (the tri-folds are in the lists).
    profile.finishingCycle = older::firstline::kFinishingCycle;
    return profile;
}();

}  // namespace older::models

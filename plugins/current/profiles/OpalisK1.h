// The Corvane Opalis K1: a multifunction colour device with LAN fax, written as its differences
// from the Tintara T1.
#pragma once

#include "profiles/TintaraT1.h"

namespace kest {

inline constexpr ModelProfile kOpalisK1Profile = [] {
    ModelProfile p = kTintaraT1Profile;
    p.modelToken = "OpalisK1";
    p.displayName = "Corvane Opalis K1";
    p.mediaTableKey = "Bramwell-Media";
    p.customPaperSizeIndex = 32;
    p.aboutTitleSize = 12288;
    p.accountingCancelMessage =
        "This job has been canceled. A job cannot be submitted without Accounting Codes when "
        "Accounting enabled.";
    p.mediaPictures = {{{{17}, 1, false}, {{5}, 23, false}, {{3, 8, 10, 12, 19, 21, 23}, 45, true}},
                       67};
    p.finishingSummary = FinishingSummaryStyle::SetBookletOnly;
    // Any other value, or one that cannot be read, hides tray 4 as well.
    p.lowerTrays = {{{{1, 2}, 2}, {{3, 4}, 3}}, 0};
    // No post-fuser inserter: special pages always name their size, type and colour.
    p.capabilities &= ~Capabilities({ModelCapability::PostFuserInserter});
    p.specialPageSizeUnit = SpecialPageSizeUnit::Inches;
    p.pageLimitWarning = PageLimitWarning::HighestPage;
    // No "fine" fax resolution, no login name in the ticket.
    p.faxResolutions = {"standard", "super-fine"};
    p.requestingUserFromLogin = false;
    p.faxDialogs = FaxDialogStyle::PhonebookAlwaysNamed;
    return p;
}();

}  // namespace kest

// The Corvane Ravel R1: a colour printer with job storage, a duplex unit and a stapling finisher,
// without delay print, hole punch, booklet finishing, fold unit or post-fuser inserter, whose
// printer status goes over HTTPS, written as its differences from the Tintara T1. It shares the
// Opalis K1's accounting-cancel message.
#pragma once

#include "profiles/OpalisK1.h"
#include "profiles/TintaraT1.h"

namespace kest {

inline constexpr ModelProfile kRavelR1Profile = [] {
    ModelProfile p = kTintaraT1Profile;
    p.modelToken = "RavelR1";
    p.displayName = "Corvane Ravel R1";
    p.mediaTableKey = "Oxley-Media";
    p.customPaperSizeIndex = 16;
    p.aboutTitleSize = 12288;
    p.accountingCancelMessage = kOpalisK1Profile.accountingCancelMessage;
    p.jobKinds = {JobKind::Normal, JobKind::Secure,          JobKind::Proof,
                  JobKind::Saved,  JobKind::PersonalRelease, JobKind::LanFax};
    p.installableOptions = {"InstOptLowerTrays", "InstOptFinisher", "InstOptDuplexUnit",
                            "InstOptSavedJob",   "JBAEnabled",      "CSAFDI"};
    p.deviceInstallableOptions = {"InstOptLowerTrays", "InstOptFinisher", "InstOptDuplexUnit",
                                  "InstOptSavedJob",   "JBAEnabled",      "CSAFDI"};
    p.dialogFeatures.delay = {};
    p.dialogFeatures.savedJob = {"SavedFilename", "SavePublicPrivateJob", "SecureSavedPassCode",
                                 "SecureSavedConfirmPass"};
    p.dialogFeatures.bookletOptions = {"PageLayout",      "NUpOutlines", "EdgeToEdgePrinting",
                                       "FitNewPaperSize", "GutterValue", "CreepValue"};
    p.dialogFeatures.installableOptions = {"InstOptLowerTrays", "InstOptFinisher",
                                           "InstOptDuplexUnit", "InstOptSavedJob"};
    p.operations.savedJobScheme = SavedJobScheme::SaveInfo;
    p.operations.coverScheme = CoverScheme::TypeAndColour;
    // Printer status over HTTPS with the lasting fall-back to HTTP; each installed lower tray
    // unit adds one tray from tray 3 on.
    p.operations.statusTransport = StatusTransport::HttpsWithHttpFallback;
    p.lowerTrays = kLowerTraysOnePerUnit;
    p.mediaPictures = {{{{12}, 1, false}, {{4}, 21, false}}, 41};
    p.finishingSummary = FinishingSummaryStyle::StaplingOnly;
    p.savedJobPrivacyFeature = "SavePublicPrivateJob";
    p.lanFaxWindow = false;
    p.exceptionInputRange = "input-documents";
    p.requestingUserFromLogin = false;
    // Like the Opalis K1: no post-fuser inserter, inches for a special page's custom size, two
    // fax resolutions, its fax dialogs and its page-number limit.
    p.capabilities &= ~Capabilities({ModelCapability::PostFuserInserter});
    p.specialPageSizeUnit = kOpalisK1Profile.specialPageSizeUnit;
    p.faxResolutions = kOpalisK1Profile.faxResolutions;
    p.faxDialogs = kOpalisK1Profile.faxDialogs;
    p.pageLimitWarning = kOpalisK1Profile.pageLimitWarning;
    return p;
}();

}  // namespace kest
